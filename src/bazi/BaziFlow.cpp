/*
 * Builds the flow-year rows of a chart as text, and the twelve solar months of one year with one
 * text row per day. FlowMonths starts at 立春 of the year. Each month then starts where the previous
 * one ended, and both the month pillar and the day pillar step by one, so neither has a gap
 * between months.
 */
#include "bazi/BaziFlow.h"

#include <cstdio>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhi.h"
#include "calendar/GanZhiNames.h"
#include "common/MathUtil.h"

namespace lumora {

namespace {

std::string MomentText(const YiDateTime& m) {
  char text[64];
  std::snprintf(text, sizeof text, "%d年%d月%d日%d时%d分", m.year, m.month, m.day, m.hour,
                m.minute);
  return text;
}

YiDateTime DateOnly(YiDateTime m) {
  m.hour = 0;
  m.minute = 0;
  return m;
}

}  // namespace

std::vector<std::string> FlowYearRows(int birthYear, int luckAge) {
  std::vector<std::string> rows;
  // Row i is year birthYear + i at age i + 1; a luckAge of -79 or less gives no rows.
  for (int i = 0; i < luckAge + 79; ++i) {
    const int year = birthYear + i;
    char text[32];
    std::snprintf(text, sizeof text, "%d年-", year);
    char age[16];
    std::snprintf(age, sizeof age, "(%d岁)", i + 1);
    rows.push_back(text + GanZhiName(YearGanZhi(year)) + age);
  }
  return rows;
}

std::optional<std::vector<FlowMonth>> FlowMonths(int year, CalendarMode mode) {
  if (year < kFlowFirstYear || year > kFlowLastYear) return std::nullopt;
  const CYiDate cal(mode);
  // The 寅 month of the year.
  GanZhi g = CYiDate::GanZhiOf(static_cast<int>(Mod(2 * StemOf(YearGanZhi(year)) + 1, 10)), 3);
  YiDateTime start;
  cal.MonthTerm(year, 2, TermKind::Jie, start);
  // Day pillar of the day of 立春, counted on from there without a gap.
  auto v = static_cast<GanZhi>(Mod(FloorInt(cal.JulianDay(DateOnly(start)) - 1410960.5) + 51, 60));
  std::vector<FlowMonth> months;
  for (int j = 1; j <= 12; ++j) {
    // The 节 of month j lies in Gregorian month j + 1 (January of the next year for j = 12).
    const int nextMonth = j + 2 > 12 ? j + 2 - 12 : j + 2;
    // Months 11 and 12 end at the 节 of January and February of the next year, the last being the
    // next 立春.
    const int nextYear = j + 2 > 12 ? year + 1 : year;
    FlowMonth month;
    month.number = j;
    month.pillar = g;
    month.start = start;
    cal.MonthTerm(nextYear, nextMonth, TermKind::Jie, month.end);
    char head[16];
    std::snprintf(head, sizeof head, "%d月-", j);
    month.title =
        head + GanZhiName(g) + " " + MomentText(month.start) + "-" + MomentText(month.end);
    YiDateTime day = DateOnly(month.start);
    const YiDateTime last = DateOnly(month.end);
    // The date of the closing 节 is left to the next month, so each date is listed once; v is never
    // reset, so day pillars run on across months.
    while (!(day == last)) {
      char text[32];
      std::snprintf(text, sizeof text, "%d月%d日-", day.month, day.day);
      month.days.push_back(text + GanZhiName(v));
      v = static_cast<GanZhi>(Mod(v + 1, 60));
      cal.NextDay(day);
    }
    months.push_back(std::move(month));
    start = months.back().end;
    g = static_cast<GanZhi>(Mod(g + 1, 60));
  }
  return months;
}

}  // namespace lumora
