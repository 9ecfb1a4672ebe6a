#pragma once
// The exact calendar outside the built-in tables: every solar term -849..2100
// to the minute (a modern ephemeris with its ΔT) and every lunar month from
// -722-12-17 to the end of lunar 2100 as the historical calendars numbered
// them. Packed by tools/gen_historical_calendar.py into
// resources/calendar/historical/; see the SOURCES.md there.
#include <cstdint>

namespace lumora::historical {

inline constexpr int kTermFirstYear = -849;
inline constexpr int kTermLastYear = 2100;

// Julian day number of a civil date (Julian calendar before 1582-10-15, the
// dropped days 1582-10-05..14 read as Julian) and back.
std::int64_t DayNumber(int year, int month, int day);
void CivilDate(std::int64_t dayNumber, int& year, int& month, int& day);

// Term k (1 小寒 .. 24 冬至) of year y, the 24 terms after the 冬至 of December
// y - 1. False outside -849..2100.
struct TermTime {
  int year, month, day, hour, minute;
};
bool Term(int year, int k, TermTime& out);

struct LunarDate {
  int year = 0;
  int month = 0;  // 1..12
  bool leap = false;
  int day = 0;  // 1..30
};

// The lunar date of a day; false when no listed month holds it.
bool LunarOfDay(std::int64_t dayNumber, LunarDate& out);

// The first day and length of a lunar month.
enum class MonthLookup { Found, NoSuchMonth, OutOfRange };
MonthLookup FindMonth(int year, int month, bool leap, std::int64_t& firstDay, int& length);

// The regular month after which lunar year `year` has its leap month (0: none);
// -1 when the year is not listed.
int LeapMonthOf(int year);

// The span of listed days.
std::int64_t FirstListedDay();
std::int64_t LastListedDay();

}  // namespace lumora::historical
