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
  SvgCanvas svg(CZiDoump::kPictureWidth, CZiDoump::kPictureHeight);
  CZiDoump engine(request.format == "svg" ? &svg : nullptr, request.programDir);
  engine.SetTrueSolar(request.trueSolar);
  if (request.settingsFile) engine.SetSettingsFile(*request.settingsFile);
  engine.SetInput(request.input);
  if (!engine.MakeChart()) return ChartAnswer::Refused(engine.ErrorText());
  if (flowAge && !engine.MakeFlowChart(*flowAge)) return ChartAnswer::Refused(engine.ErrorText());
  if (request.format == "json") return {0, ZiweiChartJson(engine) + '\n', {}};
  if (request.format == "svg") return {0, svg.Svg(), {}};
  if (request.format == "rtf") {
    return {0, ChartRtf(ChartDocument(ZiweiChartText(engine)), request.programDir), {}};
  }
  return {0, ZiweiChartText(engine), {}};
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
