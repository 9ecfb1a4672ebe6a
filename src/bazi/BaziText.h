#pragma once
// The Bazi chart as the text the window shows: header, pillars, luck, flow
// years, stars, minor luck and the two readings, with its colours as spans.
#include "bazi/BaziChart.h"
#include "chart/ChartContext.h"
#include "common/ChartDocument.h"

namespace lumora {

// Ends with the context's trailer when the chart's endinfo is on.
ChartDocument BaziChartText(const BaziChart& chart, const ChartContext& context);

}  // namespace lumora
