// lumora-cli chart qimen: the Qimen Dunjia chart of a question as text or as
// JSON of its values, with the ju by a rule or chosen by hand.
#include "chart/DivinationInput.h"
#include "cli/ChartMethods.h"
#include "cli/ChartRtf.h"
#include "qimen/QimenChartText.h"
#include "qimen/QimenJson.h"

namespace lumora::cli {

namespace {

DivinationInput QuestionInput(const ChartInput& panel, const std::string& question) {
  DivinationInput input;
  SetGbkField(input.name, panel.name);
  SetGbkField(input.place, panel.place);
  SetGbkField(input.question, question);
  input.year = panel.year;
  input.month = panel.month;
  input.day = panel.day;
  input.hour = panel.hour;
  input.minute = panel.minute;
  input.lunar = panel.lunar ? 1 : 0;
  input.leap = panel.leap ? 1 : 0;
  input.male = panel.male ? 1 : 0;
  input.province = panel.province;
  input.city = panel.city;
  input.longitude = panel.longitude;
  input.latitude = panel.latitude;
  return input;
}

ChartAnswer RunQimen(const ChartRequest& request) {
  const ParsedArgs& args = request.args;
  const auto rule = args.Value("rule");
  const auto ju = args.Value("ju");
  const auto dun = args.Value("dun");
  if (rule && *rule != "split" && *rule != "leap") {
    return ChartAnswer::Malformed("bad --rule: " + *rule + " (split or leap)");
  }
  if (ju.has_value() != dun.has_value()) {
    return ChartAnswer::Malformed("--ju and --dun go together");
  }
  if (ju && rule) return ChartAnswer::Malformed("--rule and --ju exclude each other");
  std::optional<long> juNumber;
  if (ju) {
    juNumber = ParseInteger(*ju);
    if (!juNumber || *juNumber < 1 || *juNumber > 9) {
      return ChartAnswer::Malformed("bad --ju: " + *ju + " (1..9)");
    }
    if (*dun != "yang" && *dun != "yin") {
      return ChartAnswer::Malformed("bad --dun: " + *dun + " (yang or yin)");
    }
  }
  const std::string question = args.Value("question").value_or("");
  if (question.empty()) return ChartAnswer::Refused("占问事宜不能为空");

  QimenOptions options;
  options.trueSolar = request.trueSolar;
  if (rule) options.qiju = *rule == "leap" ? 1 : 0;
  if (juNumber) options.handJu = qimen::DunJu{*dun == "yang", static_cast<int>(*juNumber)};
  const ChartOutcome<QimenChart> chart =
      ComputeQimenChart(QuestionInput(request.input, question), request.settings, options);
  if (!chart) return ChartAnswer::Refused(chart.Refusal());
  if (request.format == "json") return {0, QimenChartJson(chart.Value()) + '\n', {}};
  const ChartDocument document = QimenChartText(chart.Value(), request.context);
  if (request.format == "rtf") return {0, ChartRtf(document, request.programDir), {}};
  return {0, document.Text(), {}};
}

}  // namespace

ChartMethod QimenChartMethod() {
  return {{"text", "json", "rtf"},
          {},
          {"question", "rule", "ju", "dun"},
          "text prints the chart (UTF-8), json its computed values, rtf the chart with its\n"
          "colours as RTF.\n"
          "--question is required. The ju follows --rule split|leap (拆补无闰法 or 超接置闰法;\n"
          "default: [qimen] qiju of the settings), or is chosen by hand with --ju 1..9 and\n"
          "--dun yang|yin.\n",
          RunQimen};
}

}  // namespace lumora::cli
