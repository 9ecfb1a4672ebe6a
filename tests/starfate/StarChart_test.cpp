// The star-fate chart computation: its refusals, the moment step, the
// pillars, the equatorial system, the life palace, and invariants over
// 1900-2100.
#include "starfate/StarChart.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/CalendarCore.h"
#include "starfate/StarRules.h"
#include "starfate/StarTables.h"
#include "starfate/StarfateTexts.h"

namespace {

using lumora::ChartInput;
using lumora::ChartSettings;
using lumora::StarChart;
using lumora::YiDateTime;

ChartInput Input(int y, int m, int d, int h, int min) {
  ChartInput in;
  in.name = "张三";
  in.year = static_cast<std::int16_t>(y);
  in.month = static_cast<std::int16_t>(m);
  in.day = static_cast<std::int16_t>(d);
  in.hour = static_cast<std::int16_t>(h);
  in.minute = static_cast<std::int16_t>(min);
  in.timeZone = 8;
  in.longitude = 116.4F;
  in.latitude = 39.9F;
  return in;
}

StarChart Compute(const ChartInput& in, const ChartSettings& settings = {}) {
  const lumora::ChartOutcome<StarChart> chart = lumora::ComputeStarChart(in, settings);
  EXPECT_TRUE(chart.Ok()) << chart.Refusal();
  return chart.Ok() ? chart.Value() : StarChart{};
}

std::string Refusal(const ChartInput& in) {
  const lumora::ChartOutcome<StarChart> chart = lumora::ComputeStarChart(in, {});
  EXPECT_FALSE(chart.Ok());
  return chart.Refusal();
}

TEST(StarChart, Refusals) {
  EXPECT_EQ(Refusal(Input(1899, 12, 31, 12, 0)), lumora::kStarYearRangeError);
  EXPECT_EQ(Refusal(Input(2101, 1, 1, 0, 0)), lumora::kStarYearRangeError);
  EXPECT_EQ(Refusal(Input(2001, 2, 29, 0, 0)), "不存在这个日期");
  EXPECT_EQ(Refusal(Input(2001, 2, 1, 24, 0)), "不存在这个日期");
  // The local day after 23:00 on the last day of 2100 lies beyond the tables.
  EXPECT_EQ(Refusal(Input(2100, 12, 31, 23, 50)), lumora::kStarYearRangeError);
  // Lunar input: a date that does not exist gives the calendar's message; one
  // that converts past 2100 the chart's.
  ChartInput lunar = Input(2001, 1, 15, 12, 0);
  lunar.lunar = true;
  lunar.leap = true;  // 2001 has its leap month after the fourth
  std::string calendarMessage;
  YiDateTime out;
  ASSERT_FALSE(lumora::CYiDate().LunarToSolar({2001, 1, 15, 12, 0}, out, true, calendarMessage));
  EXPECT_EQ(Refusal(lunar), calendarMessage);
  ChartInput late = Input(2100, 12, 20, 12, 0);
  late.lunar = true;
  ASSERT_TRUE(lumora::CYiDate().LunarToSolar({2100, 12, 20, 12, 0}, out, false, calendarMessage));
  ASSERT_EQ(out.year, 2101);
  EXPECT_EQ(Refusal(late), lumora::kStarYearRangeError);
}

TEST(StarChart, MomentStep) {
  // Zone index 13 (西一区) is UTC-1: nine hours to Beijing time; 12 is -4 hours
  // (UTC+12); an index outside 0-23 reads as UTC+8.
  ChartInput west = Input(1990, 5, 15, 10, 0);
  west.timeZone = 13;
  EXPECT_EQ(Compute(west).beijing, (YiDateTime{1990, 5, 15, 19, 0}));
  west.timeZone = 12;
  EXPECT_EQ(Compute(west).beijing, (YiDateTime{1990, 5, 15, 6, 0}));
  west.timeZone = 30;
  EXPECT_EQ(Compute(west).beijing, (YiDateTime{1990, 5, 15, 10, 0}));
  EXPECT_EQ(Compute(west).zone, 8);

  // No known place (longitude below -500): 120°E, 30°N.
  ChartInput unknown = Input(1990, 5, 15, 10, 0);
  unknown.longitude = -1000;
  ChartInput standard = Input(1990, 5, 15, 10, 0);
  standard.longitude = 120;
  standard.latitude = 30;
  const StarChart a = Compute(unknown);
  const StarChart b = Compute(standard);
  EXPECT_EQ(a.input.longitude, 120.0F);
  EXPECT_EQ(a.input.latitude, 30.0F);
  EXPECT_EQ(a.fu, b.fu);
  EXPECT_EQ(a.local, b.local);

  // 23:xx local true solar time: the lunar date and the day pillar belong to
  // the next day; year and month follow Beijing time.
  ChartInput night = Input(1990, 5, 15, 23, 40);
  night.longitude = 120;
  const StarChart n = Compute(night);
  ASSERT_EQ(n.local.hour, 23);
  const StarChart next = Compute(Input(1990, 5, 16, 2, 0));
  EXPECT_EQ(n.pillars.day, next.pillars.day);
  EXPECT_EQ(n.lunar.day, next.lunar.day);
  EXPECT_EQ(n.pillars.month, next.pillars.month);
  ChartInput midnight = Input(1990, 5, 16, 0, 30);
  midnight.longitude = 120;
  EXPECT_EQ(n.pillars.hour, Compute(midnight).pillars.hour);  // the next day's 子 hour
}

TEST(StarChart, PillarsAgreeWithTheCalendarCore) {
  // The chart's own pillar rules equal the calendar core's four pillars (true
  // solar time on, the late 子 hour off) over 1900-2100.
  const lumora::CYiDate cal;
  unsigned seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245 + 12345;
    const int y = 1900 + static_cast<int>(seed % 201);
    const int m = 1 + static_cast<int>((seed >> 8) % 12);
    const int d = 1 + static_cast<int>((seed >> 12) % 28);
    const int h = static_cast<int>((seed >> 16) % 24);
    const int min = static_cast<int>((seed >> 20) % 60);
    ChartInput in = Input(y, m, d, h, min);
    in.longitude = 80.0F + static_cast<float>((seed >> 24) % 60);
    const lumora::ChartOutcome<StarChart> outcome = lumora::ComputeStarChart(in, {});
    if (!outcome) continue;  // 2100-12-31 late
    const StarChart& chart = outcome.Value();
    std::string error;
    lumora::MomentSet moment;
    ASSERT_TRUE(cal.PrepareMoment({in.year, in.month, in.day, in.hour, in.minute}, false, false,
                                  true, in.longitude, false, moment, error));
    const lumora::PillarSet core = cal.FourPillars(moment, false);
    ASSERT_EQ(chart.pillars, core) << y << "-" << m << "-" << d << " " << h << ":" << min;
    EXPECT_EQ(chart.lunar, moment.lunar);
  }
}

TEST(StarChart, EquatorialSystemAndLifePalaceMethods) {
  const ChartInput in = Input(1985, 11, 3, 6, 45);
  const StarChart ecliptic = Compute(in);
  ChartSettings equatorial;
  equatorial.guidao = 1;
  const StarChart eq = Compute(in, equatorial);
  using namespace lumora::starfate;
  EXPECT_NEAR(eq.origin, ToEquatorial(ecliptic.origin, 0), 1e-9);
  EXPECT_NEAR(eq.fu, ToEquatorial(ecliptic.fu, 0), 1e-9);
  for (int b = 0; b < lumora::kBodyCount; ++b) {
    const auto& e = ecliptic.bodies[static_cast<std::size_t>(b)];
    EXPECT_NEAR(eq.bodies[static_cast<std::size_t>(b)].longitude,
                ToEquatorial(e.longitude, e.latitude), 1e-9);
    EXPECT_EQ(eq.bodies[static_cast<std::size_t>(b)].latitude, e.latitude);
    EXPECT_EQ(eq.places[static_cast<std::size_t>(b)].palace,
              PalaceOf(eq.bodies[static_cast<std::size_t>(b)].longitude));
  }

  // 按弧角计算: the palace of 浮; 按时支计算: the Sun's palace moved by the hour.
  EXPECT_EQ(ecliptic.life.palace, PalaceOf(ecliptic.fu));
  ChartSettings byHour;
  byHour.mGong = 1;
  const StarChart hour = Compute(in, byHour);
  EXPECT_EQ(hour.life.palace, LifePalaceByHour(hour.places[kSun].palace, hour.pillars.hour));
  // The body palace is the Moon's, whatever the method.
  EXPECT_EQ(hour.body.palace, hour.places[kMoon].palace);
  EXPECT_EQ(hour.bodyLon, hour.bodies[kMoon].longitude);
  // 罗北计南 swaps the two nodes.
  ChartSettings swapped;
  swapped.luoji = 1;
  const StarChart s = Compute(in, swapped);
  EXPECT_EQ(s.bodies[kLuohou].longitude, ecliptic.bodies[kJidu].longitude);
}

TEST(StarChart, InvariantsOverTheYears) {
  for (int y = 1900; y <= 2100; y += 3) {
    for (int m = 1; m <= 12; m += 5) {
      for (const int mGong : {0, 1}) {
        ChartSettings settings;
        settings.mGong = mGong;
        settings.guidao = y % 2;
        const StarChart c = Compute(Input(y, m, 1 + y % 28, y % 24, m * 4), settings);
        ASSERT_GE(c.limitStart, 11);
        ASSERT_LE(c.limitStart, 20);
        ASSERT_EQ(lumora::starfate::PalaceOf(c.lifeLon), c.life.palace);
        ASSERT_EQ(lumora::starfate::SignDegree(c.lifeLon),
                  lumora::starfate::SignDegree(c.bodies[0].longitude));
        for (int b = 0; b < lumora::kBodyCount; ++b) {
          const auto& p = c.places[static_cast<std::size_t>(b)];
          ASSERT_EQ(p.palace,
                    lumora::starfate::PalaceOf(c.bodies[static_cast<std::size_t>(b)].longitude));
          ASSERT_GE(p.mansion, 0);
          ASSERT_LT(p.mansion, 28);
        }
        EXPECT_EQ(c.PersonPalace(0), c.life.palace);
        EXPECT_EQ(c.PersonPalace(11), (c.life.palace + 1) % 12);
      }
    }
  }
}

}  // namespace
