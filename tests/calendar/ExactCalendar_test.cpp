// The exact calendar (set.ini [global] lifa = 1): solar terms and lunar months
// of data/calendar/historical, checked row by row and as whole-range invariants.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "calendar/CalendarCore.h"
#include "calendar/HistoricalCalendar.h"
#include "support/Tsv.h"

namespace lumora {
namespace {

const CYiDate exact(CalendarMode::Exact);
const CYiDate computed;

bool InTables(int year) { return year >= 1900 && year <= 2050; }

YiDateTime D(int y, int m, int d, int h = 0, int min = 0) {
  return YiDateTime{static_cast<std::int16_t>(y), static_cast<std::int16_t>(m),
                    static_cast<std::int16_t>(d), static_cast<std::int16_t>(h),
                    static_cast<std::int16_t>(min)};
}

YiDateTime FromDayNumber(std::int64_t day) {
  int y = 0;
  int m = 0;
  int d = 0;
  historical::CivilDate(day, y, m, d);
  return D(y, m, d);
}

// Every term of the data file, through FindMonthTerm of the exact path. Inside
// 1900-2050 the built-in table stays; it reads one minute later in a few rows.
TEST(ExactCalendar, EveryTermMinuteEqualsTheData) {
  const auto rows =
      test::ReadTsv(test::SourceData("calendar/historical/solar_terms_-849_2100.tsv"));
  ASSERT_EQ(rows.size(), 70800u);
  int tableMinuteLater = 0;
  for (const auto& row : rows) {
    const int year = std::stoi(row[0]);
    const int k = std::stoi(row[1]);
    YiDateTime expected = test::ParseIsoDate(row[2]);
    expected.hour = static_cast<std::int16_t>(std::stoi(row[3].substr(0, 2)));
    expected.minute = static_cast<std::int16_t>(std::stoi(row[3].substr(3, 2)));
    YiDateTime term;
    exact.FindMonthTerm(year, (k + 1) / 2, k % 2 == 1 ? TermKind::Jie : TermKind::ZhongQi, term);
    if (InTables(year) && !(term == expected)) {
      ASSERT_NEAR(exact.JulianDay(term), exact.JulianDay(expected) + 1.0 / 1440, 1e-6) << row[2];
      ++tableMinuteLater;
      continue;
    }
    ASSERT_EQ(term, expected) << year << ' ' << k;
  }
  // 41 half-minute rows and the documented 1900-01 中气 (19:33 for 19:32:25).
  EXPECT_EQ(tableMinuteLater, 42);
}

// Every day -722-12-17 .. 2100-12-31 converts to the historical lunar date of
// its month and back, and each day continues the one before it.
TEST(ExactCalendar, EveryListedDayConvertsAndBack) {
  const auto rows =
      test::ReadTsv(test::SourceData("calendar/historical/lunar_months_-721_2100.tsv"));
  ASSERT_EQ(rows.size(), 34905u);
  std::int64_t day = historical::DayNumber(-722, 12, 17);
  int days = 0;
  int differsFromComputed = 0;
  int outsideTables = 0;
  YiDateTime prev;
  bool prevLeap = false;
  for (const auto& row : rows) {
    const int year = std::stoi(row[0]);
    const int month = std::stoi(row[1]);
    const bool leap = row[2] == "1";
    const YiDateTime first = test::ParseIsoDate(row[3]);
    const int length = std::stoi(row[4]);
    ASSERT_EQ(FromDayNumber(day), first) << row[3];
    // One month ends where the mean new moons change epoch.
    ASSERT_TRUE(length == 29 || length == 30 || row[3] == "0237-01-15") << row[3];
    for (int d = 1; d <= length; ++d, ++day) {
      const YiDateTime date = FromDayNumber(day);
      if (date.year > 2100) break;
      YiDateTime lunar;
      const bool gotLeap = exact.SolarToLunar(date, lunar);
      ASSERT_EQ(lunar, D(year, month, d)) << row[3] << " day " << d;
      ASSERT_EQ(gotLeap, leap) << row[3];
      // The day after a lunar date is the next lunar day, or day 1 of another month.
      if (days > 0) {
        if (lunar.day == 1) {
          ASSERT_TRUE(prev.day >= 28 && (prev.month != lunar.month || prevLeap != gotLeap));
        } else {
          ASSERT_TRUE(lunar.day == prev.day + 1 && lunar.month == prev.month &&
                      prevLeap == gotLeap);
        }
      }
      prev = lunar;
      prevLeap = gotLeap;
      YiDateTime back;
      std::string message;
      ASSERT_TRUE(exact.LunarToSolar(lunar, back, leap, message)) << row[3] << ' ' << message;
      ASSERT_EQ(back, date);
      ++days;
      if (!InTables(date.year)) {
        ++outsideTables;
        YiDateTime c;
        const bool cLeap = computed.SolarToLunar(date, c);
        differsFromComputed += !(c == lunar && cLeap == leap);
      }
    }
  }
  EXPECT_EQ(days, 1030722 + 15);  // -721-01-01 .. 2100-12-31 and the last 15 days of -722
  std::printf("computed path differs from the historical calendar on %d of %d days\n",
              differsFromComputed, outsideTables);
}

// Days just before the data and lunar dates of months before them keep the
// computed path; both paths agree inside the tables.
TEST(ExactCalendar, FallsBackOutsideTheDataAndAgreesInsideTheTables) {
  for (const YiDateTime& date : {D(-722, 12, 16), D(-800, 6, 1), D(-849, 1, 1)}) {
    YiDateTime a;
    YiDateTime b;
    EXPECT_EQ(exact.SolarToLunar(date, a), computed.SolarToLunar(date, b));
    EXPECT_EQ(a, b) << date.year;
  }
  for (const YiDateTime& lunar : {D(-722, 10, 1), D(-760, 3, 15)}) {
    YiDateTime a;
    YiDateTime b;
    std::string m1;
    std::string m2;
    ASSERT_EQ(exact.LunarToSolar(lunar, a, false, m1), computed.LunarToSolar(lunar, b, false, m2));
    EXPECT_EQ(a, b);
  }
  for (int year : {1900, 1975, 2050}) {
    for (int month = 1; month <= 12; ++month) {
      for (const TermKind kind : {TermKind::Jie, TermKind::ZhongQi}) {
        YiDateTime a;
        YiDateTime b;
        EXPECT_EQ(exact.MonthTerm(year, month, kind, a), computed.MonthTerm(year, month, kind, b));
        EXPECT_EQ(a, b);
      }
    }
  }
}

// The eras whose numbering is not the modern one, and the messages of dates
// that do not exist in the historical calendar.
TEST(ExactCalendar, UnusualEras) {
  struct Case {
    YiDateTime solar;
    YiDateTime lunar;
    bool leap;
  };
  const Case cases[] = {
      {D(8, 12, 17), D(8, 11, 1), false},  // year 8 ends with month 11
      {D(9, 1, 15), D(9, 1, 1), false},    // the 丑 month opens year 9
      {D(23, 12, 2), D(23, 11, 1), true},  // the 子 month, labelled leap 11
      {D(23, 12, 31), D(23, 12, 1), false},
      {D(237, 1, 15), D(236, 12, 1), false},  // the 28-day month
      {D(237, 4, 12), D(237, 4, 1), false},   // 景初: month 3 skipped
      {D(239, 12, 13), D(239, 11, 1), true},
      {D(1582, 10, 15), D(1582, 9, 19), false},  // the day after 1582-10-04 (9/18)
  };
  for (const Case& c : cases) {
    YiDateTime lunar;
    EXPECT_EQ(exact.SolarToLunar(c.solar, lunar), c.leap) << c.solar.year;
    EXPECT_EQ(lunar, c.lunar) << c.solar.year << '-' << c.solar.month << '-' << c.solar.day;
  }
  struct Missing {
    YiDateTime lunar;
    bool leap;
    const char* message;
  };
  const Missing missing[] = {
      {D(8, 12, 1), false, "不存在这个日期"},    {D(237, 3, 1), false, "不存在这个日期"},
      {D(236, 12, 29), false, "不存在这个日期"}, {D(101, 5, 1), true, "此年没有闰月"},
      {D(1001, 1, 30), false, "不存在这个日期"},  // a 29-day month
  };
  for (const Missing& m : missing) {
    YiDateTime out;
    std::string message;
    EXPECT_FALSE(exact.LunarToSolar(m.lunar, out, m.leap, message)) << m.lunar.year;
    EXPECT_EQ(message, m.message) << m.lunar.year;
  }
}

// The month pillar turns exactly at every 节 of the data, and the year pillar
// at 立春, on the exact path.
TEST(ExactCalendar, PillarsTurnAtTheExactTerms) {
  const auto branchesAt = [](double jd) {
    MomentSet m;
    exact.FromJulianDay(jd, m.clock);
    m.clockJD = exact.JulianDay(m.clock);
    m.local = m.clock;
    const PillarSet p = exact.FourPillars(m, false);
    return std::pair{p.year, p.month % 12};
  };
  for (int year = -848; year <= 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      YiDateTime jie;
      exact.FindMonthTerm(year, month, TermKind::Jie, jie);
      const double jd = exact.JulianDay(jie);
      const auto [yearAt, branchAt] = branchesAt(jd);
      const auto [yearBefore, branchBefore] = branchesAt(jd - 1.0 / 1440);
      ASSERT_EQ(branchAt, (month + 1) % 12) << year << ' ' << month;
      ASSERT_EQ(branchBefore, month % 12) << year << ' ' << month;
      if (month == 2) {
        ASSERT_EQ((yearBefore + 1) % 60, yearAt) << year;
      }
    }
  }
}

// Exact-path conversions are table lookups: a rough guard against a search
// creeping in (the benchmarks give the figures).
TEST(ExactCalendar, ConversionsAreLookups) {
  const auto start = std::chrono::steady_clock::now();
  int sum = 0;
  for (int i = 0; i < 200000; ++i) {
    YiDateTime lunar;
    sum += exact.SolarToLunar(D(-700 + i % 2500, 1 + i % 12, 1 + i % 28), lunar) ? 1 : 0;
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GT(sum, 0);
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 2000);
}

}  // namespace
}  // namespace lumora
