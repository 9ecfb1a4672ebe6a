// lumora-cli chart xming: the star-fate chart (and its flow year) as text or
// as JSON of its values.
#include <string>

#include "cli/ChartMethods.h"
#include "cli/ChartRtf.h"
#include "starfate/StarChart.h"
#include "starfate/StarJson.h"

namespace lumora::cli {

namespace {

std::optional<long> Field(std::string_view text) { return ParseInteger(text); }

// "Y-M-D H:M" (or Y-M-DTH:M): the flow moment; the year may carry a minus sign.
std::optional<YiDateTime> FlowMoment(std::string_view text) {
  const std::size_t split = text.find_first_of(" T", 1);
  if (split == std::string_view::npos) return std::nullopt;
  const std::string_view date = text.substr(0, split);
  const std::string_view time = text.substr(split + 1);
  const std::size_t d1 = date.find('-', 1);
  const std::size_t d2 = d1 == std::string_view::npos ? d1 : date.find('-', d1 + 1);
  const std::size_t colon = time.find(':');
  if (d2 == std::string_view::npos || colon == std::string_view::npos) return std::nullopt;
  const auto y = Field(date.substr(0, d1));
  const auto m = Field(date.substr(d1 + 1, d2 - d1 - 1));
  const auto d = Field(date.substr(d2 + 1));
  const auto h = Field(time.substr(0, colon));
  const auto min = Field(time.substr(colon + 1));
  if (!y || !m || !d || !h || !min) return std::nullopt;
  for (const long v : {*y, *m, *d, *h, *min}) {
    if (v < -32768 || v > 32767) return std::nullopt;
  }
  return YiDateTime{static_cast<std::int16_t>(*y), static_cast<std::int16_t>(*m),
                    static_cast<std::int16_t>(*d), static_cast<std::int16_t>(*h),
                    static_cast<std::int16_t>(*min)};
}

std::optional<int> ZoneIndex(const ChartRequest& request, std::string_view flag, int fallback) {
  const auto text = request.args.Value(flag);
  if (!text) return fallback;
  const auto v = ParseInteger(*text);
  if (!v || *v < 0 || *v > 23) return std::nullopt;
  return static_cast<int>(*v);
}

ChartAnswer RunXming(const ChartRequest& request) {
  const auto zone = ZoneIndex(request, "zone", 8);
  if (!zone) return ChartAnswer::Malformed("bad --zone: " + *request.args.Value("zone"));
  const auto flowZone = ZoneIndex(request, "flow-zone", *zone);
  if (!flowZone) {
    return ChartAnswer::Malformed("bad --flow-zone: " + *request.args.Value("flow-zone"));
  }
  std::optional<YiDateTime> flowMoment;
  if (const auto flow = request.args.Value("flow")) {
    flowMoment = FlowMoment(*flow);
    if (!flowMoment) return ChartAnswer::Malformed("bad --flow: " + *flow);
  }

  ChartInput input = request.input;
  input.timeZone = static_cast<std::int8_t>(*zone);
  StarOptions options;
  if (flowMoment) options.flow = StarFlowMoment{*flowMoment, *flowZone};
  const ChartOutcome<StarChart> chart = ComputeStarChart(input, request.settings, options);
  if (!chart) return ChartAnswer::Refused(chart.Refusal());
  if (request.format == "json") return {0, StarChartJson(chart.Value()) + '\n', {}};
  const ChartDocument document = StarChartText(chart.Value(), request.context);
  if (request.format == "rtf") return {0, ChartRtf(document, request.programDir), {}};
  return {0, document.Text(), {}};
}

}  // namespace

ChartMethod XmingChartMethod() {
  return {{"text", "json", "rtf"},
          {},
          {"zone", "flow", "flow-zone"},
          "The star-fate chart always uses true solar time. --zone is the time-zone index of\n"
          "the entered time (0 UTC, 1-11 east, 12 UTC+-12, 13-23 west 1-11; default 8, Beijing).\n"
          "--flow \"Y-M-D H:M\" adds the flow-year chart of that Gregorian moment, in\n"
          "--flow-zone (default --zone). text prints the chart's text panel and one line per\n"
          "body (longitude, mansion and degree, palace and degree, dignities); json its\n"
          "computed values; rtf the text as RTF.\n",
          RunXming};
}

}  // namespace lumora::cli
