#pragma once
// The text of a computed Liuyao chart: header, the six rows of the main and
// the changed hexagram, the three figures and the I Ching texts, with its
// colours.
#include <array>
#include <string>

#include "chart/ChartContext.h"
#include "common/ChartDocument.h"
#include "liuyao/LiuyaoChart.h"

namespace lumora {

ChartDocument LiuyaoChartText(const LiuyaoChart& chart, const ChartContext& context);

// Text lines (1-based, every "\n" and "\r\n" one break) of the six rows in
// that text, top row first.
std::array<int, 6> LiuyaoRowLines(const LiuyaoChart& chart);

// Hexagram h's name padded to 8 GBK bytes, as the figure block prints it.
std::string PaddedHexagramName(int h);

}  // namespace lumora
