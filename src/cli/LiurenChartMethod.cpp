// lumora-cli chart liuren: the 大六壬 chart as text or as JSON of its values,
// started from the moment or, with --lesson, from a chosen day.
#include "chart/DivinationRules.h"
#include "chart/InputRules.h"
#include "cli/ChartMethods.h"
#include "cli/ChartRtf.h"
#include "cli/DivinationOptions.h"
#include "common/MathUtil.h"
#include "liuren/LiurenChartText.h"
#include "liuren/LiurenJson.h"

namespace lumora::cli {

namespace {

// 1000 BC is the earliest birth year the panel takes; astronomical -998 is 999 BC.
constexpr int kEarliestBirthYear = -998;

bool ReadDay(const ParsedArgs& args, std::uint8_t& out, std::string& error) {
  const auto text = args.Value("day");
  const auto day = text ? ParseGanZhiName(*text) : std::nullopt;
  if (!day) {
    error = text ? "bad --day: " + *text + " (a GanZhi: 甲子 … 癸亥)" : "--day GANZHI is required";
    return false;
  }
  out = static_cast<std::uint8_t>(*day);
  return true;
}

bool ReadRequiredBranch(const ParsedArgs& args, std::string_view name, std::uint8_t& out,
                        std::string& error) {
  if (!args.Has(name)) {
    error = "--" + std::string(name) + " BRANCH is required";
    return false;
  }
  int branch = 0;
  if (!ReadBranchOption(args, name, branch, error)) return false;
  out = static_cast<std::uint8_t>(branch);
  return true;
}

// The other starts: --lesson day-hour (--day --hour --general) or day-god
// (--day --general --god).
bool ReadLessonStart(const ParsedArgs& args, LiurenInput& input, std::string& error) {
  const std::string lesson = args.Value("lesson").value_or("moment");
  if (lesson == "moment") {
    for (const char* name : {"day", "hour", "general", "god"}) {
      if (args.Has(name)) {
        error = "--" + std::string(name) + " needs --lesson day-hour or day-god";
        return false;
      }
    }
    return true;
  }
  std::uint8_t* a = nullptr;
  if (lesson == "day-hour") {
    input.otherLessonCode = 1;
    a = input.otherLessonArgs1;
    if (args.Has("god")) {
      error = "--god belongs to --lesson day-god";
      return false;
    }
    return ReadDay(args, a[0], error) && ReadRequiredBranch(args, "hour", a[1], error) &&
           ReadRequiredBranch(args, "general", a[2], error);
  }
  if (lesson == "day-god") {
    input.otherLessonCode = 2;
    a = input.otherLessonArgs2;
    if (args.Has("hour")) {
      error = "--hour belongs to --lesson day-hour (day-god reads the hour from --zhanshi)";
      return false;
    }
    return ReadDay(args, a[0], error) && ReadRequiredBranch(args, "god", a[1], error) &&
           ReadRequiredBranch(args, "general", a[2], error);
  }
  error = "bad --lesson: " + lesson + " (moment, day-hour or day-god)";
  return false;
}

ChartAnswer RunLiuren(const ChartRequest& request) {
  const ParsedArgs& args = request.args;
  std::string error;
  std::uint8_t guishenMode = 0;
  if (!ReadGuishenOption(args, guishenMode, error)) return ChartAnswer::Malformed(error);
  // The reading-hour box starts on the branch of the panel's hour.
  int zhanShi = ZhanShiBranch(HourBranch(request.input.hour));
  if (!ReadBranchOption(args, "zhanshi", zhanShi, error)) return ChartAnswer::Malformed(error);
  int birthYear = 1978;
  if (const auto text = args.Value("birth-year")) {
    const auto year = ParseInteger(*text);
    if (!year || *year < kEarliestBirthYear || *year > 9999) {
      return ChartAnswer::Malformed("bad --birth-year: " + *text +
                                    " (astronomical, -998 = 999 BC or later)");
    }
    birthYear = static_cast<int>(*year);
  }
  // The same record the tab builds; its birth year is the one the user writes.
  LiurenInput input;
  FillLiurenInput(input, request.input, request.input.longitude, request.input.latitude,
                  guishenMode, static_cast<int>(Mod(zhanShi - 1, 12)), DisplayYear(birthYear),
                  args.Value("question").value_or(""));
  if (!ReadLessonStart(args, input, error)) return ChartAnswer::Malformed(error);

  const ChartOutcome<LiurenChart> chart =
      ComputeLiurenChart(input, request.settings, LiurenOptions{request.trueSolar});
  if (!chart) return ChartAnswer::Refused(chart.Refusal());
  if (request.format == "json") return {0, LiurenChartJson(chart.Value()) + '\n', {}};
  const ChartDocument document = LiurenChartText(chart.Value(), request.context);
  if (request.format == "rtf") return {0, ChartRtf(document, request.programDir), {}};
  return {0, document.Text(), {}};
}

}  // namespace

ChartMethod LiurenChartMethod() {
  return {
      {"text", "json", "rtf"},
      {},
      {"zhanshi", "guishen", "birth-year", "question", "lesson", "day", "hour", "general", "god"},
      "text prints the chart (UTF-8), json its computed values, rtf the chart with its\n"
      "colours as RTF.\n"
      "  --zhanshi 子..亥 (default: the branch of --time)  --guishen 0 by the hour | 1 day |"
      " 2 night\n"
      "  --birth-year Y (astronomical, default 1978)  --question TEXT\n"
      "  --lesson day-hour --day 甲子 --hour 子 --general 子   (日、时起课)\n"
      "  --lesson day-god --day 甲子 --general 子 --god 子     (干上神起课; hour from --zhanshi)\n",
      RunLiuren};
}

}  // namespace lumora::cli
