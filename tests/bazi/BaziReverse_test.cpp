// The reverse Bazi search: pillar checks, the dialog's first-moment search and
// the full listing, checked against the calendar core's pillars.
#include "bazi/BaziReverse.h"

#include <gtest/gtest.h>

#include <random>

#include "BaziTestSupport.h"
#include "calendar/CalendarCore.h"

namespace lumora {
namespace {

using test::PillarNames;
using test::PillarsNamed;

PillarSet PillarsAt(const YiDateTime& clock) {
  const CYiDate cal;
  MomentSet m;
  m.clock = clock;
  m.local = clock;
  m.clockJD = cal.JulianDay(clock);
  return cal.FourPillars(m, false);
}

std::int64_t Minutes(const YiDateTime& t) {
  return static_cast<std::int64_t>(std::llround(CYiDate().JulianDay(t) * 1440));
}

PillarChoice ChoiceOf(const char* names) {
  const PillarSet p = PillarsNamed(names);
  PillarChoice c;
  const GanZhi g[4] = {p.year, p.month, p.day, p.hour};
  for (std::size_t i = 0; i < 4; ++i) {
    c.stem[i] = StemIndexOf(g[i]);
    c.branch[i] = BranchIndexOf(g[i]);
  }
  return c;
}

TEST(BaziReverse, PillarChecks) {
  struct Case {
    const char* pillars;
    int bad;
  } cases[] = {
      {"甲子 丙寅 甲子 甲子", -1}, {"甲子 甲寅 甲子 甲子", 1},  {"甲子 癸酉 甲子 甲子", -1},
      {"戊午 癸亥 戊午 癸亥", -1}, {"癸亥 癸亥 癸亥 癸亥", -1}, {"癸亥 乙丑 癸亥 壬子", -1},
      {"甲子 丁丑 甲子 乙亥", -1}, {"甲子 丙寅 甲子 丙子", 3},  {"己卯 丙寅 己卯 甲子", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckPillars(ChoiceOf(c.pillars)).badPillar, c.bad) << c.pillars;
  }
  // 甲丑 and the like: stem and branch of different parity.
  for (int pillar = 0; pillar < 4; ++pillar) {
    PillarChoice c = ChoiceOf("甲子 丙寅 甲子 甲子");
    c.branch[static_cast<std::size_t>(pillar)] = 1;  // 丑
    EXPECT_EQ(CheckPillars(c).badPillar, pillar);
  }
  EXPECT_EQ(BadPillarMessage(0), "不存在这个年柱！");
  EXPECT_EQ(BadPillarMessage(3), "不存在这个时柱！");
  // The first month and hour of every year and day stem.
  const char* firstMonths[] = {"甲 丙寅", "乙 戊寅", "丙 庚寅", "丁 壬寅", "戊 甲寅",
                               "己 丙寅", "庚 戊寅", "辛 庚寅", "壬 壬寅", "癸 甲寅"};
  const char* firstHours[] = {"甲 甲子", "乙 丙子", "丙 戊子", "丁 庚子", "戊 壬子",
                              "己 甲子", "庚 丙子", "辛 戊子", "壬 庚子", "癸 壬子"};
  for (int s = 0; s < 10; ++s) {
    const std::string stem = std::string(firstMonths[s]).substr(0, 3);
    // A pillar of that stem: 子 for the odd stems (甲 丙 ..), 丑 for the even ones.
    const std::string pillar = stem + (s % 2 == 0 ? "子" : "丑");
    const std::string month = std::string(firstMonths[s]).substr(4);
    const std::string hour = std::string(firstHours[s]).substr(4);
    const std::string names = pillar + " " + month + " " + pillar + " " + hour;
    EXPECT_EQ(CheckPillars(ChoiceOf(names.c_str())).badPillar, -1) << names;
  }
}

TEST(BaziReverse, FirstMomentFromStartYear) {
  // The 寅 months of the 甲子 years 1984 and 2044 hold no 甲子 day; from 1950
  // nothing is found, from 1500 the first is 1624 (1504, 1564 have none either).
  const PillarSet jiazi = PillarsNamed("甲子 丙寅 甲子 甲子");
  EXPECT_FALSE(ReverseSearchFirst(jiazi, 1950));
  const auto found = ReverseSearchFirst(jiazi, 1500);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, (YiDateTime{1624, 2, 27, 0, 5}));
  EXPECT_EQ(PillarNames(PillarsAt(*found)), "甲子 丙寅 甲子 甲子");
  EXPECT_EQ(ReverseSearchFirst(jiazi, 1625)->year, 1684);
  // 癸亥 year, 癸 month and hour stems are found.
  for (const char* names : {"癸亥 甲寅 癸亥 壬子", "甲子 癸酉 戊午 癸亥", "癸亥 癸亥 癸亥 癸亥"}) {
    const auto moment = ReverseSearchFirst(PillarsNamed(names), -849);
    ASSERT_TRUE(moment) << names;
    EXPECT_EQ(PillarNames(PillarsAt(*moment)), names);
  }
  // The search starts at the start year: nothing from 2100 on.
  EXPECT_FALSE(ReverseSearchFirst(PillarsNamed("甲子 丙寅 甲子 甲子"), 1925));
}

TEST(BaziReverse, ListsEveryMatchWithTheSamePillars) {
  const PillarSet p = PillarsNamed("癸亥 癸亥 癸亥 癸亥");
  const auto all = ReverseSearchAll(p);
  ASSERT_FALSE(all.empty());
  for (const ReverseMatch& m : all) {
    EXPECT_EQ(PillarsAt(m.moment), p) << ReverseMatchText(m);
    EXPECT_EQ(PillarsAt(m.from), p) << ReverseMatchText(m);
    EXPECT_LT(Minutes(m.from), Minutes(m.to));
    EXPECT_LE(Minutes(m.to) - Minutes(m.from), 120);
  }
  // A 子 hour starts at 23:00 of the day before and is handed over at 0:05.
  const auto zi = ReverseSearchAll(PillarsNamed("甲子 丙寅 甲子 甲子"), 1900, 2100);
  for (const ReverseMatch& m : zi) {
    EXPECT_EQ(m.moment.hour, 0);
    EXPECT_EQ(m.moment.minute, 5);
    if (m.from.hour == 23) {
      EXPECT_EQ(Minutes(m.to) - Minutes(m.from), 120);
    }
  }
}

// Random moments of 1900-2050: the first search from a year before finds a
// moment with their pillars, and the listing holds the moment itself.
TEST(BaziReverse, RandomMomentsAreFound) {
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> year(1900, 2050);
  std::uniform_int_distribution<int> month(1, 12);
  std::uniform_int_distribution<int> day(1, 28);
  std::uniform_int_distribution<int> hour(0, 23);
  std::uniform_int_distribution<int> minute(0, 59);
  std::uniform_int_distribution<int> back(0, 200);
  int firstMissed = 0;
  for (int i = 0; i < 300; ++i) {
    const YiDateTime t{static_cast<std::int16_t>(year(rng)), static_cast<std::int16_t>(month(rng)),
                       static_cast<std::int16_t>(day(rng)), static_cast<std::int16_t>(hour(rng)),
                       static_cast<std::int16_t>(minute(rng))};
    const PillarSet p = PillarsAt(t);
    SCOPED_TRACE(PillarNames(p));
    const auto all = ReverseSearchAll(p);
    int containing = 0;
    for (const ReverseMatch& m : all) {
      EXPECT_EQ(PillarsAt(m.moment), p);
      if (Minutes(m.from) <= Minutes(t) && Minutes(t) < Minutes(m.to)) ++containing;
    }
    EXPECT_EQ(containing, 1) << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":"
                             << t.minute;
    const auto found = ReverseSearchFirst(p, t.year - 1 - back(rng));
    if (found) {
      EXPECT_EQ(PillarsAt(*found), p);
    } else {
      // Only where a 节 falls inside the 时辰 after its fifth minute.
      ++firstMissed;
    }
  }
  EXPECT_LE(firstMissed, 3);
}

TEST(BaziReverse, Texts) {
  EXPECT_EQ(ReverseMomentText({1984, 2, 5, 0, 5}), "1984年2月5日0时");
  EXPECT_EQ(ReverseMomentText({0, 3, 1, 10, 5}), "-1年3月1日10时");
  EXPECT_EQ(ReverseMatchText({{1984, 2, 5, 0, 5}, {1984, 2, 4, 23, 0}, {1984, 2, 5, 1, 0}}),
            "1984年2月4日 23:00-5日 1:00");
}

}  // namespace
}  // namespace lumora
