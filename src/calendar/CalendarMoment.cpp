// Stem-branch numbers, Chinese numerals, and the two steps every chart runs
// first: preparing the moment and its four pillars.
#include "calendar/CalendarCore.h"
#include "calendar/GanZhi.h"
#include "common/MathUtil.h"

namespace lumora {

namespace {

bool InSupportedYears(int year) { return year >= -849 && year <= 2100; }

}  // namespace

GanZhi CYiDate::GanZhiOf(int stem, int branch) {
  int c = stem - branch;
  if (c < 0) c += 12;
  return stem + 10 * static_cast<int>(FloorDiv(c, 2));
}

std::string CYiDate::ChineseNumber(int n) {
  static constexpr const char* kDigits[10] = {"○",  "一", "二", "三", "四",
                                              "五", "六", "七", "八", "九"};
  if (n < 1 || n > 30) return {};
  if (n < 10) return kDigits[n];
  if (n == 10) return "十";
  if (n < 20) return std::string("十") + kDigits[n - 10];
  if (n == 20) return "二十";
  if (n < 30) return std::string("廿") + kDigits[n - 20];
  return "三十";
}

bool CYiDate::PrepareMoment(const YiDateTime& entered, bool lunarInput, bool leap, bool trueSolar,
                            float longitude, bool lateZi, MomentSet& out,
                            std::string& message) const {
  // Hours and minutes come from lists, but stored records may hold anything.
  if (entered.hour < 0 || entered.hour > 23 || entered.minute < 0 || entered.minute > 59) {
    message = "不存在这个日期";
    return false;
  }
  MomentSet moment;
  if (lunarInput) {
    if (!LunarToSolar(entered, moment.clock, leap, message)) return false;
    if (!InSupportedYears(moment.clock.year)) {
      message = "时间越界，年份在-850到2100之间";
      return false;
    }
  } else {
    if (!IsValidSolarDate(entered)) {
      message = "不存在这个日期";
      return false;
    }
    moment.clock = entered;
  }
  moment.clockJD = JulianDay(moment.clock);
  moment.local = moment.clock;
  if (trueSolar) ToTrueSolarTime(longitude, moment.local);
  // From 23:00 the 子 hour already belongs to the next day, unless the late-子
  // rule keeps the day.
  YiDateTime lunarSource = moment.local;
  if (lunarSource.hour == 23 && !lateZi) NextDay(lunarSource);
  if (!InSupportedYears(lunarSource.year)) {
    message = "公、农历正常转换年份在-850到2100之间";
    return false;
  }
  moment.leap = SolarToLunar(lunarSource, moment.lunar);
  out = moment;
  return true;
}

PillarSet CYiDate::FourPillars(const MomentSet& moment, bool lateZi) const {
  PillarSet p;
  const YiDateTime& clock = moment.clock;

  // Year: changes at 立春, looked for in February, then March, then January.
  YiDateTime spring;
  if (MonthTerm(clock.year, 2, TermKind::Jie, spring) != 2 &&
      MonthTerm(clock.year, 3, TermKind::Jie, spring) != 2 &&
      MonthTerm(clock.year, 1, TermKind::Jie, spring) != 2) {
    FindMonthTerm(clock.year, 2, TermKind::Jie, spring);
  }
  const int afterSpring = moment.clockJD >= JulianDay(spring) ? 1 : 0;
  p.year = YearGanZhi(clock.year - 1 + afterSpring);

  // Month: the latest 节 at or before the moment opens it. Looking for the 节 by
  // month number, not by the Gregorian month it falls in, keeps Julian
  // centuries right, where one Gregorian month can hold two 节.
  int l = 0;
  for (int k = clock.month + 1; k >= clock.month - 2 && l == 0; --k) {
    const int number = static_cast<int>(Mod(k - 1, 12)) + 1;
    const int year = clock.year + static_cast<int>(FloorDiv(k - 1, 12));
    YiDateTime jie;
    FindMonthTerm(year, number, TermKind::Jie, jie);
    if (moment.clockJD >= JulianDay(jie)) l = number;
  }
  if (l <= 1) l += 12;
  p.month = GanZhiOf(static_cast<int>(Mod(l + 2 * StemOf(p.year) - 1, 10)),
                     static_cast<int>(Mod(l + 1, 12)));

  // Day: -849-01-01 is day 51 of the cycle (甲寅).
  const bool nextDayZi = moment.local.hour == 23 && !lateZi;
  p.day = static_cast<GanZhi>(
      Mod(FloorInt(JulianDay(moment.local) - 1410960.5) + 51 + (nextDayZi ? 1 : 0), 60));

  // Hour: its stem follows from the day stem.
  int h = moment.local.hour;
  if (Mod(h, 2) == 1) h = static_cast<int>(Mod(h + 1, 24));
  int s = StemOf(p.day);
  if (s == 0) s = 5;
  p.hour =
      GanZhiOf(static_cast<int>(Mod(h / 2 + 2 * s - 1, 10)), static_cast<int>(Mod(h / 2 + 1, 12)));
  // Late 子 hour: the day stays, the hour is the next day's 子 hour.
  if (lateZi && moment.local.hour == 23) p.hour = static_cast<GanZhi>(Mod(p.hour + 12, 60));
  return p;
}

}  // namespace lumora
