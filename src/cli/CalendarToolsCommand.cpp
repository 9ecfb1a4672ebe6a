#include "cli/CalendarToolsCommand.h"

#include <algorithm>
#include <ostream>
#include <variant>

#include "calendar/GanZhiFinder.h"
#include "calendar/MonthGrid.h"
#include "cli/CliArgs.h"

namespace lumora::cli {

namespace {

constexpr char kUsage[] =
    "usage: lumora-cli calendar month Y M [--exact]\n"
    "       lumora-cli calendar ganzhi Y M D\n"
    "month prints the month as a grid (Monday first), each day over its lunar day, the\n"
    "lunar month on its first day and the term name on a term day, then the month's 节\n"
    "and 中气. Years -849..2100; --exact: the historical calendar outside 1900-2050.\n"
    "ganzhi prints the year, month and day stem-branch and the weekday by plain day\n"
    "counting (the year turns on 6 February, months on the 6th, from August the 8th), for\n"
    "Julian dates 4713 BC to AD 1582. Years are astronomical (1 BC = 0).\n";

bool ReadNumbers(const std::vector<std::string>& args, long* v, std::ostream& err) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const auto n = ParseInteger(args[i]);
    if (!n || *n < -32768 || *n > 32767) {
      err << "not a number: " << args[i] << '\n' << kUsage;
      return false;
    }
    v[i - 1] = *n;
  }
  return true;
}

int Month(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  const auto exactFlag = std::find(args.begin(), args.end(), "--exact");
  const bool exact = exactFlag != args.end();
  if (exact) args.erase(exactFlag);
  long v[2];
  if (args.size() != 3 || !ReadNumbers(args, v, err)) {
    if (args.size() != 3) err << kUsage;
    return 2;
  }
  if (v[0] < -849 || v[0] > 2100) {
    err << "年份在-849到2100之间\n";
    return 1;
  }
  if (v[1] < 1 || v[1] > 12) {
    err << "月份在1到12之间\n";
    return 1;
  }
  out << MonthGridText(BuildMonthGrid(static_cast<int>(v[0]), static_cast<int>(v[1]),
                                      exact ? CalendarMode::Exact : CalendarMode::Computed));
  return 0;
}

int GanZhiOfDate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  long v[3];
  if (args.size() != 4 || !ReadNumbers(args, v, err)) {
    if (args.size() != 4) err << kUsage;
    return 2;
  }
  if (v[1] < 1 || v[1] > 12) {
    err << kFinderDateMessage << '\n';
    return 1;
  }
  // Astronomical year to the finder's AD / BC year (year 0 is 1 BC).
  const bool bc = v[0] <= 0;
  const auto result = FindGanZhi(bc, static_cast<int>(bc ? 1 - v[0] : v[0]), static_cast<int>(v[1]),
                                 static_cast<int>(v[2]));
  if (const auto* error = std::get_if<GanZhiFinderError>(&result)) {
    err << (*error == GanZhiFinderError::kYear ? kFinderYearMessage : kFinderDateMessage) << '\n';
    return 1;
  }
  out << GanZhiFinderText(std::get<GanZhiFinderResult>(result)) << '\n';
  return 0;
}

}  // namespace

bool IsCalendarToolsCommand(const std::vector<std::string>& args) {
  return !args.empty() && (args[0] == "month" || args[0] == "ganzhi");
}

int RunCalendarToolsCommand(const std::vector<std::string>& args, std::ostream& out,
                            std::ostream& err) {
  if (args.size() > 1 && args[1] == "--help") {
    out << kUsage;
    return 0;
  }
  return args[0] == "month" ? Month(args, out, err) : GanZhiOfDate(args, out, err);
}

}  // namespace lumora::cli
