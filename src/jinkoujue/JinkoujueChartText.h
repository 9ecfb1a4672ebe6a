#pragma once
// The text of a computed 金口诀 chart: the header, the month general and the
// voids, and the four positions with their descriptions, with its colours.
#include <string>

#include "chart/ChartContext.h"
#include "common/ChartDocument.h"
#include "jinkoujue/JinkoujueChart.h"

namespace lumora {

ChartDocument JinkoujueChartText(const JinkoujueChart& chart, const ChartContext& context);

// The description of one position (0 人元 .. 3 地分): element, sign, strength
// and marks, ending in "\n".
std::string JinkoujuePositionText(const JinkoujueChart& chart, int position);

}  // namespace lumora
