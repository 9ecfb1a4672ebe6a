// Civil dates: Julian days, validity, weekday, true solar time.
#include <cmath>

#include "calendar/CalendarCore.h"
#include "calendar/CalendarTables.h"
#include "common/MathUtil.h"

namespace lumora {

namespace {

bool IsGregorianDate(const YiDateTime& d) {
  return d.year > 1582 || (d.year == 1582 && d.month > 10) ||
         (d.year == 1582 && d.month == 10 && d.day >= 15);
}

// ⌊JD + 0.5⌋ of 1582-10-15, the first day of the Gregorian calendar.
constexpr std::int64_t kFirstGregorianDay = 2299161;

// Day numbers (⌊JD + 0.5⌋) of the three centuries whose leap day the Gregorian
// calendar drops relative to the Julian count, each repeating every 146097 days.
constexpr std::int64_t kCenturyEpochs[3] = {2342032, 2378556, 2415080};

}  // namespace

bool CYiDate::IsLeapYear(int year) {
  if (year > 1582) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return Mod(year, 4) == 0;
}

int CYiDate::MonthLength(int year, int month) {
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

double CYiDate::JulianDay(const YiDateTime& date) const {
  std::int64_t month = date.month;
  std::int64_t year = date.year;
  if (month <= 2) {
    month += 12;
    year -= 1;
  }
  // The classic factors 30.6, 0.01, 0.25 and 365.25 applied exactly in integers,
  // so that no product lands a hair below a whole number.
  const std::int64_t a = FloorDiv((month + 1) * 306, 10);
  const std::int64_t e = year + 4800;
  const std::int64_t f = FloorDiv(e, 100);
  const std::int64_t b = IsGregorianDate(date) ? FloorDiv(f, 4) - f : -38;
  const std::int64_t c = FloorDiv(e * 1461, 4);
  return static_cast<double>(b + c + a + date.day) - 32167.5 + date.hour / 24.0 +
         date.minute / 1440.0;
}

void CYiDate::FromJulianDay(double jd, YiDateTime& out) const {
  // Round the time of day to the nearest second first: a whole minute held in a
  // double often sits a hair below itself, and truncating would lose a minute.
  // Seconds are then dropped.
  const auto seconds = static_cast<std::int64_t>(std::llround((jd + 0.5) * 86400.0));
  std::int64_t x = FloorDiv(seconds, 86400);  // ⌊JD + 0.5⌋
  const std::int64_t secondOfDay = Mod(seconds, 86400);
  if (x >= kFirstGregorianDay) {
    std::int64_t q = 0;
    for (const std::int64_t epoch : kCenturyEpochs) q += FloorDiv(x - epoch, 146097) + 1;
    x += q + 10;
  }
  x += 32083;
  const std::int64_t yr = -FloorDiv(-4 * x, 1461) - 1;  // ⌈x / 365.25⌉ - 1
  std::int64_t year = yr - 4800;
  const std::int64_t r = x - FloorDiv(yr * 1461, 4);
  std::int64_t month = FloorDiv(100 * r - 60, 3059) + 3;       // ⌊(r - 0.6) / 30.59⌋ + 3
  const std::int64_t w = FloorDiv((month - 3) * 306 + 5, 10);  // (month - 3) × 30.6, half up
  const std::int64_t day = r - w;
  if (month > 12) {
    month -= 12;
    year += 1;
  }
  out.year = static_cast<std::int16_t>(year);
  out.month = static_cast<std::int16_t>(month);
  out.day = static_cast<std::int16_t>(day);
  out.hour = static_cast<std::int16_t>(secondOfDay / 3600);
  out.minute = static_cast<std::int16_t>(secondOfDay % 3600 / 60);
}

bool CYiDate::IsValidSolarDate(const YiDateTime& date) const {
  if (date.year < -849 || date.year > 2100) return false;
  // Month and the lower day bound matter too: stored records may hold anything.
  if (date.month < 1 || date.month > 12 || date.day < 1) return false;
  return date.day <= MonthLength(date.year, date.month);
}

void CYiDate::NextDay(YiDateTime& date) const { FromJulianDay(JulianDay(date) + 1, date); }

int CYiDate::WeekDay(const YiDateTime& date) const {
  // -849-01-01 (JD 1410960.5) is a Sunday.
  return static_cast<int>(Mod(FloorInt(JulianDay(date) - 1410960.5), 7));
}

void CYiDate::ToTrueSolarTime(float longitude, YiDateTime& date) const {
  const double jd = JulianDay(date);
  const YiDateTime newYear{date.year, 1, 1, date.hour, date.minute};
  const double jd0 = JulianDay(newYear);
  const auto index = Mod(FloorInt(jd - jd0 + 0.2), 366);
  const auto equation = static_cast<std::int64_t>(std::trunc(EquationOfTimeTable[index]));
  // 120° east is the meridian of Beijing time; 4 minutes of time per degree.
  const std::int64_t correction =
      equation - FloorInt((120.0 - static_cast<double>(longitude)) * 4.0);
  FromJulianDay(jd + static_cast<double>(correction) / 1440.0, date);
}

}  // namespace lumora
