#pragma once
// The computed values of a Liuyao chart as one JSON object (command line).
#include <string>

#include "liuyao/LiuyaoChart.h"

namespace lumora {

std::string LiuyaoChartJson(const LiuyaoChart& chart);

}  // namespace lumora
