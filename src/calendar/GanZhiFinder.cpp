#include "calendar/GanZhiFinder.h"

#include "calendar/CalendarCore.h"
#include "calendar/GanZhi.h"
#include "calendar/GanZhiNames.h"
#include "common/MathUtil.h"

namespace lumora {

namespace {

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// `a` signed: 1 BC = -1 (there is no year 0). Julian rule on both sides.
bool FinderLeap(int a) { return a > 0 ? a % 4 == 0 : Mod(a + 1, 4) == 0; }

// Days from the start of the count to the date, kept modulo 60 per year: a
// year adds 365 ≡ 5 or 366 ≡ 6.
long DayCount(int a, int m, int d) {
  long n = 0;
  for (int y = a > 0 ? 1 : -4713; y < a; ++y) n += FinderLeap(y) ? 6 : 5;
  for (int i = 0; i < m - 1; ++i) n += kMonthLengths[i];
  if (FinderLeap(a) && m > 2) ++n;
  return n + d;
}

}  // namespace

std::variant<GanZhiFinderResult, GanZhiFinderError> FindGanZhi(bool bc, int year, int month,
                                                               int day) {
  if (year <= 0 || (bc && year > 4713) || (!bc && year > 1582)) return GanZhiFinderError::kYear;
  const int a = bc ? -year : year;
  if (month < 1 || month > 12) return GanZhiFinderError::kDate;
  const int length = kMonthLengths[month - 1] + (month == 2 && FinderLeap(a) ? 1 : 0);
  if (day < 1 || day > length) return GanZhiFinderError::kDate;

  GanZhiFinderResult r;
  // The year turns on 6 February.
  const int y = (month == 1 || (month == 2 && day < 6)) ? a - 1 : a;
  r.year = YearGanZhi(bc ? y + 1 : y);  // BC years count without a year 0

  int l = month - (day < (month <= 7 ? 6 : 8) ? 1 : 0);
  if (l <= 1) l += 12;
  auto h = StemOf(r.year);
  if (h == 0 || h > 5) h = static_cast<int>(Mod(h + 5, 10));
  r.month =
      CYiDate::GanZhiOf(static_cast<int>(Mod(l + 2 * h - 1, 10)), static_cast<int>(Mod(l + 1, 12)));

  long n = DayCount(a, month, day);
  if (a == 1582 && (month > 10 || (month == 10 && day > 14))) n -= 10;
  r.day = static_cast<GanZhi>(Mod(n + (bc ? 49 : 13), 60));

  // Astronomical year for the civil calendar: Julian up to 1582-10-14
  // (the dropped days count as Julian dates), Gregorian after.
  const CYiDate cal;
  const YiDateTime date{static_cast<std::int16_t>(bc ? a + 1 : a), static_cast<std::int16_t>(month),
                        static_cast<std::int16_t>(day), 0, 0};
  r.weekday = cal.WeekDay(date);
  return r;
}

std::string GanZhiFinderText(const GanZhiFinderResult& r) {
  return GanZhiName(r.year) + "年  " + GanZhiName(r.month) + "月  " + GanZhiName(r.day) +
         "日  星期" + std::string(kWeekdayNames[r.weekday]);
}

}  // namespace lumora
