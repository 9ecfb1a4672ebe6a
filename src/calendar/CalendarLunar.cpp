// Chinese lunisolar dates: built-in tables for 1900-2050, the mean new moon and
// the leap-month table for other years.
#include <array>
#include <cmath>
#include <cstdio>

#include "calendar/CalendarCore.h"
#include "calendar/CalendarTables.h"
#include "calendar/HistoricalCalendar.h"
#include "common/MathUtil.h"

namespace lumora {

namespace {

constexpr char kNoSuchDateRetry[] = "不存在这个日期,请重新输入！";
constexpr char kNoSuchDate[] = "不存在这个日期";
constexpr char kNoLeapMonth[] = "此年没有闰月";

bool InTableYears(int year) { return year >= kTableFirstYear && year <= kTableLastYear; }

// Number of years from -849 up to and including each year with a leap month.
const std::array<int, kLeapTableYears>& LeapYearsSoFar() {
  static const std::array<int, kLeapTableYears> counts = [] {
    std::array<int, kLeapTableYears> c{};
    int n = 0;
    for (int i = 0; i < kLeapTableYears; ++i) {
      if (LeapMonthTable[i] != 0) ++n;
      c[i] = n;
    }
    return c;
  }();
  return counts;
}

int LeapYearsUpTo(int year) {
  if (year < kLeapTableFirstYear) return 0;
  if (year > kLeapTableLastYear) year = kLeapTableLastYear;
  return LeapYearsSoFar()[year - kLeapTableFirstYear];
}

}  // namespace

int CYiDate::LeapMonth(int lunarYear) const {
  if (lunarYear < kLeapTableFirstYear || lunarYear > kLeapTableLastYear) return 0;
  return LeapMonthTable[lunarYear - kLeapTableFirstYear];
}

int CYiDate::RoundNear(double x) {
  const double lo = std::floor(x);
  const double hi = std::ceil(x);
  return static_cast<int>(hi - x >= x - lo ? lo : hi);
}

int CYiDate::NewMoonDay(int y, int m, int d) const {
  constexpr double kDegPerRad = 57.29577791868205;
  constexpr double kPi = 3.1415927;
  const double t = (y - 1899.5) * 0.01;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const auto k0 = static_cast<double>(FloorInt((y - 1900) * 12.3685));
  const auto frac = [](double v) { return v - std::floor(v); };
  const double m0 =
      2 * kPi * frac(0.08084821 * k0) + (359.2242 - 0.0000333 * t2 - 0.00000347 * t3) / kDegPerRad;
  const double mp0 =
      2 * kPi * frac(0.07171366 * k0) + (306.0253 + 0.0107306 * t2 + 0.00001236 * t3) / kDegPerRad;
  const double f0 =
      2 * kPi * frac(0.085195854 * k0) + (21.2964 - 0.0016528 * t2 - 0.00000239 * t3) / kDegPerRad;
  const long n = FixedDay(y, m, d);
  int day = 1;
  for (int j = -1; j <= 13; ++j) {
    const double ma = m0 + 0.507984293 * j;
    const double mp = mp0 + 6.73377553 * j;
    const double f = f0 + 6.818486628 * j;
    // Mean new moon on the FixedDay scale, Beijing time (8/24), days from midnight (0.5).
    const double l = 693595 + 29.53058868 * (k0 + j) + 0.75933 - 0.0002172 * t2 - 0.000000155 * t3 -
                     0.000837 * t + 8.0 / 24 + 0.5 + (0.1734 - 0.000393 * t) * std::sin(ma) -
                     0.4068 * std::sin(mp) + 0.0021 * std::sin(2 * ma) + 0.0161 * std::sin(2 * mp) +
                     0.0104 * std::sin(2 * f) - 0.0074 * std::sin(ma - mp) -
                     0.0051 * std::sin(ma + mp);
    const long offset = n - static_cast<long>(std::floor(l));
    if (offset >= 0 && offset <= 29) day = static_cast<int>(offset) + 1;
  }
  return day;
}

int CYiDate::LunarMonthOf(int y, int m, int d) const {
  const int d0 = NewMoonDay(y, m, d);
  const int leapYears = LeapYearsUpTo(y);
  // 0.0338631929... = 1 / 29.530588: lunations since the new moon of -849-01-21.
  int k = RoundNear(static_cast<double>(FixedDay(y, m, d) - FixedDay(-849, 1, 21) - d0) *
                    0.033863192971301484) -
          leapYears;
  // Historical calendars renumbered their months at these reforms.
  if (y <= 240) ++k;
  if (y <= 237) --k;
  if (y < 24) ++k;
  if (y < 9) --k;
  if (y <= -255) ++k;
  if (y <= -256) k += 2;
  if (y <= -722) ++k;
  k -= 3;
  const int month = static_cast<int>(Mod(k, 12)) + 1;
  if (month == LeapMonth(y - 1) && m == 1 && d < d0) return -month;  // last year's leap month
  const int leap = LeapMonth(y);
  int result;
  if (month == leap) {
    // The count reached this year's leap month: past its regular month it is
    // the leap month itself; early in the year it is the month after.
    if (month > m) {
      result = leap == 12 ? 1 : month + 1;
    } else {
      return -leap;
    }
  } else {
    const int h = (month < leap || (month > leap && month > m && leap != 0)) ? month : month - 1;
    result = static_cast<int>(Mod(h, 12)) + 1;
  }
  if (LeapMonth(y - 1) == 12) {
    if (result == 12 && m <= 2) return -12;
    if (result == 11 && m == 1) return 12;
  }
  return result;
}

bool CYiDate::ComputeSolarToLunar(const YiDateTime& date, YiDateTime& lunar) const {
  int month = LunarMonthOf(date.year, date.month, date.day);
  const bool leap = month < 0;
  if (leap) month = -month;
  int year = date.year;
  if (month > 12) {
    month -= 12;
    ++year;
  }
  // Early-year days still in last year's months 11 and 12. A month only a little
  // ahead of the Gregorian one (month 7 beginning on 30 June in the eras whose
  // numbering runs early) stays in this year.
  if (month > date.month + 6) --year;
  lunar.year = static_cast<std::int16_t>(year);
  lunar.month = static_cast<std::int16_t>(month);
  lunar.day = static_cast<std::int16_t>(NewMoonDay(date.year, date.month, date.day));
  lunar.hour = date.hour;
  lunar.minute = date.minute;
  return leap;
}

bool CYiDate::TableSolarToLunar(const YiDateTime& date, YiDateTime& lunar) const {
  const std::uint32_t w = SolarLunarTable[date.year - kTableFirstYear][date.month - 1];
  const int a = static_cast<int>(w & 31u);
  const int b = static_cast<int>((w >> 5) & 3u);
  const bool laterLeap = (w >> 7) & 1u;
  const int c = static_cast<int>((w >> 8) & 31u);
  const int dd = static_cast<int>((w >> 13) & 3u);
  const bool earlierLeap = (w >> 15) & 1u;
  int month;
  int day;
  bool leap;
  if (date.day == 31 && ((w >> 16) & 1u) != 0) {
    // Three lunar months touch this Gregorian month; the third begins on the 31st.
    lunar = YiDateTime{date.year, date.month, 1, date.hour, date.minute};
    return false;
  }
  if (date.day <= a) {
    day = date.day + c;
    month = date.month - dd;
    leap = earlierLeap;
  } else {
    day = date.day - a;
    month = date.month - b;
    leap = laterLeap;
  }
  int year = date.year;
  if (month <= 0) {
    month += 12;
    --year;
  }
  lunar.year = static_cast<std::int16_t>(year);
  lunar.month = static_cast<std::int16_t>(month);
  lunar.day = static_cast<std::int16_t>(day);
  lunar.hour = date.hour;
  lunar.minute = date.minute;
  return leap;
}

bool CYiDate::ExactSolarToLunar(const YiDateTime& date, YiDateTime& lunar, bool& leap) const {
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return false;
  historical::LunarDate l;
  if (!historical::LunarOfDay(historical::DayNumber(date.year, date.month, date.day), l)) {
    return false;
  }
  lunar = YiDateTime{static_cast<std::int16_t>(l.year), static_cast<std::int16_t>(l.month),
                     static_cast<std::int16_t>(l.day), date.hour, date.minute};
  leap = l.leap;
  return true;
}

bool CYiDate::SolarToLunar(const YiDateTime& date, YiDateTime& lunar) const {
  if (InTableYears(date.year) && date.month >= 1 && date.month <= 12) {
    return TableSolarToLunar(date, lunar);
  }
  if (bool leap = false; mode_ == CalendarMode::Exact && ExactSolarToLunar(date, lunar, leap)) {
    return leap;
  }
  return ComputeSolarToLunar(date, lunar);
}

bool CYiDate::TableLunarToSolar(const YiDateTime& lunar, YiDateTime& out, bool leap,
                                std::string& message) const {
  if (lunar.day > 30 || lunar.day < 1 || lunar.month < 1 || lunar.month > 12) {
    message = kNoSuchDateRetry;
    return false;
  }
  const std::uint32_t word = LunarSolarTable[lunar.year - kTableFirstYear][lunar.month - 1];
  if (leap && (word >> 31) == 0) {
    char text[96];
    std::snprintf(text, sizeof text, "此年没有闰%d月,请重新确定月份！", lunar.month);
    message = text;
    return false;
  }
  const std::uint32_t half = leap ? (word >> 16) & 0x7FFFu : word & 0xFFFFu;
  const int p = static_cast<int>(half & 31u);
  const int q = static_cast<int>((half >> 5) & 3u);
  const bool big = (half >> 7) & 1u;
  const int r = static_cast<int>((half >> 8) & 31u);
  const int s = static_cast<int>((half >> 13) & 3u);
  if (lunar.day > (big ? 30 : 29)) {
    message = kNoSuchDateRetry;
    return false;
  }
  int year = lunar.year;
  int month;
  int day;
  if (p == 0 && q == 0 && r > 0 && lunar.day == r) {
    month = lunar.month;  // a month that begins on a 31st
    day = 31;
  } else if (r == 0 || lunar.day <= r) {
    month = lunar.month + q;
    day = lunar.day + p;
  } else {
    month = lunar.month + s;
    day = lunar.day - r;
  }
  if (month > 12) {
    month -= 12;
    ++year;
  }
  // A month that touches three Gregorian months (1938 and 1957 month 1 begin on
  // 31 January): its last day runs past February into March.
  if (day > MonthLength(year, month)) {
    day -= MonthLength(year, month);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  out = YiDateTime{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                   static_cast<std::int16_t>(day), lunar.hour, lunar.minute};
  return true;
}

bool CYiDate::ComputeLunarToSolar(const YiDateTime& lunar, YiDateTime& out, bool leap,
                                  std::string& message) const {
  if (lunar.month < 1 || lunar.month > 12 || lunar.day < 1 || lunar.day > 30) {
    message = kNoSuchDate;
    return false;
  }
  if (leap && LeapMonth(lunar.year) == 0) {
    message = kNoLeapMonth;
    return false;
  }
  // Start a little before the answer: the lunar date read as a Gregorian one,
  // moved back by about how far the lunar count lags.
  const YiDateTime guess{lunar.year, lunar.month,
                         static_cast<std::int16_t>(lunar.day > 28 ? 28 : lunar.day), 0, 0};
  double jd = JulianDay(guess);
  YiDateTime q;
  SolarToLunar(guess, q);
  if (lunar.year >= 1) {
    // Months apart taken as -6..5, not 0..11: where the month count runs ahead
    // of the Gregorian months, 0..11 would start the search a year too late.
    const std::int64_t months = Mod(lunar.month - q.month + 6, 12) - 6;
    jd += static_cast<double>(months * 28 + lunar.day - q.day - 30);
  } else {
    jd -= 120;
  }
  // Two years of days at most; the cap only guards against a damaged table.
  for (int step = 0; step < 800; ++step, jd += 1) {
    YiDateTime probe;
    FromJulianDay(jd, probe);
    YiDateTime probeLunar;
    const bool probeLeap = SolarToLunar(probe, probeLunar);
    if (probeLunar.year >= lunar.year + 2) break;
    if (probeLunar.year == lunar.year && probeLunar.month == lunar.month &&
        probeLunar.day == lunar.day && probeLeap == leap) {
      out = YiDateTime{probe.year, probe.month, probe.day, lunar.hour, lunar.minute};
      return true;
    }
  }
  message = kNoSuchDate;
  return false;
}

bool CYiDate::ExactLunarToSolar(const YiDateTime& lunar, YiDateTime& out, bool leap,
                                std::string& message, bool& result) const {
  std::int64_t first = 0;
  int length = 0;
  const auto found = historical::FindMonth(lunar.year, lunar.month, leap, first, length);
  // The listed months begin with months 11 and 12 of lunar -722; its other
  // months, like every earlier year, keep the computed path.
  if (found == historical::MonthLookup::OutOfRange) return false;
  if (found == historical::MonthLookup::NoSuchMonth && lunar.year < -721) return false;
  result = false;
  if (found == historical::MonthLookup::NoSuchMonth) {
    message = leap && historical::LeapMonthOf(lunar.year) == 0 ? kNoLeapMonth : kNoSuchDate;
    return true;
  }
  if (lunar.day < 1 || lunar.day > length) {
    message = kNoSuchDate;
    return true;
  }
  int year = 0;
  int month = 0;
  int day = 0;
  historical::CivilDate(first + lunar.day - 1, year, month, day);
  out = YiDateTime{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                   static_cast<std::int16_t>(day), lunar.hour, lunar.minute};
  result = true;
  return true;
}

bool CYiDate::LunarToSolar(const YiDateTime& lunar, YiDateTime& out, bool leap,
                           std::string& message) const {
  if (InTableYears(lunar.year)) return TableLunarToSolar(lunar, out, leap, message);
  if (bool result = false;
      mode_ == CalendarMode::Exact && ExactLunarToSolar(lunar, out, leap, message, result)) {
    return result;
  }
  return ComputeLunarToSolar(lunar, out, leap, message);
}

}  // namespace lumora
