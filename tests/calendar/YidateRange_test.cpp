// Whole-range properties of the calendar core and its agreement with the
// reference calendars (data/calendar).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "calendar/CalendarCore.h"
#include "support/Tsv.h"

namespace lumora {
namespace {

const CYiDate cal;

YiDateTime D(int y, int m, int d) {
  return YiDateTime{static_cast<std::int16_t>(y), static_cast<std::int16_t>(m),
                    static_cast<std::int16_t>(d), 0, 0};
}

struct LunarDay {
  int year;
  int month;
  bool leap;
  int day;
  friend bool operator==(const LunarDay&, const LunarDay&) = default;
};

LunarDay FromRow(const std::vector<std::string>& row) {
  return {std::stoi(row[1]), std::stoi(row[2]), row[3] == "1", std::stoi(row[4])};
}

TEST(YiDateRange, TablesGiveEveryDayOf1900To2050) {
  const auto rows = test::ReadTsv(test::SourceData("calendar/lunar_days_1900_2050.tsv"));
  ASSERT_EQ(rows.size(), 55152u);
  int computedDiffers = 0;
  for (const auto& row : rows) {
    const YiDateTime date = test::ParseIsoDate(row[0]);
    const LunarDay expected = FromRow(row);
    YiDateTime lunar;
    const bool leap = cal.SolarToLunar(date, lunar);
    ASSERT_EQ((LunarDay{lunar.year, lunar.month, leap, lunar.day}), expected) << row[0];
    YiDateTime back;
    std::string message;
    ASSERT_TRUE(cal.LunarToSolar(lunar, back, leap, message)) << row[0] << ' ' << message;
    ASSERT_EQ(back, date) << row[0];
    YiDateTime computed;
    const bool computedLeap = cal.ComputeSolarToLunar(date, computed);
    if (!(LunarDay{computed.year, computed.month, computedLeap, computed.day} == expected)) {
      ++computedDiffers;
    }
  }
  // The series' new moon falls on the neighbouring day in a handful of lunations:
  // 150 days. A count, not a time, so it is the same on a loaded machine and
  // needs no margin; one more lunation off by a day fails here.
  std::printf("computed path differs from the tables on %d of 55152 days\n", computedDiffers);
  EXPECT_LE(computedDiffers, 150);
}

// Walks every day of the supported range once.
TEST(YiDateRange, EveryDayFollowsTheLastOne) {
  YiDateTime date = D(-849, 1, 1);
  double jd = cal.JulianDay(date);
  YiDateTime lunar;
  bool leap = cal.SolarToLunar(date, lunar);
  MomentSet moment;
  std::string message;
  ASSERT_TRUE(cal.PrepareMoment(date, false, false, false, 120, false, moment, message));
  GanZhi dayPillar = cal.FourPillars(moment, false).day;
  int lunarMonths = 0;
  std::vector<int> yearBreaks;
  while (date.year <= 2100) {
    YiDateTime next = date;
    cal.NextDay(next);
    const double nextJd = cal.JulianDay(next);
    ASSERT_EQ(nextJd, jd + 1) << date.year << '-' << date.month << '-' << date.day;
    YiDateTime back;
    cal.FromJulianDay(nextJd, back);
    ASSERT_EQ(back, next);
    if (next.year > 2100) break;
    ASSERT_TRUE(cal.IsValidSolarDate(next));

    ASSERT_TRUE(cal.PrepareMoment(next, false, false, false, 120, false, moment, message));
    const GanZhi nextPillar = cal.FourPillars(moment, false).day;
    ASSERT_EQ(nextPillar, (dayPillar + 1) % 60);

    YiDateTime nextLunar;
    const bool nextLeap = cal.SolarToLunar(next, nextLunar);
    const bool continues =
        nextLunar.day == 1
            ? (lunar.day == 29 || lunar.day == 30) &&
                  (nextLunar.month != lunar.month || nextLeap != leap)
            : nextLunar.day == lunar.day + 1 && nextLunar.month == lunar.month && nextLeap == leap;
    if (!continues && next.month == 1 && next.day == 1 && lunarMonths > 0) {
      // The month count's era corrections change with the Gregorian year, so a
      // year that starts a new correction may restart mid-month.
      yearBreaks.push_back(next.year);
    } else if (nextLunar.day == 1) {
      // A month begins: the last one had 29 or 30 days (the first one seen is partial).
      if (lunarMonths > 0) {
        ASSERT_TRUE(lunar.day == 29 || lunar.day == 30)
            << next.year << '-' << next.month << '-' << next.day << " after " << lunar.day;
      }
      ASSERT_TRUE(nextLunar.month != lunar.month || nextLeap != leap);
      ++lunarMonths;
    } else {
      ASSERT_EQ(nextLunar.day, lunar.day + 1) << next.year << '-' << next.month << '-' << next.day;
      ASSERT_EQ(nextLunar.month, lunar.month);
      ASSERT_EQ(nextLeap, leap);
    }
    date = next;
    jd = nextJd;
    lunar = nextLunar;
    leap = nextLeap;
    dayPillar = nextPillar;
  }
  EXPECT_GT(lunarMonths, 36000);
  std::string breaks;
  for (const int y : yearBreaks) breaks += ' ' + std::to_string(y);
  std::printf("lunar months restart on 1 January of:%s\n", breaks.c_str());
  EXPECT_LE(yearBreaks.size(), 12u);
}

// Lunar -> Gregorian -> lunar on the computed path: the first and last day of
// every lunar month outside the tables converts back to the day it came from.
TEST(YiDateRange, LunarMonthsRoundTrip) {
  int checked = 0;
  int failed = 0;
  YiDateTime date = D(-849, 2, 1);
  YiDateTime lunar;
  bool leap = cal.SolarToLunar(date, lunar);
  while (date.year <= 2100) {
    YiDateTime next = date;
    cal.NextDay(next);
    YiDateTime nextLunar;
    const bool nextLeap = next.year <= 2100 && cal.SolarToLunar(next, nextLunar);
    const bool lastDay = next.year > 2100 || nextLunar.day == 1;
    if ((lunar.day == 1 || lastDay) && (lunar.year < 1900 || lunar.year > 2050) &&
        lunar.year >= -849) {
      YiDateTime back;
      std::string message;
      ++checked;
      if (!cal.LunarToSolar(lunar, back, leap, message) ||
          !(back.year == date.year && back.month == date.month && back.day == date.day)) {
        // Where the month count's era corrections change with the Gregorian year,
        // the same lunar date occurs twice and the search finds the first.
        const bool reformYears =
            (date.year >= -722 && date.year <= -721) || (date.year >= -256 && date.year <= -254) ||
            (date.year >= 8 && date.year <= 24) || (date.year >= 237 && date.year <= 241);
        EXPECT_TRUE(reformYears) << date.year << '-' << date.month << '-' << date.day;
        ++failed;
        if (failed < 10) {
          std::printf("round trip: %d-%d-%d -> lunar %d/%s%d/%d -> %s %d-%d-%d\n", date.year,
                      date.month, date.day, lunar.year, leap ? "leap " : "", lunar.month, lunar.day,
                      message.c_str(), back.year, back.month, back.day);
        }
      }
    }
    if (next.year > 2100) break;
    date = next;
    lunar = nextLunar;
    leap = nextLeap;
  }
  std::printf("lunar round trip: %d of %d month ends failed\n", failed, checked);
  EXPECT_GT(checked, 45000);
  EXPECT_LE(failed, 20);
}

// The month-by-month search for a solar term, bounded: returns false where it
// never settles.
bool SearchMonthTerm(int year, int month, TermKind kind, YiDateTime& out) {
  int y = year;
  int m = month;
  for (int step = 0; step < 48; ++step) {
    if (y == 1582 && m == 10 && step == 0) m = 9;
    const int r = cal.MonthTerm(y, m, kind, out);
    // A 小寒 found in December belongs to the next year's month 1.
    const int found = r == 1 && out.month == 12 ? out.year + 1 : out.year;
    const int delta = (year - found) * 12 + month - r;
    if (delta == 0) return true;
    m += delta > 0 ? 1 : -1;
    if (m == 13) {
      m = 1;
      ++y;
    } else if (m == 0) {
      m = 12;
      --y;
    }
  }
  return false;
}

TEST(YiDateRange, EveryMonthTermIsFound) {
  int settled = 0;
  for (int year = -849; year <= 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (const TermKind kind : {TermKind::Jie, TermKind::ZhongQi}) {
        YiDateTime term;
        cal.FindMonthTerm(year, month, kind, term);
        // The term lies within about a month of its own month.
        const double days = cal.JulianDay(term) - cal.JulianDay(D(year, month, 1));
        ASSERT_TRUE(days > -40 && days < 70) << year << ' ' << month;
        YiDateTime searched;
        if (SearchMonthTerm(year, month, kind, searched)) {
          ++settled;
          // Term 25 of one year and term 1 of the next are the same moment to a minute.
          ASSERT_NEAR(cal.JulianDay(searched), cal.JulianDay(term), 2.0 / 1440)
              << year << ' ' << month << ' ' << (kind == TermKind::Jie);
        }
      }
    }
  }
  EXPECT_GT(settled, 60000);
}

// The month pillar changes exactly at each 节, in every year of the range.
TEST(YiDateRange, MonthPillarChangesAtEveryJie) {
  for (int year = -849; year <= 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      YiDateTime jie;
      cal.FindMonthTerm(year, month, TermKind::Jie, jie);
      if (jie.year < -849 || jie.year > 2100) continue;
      const double jd = cal.JulianDay(jie);
      const auto branchAt = [&](double at) {
        MomentSet m;
        cal.FromJulianDay(at, m.clock);
        m.clockJD = cal.JulianDay(m.clock);
        m.local = m.clock;
        return static_cast<int>(cal.FourPillars(m, false).month % 12);
      };
      // 节 of month number M opens the month of branch M + 1 (立春, month 2: 寅).
      ASSERT_EQ(branchAt(jd), (month + 1) % 12) << year << ' ' << month;
      ASSERT_EQ(branchAt(jd - 1.0 / 1440), month % 12) << year << ' ' << month;
    }
  }
}

TEST(YiDateRange, EveryLunarMonthConversionEnds) {
  std::string missing;
  for (int year = -849; year <= 2100; ++year) {
    const int leapMonth = cal.LeapMonth(year);
    for (int month = 1; month <= 12; ++month) {
      YiDateTime out;
      std::string message;
      if (!cal.LunarToSolar(D(year, month, 1), out, false, message)) {
        missing += ' ' + std::to_string(year) + '/' + std::to_string(month);
      }
      if (month == leapMonth) {
        ASSERT_TRUE(cal.LunarToSolar(D(year, month, 1), out, true, message))
            << year << ' ' << month;
      }
    }
    // Days that do not exist fail in time (sampled: each search spans two years).
    if (year % 25 == 0) {
      YiDateTime out;
      std::string message;
      for (int month = 1; month <= 12; ++month)
        cal.LunarToSolar(D(year, month, 30), out, false, message);
      const int notLeap = leapMonth == 12 ? 1 : leapMonth + 1;
      EXPECT_FALSE(cal.LunarToSolar(D(year, notLeap, 1), out, true, message)) << year;
    }
  }
  // Lunar -849 month 1 began in -850; reforms that renumbered the months skipped
  // a few month numbers (year 8 went from month 11 straight to the new year).
  std::printf("lunar months that do not exist on the computed path:%s\n", missing.c_str());
  EXPECT_LE(std::count(missing.begin(), missing.end(), '/'), 6);
}

// Agreement of the computed path with the historical and modern calendars.
// The series' new moons differ from the historical ones by about a day, so the
// computed calendar is compared with the reference also one and two days apart.
TEST(YiDateRange, ComputedPathAgainstReferenceCalendars) {
  const auto rows = test::ReadTsv(test::SourceData("calendar/lunar_reference_outside_tables.tsv"));
  ASSERT_EQ(rows.size(), 64104u);
  struct Era {
    int from;
    int to;
    int rows = 0;
    int exact = 0;
    int withinDay = 0;  // equal to the computed date one day earlier or later
    int sameMonth = 0;  // month, leap flag and year equal, new moons up to two days apart
  };
  Era eras[] = {{-721, -1}, {1, 599}, {600, 1299}, {1300, 1899}, {2051, 2100}};
  const auto lunarOf = [](const YiDateTime& date, int shift) {
    YiDateTime moved;
    cal.FromJulianDay(cal.JulianDay(date) + shift, moved);
    YiDateTime lunar;
    const bool leap = cal.SolarToLunar(moved, lunar);
    return LunarDay{lunar.year, lunar.month, leap, lunar.day};
  };
  int total = 0;
  int totalSameMonth = 0;
  for (const auto& row : rows) {
    const YiDateTime date = test::ParseIsoDate(row[0]);
    const LunarDay ref = FromRow(row);
    const bool exact = lunarOf(date, 0) == ref;
    bool withinDay = exact;
    bool sameMonth = false;
    for (int shift = -2; shift <= 2; ++shift) {
      const LunarDay ours = lunarOf(date, shift);
      if (std::abs(shift) <= 1 && ours == ref) withinDay = true;
      if (ours.year == ref.year && ours.month == ref.month && ours.leap == ref.leap)
        sameMonth = true;
    }
    for (Era& e : eras) {
      if (date.year < e.from || date.year > e.to) continue;
      ++e.rows;
      e.exact += exact;
      e.withinDay += withinDay;
      e.sameMonth += sameMonth;
    }
    ++total;
    totalSameMonth += sameMonth;
  }
  for (const Era& e : eras) {
    std::printf("%5d..%4d: %6d rows, exact %6.2f%%, within a day %6.2f%%, month and leap %6.2f%%\n",
                e.from, e.to, e.rows, 100.0 * e.exact / e.rows, 100.0 * e.withinDay / e.rows,
                100.0 * e.sameMonth / e.rows);
  }
  std::printf("all: month and leap agree on %.3f%% of %d rows\n", 100.0 * totalSameMonth / total,
              total);
  EXPECT_GE(static_cast<double>(totalSameMonth) / total, 0.995);
  const Era& modern = eras[4];
  EXPECT_EQ(modern.withinDay, modern.rows);
}

}  // namespace
}  // namespace lumora
