// Worked examples of the calendar core and the faults it must not have.
#include "calendar/CalendarCore.h"

#include <gtest/gtest.h>

#include "calendar/CalendarTables.h"
#include "calendar/GanZhiNames.h"

namespace lumora {
namespace {

YiDateTime D(int y, int m, int d, int h = 0, int mi = 0) {
  return YiDateTime{static_cast<std::int16_t>(y), static_cast<std::int16_t>(m),
                    static_cast<std::int16_t>(d), static_cast<std::int16_t>(h),
                    static_cast<std::int16_t>(mi)};
}

const CYiDate cal;

TEST(YiDateCivil, JulianDayExamples) {
  EXPECT_DOUBLE_EQ(cal.JulianDay(D(2000, 1, 1)), 2451544.5);
  EXPECT_DOUBLE_EQ(cal.JulianDay(D(1582, 10, 4)), 2299159.5);
  EXPECT_DOUBLE_EQ(cal.JulianDay(D(1582, 10, 15)), 2299160.5);
  EXPECT_DOUBLE_EQ(cal.JulianDay(D(-849, 1, 1)), 1410960.5);
  // The dropped days of 1582 count as Julian dates with the same numbers.
  EXPECT_DOUBLE_EQ(cal.JulianDay(D(1582, 10, 10)), cal.JulianDay(D(1582, 10, 4)) + 6);
  YiDateTime d;
  cal.FromJulianDay(2299160.5, d);
  EXPECT_EQ(d, D(1582, 10, 15));
  cal.FromJulianDay(2299159.5, d);
  EXPECT_EQ(d, D(1582, 10, 4));
  EXPECT_EQ(cal.WeekDay(D(2000, 1, 1)), 6);
  EXPECT_EQ(cal.WeekDay(D(-849, 1, 1)), 0);
}

TEST(YiDateCivil, WholeMinutesSurviveTheJulianDay) {
  // A whole minute held in a double sits a hair below itself for about half the
  // minutes of a day; truncating would turn 10:00 into 09:59.
  for (int minuteOfDay = 0; minuteOfDay < 1440; ++minuteOfDay) {
    YiDateTime d = D(2023, 6, 30, minuteOfDay / 60, minuteOfDay % 60);
    cal.NextDay(d);
    ASSERT_EQ(d, D(2023, 7, 1, minuteOfDay / 60, minuteOfDay % 60));
  }
  YiDateTime d;
  cal.FromJulianDay(cal.JulianDay(D(-500, 3, 1, 23, 59)), d);
  EXPECT_EQ(d, D(-500, 3, 1, 23, 59));
}

TEST(YiDateCivil, ValidityOfDates) {
  struct Case {
    YiDateTime date;
    bool valid;
  } cases[] = {
      {D(2000, 2, 29), true},  {D(1900, 2, 29), false}, {D(1500, 2, 29), true},
      {D(-4, 2, 29), true},    {D(-1, 2, 29), false},   {D(2100, 12, 31), true},
      {D(2101, 1, 1), false},  {D(-849, 1, 1), true},   {D(-850, 12, 31), false},
      {D(2000, 4, 31), false}, {D(2000, 13, 1), false}, {D(2000, 0, 1), false},
      {D(2000, 1, 0), false},  {D(2000, 1, -3), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cal.IsValidSolarDate(c.date), c.valid)
        << c.date.year << '-' << c.date.month << '-' << c.date.day;
  }
}

TEST(YiDateCivil, TrueSolarTime) {
  // Table value -3.40 on 1 January truncates to -3 minutes.
  YiDateTime d = D(2000, 1, 1, 12, 0);
  cal.ToTrueSolarTime(116.4F, d);
  EXPECT_EQ(d, D(2000, 1, 1, 11, 43));  // -3 - 14 = -17 minutes
  d = D(2000, 1, 1, 12, 0);
  cal.ToTrueSolarTime(120.0F, d);
  EXPECT_EQ(d, D(2000, 1, 1, 11, 57));
  d = D(2000, 1, 1, 0, 30);
  cal.ToTrueSolarTime(105.0F, d);
  EXPECT_EQ(d, D(1999, 12, 31, 23, 27));  // -60 - 3 minutes, across the year
  // Far west of Beijing time: -3 - ⌊480.4⌋ minutes (negative products floor).
  d = D(-299, 7, 1, 12, 0);
  cal.ToTrueSolarTime(-0.1F, d);
  EXPECT_EQ(d, D(-299, 7, 1, 3, 57));
}

TEST(YiDateNumbers, GanZhiAndNumerals) {
  EXPECT_EQ(CYiDate::GanZhiOf(0, 0), 0);
  EXPECT_EQ(CYiDate::GanZhiOf(1, 1), 1);
  EXPECT_EQ(CYiDate::GanZhiOf(1, 3), 51);
  EXPECT_EQ(GanZhiName(51), "甲寅");
  EXPECT_EQ(GanZhiName(0), "癸亥");
  for (int gz = 0; gz < 60; ++gz) EXPECT_EQ(CYiDate::GanZhiOf(gz % 10, gz % 12), gz);
  EXPECT_EQ(CYiDate::ChineseNumber(1), "一");
  EXPECT_EQ(CYiDate::ChineseNumber(10), "十");
  EXPECT_EQ(CYiDate::ChineseNumber(15), "十五");
  EXPECT_EQ(CYiDate::ChineseNumber(20), "二十");
  EXPECT_EQ(CYiDate::ChineseNumber(21), "廿一");
  EXPECT_EQ(CYiDate::ChineseNumber(30), "三十");
  EXPECT_EQ(CYiDate::RoundNear(2.5), 2);
  EXPECT_EQ(CYiDate::RoundNear(2.51), 3);
  EXPECT_EQ(CYiDate::RoundNear(-2.5), -3);
  EXPECT_EQ(CYiDate::RoundNear(-2.4), -2);
}

TEST(YiDateTables, SampleRows) {
  const auto term = [](int y, int m, TermKind k) {
    YiDateTime t;
    cal.MonthTerm(y, m, k, t);
    return t;
  };
  EXPECT_EQ(term(1900, 1, TermKind::Jie), D(1900, 1, 6, 2, 4));
  EXPECT_EQ(term(1900, 1, TermKind::ZhongQi), D(1900, 1, 20, 19, 33));
  EXPECT_EQ(term(2000, 1, TermKind::Jie), D(2000, 1, 6, 9, 1));
  EXPECT_EQ(term(2000, 1, TermKind::ZhongQi), D(2000, 1, 21, 2, 23));
  EXPECT_EQ(term(2000, 2, TermKind::Jie), D(2000, 2, 4, 20, 40));
  EXPECT_EQ(term(2000, 2, TermKind::ZhongQi), D(2000, 2, 19, 16, 33));
  EXPECT_EQ(term(2050, 12, TermKind::Jie), D(2050, 12, 7, 6, 42));
  EXPECT_EQ(term(2050, 12, TermKind::ZhongQi), D(2050, 12, 22, 0, 39));

  const std::uint32_t sl = SolarLunarTable[2000 - 1900][1];
  EXPECT_EQ(sl & 31u, 4u);          // A
  EXPECT_EQ((sl >> 5) & 3u, 1u);    // B
  EXPECT_EQ((sl >> 8) & 31u, 25u);  // C
  EXPECT_EQ((sl >> 13) & 3u, 2u);   // D
  const std::uint32_t ls = LunarSolarTable[2000 - 1900][0] & 0xFFFFu;
  EXPECT_EQ(ls & 31u, 4u);          // P
  EXPECT_EQ((ls >> 5) & 3u, 1u);    // Q
  EXPECT_EQ((ls >> 7) & 1u, 1u);    // big month
  EXPECT_EQ((ls >> 8) & 31u, 25u);  // R
  EXPECT_EQ((ls >> 13) & 3u, 2u);   // S

  const std::pair<int, int> leaps[] = {{-848, 12}, {-845, 8}, {1900, 8}, {1995, 8}, {2001, 4},
                                       {2004, 2},  {2006, 7}, {2009, 5}, {2012, 4}, {2014, 9},
                                       {2017, 6},  {2020, 4}, {2023, 2}, {2025, 6}, {2099, 2},
                                       {2100, 0},  {-850, 0}, {2101, 0}, {2102, 0}};
  for (const auto& [year, month] : leaps) EXPECT_EQ(cal.LeapMonth(year), month) << year;
  int withLeap = 0;
  for (const std::uint8_t m : LeapMonthTable) withLeap += m != 0;
  EXPECT_EQ(withLeap, 1084);

  const std::pair<int, double> eot[] = {
      {0, -3.40},   {31, -13.60}, {59, -12.60}, {90, -4.35},  {120, 2.74},  {151, 2.48},
      {181, -3.45}, {212, -6.35}, {243, -0.45}, {273, 9.85},  {304, 16.35}, {334, 11.50},
      {365, -2.80}, {41, -14.32}, {42, -14.32}, {307, 16.40}, {309, 16.40}};
  for (const auto& [index, value] : eot) EXPECT_DOUBLE_EQ(EquationOfTimeTable[index], value);
  for (const double v : EquationOfTimeTable) {
    EXPECT_GE(v, -14.32);
    EXPECT_LE(v, 16.40);
  }
}

TEST(YiDateLunar, ConversionExamples) {
  struct Case {
    YiDateTime solar;
    YiDateTime lunar;
    bool leap;
  } cases[] = {
      {D(2000, 2, 4), D(1999, 12, 29), false},   {D(2000, 2, 5), D(2000, 1, 1), false},
      {D(2020, 5, 23), D(2020, 4, 1), true},     {D(1938, 3, 1), D(1938, 1, 30), false},
      {D(2000, 3, 5), D(2000, 1, 30), false},    {D(1957, 3, 1), D(1957, 1, 30), false},
      {D(1902, 10, 31), D(1902, 10, 1), false},  {D(1900, 1, 1), D(1899, 12, 1), false},
      {D(2050, 12, 31), D(2050, 11, 18), false},
  };
  for (const auto& c : cases) {
    YiDateTime lunar;
    EXPECT_EQ(cal.SolarToLunar(c.solar, lunar), c.leap);
    EXPECT_EQ(lunar, c.lunar) << c.solar.year << '-' << c.solar.month << '-' << c.solar.day;
    YiDateTime back;
    std::string message;
    ASSERT_TRUE(cal.LunarToSolar(c.lunar, back, c.leap, message)) << message;
    EXPECT_EQ(back, c.solar);
  }
  // A January date of 1850 in the twelfth lunar month belongs to lunar 1849.
  YiDateTime lunar;
  cal.SolarToLunar(D(1850, 1, 20), lunar);
  EXPECT_EQ(lunar.month, 12);
  EXPECT_EQ(lunar.year, 1849);
}

// Days the month count used to get wrong outside the tables, with the lunar
// date the historical calendars give them.
TEST(YiDateLunar, ComputedPathAroundLeapMonths) {
  struct Case {
    YiDateTime solar;
    YiDateTime lunar;
    bool leap;
  } cases[] = {
      // A year whose leap month is 12: its month 1 is month 1, not last year's leap 12.
      {D(-552, 2, 16), D(-552, 1, 11), false},
      {D(-552, 3, 1), D(-552, 1, 25), false},
      {D(-551, 2, 16), D(-552, 12, 22), true},
      // After a leap month 11, February days of month 12 are not "leap 11".
      {D(1374, 2, 1), D(1373, 12, 20), false},
      {D(1309, 2, 1), D(1308, 12, 21), false},
      // Month 7 beginning in June of year 10 (a day before the historical
      // calendar's new moon) stays in year 10.
      {D(10, 6, 30), D(10, 7, 1), false},
  };
  for (const auto& c : cases) {
    YiDateTime lunar;
    EXPECT_EQ(cal.SolarToLunar(c.solar, lunar), c.leap) << c.solar.year << '-' << c.solar.month;
    EXPECT_EQ(lunar, c.lunar) << c.solar.year << '-' << c.solar.month << '-' << c.solar.day;
    YiDateTime back;
    std::string message;
    ASSERT_TRUE(cal.LunarToSolar(c.lunar, back, c.leap, message)) << message;
    EXPECT_EQ(back, c.solar);
  }
}

TEST(YiDateLunar, ConversionFailures) {
  struct Case {
    YiDateTime lunar;
    bool leap;
    const char* message;
  } cases[] = {
      {D(2000, 1, 31), false, "不存在这个日期,请重新输入！"},
      {D(2001, 3, 30), false, "不存在这个日期,请重新输入！"},  // a small month
      {D(2000, 5, 1), true, "此年没有闰5月,请重新确定月份！"},
      {D(2000, 13, 1), false, "不存在这个日期,请重新输入！"},
      {D(2000, 0, 1), false, "不存在这个日期,请重新输入！"},
      {D(2000, 1, 0), false, "不存在这个日期,请重新输入！"},
      {D(1801, 3, 1), true, "此年没有闰月"},
      {D(1800, 13, 1), false, "不存在这个日期"},
      {D(1800, 3, -1), false, "不存在这个日期"},
  };
  for (const auto& c : cases) {
    YiDateTime out;
    std::string message;
    EXPECT_FALSE(cal.LunarToSolar(c.lunar, out, c.leap, message));
    EXPECT_EQ(message, c.message);
  }
  // A thirtieth in a computed small month is found nowhere.
  int failures = 0;
  for (int m = 1; m <= 12; ++m) {
    YiDateTime out;
    std::string message;
    if (!cal.LunarToSolar(D(1800, m, 30), out, false, message)) {
      EXPECT_EQ(message, "不存在这个日期");
      ++failures;
    }
  }
  EXPECT_GT(failures, 3);
}

TEST(YiDateTerms, MonthTermExamples) {
  YiDateTime t;
  EXPECT_EQ(cal.MonthTerm(2000, 1, TermKind::Jie, t), 1);
  EXPECT_EQ(t, D(2000, 1, 6, 9, 1));
  EXPECT_EQ(cal.MonthTerm(2000, 1, TermKind::ZhongQi, t), 1);
  EXPECT_EQ(t, D(2000, 1, 21, 2, 23));
  // Julian 1582: 立春 falls in late January, so January's 节 slot holds it.
  EXPECT_EQ(cal.MonthTerm(1582, 1, TermKind::Jie, t), 2);
  EXPECT_EQ(t.year, 1582);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 25);
  // Its own 小寒 lies in December 1581 and is found by month number.
  cal.FindMonthTerm(1582, 1, TermKind::Jie, t);
  EXPECT_EQ(t.year, 1581);
  EXPECT_EQ(t.month, 12);
  // October 1582: terms after the reform carry their Gregorian dates.
  cal.FindMonthTerm(1582, 10, TermKind::ZhongQi, t);
  EXPECT_EQ(t.month, 10);
  EXPECT_EQ(t.day, 24);
  EXPECT_EQ(cal.FixedDay(2000, 1, 1), 730120);
  EXPECT_EQ(cal.FixedDay(1, 1, 1), -1);
  EXPECT_EQ(cal.FixedDay(-849, 1, 21), -310444);
}

TEST(YiDateMoment, FourPillarsExamples) {
  struct Case {
    YiDateTime moment;
    bool lateZi;
    const char* pillars;
  } cases[] = {
      {D(2000, 1, 1, 0, 0), false, "己卯 丙子 戊午 壬子"},
      {D(2000, 2, 10, 0, 0), false, "庚辰 戊寅 戊戌 壬子"},
      {D(2000, 1, 1, 23, 30), false, "己卯 丙子 己未 甲子"},  // the next day's 子 hour
      {D(2000, 1, 1, 23, 30), true, "己卯 丙子 戊午 甲子"},   // the day stays
      {D(2000, 2, 4, 20, 39), false, "己卯 丁丑 壬辰 庚戌"},  // a minute before 立春
      {D(2000, 2, 4, 20, 40), false, "庚辰 戊寅 壬辰 庚戌"},
      {D(0, 6, 1, 12, 0), false, "庚申 辛巳 癸卯 戊午"},  // 1 BC
      // Julian 649: January holds 大寒 and 立春; the 1st is before 小寒 (the 2nd), still 子.
      {D(649, 1, 1, 5, 7), false, "戊申 甲子 己未 丁卯"},
  };
  for (const auto& c : cases) {
    MomentSet m;
    std::string message;
    ASSERT_TRUE(cal.PrepareMoment(c.moment, false, false, false, 120, c.lateZi, m, message));
    const PillarSet p = cal.FourPillars(m, c.lateZi);
    EXPECT_EQ(GanZhiName(p.year) + ' ' + GanZhiName(p.month) + ' ' + GanZhiName(p.day) + ' ' +
                  GanZhiName(p.hour),
              c.pillars)
        << c.moment.year << '-' << c.moment.month << '-' << c.moment.day << ' ' << c.moment.hour;
  }
  MomentSet m;
  std::string message;
  ASSERT_TRUE(cal.PrepareMoment(D(2000, 1, 1), false, false, false, 120, false, m, message));
  EXPECT_EQ(cal.FourPillars(m, false).day, 55);
}

TEST(YiDateMoment, PrepareMomentSteps) {
  MomentSet m;
  std::string message;
  // Lunar input, true solar time, the 23 o'clock day change.
  ASSERT_TRUE(cal.PrepareMoment(D(2020, 4, 1, 23, 10), true, true, false, 120, false, m, message));
  EXPECT_EQ(m.clock, D(2020, 5, 23, 23, 10));
  EXPECT_EQ(m.lunar, D(2020, 4, 2, 23, 10));
  EXPECT_TRUE(m.leap);
  ASSERT_TRUE(cal.PrepareMoment(D(2020, 5, 23, 0, 30), false, false, true, 105, false, m, message));
  EXPECT_EQ(m.local, D(2020, 5, 22, 23, 33));  // -60 + 3 minutes
  EXPECT_EQ(m.lunar, D(2020, 4, 1, 23, 33));   // 23:33 local already counts as the next day
  EXPECT_DOUBLE_EQ(m.clockJD, cal.JulianDay(D(2020, 5, 23, 0, 30)));

  struct Case {
    YiDateTime entered;
    bool lunar;
    const char* message;
  } failures[] = {
      {D(2001, 2, 29), false, "不存在这个日期"},
      {D(2101, 1, 1), false, "不存在这个日期"},
      {D(2000, 14, 1), false, "不存在这个日期"},
      {D(2000, 1, 1, 24, 0), false, "不存在这个日期"},
      {D(2100, 12, 31, 23, 0), false, "公、农历正常转换年份在-850到2100之间"},
      {D(2100, 12, 5), true, "时间越界，年份在-850到2100之间"},
      {D(2000, 1, 31), true, "不存在这个日期,请重新输入！"},
  };
  for (const auto& c : failures) {
    EXPECT_FALSE(cal.PrepareMoment(c.entered, c.lunar, false, false, 120, false, m, message));
    EXPECT_EQ(message, c.message);
  }
}

}  // namespace
}  // namespace lumora
