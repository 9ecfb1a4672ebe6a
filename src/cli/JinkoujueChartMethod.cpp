// lumora-cli chart jkj: the 金口诀 chart as text or as JSON of its values.
#include "chart/DivinationRules.h"
#include "chart/InputRules.h"
#include "cli/ChartMethods.h"
#include "cli/ChartRtf.h"
#include "cli/DivinationOptions.h"
#include "jinkoujue/JinkoujueChartText.h"
#include "jinkoujue/JinkoujueJson.h"

namespace lumora::cli {

namespace {

ChartAnswer RunJinkoujue(const ChartRequest& request) {
  std::string error;
  std::uint8_t guishenMode = 0;
  if (!ReadGuishenOption(request.args, guishenMode, error)) return ChartAnswer::Malformed(error);
  // The place box starts on 子; a count typed into it counts from 子.
  int diFen = 1;
  if (const auto text = request.args.Value("difen")) {
    if (const auto branch = ParseBranchName(*text)) {
      diFen = *branch;
    } else if (const auto count = lumora::ParseInteger(*text); count && *count > 0) {
      diFen = DiFenFromText(*text, -1);
    } else {
      return ChartAnswer::Malformed("bad --difen: " + *text +
                                    " (a branch 子 … 亥, or a positive count)");
    }
  }
  const JinKouJueInput input =
      MakeJinKouJueInput(request.input, request.input.longitude, request.input.latitude,
                         guishenMode, diFen, request.args.Value("question").value_or(""));

  const ChartOutcome<JinkoujueChart> chart =
      ComputeJinkoujueChart(input, request.settings, JinkoujueOptions{request.trueSolar});
  if (!chart) return ChartAnswer::Refused(chart.Refusal());
  if (request.format == "json") return {0, JinkoujueChartJson(chart.Value()) + '\n', {}};
  const ChartDocument document = JinkoujueChartText(chart.Value(), request.context);
  if (request.format == "rtf") return {0, ChartRtf(document, request.programDir), {}};
  return {0, document.Text(), {}};
}

}  // namespace

ChartMethod JinkoujueChartMethod() {
  return {{"text", "json", "rtf"},
          {},
          {"difen", "guishen", "question"},
          "text prints the chart (UTF-8), json its computed values, rtf the chart with its\n"
          "colours as RTF.\n"
          "  --difen 子..亥 (or a count from 子; default 子)  --guishen 0 by the hour | 1 day |"
          " 2 night\n  --question TEXT\n",
          RunJinkoujue};
}

}  // namespace lumora::cli
