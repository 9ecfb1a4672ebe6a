#pragma once
// The star-fate chart for the command line: as text (what the text panel
// shows, then one line per body) and as JSON of its computed values.
#include <string>

#include "chart/ChartContext.h"
#include "common/ChartDocument.h"
#include "starfate/StarChart.h"

namespace lumora {

// The text has no trailer and no colours; the context is the one every text
// renderer takes.
ChartDocument StarChartText(const StarChart& chart, const ChartContext& context);
std::string StarChartJson(const StarChart& chart);

}  // namespace lumora
