// The stem-branch finder: worked examples, its range and its leap years, and
// agreement of its day count with the calendar core's day pillar.
#include "calendar/GanZhiFinder.h"

#include <gtest/gtest.h>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhiNames.h"
#include "common/MathUtil.h"

namespace lumora {
namespace {

TEST(GanZhiFinder, WorkedExamples) {
  struct Case {
    bool bc;
    int year, month, day;
    const char* text;
  } cases[] = {
      {false, 4, 3, 1, "甲子年  丙寅月  壬辰日  星期六"},
      {true, 1, 3, 1, "庚申年  戊寅月  辛未日  星期一"},
      {false, 1, 1, 1, "庚申年  戊子月  丁丑日  星期六"},
      {true, 4713, 1, 1, "丁亥年  壬子月  癸丑日  星期一"},
      {false, 1582, 10, 4, "壬午年  己酉月  癸酉日  星期四"},
      {false, 1582, 10, 15, "壬午年  庚戌月  甲戌日  星期五"},
      // The year turns on 6 February, the months on the 6th (the 8th from August).
      {false, 1000, 2, 5, "己亥年  丁丑月  丙子日  星期一"},
      {false, 1000, 2, 6, "庚子年  戊寅月  丁丑日  星期二"},
      {false, 1500, 8, 7, "庚申年  癸未月  乙丑日  星期五"},
      {false, 1500, 8, 8, "庚申年  甲申月  丙寅日  星期六"},
  };
  for (const Case& c : cases) {
    const auto r = FindGanZhi(c.bc, c.year, c.month, c.day);
    ASSERT_TRUE(std::holds_alternative<GanZhiFinderResult>(r)) << c.year;
    EXPECT_EQ(GanZhiFinderText(std::get<GanZhiFinderResult>(r)), c.text)
        << (c.bc ? "BC " : "") << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(GanZhiFinder, RangeAndLeapYears) {
  struct Case {
    bool bc;
    int year, month, day;
    int error;  // -1 accepted, else the GanZhiFinderError
  } cases[] = {
      {false, 0, 6, 15, 0},      {true, 0, 6, 15, 0},     {true, 4714, 1, 1, 0},
      {false, 1583, 1, 1, 0},    {false, -5, 1, 1, 0},    {true, 4713, 12, 31, -1},
      {false, 1582, 12, 31, -1}, {true, 1, 2, 29, -1},    {true, 5, 2, 29, -1},
      {false, 1, 2, 29, 1},      {true, 2, 2, 29, 1},     {false, 1500, 2, 29, -1},
      {false, 1500, 4, 31, 1},   {false, 1500, 2, 30, 1},
  };
  for (const Case& c : cases) {
    const auto r = FindGanZhi(c.bc, c.year, c.month, c.day);
    const int got = std::holds_alternative<GanZhiFinderResult>(r)
                        ? -1
                        : static_cast<int>(std::get<GanZhiFinderError>(r));
    EXPECT_EQ(got, c.error) << (c.bc ? "BC " : "") << c.year << "-" << c.month << "-" << c.day;
  }
}

// Inside the core's range the finder's day count gives the day pillar of the
// Julian day, and its weekday that of the core.
TEST(GanZhiFinder, DayCountAgreesWithJulianDays) {
  const CYiDate cal;
  for (int astronomical = -849; astronomical <= 1582; astronomical += 7) {
    for (int month = 1; month <= 12; month += 5) {
      for (int day : {1, 17, 28}) {
        const bool bc = astronomical <= 0;
        const auto r = FindGanZhi(bc, bc ? 1 - astronomical : astronomical, month, day);
        ASSERT_TRUE(std::holds_alternative<GanZhiFinderResult>(r));
        const YiDateTime date{static_cast<std::int16_t>(astronomical),
                              static_cast<std::int16_t>(month), static_cast<std::int16_t>(day), 0,
                              0};
        const auto expected = Mod(FloorInt(cal.JulianDay(date) - 1410960.5) + 51, 60);
        EXPECT_EQ(std::get<GanZhiFinderResult>(r).day, expected) << astronomical;
        EXPECT_EQ(std::get<GanZhiFinderResult>(r).weekday, cal.WeekDay(date));
      }
    }
  }
}

}  // namespace
}  // namespace lumora
