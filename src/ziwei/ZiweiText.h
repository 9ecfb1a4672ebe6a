#pragma once
// A Ziwei chart as plain text and as JSON (lumora-cli chart ziwei): what the
// picture shows, palace by palace, with the flow-year layer when one is drawn.
#include <string>

#include "chart/ChartContext.h"
#include "common/ChartDocument.h"
#include "ziwei/ZiweiChart.h"

namespace lumora {

// The centre lines, then one line per palace in slot order: name (with 身 on
// the body palace), 干支, decade range, and each star with its brightness and
// natal transformation ("廉贞旺化禄"). A flow-year chart adds one line per flow
// palace.
// The chart has no trailer and no colours; the context is the one every text
// renderer takes.
ChartDocument ZiweiChartText(const ZiweiChart& chart, const ChartContext& context);

std::string ZiweiChartJson(const ZiweiChart& chart);

}  // namespace lumora
