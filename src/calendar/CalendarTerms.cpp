// The 24 solar terms: built-in table for 1900-2050, series for other years.
#include <cmath>

#include "calendar/CalendarCore.h"
#include "calendar/CalendarTables.h"
#include "calendar/HistoricalCalendar.h"
#include "common/MathUtil.h"

namespace lumora {

namespace {

bool InTableYears(int year) { return year >= kTableFirstYear && year <= kTableLastYear; }

// Month number of term n (counted from the previous December's 冬至): 立春 (3)
// belongs to month 2, 冬至 (0 or 24) to month 12.
int TermMonthNumber(int n) {
  const int n1 = static_cast<int>(Mod(n - 1, 24)) + 1;
  return (n1 + 1) / 2;
}

// Four consecutive terms around month m; the two that fall in the month form
// its slots, the odd-numbered one being the 节 and the even one the 中气.
// Returns the month number of the term taken.
template <class TermAt>
int SlotTerm(int y, int m, TermKind kind, TermAt termAt, YiDateTime& out) {
  const int n1 = 2 * m - 2;
  const int n2 = 2 * m - 1;
  const int n3 = 2 * m;
  const int n4 = 2 * m + 1;  // for December: the following 小寒, counted in year y
  const auto fallsInMonth = [&](int n) {
    const YiDateTime t = termAt(n);
    return t.year == y && t.month == m;
  };
  int first = n2;
  int second = n3;
  if (fallsInMonth(n1)) {
    first = n1;
    second = n2;
  } else if (fallsInMonth(n4)) {
    first = n3;
    second = n4;
  }
  const bool wantOdd = kind == TermKind::Jie;
  const int n = (Mod(first, 2) == 1) == wantOdd ? first : second;
  out = termAt(n);
  return TermMonthNumber(n);
}

}  // namespace

bool UsesHistoricalCalendar(CalendarMode mode, int year) {
  return mode == CalendarMode::Exact && !InTableYears(year);
}

int CYiDate::CalendarOf(int y, int m, int d) {
  if (y > 1582 || (y == 1582 && (m > 10 || (m == 10 && d > 14)))) return 1;
  if (y == 1582 && m == 10 && d >= 5) return -1;
  return 0;
}

int CYiDate::DayOfYear(int y, int m, int d) const {
  const int calendar = CalendarOf(y, m, d);
  if (calendar == -1) return 0;  // a dropped day of October 1582
  const bool leap = calendar != 0 ? ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) : Mod(y, 4) == 0;
  static constexpr int kBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int month = m < 1 ? 1 : (m > 12 ? 12 : m);
  int days = kBefore[month] + d + (leap && month > 2 ? 1 : 0);
  if (y == 1582 && calendar == 1) days -= 10;
  return days;
}

long CYiDate::FixedDay(int y, int m, int d) const {
  // Day 1 is Gregorian 0001-01-01; Julian dates before the reform.
  std::int64_t day = FloorDiv(y - 1, 4) + 365LL * y + DayOfYear(y, m, d) - 367;
  if (y > 1582) day += FloorDiv(y - 1, 400) - FloorDiv(y - 1, 100) + 2;
  return static_cast<long>(day);
}

int CYiDate::MonthDayOf(int y, int n) const {
  if (n <= 0) return 100 + n;
  int month = 1;
  int rest = n;
  while (month < 12) {
    const int length = DayOfYear(y, month + 1, 1) - DayOfYear(y, month, 1);
    if (rest <= length) break;
    rest -= length;
    ++month;
  }
  // October 1582 lost its 5th..14th: the day after the 4th is the 15th.
  if (y == 1582 && month == 10 && rest >= 5) rest += 10;
  return month * 100 + rest;
}

double CYiDate::TermDayOfYear(int y, int n) const {
  const double yy = y;
  const double e = 0.0003 * yy - 0.372781384 - 0.2617913325 * n;
  const double t =
      (365.2423112 - 6.4e-14 * (yy - 100) * (yy - 100) - 3.047e-8 * (yy - 100)) * yy +
      15.218427 * n + 1721050.71301 +
      (1.945 * std::sin(e) - 0.01206 * std::sin(2 * e)) * (1.048994 - 0.00002583 * yy) -
      0.0018 * std::sin(2.313908653 * yy - 0.439822951 - 3.0443 * n);
  return t - static_cast<double>(FixedDay(y, 1, 0)) - 1721425;
}

YiDateTime CYiDate::TermMoment(int y, int n) const {
  const double x = TermDayOfYear(y, n);
  const auto whole = FloorInt(x);
  const double fraction = x - static_cast<double>(whole);
  // A day ≤ 0 lies in December of the year before, a day past the year's end in
  // the next year.
  int year = y;
  int day = static_cast<int>(whole);
  if (day <= 0) {
    year -= 1;
    day += DayOfYear(year, 12, 31);
  } else if (const int length = DayOfYear(y, 12, 31); day > length) {
    year += 1;
    day -= length;
  }
  const int md = MonthDayOf(year, day);
  const int hour = static_cast<int>(std::floor(fraction * 24));
  const int minute = static_cast<int>(std::floor((fraction * 24 - hour) * 60));
  return YiDateTime{static_cast<std::int16_t>(year), static_cast<std::int16_t>(md / 100),
                    static_cast<std::int16_t>(md % 100), static_cast<std::int16_t>(hour),
                    static_cast<std::int16_t>(minute)};
}

int CYiDate::ComputeMonthTerm(int y, int m, TermKind kind, YiDateTime& out) const {
  return SlotTerm(
      y, m, kind, [&](int n) { return TermMoment(y, n); }, out);
}

bool CYiDate::ExactTermMoment(int y, int n, YiDateTime& out) const {
  // Term 0 is the previous year's 冬至, term 25 the next year's 小寒.
  const int year = n <= 0 ? y - 1 : (n > 24 ? y + 1 : y);
  const int k = n <= 0 ? 24 : (n > 24 ? n - 24 : n);
  historical::TermTime t{};
  if (!historical::Term(year, k, t)) return false;
  out = YiDateTime{static_cast<std::int16_t>(t.year), static_cast<std::int16_t>(t.month),
                   static_cast<std::int16_t>(t.day), static_cast<std::int16_t>(t.hour),
                   static_cast<std::int16_t>(t.minute)};
  return true;
}

bool CYiDate::ExactMonthTerm(int y, int m, TermKind kind, YiDateTime& out, int& number) const {
  // The outer two only decide the slots: one beyond the data (the 冬至 before
  // -849, the 小寒 after 2100) cannot fall in the month, and a moment in year 0
  // month 0 never does.
  YiDateTime terms[4] = {{0, 0, 0, 0, 0}, {}, {}, {0, 0, 0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    if (!ExactTermMoment(y, 2 * m - 2 + i, terms[i]) && (i == 1 || i == 2)) return false;
  }
  number = SlotTerm(
      y, m, kind, [&](int n) { return terms[n - (2 * m - 2)]; }, out);
  return true;
}

int CYiDate::MonthTerm(int year, int month, TermKind kind, YiDateTime& out) const {
  if (!InTableYears(year) || month < 1 || month > 12) {
    int number = 0;
    if (mode_ == CalendarMode::Exact && month >= 1 && month <= 12 &&
        ExactMonthTerm(year, month, kind, out, number)) {
      return number;
    }
    return ComputeMonthTerm(year, month, kind, out);
  }
  const std::uint32_t word = SolarTermTable[year - kTableFirstYear][month - 1];
  const std::uint32_t half = kind == TermKind::Jie ? (word & 0xFFFFu) : (word >> 16);
  out.year = static_cast<std::int16_t>(year);
  out.month = static_cast<std::int16_t>(month);
  out.day = static_cast<std::int16_t>(half & 31u);
  out.hour = static_cast<std::int16_t>((half >> 5) & 31u);
  out.minute = static_cast<std::int16_t>((half >> 10) & 63u);
  return month;
}

void CYiDate::FindMonthTerm(int year, int month, TermKind kind, YiDateTime& out) const {
  if (InTableYears(year)) {
    MonthTerm(year, month, kind, out);
    return;
  }
  // The term of month number M is term 2M − 1 (节) or 2M (中气) of the year,
  // wherever in the calendar it falls. Searching month by month through
  // MonthTerm gives the same term where it settles, but cycles in the Julian
  // centuries whenever a term is never returned as its own month.
  const int n = kind == TermKind::Jie ? 2 * month - 1 : 2 * month;
  if (mode_ == CalendarMode::Exact && month >= 1 && month <= 12 && ExactTermMoment(year, n, out)) {
    return;
  }
  out = TermMoment(year, n);
}

}  // namespace lumora
