#include "bazi/BaziReverse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhi.h"
#include "common/MathUtil.h"

namespace lumora {

namespace {

constexpr const char* kPillarWords[4] = {"年", "月", "日", "时"};
constexpr std::int64_t kDay = 1440;

// Minutes counted from the midnight that starts Julian day 0 + 0.5; whole
// minutes stay exact, unlike Julian days held in a double.
std::int64_t MinuteOf(const CYiDate& cal, const YiDateTime& m) {
  YiDateTime date = m;
  date.hour = 0;
  date.minute = 0;
  const auto day = static_cast<std::int64_t>(std::llround(cal.JulianDay(date) - 0.5));
  return day * kDay + m.hour * 60 + m.minute;
}

YiDateTime MomentOf(const CYiDate& cal, std::int64_t minute) {
  YiDateTime m;
  cal.FromJulianDay(static_cast<double>(FloorDiv(minute, kDay)) + 0.5, m);
  const std::int64_t inDay = Mod(minute, kDay);
  m.hour = static_cast<std::int16_t>(inDay / 60);
  m.minute = static_cast<std::int16_t>(inDay % 60);
  return m;
}

// The day pillar of the day that holds `minute` (before the 23:00 rule).
GanZhi DayPillarOf(std::int64_t minute) {
  // Day 1410960 (JD 1410960.5, -849-01-01) has the pillar 51.
  return static_cast<GanZhi>(Mod(FloorDiv(minute, kDay) - 1410960 + 51, 60));
}

// The month of a pillar set: its 节 and the next, in minutes.
struct MonthSpan {
  std::int64_t start = 0;
  std::int64_t end = 0;
};

// The month of `branch` in the solar year that starts at 立春 of `year`.
MonthSpan MonthOf(const CYiDate& cal, int year, int branch) {
  // Month numbers count from 小寒 (1, the 丑 month): 寅 2 .. 戌 10, 亥 11, 子 12.
  int m = branch - 1;
  if (m <= 0) m += 12;
  const int jieYear = m == 1 ? year + 1 : year;
  YiDateTime start;
  YiDateTime end;
  cal.FindMonthTerm(jieYear, m, TermKind::Jie, start);
  cal.FindMonthTerm(m == 12 ? jieYear + 1 : jieYear, m == 12 ? 1 : m + 1, TermKind::Jie, end);
  return {MinuteOf(cal, start), MinuteOf(cal, end)};
}

// First year at or after `from` with the year pillar: at most 59 steps.
int FirstYearOf(GanZhi yearPillar, int from) {
  return from + static_cast<int>(Mod(yearPillar - YearGanZhi(from), 60));
}

// Hour of the moment a search hands back: 子 0, 丑 2 .. 戌 20, 亥 22.
int HourOfBranch(int branch) { return branch == 0 ? 22 : 2 * branch - 2; }

std::string YearText(int year) { return std::to_string(year <= 0 ? year - 1 : year); }

}  // namespace

PillarCheck CheckPillars(const PillarChoice& c) {
  PillarCheck out;
  std::array<GanZhi, 4> g{};
  for (int i = 0; i < 4; ++i) {
    const int stem = c.stem[static_cast<std::size_t>(i)] + 1;      // 甲 1 .. 癸 10
    const int branch = c.branch[static_cast<std::size_t>(i)] + 1;  // 子 1 .. 亥 12
    if (stem % 2 != branch % 2) {
      out.badPillar = i;
      return out;
    }
    g[static_cast<std::size_t>(i)] =
        CYiDate::GanZhiOf(static_cast<int>(Mod(stem, 10)), static_cast<int>(Mod(branch, 12)));
  }
  out.pillars = {g[0], g[1], g[2], g[3]};
  // The month stems run from the 寅 month: 甲/己 years 丙寅, 乙/庚 戊寅, 丙/辛 庚寅,
  // 丁/壬 壬寅, 戊/癸 甲寅. l counts 寅 = 2 .. 子 = 12, 丑 = 13.
  int l = BranchOf(out.pillars.month) - 1;
  if (l <= 1) l += 12;
  if (StemOf(out.pillars.month) != Mod(l + 2 * StemOf(out.pillars.year) - 1, 10)) {
    out.badPillar = 1;
    return out;
  }
  // The hour stems run from 子: 甲/己 days 甲子, 乙/庚 丙子, 丙/辛 戊子, 丁/壬 庚子, 戊/癸 壬子.
  const auto k = Mod(BranchOf(out.pillars.hour) - 1, 12);  // 子 0 .. 亥 11
  if (StemOf(out.pillars.hour) != Mod(k + 2 * StemOf(out.pillars.day) - 1, 10)) {
    out.badPillar = 3;
  }
  return out;
}

std::string BadPillarMessage(int badPillar) {
  return std::string("不存在这个") + kPillarWords[badPillar] + "柱！";
}

int StemIndexOf(GanZhi g) {
  const int s = StemOf(g);
  return s == 0 ? 9 : s - 1;
}

int BranchIndexOf(GanZhi g) {
  const int b = BranchOf(g);
  return b == 0 ? 11 : b - 1;
}

std::optional<YiDateTime> ReverseSearchFirst(const PillarSet& pillars, int startYear,
                                             CalendarMode mode) {
  const CYiDate cal(mode);
  const int hour = HourOfBranch(BranchOf(pillars.hour));
  for (int y = FirstYearOf(static_cast<GanZhi>(Mod(pillars.year, 60)), startYear);
       y < kReverseLastYear; y += 60) {
    const MonthSpan span = MonthOf(cal, y, BranchOf(pillars.month));
    const auto t = Mod(pillars.day - DayPillarOf(span.start), 60);
    if (t > FloorDiv(span.end - span.start, kDay)) continue;
    const std::int64_t candidate = FloorDiv(span.start, kDay) * kDay + t * kDay + hour * 60 + 5;
    if (span.start <= candidate && candidate < span.end) return MomentOf(cal, candidate);
  }
  return std::nullopt;
}

std::vector<ReverseMatch> ReverseSearchAll(const PillarSet& pillars, int fromYear, int toYear,
                                           CalendarMode mode) {
  const CYiDate cal(mode);
  std::vector<ReverseMatch> out;
  const int branch = BranchOf(pillars.hour);
  const int b = branch == 0 ? 12 : branch;  // 子 1 .. 亥 12
  const int hour = HourOfBranch(branch);
  for (int y = FirstYearOf(static_cast<GanZhi>(Mod(pillars.year, 60)),
                           std::max(fromYear, kReverseFirstYear));
       y < kReverseLastYear && y <= toYear; y += 60) {
    const MonthSpan span = MonthOf(cal, y, BranchOf(pillars.month));
    // The one day of the month with the day pillar (a month is under 60 days);
    // its 子 hour starts at 23:00 of the day before.
    const std::int64_t day =
        FloorDiv(span.start, kDay) + Mod(pillars.day - DayPillarOf(span.start), 60);
    const std::int64_t hourStart = day * kDay + (2 * b - 3) * 60;
    const std::int64_t from = std::max(hourStart, span.start);
    const std::int64_t to = std::min(hourStart + 120, span.end);
    if (from >= to) continue;
    const std::int64_t moment = std::clamp(day * kDay + hour * 60 + 5, from, to - 1);
    out.push_back({MomentOf(cal, moment), MomentOf(cal, from), MomentOf(cal, to)});
  }
  return out;
}

std::string ReverseMomentText(const YiDateTime& m) {
  char text[48];
  std::snprintf(text, sizeof text, "年%d月%d日%d时", m.month, m.day, m.hour);
  return YearText(m.year) + text;
}

std::string ReverseMatchText(const ReverseMatch& match) {
  const YiDateTime& f = match.from;
  const YiDateTime& t = match.to;
  char text[64];
  std::snprintf(text, sizeof text, "年%d月%d日 %d:%02d-", f.month, f.day, f.hour, f.minute);
  std::string out = YearText(f.year) + text;
  if (t.day != f.day) {
    std::snprintf(text, sizeof text, "%d日 ", t.day);
    out += text;
  }
  std::snprintf(text, sizeof text, "%d:%02d", t.hour, t.minute);
  return out + text;
}

}  // namespace lumora
