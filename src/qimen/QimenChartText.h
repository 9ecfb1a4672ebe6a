#pragma once
// The text of a computed Qimen chart: the header and a 3 × 3 box of the nine
// palaces, with its colours.
#include "chart/ChartContext.h"
#include "common/ChartDocument.h"
#include "qimen/QimenChart.h"

namespace lumora {

ChartDocument QimenChartText(const QimenChart& chart, const ChartContext& context);

}  // namespace lumora
