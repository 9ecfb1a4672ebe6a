#pragma once
// Value types of the calendar core: a civil or lunar date-time, stem-branch
// numbers, the four pillars and the prepared moment every chart starts from.
#include <cstdint>

namespace lumora {

// Astronomical year (1 = AD 1, 0 = 1 BC, -1 = 2 BC). Gregorian from 1582-10-15,
// Julian before. The same record carries a lunar date (lunar year, month, day)
// with a separate leap flag.
struct YiDateTime {
  std::int16_t year = 0;
  std::int16_t month = 1;
  std::int16_t day = 1;
  std::int16_t hour = 0;
  std::int16_t minute = 0;

  friend bool operator==(const YiDateTime&, const YiDateTime&) = default;
};

// Sexagenary number kept modulo 60: 1 = 甲子, 2 = 乙丑, ..., 59 = 壬戌, 0 = 癸亥.
// Stem = value mod 10 (1 甲 .. 9 壬, 0 癸); branch = value mod 12 (1 子 .. 11 戌, 0 亥).
using GanZhi = int;

struct PillarSet {
  GanZhi year = 0;
  GanZhi month = 0;
  GanZhi day = 0;
  GanZhi hour = 0;

  friend bool operator==(const PillarSet&, const PillarSet&) = default;
};

// What the moment step hands every engine.
struct MomentSet {
  YiDateTime clock;    // entered moment as a civil date, Beijing time
  double clockJD = 0;  // Julian day of clock
  YiDateTime local;    // clock in local true solar time when that is on, else clock
  YiDateTime lunar;    // lunar date of local (of the next day at 23:00 unless late 子 hour)
  bool leap = false;   // leap flag of lunar
};

// The two solar terms of a Gregorian month: its 节 and its 中气.
enum class TermKind { Jie, ZhongQi };

// The calendar outside 1900-2050 (inside, both use the built-in tables):
// Computed, the series for the new moon and the terms (the default), or
// Exact, the terms of a modern ephemeris and the lunar months as the
// historical calendars had them (set.ini [global] lifa = 1).
enum class CalendarMode { Computed, Exact };

}  // namespace lumora
