#pragma once
// Solar terms counted in one sequence for the Qimen rules: term L = 24·Y + n is
// term n (1 小寒 .. 24 冬至) of year Y, so L mod 24 is 0 for 冬至, 1 for 小寒
// .. 23 for 大雪, and L − 1 is always the term before L.
#include "calendar/CalendarCore.h"

namespace lumora::qimen {

// Julian day of term L (Beijing time), as the calendar core gives it.
double TermJulianDay(const CYiDate& cal, long term);

// The term in force at `jd`: the L with TermJulianDay(L) ≤ jd < TermJulianDay(L + 1),
// searched from `guess` (any nearby term; the nearer, the fewer steps).
long TermInForce(const CYiDate& cal, double jd, long guess);

}  // namespace lumora::qimen
