// lumora-cli chart bazi: the Bazi chart as text or as JSON of its values.
#include "bazi/BaziJson.h"
#include "bazi/BaziEngine.h"
#include "cli/ChartMethods.h"
#include "cli/ChartRtf.h"

namespace lumora::cli {

namespace {

ChartAnswer RunBazi(const ChartRequest& request) {
  CBaZimp engine(nullptr, request.programDir);
  engine.SetTrueSolar(request.trueSolar);
  if (request.settingsFile) engine.SetSettingsFile(*request.settingsFile);
  if (!engine.MakeChart(&request.input)) return ChartAnswer::Refused(engine.ErrorText);
  if (request.format == "json") return {0, BaziChartJson(engine.Chart()) + '\n', {}};
  if (request.format == "rtf") return {0, ChartRtf(engine.Document(), request.programDir), {}};
  return {0, engine.Document().Text(), {}};
}

}  // namespace

ChartMethod BaziChartMethod() {
  return {{"text", "json", "rtf"},
          {},
          {},
          "text prints the chart (UTF-8), json its computed values, rtf the chart with its\n"
          "colours as RTF.\n",
          RunBazi};
}

}  // namespace lumora::cli
