// Flow months and days: the year list, and the month tree checked against the
// calendar core's pillars at every 节 and on every day.
#include "bazi/BaziFlow.h"

#include <gtest/gtest.h>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhiNames.h"

namespace lumora {
namespace {

PillarSet PillarsAt(const YiDateTime& clock) {
  const CYiDate cal;
  MomentSet m;
  m.clock = clock;
  m.local = clock;
  m.clockJD = cal.JulianDay(clock);
  return cal.FourPillars(m, false);
}

YiDateTime MinuteBefore(const YiDateTime& t) {
  const CYiDate cal;
  YiDateTime out;
  cal.FromJulianDay(cal.JulianDay(t) - 1.0 / 1440, out);
  return out;
}

TEST(BaziFlow, YearRows) {
  const auto rows = FlowYearRows(1990, 3);
  ASSERT_EQ(rows.size(), 82U);
  EXPECT_EQ(rows[0], "1990年-庚午(1岁)");
  EXPECT_EQ(rows[1], "1991年-辛未(2岁)");
  EXPECT_EQ(rows[81], "2071年-辛卯(82岁)");
  EXPECT_EQ(FlowYearRows(2000, 0).size(), 79U);
}

TEST(BaziFlow, YearsOutsideTheTables) {
  EXPECT_FALSE(FlowMonths(1899));
  EXPECT_FALSE(FlowMonths(2100));
  const auto last = FlowMonths(2099);
  ASSERT_TRUE(last);
  YiDateTime spring2100;
  CYiDate().MonthTerm(2100, 2, TermKind::Jie, spring2100);
  EXPECT_EQ(last->back().end, spring2100);
}

TEST(BaziFlow, MonthTitleAndDays) {
  const auto months = FlowMonths(2000);
  ASSERT_TRUE(months);
  ASSERT_EQ(months->size(), 12U);
  EXPECT_EQ(months->front().title, "1月-戊寅 2000年2月4日20时40分-2000年3月5日14时43分");
  // The day of a 节 opens the month whatever the hour.
  EXPECT_EQ(months->front().days.front(), "2月4日-壬辰");
  EXPECT_EQ(months->front().days.back(), "3月4日-辛酉");
  EXPECT_EQ((*months)[1].days.front(), "3月5日-壬戌");
  EXPECT_TRUE(months->back().title.starts_with("12月-己丑 2001年1月")) << months->back().title;
}

// Each month starts at its 节 to the minute (the pillars change there), and
// every day carries the day pillar of the core, without a gap across months
// and into January of the next year.
TEST(BaziFlow, AgreesWithCorePillars) {
  for (int year : {1900, 1949, 2000, 2033, 2050, 2051, 2099}) {
    const auto months = FlowMonths(year);
    ASSERT_TRUE(months);
    for (const FlowMonth& month : *months) {
      SCOPED_TRACE(month.title);
      EXPECT_EQ(PillarsAt(month.start).month, month.pillar);
      EXPECT_NE(PillarsAt(MinuteBefore(month.start)).month, month.pillar);
      EXPECT_EQ(PillarsAt(MinuteBefore(month.end)).month, month.pillar);
      YiDateTime day = month.start;
      day.hour = 12;
      day.minute = 0;
      for (const std::string& text : month.days) {
        char head[32];
        std::snprintf(head, sizeof head, "%d月%d日-", day.month, day.day);
        ASSERT_EQ(text, head + GanZhiName(PillarsAt(day).day));
        CYiDate().NextDay(day);
      }
      day.hour = 0;
      EXPECT_EQ(day, (YiDateTime{month.end.year, month.end.month, month.end.day, 0, 0}));
    }
  }
}

}  // namespace
}  // namespace lumora
