// lumora-cli chart liuyao: a hexagram cast one of the program's ways (or given
// as a code) and its chart as text or as JSON of its values.
#include "chart/DivinationRules.h"
#include "cli/ChartMethods.h"
#include "cli/ChartRtf.h"
#include "liuyao/Casting.h"
#include "liuyao/LiuyaoChartText.h"
#include "liuyao/LiuyaoJson.h"

namespace lumora::cli {

namespace {

using liuyao::CastCodes;
using liuyao::CastError;

// The casting code of kCastingMethodNames and the codes, or a message:
// `malformed` tells a usage fault from a refused input.
struct Casting {
  int code = 5;
  CastCodes codes{kInitialMainHexagram, kInitialChangedHexagram};
  std::string error;
  bool malformed = false;
};

Casting Refuse(std::string message, bool malformed) {
  Casting c;
  c.error = std::move(message);
  c.malformed = malformed;
  return c;
}

Casting Cast(const ChartRequest& request, DivinationInput& input) {
  const ParsedArgs& args = request.args;
  const auto kind = args.Value("cast");
  const std::string argument = args.positional.empty() ? "" : args.positional.front();
  if (args.positional.size() > (kind == "numbers" || kind == "characters" ? 1U : 0U)) {
    return Refuse("unexpected argument: " + args.positional.back(), true);
  }
  if (const auto hexagram = args.Value("hexagram")) {
    if (kind) return Refuse("--hexagram and --cast exclude each other", true);
    if (!liuyao::IsMainCode(*hexagram)) {
      return Refuse("bad --hexagram: six characters 1..4, top line first", true);
    }
    return {5, {*hexagram, liuyao::ChangedCode(*hexagram)}, {}, false};
  }
  if (!kind) return {};
  CastError error;
  if (*kind == "numbers") {
    if (argument.empty()) return Refuse("--cast numbers needs the digits", true);
    if (auto refused = liuyao::CheckNumberText(argument)) return Refuse(refused->text, false);
    return {3, liuyao::CastByNumber(argument), {}, false};
  }
  if (*kind == "characters") {
    if (argument.empty()) return Refuse("--cast characters needs the text", true);
    if (auto codes = liuyao::CastByCharacters(argument, request.source->Strokes(), error))
      return {4, *codes, {}, false};
    return Refuse(error.text, false);
  }
  if (*kind == "coins") {
    const auto seed = args.Value("seed");
    const auto value = seed ? ParseInteger(*seed) : std::nullopt;
    if (!value || *value < 0 || *value > 0xFFFFFFFFL) {
      return Refuse("--cast coins needs --seed N (0..4294967295)", true);
    }
    liuyao::CoinTosser tosser(static_cast<std::uint32_t>(*value));
    return {0, liuyao::CastByCoins(tosser), {}, false};
  }
  if (*kind != "time" && *kind != "lifetime") return Refuse("unknown --cast: " + *kind, true);

  const YiDateTime entered{input.year, input.month, input.day, input.hour, input.minute};
  const CalendarMode mode = request.settings.Calendar();
  const auto solar =
      liuyao::TimeCastingMoment(entered, input.lunar != 0, input.leap != 0, error, mode);
  const auto numbers = solar ? liuyao::TimeNumbersOf(*solar, error, mode) : std::nullopt;
  if (!numbers) return Refuse(error.text, false);
  if (*kind == "lifetime") {
    const std::string by = args.Value("by").value_or("stem");
    if (by != "stem" && by != "branch") return Refuse("--by takes stem or branch", true);
    // The lifetime hexagram's moment replaces the panel's, as a solar date.
    input.year = solar->year;
    input.month = solar->month;
    input.day = solar->day;
    input.hour = solar->hour;
    input.minute = solar->minute;
    input.lunar = 0;
    input.leap = 0;
    return {2, liuyao::CastLifetime(*numbers, by == "branch"), {}, false};
  }
  std::int64_t extra = 0;
  if (const auto add = args.Value("add")) {
    if (const auto n = ParseInteger(*add)) {
      if (*n <= 0 || *n > 999) return Refuse("请输入1至999之间的数", false);
      extra = *n;
    } else {
      extra = liuyao::StrokeCountOf(*add, request.source->Strokes());
      if (extra == 0) return Refuse("找不到“" + *add + "”这个汉字的笔划", false);
    }
  }
  return {1, liuyao::CastByTime(*numbers, extra), {}, false};
}

ChartAnswer RunLiuyao(const ChartRequest& request) {
  const std::string question = request.args.Value("question").value_or("");
  DivinationInput input;
  FillDivinationInput(input, request.input, question);
  const Casting casting = Cast(request, input);
  if (!casting.error.empty()) {
    return casting.malformed ? ChartAnswer::Malformed(casting.error)
                             : ChartAnswer::Refused(casting.error);
  }
  if (question.empty()) return ChartAnswer::Refused("占问事宜不能为空");
  SetGbkField(input.mainHexagram, casting.codes.main);
  SetGbkField(input.changedHexagram, casting.codes.changed);
  SetGbkField(input.castingMethod, kCastingMethodNames[static_cast<std::size_t>(casting.code)]);

  const ChartOutcome<LiuyaoChart> chart =
      ComputeLiuyaoChart(input, request.settings, LiuyaoOptions{request.trueSolar});
  if (!chart) return ChartAnswer::Refused(chart.Refusal());
  if (request.format == "json") return {0, LiuyaoChartJson(chart.Value()) + '\n', {}};
  const ChartDocument document = LiuyaoChartText(chart.Value(), request.context);
  if (request.format == "rtf") return {0, ChartRtf(document, request.programDir), {}};
  return {0, document.Text(), {}};
}

}  // namespace

ChartMethod LiuyaoChartMethod() {
  return {{"text", "json", "rtf"},
          {},
          {"question", "hexagram", "cast", "by", "seed", "add"},
          "text prints the chart (UTF-8), json its computed values, rtf the chart with its\n"
          "colours as RTF.\n"
          "  --question TEXT, and one casting (none: the initial hexagram 地天泰 moving 二爻):\n"
          "  --hexagram CODE          six characters 1..4, top line first (3 and 4 move)\n"
          "  --cast time [--add N|字]  from the panel's moment, with an added number or character\n"
          "  --cast lifetime --by stem|branch   终身卦 of the panel's moment\n"
          "  --cast numbers DIGITS    2 to 20 digits\n"
          "  --cast characters TEXT   2 to 10 Chinese characters\n"
          "  --cast coins --seed N    six reproducible tosses\n",
          RunLiuyao,
          true};
}

}  // namespace lumora::cli
