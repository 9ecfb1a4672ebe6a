#include "cli/CalendarCommand.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <istream>
#include <ostream>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhiNames.h"
#include "cli/BatchLines.h"
#include "cli/CliArgs.h"

namespace lumora::cli {

namespace {

constexpr char kUsage[] =
    "usage: lumora-cli calendar lunar Y M D [--exact]\n"
    "       lumora-cli calendar solar LY LM LD [--leap] [--exact]\n"
    "       lumora-cli calendar terms Y [--exact]\n"
    "       lumora-cli calendar pillars Y M D h m [--lunar] [--leap] [--true-solar LONGITUDE] "
    "[--late-zi] [--exact]\n"
    "       lumora-cli calendar jd Y M D h m\n"
    "       lumora-cli calendar month Y M [--exact]\n"
    "       lumora-cli calendar ganzhi Y M D\n"
    "Years are astronomical (1 BC = 0). Add --batch to read one argument line per answer\n"
    "from standard input. --exact (lunar, solar, terms, pillars, month) uses the historical\n"
    "calendars and the exact solar terms outside 1900-2050 (the settings' lifa=1).\n";

constexpr char kNoSuchDate[] = "不存在这个日期";
constexpr char kDroppedDays[] = "不存在1582-10-5到1582-10-14这10天时间。";
constexpr char kConversionYears[] = "公、农历正常转换年份在-850到2100之间";
constexpr char kClockYears[] = "时间越界，年份在-850到2100之间";

// One answer (possibly several lines, without the final newline) or an error.
struct Answer {
  bool ok = true;
  std::string text;
  bool usage = false;  // the arguments themselves were malformed
};

Answer Fail(std::string message) { return {false, std::move(message), false}; }
Answer Usage(std::string message) { return {false, std::move(message), true}; }

// The calendar core of a request: --exact chooses the historical calendar.
CYiDate CalendarFor(const ParsedArgs& a) {
  return CYiDate(a.Has("exact") ? CalendarMode::Exact : CalendarMode::Computed);
}

bool InSupportedYears(long year) { return year >= -849 && year <= 2100; }

std::string FormatDate(const YiDateTime& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%04d-%02d-%02d", d.year < 0 ? "-" : "",
                d.year < 0 ? -d.year : d.year, d.month, d.day);
  return text;
}

std::string FormatDateTime(const YiDateTime& d) {
  char text[16];
  std::snprintf(text, sizeof text, " %02d:%02d", d.hour, d.minute);
  return FormatDate(d) + text;
}

// Reads `count` integers within the 16-bit range of a date field.
bool ReadFields(const std::vector<std::string>& words, std::size_t count, long* values,
                std::string& error) {
  if (words.size() != count) {
    error = "expected " + std::to_string(count) + " numbers";
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const auto v = ParseInteger(words[i]);
    if (!v || *v < -32768 || *v > 32767) {
      error = "not a number: " + words[i];
      return false;
    }
    values[i] = *v;
  }
  return true;
}

YiDateTime MakeDate(const long* v, bool withTime) {
  return YiDateTime{static_cast<std::int16_t>(v[0]), static_cast<std::int16_t>(v[1]),
                    static_cast<std::int16_t>(v[2]), static_cast<std::int16_t>(withTime ? v[3] : 0),
                    static_cast<std::int16_t>(withTime ? v[4] : 0)};
}

// The ten days the Gregorian reform skipped: the Julian 1582-10-04 was
// followed by the Gregorian 1582-10-15.
bool InDroppedDays(const YiDateTime& d) {
  return d.year == 1582 && d.month == 10 && d.day >= 5 && d.day <= 14;
}

// Why a Gregorian date cannot be used; empty when it can.
std::string SolarDateProblem(const CYiDate& cal, const YiDateTime& d) {
  if (InDroppedDays(d)) return kDroppedDays;
  if (!cal.IsValidSolarDate(d)) return InSupportedYears(d.year) ? kNoSuchDate : kConversionYears;
  return {};
}

Answer Lunar(const ParsedArgs& a) {
  long v[3];
  std::string error;
  if (!ReadFields(a.positional, 3, v, error)) return Usage(error);
  const CYiDate cal = CalendarFor(a);
  const YiDateTime date = MakeDate(v, false);
  if (const std::string problem = SolarDateProblem(cal, date); !problem.empty()) {
    return Fail(problem);
  }
  YiDateTime lunar;
  const bool leap = cal.SolarToLunar(date, lunar);
  return {true, std::to_string(lunar.year) + ' ' + std::to_string(lunar.month) + ' ' +
                    (leap ? '1' : '0') + ' ' + std::to_string(lunar.day)};
}

Answer Solar(const ParsedArgs& a) {
  long v[3];
  std::string error;
  if (!ReadFields(a.positional, 3, v, error)) return Usage(error);
  if (!InSupportedYears(v[0])) return Fail(kConversionYears);
  const CYiDate cal = CalendarFor(a);
  YiDateTime out;
  std::string message;
  if (!cal.LunarToSolar(MakeDate(v, false), out, a.Has("leap"), message)) return Fail(message);
  if (!InSupportedYears(out.year)) return Fail(kClockYears);
  return {true, std::to_string(out.year) + ' ' + std::to_string(out.month) + ' ' +
                    std::to_string(out.day)};
}

Answer Terms(const ParsedArgs& a) {
  long v[1];
  std::string error;
  if (!ReadFields(a.positional, 1, v, error)) return Usage(error);
  if (!InSupportedYears(v[0])) return Fail(kConversionYears);
  const CYiDate cal = CalendarFor(a);
  std::string text;
  for (int m = 1; m <= 12; ++m) {
    YiDateTime jie;
    YiDateTime zhongqi;
    cal.MonthTerm(static_cast<int>(v[0]), m, TermKind::Jie, jie);
    cal.MonthTerm(static_cast<int>(v[0]), m, TermKind::ZhongQi, zhongqi);
    if (m > 1) text += '\n';
    text += std::to_string(m) + ' ' + FormatDateTime(jie) + ' ' + FormatDateTime(zhongqi);
  }
  return {true, text};
}

Answer Pillars(const ParsedArgs& a) {
  long v[5];
  std::string error;
  if (!ReadFields(a.positional, 5, v, error)) return Usage(error);
  float longitude = 120.0F;
  const bool trueSolar = a.Has("true-solar");
  if (trueSolar) {
    const auto lon = ParseNumber(*a.Value("true-solar"));
    if (!lon || *lon < -180 || *lon > 180) return Usage("longitude must be -180..180");
    longitude = static_cast<float>(*lon);
  }
  const bool lateZi = a.Has("late-zi");
  const CYiDate cal = CalendarFor(a);
  if (!a.Has("lunar") && InDroppedDays(MakeDate(v, true))) return Fail(kDroppedDays);
  MomentSet moment;
  std::string message;
  if (!cal.PrepareMoment(MakeDate(v, true), a.Has("lunar"), a.Has("leap"), trueSolar, longitude,
                         lateZi, moment, message)) {
    return Fail(message);
  }
  const PillarSet p = cal.FourPillars(moment, lateZi);
  return {true, GanZhiName(p.year) + ' ' + GanZhiName(p.month) + ' ' + GanZhiName(p.day) + ' ' +
                    GanZhiName(p.hour)};
}

Answer Jd(const ParsedArgs& a) {
  long v[5];
  std::string error;
  if (!ReadFields(a.positional, 5, v, error)) return Usage(error);
  const CYiDate cal;
  const YiDateTime date = MakeDate(v, true);
  if (const std::string problem = SolarDateProblem(cal, date); !problem.empty()) {
    return Fail(problem);
  }
  if (date.hour < 0 || date.hour > 23 || date.minute < 0 || date.minute > 59) {
    return Fail(kNoSuchDate);
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", cal.JulianDay(date));
  return {true, text};
}

struct Subcommand {
  std::string_view name;
  std::vector<std::string_view> switches;
  std::vector<std::string_view> valued;
  std::function<Answer(const ParsedArgs&)> run;
};

const std::vector<Subcommand>& Subcommands() {
  static const std::vector<Subcommand> list = {
      {"lunar", {"exact"}, {}, Lunar},
      {"solar", {"leap", "exact"}, {}, Solar},
      {"terms", {"exact"}, {}, Terms},
      {"pillars", {"lunar", "leap", "late-zi", "exact"}, {"true-solar"}, Pillars},
      {"jd", {}, {}, Jd},
  };
  return list;
}

Answer RunOnce(const Subcommand& cmd, const std::vector<std::string>& words) {
  std::string error;
  const auto parsed = ParseArgs(words, cmd.switches, cmd.valued, error);
  if (!parsed) return Usage(error);
  return cmd.run(*parsed);
}

}  // namespace

int RunCalendarCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err) {
  if (args.empty()) {
    err << kUsage;
    return 2;
  }
  const Subcommand* cmd = nullptr;
  for (const Subcommand& c : Subcommands()) {
    if (c.name == args[0]) cmd = &c;
  }
  if (cmd == nullptr) {
    err << kUsage;
    return 2;
  }
  std::vector<std::string> words(args.begin() + 1, args.end());
  const auto batchFlag = std::find(words.begin(), words.end(), "--batch");
  if (batchFlag == words.end()) {
    const Answer answer = RunOnce(*cmd, words);
    if (answer.ok) {
      out << answer.text << '\n';
      return 0;
    }
    err << answer.text << '\n';
    if (answer.usage) err << kUsage;
    return answer.usage ? 2 : 1;
  }
  // Batch: options on the command line apply to every line; each line adds its own.
  words.erase(batchFlag);
  std::string line;
  std::string buffer;
  for (LineRead read; (read = ReadRequestLine(in, line)) != LineRead::kEnd;) {
    if (read == LineRead::kTooLong) {
      buffer += ErrorLine(kLineTooLong);
      continue;
    }
    std::vector<std::string> lineWords = SplitWords(line);
    if (lineWords.empty()) continue;
    lineWords.insert(lineWords.end(), words.begin(), words.end());
    const Answer answer = RunOnce(*cmd, lineWords);
    buffer += answer.ok ? answer.text + '\n' : ErrorLine(answer.text);
    if (buffer.size() > (1u << 16)) {
      out << buffer;
      buffer.clear();
    }
  }
  out << buffer;
  return 0;
}

}  // namespace lumora::cli
