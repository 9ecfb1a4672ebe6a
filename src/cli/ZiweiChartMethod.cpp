// lumora-cli chart ziwei: the Ziwei chart as text, as JSON of its values, or
// as the SVG picture the window draws; --flow-age N lays the flow year over it.
#include "cli/ChartMethods.h"
#include "cli/ChartRtf.h"
#include "common/SvgCanvas.h"
#include "ziwei/ZiweiEngine.h"
#include "ziwei/ZiweiText.h"

namespace lumora::cli {

namespace {

ChartAnswer RunZiwei(const ChartRequest& request) {
  std::optional<int> flowAge;
  if (const auto value = request.args.Value("flow-age")) {
    const auto age = ParseInteger(*value);
    if (!age || *age < -100000 || *age > 100000) {
      return ChartAnswer::Malformed("bad --flow-age: " + *value);
    }
    flowAge = static_cast<int>(*age);
  }
  const ChartOutcome<ZiweiChart> chart =
      ComputeZiweiChart(request.input, request.settings, {request.trueSolar, flowAge});
  if (!chart) return ChartAnswer::Refused(chart.Refusal());
  if (request.format == "json") return {0, ZiweiChartJson(chart.Value()) + '\n', {}};
  if (request.format == "svg") {
    SvgCanvas svg(CZiDoump::kPictureWidth, CZiDoump::kPictureHeight);
    const ZiweiGrid grid(svg.Width(), svg.Height());
    // A flow-year picture is drawn over its natal chart, which stays in the file.
    if (flowAge) {
      const ChartOutcome<ZiweiChart> natal =
          ComputeZiweiChart(request.input, request.settings, {request.trueSolar, std::nullopt});
      DrawZiweiChart(natal.Value(), svg, grid);
    }
    DrawZiweiChart(chart.Value(), svg, grid);
    return {0, svg.Svg(), {}};
  }
  const ChartDocument document = ZiweiChartText(chart.Value(), request.context);
  if (request.format == "rtf") return {0, ChartRtf(document, request.programDir), {}};
  return {0, document.Text(), {}};
}

}  // namespace

ChartMethod ZiweiChartMethod() {
  return {{"text", "json", "rtf", "svg"},
          {},
          {"flow-age"},
          "text prints the chart summary and one line per palace (UTF-8), json its computed\n"
          "values, rtf the text as RTF, svg the picture (545 x 393). --flow-age N (1-120)\n"
          "adds the flow year of nominal age N.\n",
          RunZiwei};
}

}  // namespace lumora::cli
