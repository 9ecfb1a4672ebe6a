#include "chart/CalendarNote.h"

#include "calendar/CalendarCore.h"

namespace lumora {

std::string CalendarNote(CalendarMode mode, int year) {
  return UsesHistoricalCalendar(mode, year) ? "历法：历史历书" : "";
}

}  // namespace lumora
