#pragma once
// The text of a computed 大六壬 chart: the header, the three transmissions,
// the four lessons and the plate, with its colours.
#include "chart/ChartContext.h"
#include "common/ChartDocument.h"
#include "liuren/LiurenChart.h"

namespace lumora {

ChartDocument LiurenChartText(const LiurenChart& chart, const ChartContext& context);

}  // namespace lumora
