#pragma once
// The perpetual calendar's month: its grid of days with their lunar dates and
// solar terms, the drawing of that grid, the pillars of a chosen moment and the
// day under a click. Shared by the window and the command line.
#include <optional>
#include <string>
#include <vector>

#include "calendar/CalendarTypes.h"
#include "common/Canvas.h"

namespace lumora {

// The 24 term names, 小寒 first: the 节 of month m is 2m − 2, its 中气 2m − 1.
extern const char* const kSolarTermNames[24];

// A term of the month: its name and its moment.
struct GridTerm {
  std::string name;
  YiDateTime moment;
};

struct GridDay {
  int day = 0;
  int column = 0;      // 0 = Monday .. 6 = Sunday
  int row = 1;         // rows 1..6 (row 0 is the weekday header)
  int termIndex = -1;  // -1, or 0 for the month's 节 and 1 for its 中气
  YiDateTime lunar;    // lunar year, month, day
  bool leap = false;
  // What the cell shows under the day number: the term's name on a term day,
  // the lunar month's name ("正月", "闰四月") on its first day, else the
  // lunar day ("初五", "廿一").
  std::string lunarText;
};

struct MonthGrid {
  int year = 0;
  int month = 0;
  int firstColumn = 0;  // column of the 1st
  GridTerm jie;         // the month's 节
  GridTerm zhongQi;     // and its 中气
  std::vector<GridDay> days;
};

// The month of a Gregorian year in the core's range (-849..2100), by the
// calendar of the charts' settings.
MonthGrid BuildMonthGrid(int year, int month, CalendarMode mode = CalendarMode::Computed);

// "正月", "二月" .. "十二月", with "闰" in front for a leap month.
std::string LunarMonthName(int month, bool leap);
// "初一" .. "初十", "十一" .. "二十", "廿一" .. "三十".
std::string LunarDayName(int day);
// A term with its moment: the name followed by "d日h时m分".
std::string TermLine(const GridTerm& term);

// Draws the grid on `canvas` (its whole area: 7 × 7 cells) with the marker
// around `selectedDay` (none when it is not in the month).
void DrawMonthGrid(Canvas& canvas, const MonthGrid& grid, int selectedDay);

// The day under the point (x, y) of a grid drawn on a canvas of the given
// size; nullopt on the header row, an empty cell or outside the 7 × 7 cells.
std::optional<int> MonthGridDayAt(const MonthGrid& grid, int width, int height, int x, int y);

// The pillars the calendar shows for a moment: year and month either by the
// lunar calendar or, with `byTerms`, by the solar terms (year from 立春,
// month from the 节); day and hour by the day count (the next day from 23:00).
struct CalendarPillars {
  PillarSet pillars;
  std::string animal;  // "龙" ..
};
CalendarPillars PillarsOfMoment(const YiDateTime& moment, bool byTerms,
                                CalendarMode mode = CalendarMode::Computed);

// The cells of the month as text: a header of weekdays and, per week, the day
// numbers over their lunar texts; then the two term lines.
std::string MonthGridText(const MonthGrid& grid);

}  // namespace lumora
