#pragma once
// The chart header's note on the calendar used, for the moments where the
// exact calendar gives other answers than the built-in formulas.
#include <string>

#include "calendar/CalendarTypes.h"

namespace lumora {

// "历法：历史历书" when the mode is exact and the year lies outside 1900-2050,
// else empty.
std::string CalendarNote(CalendarMode mode, int year);

}  // namespace lumora
