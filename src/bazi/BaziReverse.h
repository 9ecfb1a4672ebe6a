#pragma once
// The reverse Bazi search: from four pillars to the birth moments that have
// them. Years are astronomical; the search covers the core's range -849..2100.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calendar/CalendarTypes.h"

namespace lumora {

inline constexpr int kReverseFirstYear = -849;
inline constexpr int kReverseLastYear = 2100;

inline constexpr char kReverseYearMessage[] =
    "起始年必须在-850到2100年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-"
    "120";
inline constexpr char kReverseYearCaption[] = "年份错误";
inline constexpr char kReversePillarCaption[] = "无效的八字";
inline constexpr char kReverseNotFound[] = "没有符合的八字，改变起始年反推，或许可以找到。\r\n\r\n";

// Stem and branch of each pillar as list indices (甲 = 0 .. 癸 = 9, 子 = 0 .. 亥 = 11),
// year, month, day, hour.
struct PillarChoice {
  std::array<int, 4> stem{};
  std::array<int, 4> branch{};
};

// The pillar numbers of the choice, or the index (0 year .. 3 hour) of the
// first pillar that cannot exist: a stem and branch of different parity, a
// month stem that does not follow from the year stem, an hour stem that does
// not follow from the day stem.
struct PillarCheck {
  PillarSet pillars;
  int badPillar = -1;
};
PillarCheck CheckPillars(const PillarChoice& choice);
// "不存在这个年柱！" .. "不存在这个时柱！".
std::string BadPillarMessage(int badPillar);

// The list indices that show a pillar number (0 shows 癸亥).
int StemIndexOf(GanZhi g);
int BranchIndexOf(GanZhi g);

// One moment with the four pillars: the whole 时辰 it falls in, cut to the
// month between the two 节, and the moment handed to a chart (5 minutes into
// the 时辰 counted from midnight, so that 子 is at 0:05, moved into the span
// where a 节 cuts the 时辰).
struct ReverseMatch {
  YiDateTime moment;
  YiDateTime from;  // first minute of the span
  YiDateTime to;    // end of the span (exclusive)
};

// The first moment at or after the start of `startYear` (astronomical), in
// steps of sixty years: the day of the month with the day pillar at the start
// of the hour (子 at 0:05) when that lies within the month.
// Both follow the calendar mode of the charts (the month pillar turns at its 节).
std::optional<YiDateTime> ReverseSearchFirst(const PillarSet& pillars, int startYear,
                                             CalendarMode mode = CalendarMode::Computed);

// Every span of minutes in the years fromYear..toYear whose four pillars are
// the given ones, in time order.
std::vector<ReverseMatch> ReverseSearchAll(const PillarSet& pillars,
                                           int fromYear = kReverseFirstYear,
                                           int toYear = kReverseLastYear,
                                           CalendarMode mode = CalendarMode::Computed);

// "%d年%d月%d日%d时" with the year as entered (1 BC shown as -1).
std::string ReverseMomentText(const YiDateTime& moment);
// "1984年2月5日 0:00-1:00" style: the span of a match, years as entered.
std::string ReverseMatchText(const ReverseMatch& match);

}  // namespace lumora
