#include "cli/BaziToolsCommand.h"

#include <cstdio>
#include <ostream>
#include <string_view>

#include "bazi/BaziEngine.h"
#include "bazi/BaziFlow.h"
#include "bazi/BaziReverse.h"
#include "calendar/GanZhiNames.h"
#include "cli/ChartRequest.h"
#include "cli/CliArgs.h"

namespace lumora::cli {

namespace {

constexpr char kUsage[] =
    "usage: lumora-cli bazi flow --date Y-M-D --time H:M [--female] [panel options]\n"
    "                            [--year Y | --all]\n"
    "       lumora-cli bazi reverse 年柱 月柱 日柱 时柱 [--from Y] [--to Y] [--first] [--exact]\n"
    "flow charts the birth moment and prints its flow years (luck start age + 79 of them),\n"
    "then the months and days of the birth year, of --year Y, or of every listed year (--all).\n"
    "reverse prints every birth moment from -849 to 2100 (or --from .. --to) whose four\n"
    "pillars are the given ones: the moment a chart takes, then the span of minutes of the\n"
    "时辰 within the month; --first prints the first moment found from --from as the dialog's\n"
    "search does; --exact uses the exact solar terms outside 1900-2050 (the settings' lifa=1).\n"
    "Years are astronomical (1 BC = 0).\n";

int Usage(const std::string& error, std::ostream& err) {
  if (!error.empty()) err << error << '\n';
  err << kUsage;
  return 2;
}

void PrintMonths(int year, CalendarMode mode, std::ostream& out, std::ostream& err) {
  const auto months = FlowMonths(year, mode);
  if (!months) {
    err << year << ": " << kFlowYearMessage << '\n';
    return;
  }
  out << '\n' << year << "年\n";
  for (const FlowMonth& month : *months) {
    out << month.title << '\n';
    for (const std::string& day : month.days) out << "  " << day << '\n';
  }
}

int Flow(const std::vector<std::string>& words, const std::filesystem::path& programDir,
         std::ostream& out, std::ostream& err) {
  std::vector<std::string_view> switches = kPanelSwitches;
  switches.push_back("all");
  std::vector<std::string_view> valued = kPanelValued;
  valued.push_back("year");
  std::string error;
  auto parsed = ParseArgs(words, switches, valued, error);
  if (!parsed) return Usage(error, err);
  if (!parsed->positional.empty()) return Usage("unexpected: " + parsed->positional[0], err);
  const bool all = parsed->Has("all");
  std::optional<long> year;
  if (const auto text = parsed->Value("year")) {
    year = ParseInteger(*text);
    if (!year) return Usage("bad --year: " + *text, err);
  }
  ChartSettingsSource settings(programDir);
  auto request = ReadChartRequest(std::move(*parsed), settings, error);
  if (!request) return Usage(error, err);
  const ChartOutcome<BaziChart> chart =
      ComputeBaziChart(request->input, request->settings, {request->trueSolar});
  if (!chart) {
    err << chart.Refusal() << '\n';
    return 1;
  }
  const int birthYear = chart.Value().moment.local.year;
  const int age = chart.Value().luck.age;
  const std::vector<std::string> rows = FlowYearRows(birthYear, age);
  for (const std::string& row : rows) out << row << '\n';
  if (all) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      PrintMonths(birthYear + static_cast<int>(i), chart.Value().calendar, out, err);
    }
  } else {
    const auto shown = static_cast<int>(year.value_or(birthYear));
    if (shown < birthYear || shown >= birthYear + static_cast<int>(rows.size())) {
      err << "--year is not in the list\n";
      return 1;
    }
    if (!FlowMonths(shown, chart.Value().calendar)) {
      err << kFlowYearMessage << '\n';
      return 1;
    }
    PrintMonths(shown, chart.Value().calendar, out, err);
  }
  return 0;
}

// "甲子" to list indices.
bool ReadPillar(std::string_view text, int& stem, int& branch) {
  for (int s = 0; s < 10; ++s) {
    for (int b = 0; b < 12; ++b) {
      // List order: 甲 .. 癸 and 子 .. 亥; the name tables start with 癸 and 亥.
      if (text == std::string(StemName(s + 1)) + std::string(BranchName(b + 1))) {
        stem = s;
        branch = b;
        return true;
      }
    }
  }
  return false;
}

std::string IsoText(const YiDateTime& m) {
  char text[40];
  std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d", m.year, m.month, m.day, m.hour,
                m.minute);
  return text;
}

int Reverse(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = ParseArgs(words, {"first", "exact"}, {"from", "to"}, error);
  if (!parsed) return Usage(error, err);
  if (parsed->positional.size() != 4) return Usage("four pillars are needed", err);
  PillarChoice choice;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!ReadPillar(parsed->positional[i], choice.stem[i], choice.branch[i])) {
      return Usage("not a stem-branch pair: " + parsed->positional[i], err);
    }
  }
  long from = kReverseFirstYear;
  long to = kReverseLastYear;
  for (auto [flag, value] : {std::pair{"from", &from}, std::pair{"to", &to}}) {
    if (const auto text = parsed->Value(flag)) {
      const auto v = ParseInteger(*text);
      if (!v) return Usage(std::string("bad --") + flag + ": " + *text, err);
      *value = *v;
    }
  }
  if (from < kReverseFirstYear || from > kReverseLastYear || to < kReverseFirstYear ||
      to > kReverseLastYear) {
    err << "years -849..2100\n";
    return 1;
  }
  const PillarCheck check = CheckPillars(choice);
  if (check.badPillar >= 0) {
    err << BadPillarMessage(check.badPillar) << '\n';
    return 1;
  }
  const CalendarMode mode = parsed->Has("exact") ? CalendarMode::Exact : CalendarMode::Computed;
  if (parsed->Has("first")) {
    const auto found = ReverseSearchFirst(check.pillars, static_cast<int>(from), mode);
    if (!found) {
      err << "没有符合的八字，改变起始年反推，或许可以找到。\n";
      return 1;
    }
    out << IsoText(*found) << '\n';
    return 0;
  }
  for (const ReverseMatch& m :
       ReverseSearchAll(check.pillars, static_cast<int>(from), static_cast<int>(to), mode)) {
    out << IsoText(m.moment) << "  " << IsoText(m.from) << " .. " << IsoText(m.to) << '\n';
  }
  return 0;
}

}  // namespace

int RunBaziToolsCommand(const std::vector<std::string>& args,
                        const std::filesystem::path& programDir, std::ostream& out,
                        std::ostream& err) {
  if (args.empty()) return Usage({}, err);
  if (args.size() > 1 && args[1] == "--help") {
    out << kUsage;
    return 0;
  }
  const std::vector<std::string> words(args.begin() + 1, args.end());
  if (args[0] == "flow") return Flow(words, programDir, out, err);
  if (args[0] == "reverse") return Reverse(words, out, err);
  return Usage("unknown: bazi " + args[0], err);
}

}  // namespace lumora::cli
