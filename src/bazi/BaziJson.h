#pragma once
// The computed values of a Bazi chart as JSON (lumora-cli chart bazi --format json).
#include <string>

#include "bazi/BaziChart.h"

namespace lumora {

std::string BaziChartJson(const BaziChart& chart);

}  // namespace lumora
