// lumora-cli chart bazi: the Bazi chart as text or as JSON of its values.
#include "bazi/BaziEngine.h"
#include "bazi/BaziJson.h"
#include "bazi/BaziText.h"
#include "cli/ChartMethods.h"
#include "cli/ChartRtf.h"

namespace lumora::cli {

namespace {

ChartAnswer RunBazi(const ChartRequest& request) {
  const ChartOutcome<BaziChart> chart =
      ComputeBaziChart(request.input, request.settings, {request.trueSolar});
  if (!chart) return ChartAnswer::Refused(chart.Refusal());
  if (request.format == "json") return {0, BaziChartJson(chart.Value()) + '\n', {}};
  const ChartDocument document = BaziChartText(chart.Value(), request.context);
  if (request.format == "rtf") return {0, ChartRtf(document, request.programDir), {}};
  return {0, document.Text(), {}};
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
