/*
 * Checks the chart rule functions and text lookups against worked tables. Pillars are written as
 * names and turned into stem, branch or GanZhi numbers, either by searching the name tables or
 * through the test helpers. Each result is mapped back to names and compared as one string. The
 * star and wonder functions take a whole PillarSet, year to hour, and the text tests cover every
 * line of an 840-row TSV index and every 穷通 section.
 */
#include "bazi/BaziRules.h"

#include <gtest/gtest.h>

#include "bazi/BaziTestSupport.h"
#include "bazi/BaziTexts.h"
#include "calendar/GanZhiNames.h"
#include "support/Tsv.h"

namespace lumora::bazi {
namespace {

using test::PillarNamed;
using test::PillarsNamed;

// Each name is followed by one space, so expected star lists end in a space and an empty list
// compares equal to "".
std::string Joined(const std::vector<std::string_view>& names) {
  std::string text;
  for (const std::string_view n : names) text += std::string(n) + ' ';
  return text;
}

TEST(BaziRulesTest, TenGodsOfEveryStemSeenFromYangAndYinDays) {
  // Gods of the stems 甲 乙 丙 丁 戊 己 庚 辛 壬 癸, by the traditional pairs
  // (才 = 偏财, 财 = 正财).
  const struct {
    const char* day;
    const char* gods;
  } cases[] = {
      {"甲", "比劫食伤才财杀官枭印"},
      {"乙", "劫比伤食财才官杀印枭"},
      {"庚", "才财杀官枭印比劫食伤"},
      {"癸", "伤食财才官杀印枭劫比"},
  };
  for (const auto& c : cases) {
    int day = 0;
    while (kStemNames[day] != c.day) ++day;
    std::string gods;
    // stem % 10 maps 1..10 to 1..9 and then 0, so the gods come out in 甲 to 癸 order, with 癸 as
    // stem 0. For a 甲 day this gives 比 for 甲 first and 印 for 癸 last.
    for (int stem = 1; stem <= 10; ++stem) gods += kTenGodNames[TenGod(day, stem % 10)];
    EXPECT_EQ(gods, c.gods) << c.day;
  }
}

TEST(BaziRulesTest, StagesHiddenStemsNaYinAndEmptyBranches) {
  const struct {
    const char* pillar;  // day stem and branch
    const char* stage;
  } stages[] = {{"甲亥", "长生"}, {"甲子", "沐浴"}, {"甲午", "死"},   {"乙午", "长生"},
                {"乙巳", "沐浴"}, {"乙亥", "死"},   {"庚巳", "长生"}, {"辛子", "长生"},
                {"辛亥", "沐浴"}, {"癸卯", "长生"}, {"癸寅", "沐浴"}, {"丙戌", "墓"}};
  for (const auto& c : stages) {
    const std::string_view p = c.pillar;
    int stem = 0;
    int branch = 0;
    while (kStemNames[stem] != p.substr(0, 3)) ++stem;
    while (kBranchNames[branch] != p.substr(3)) ++branch;
    EXPECT_EQ(kStageNames[GrowthStage(stem, branch)], c.stage) << c.pillar;
  }

  const auto hidden = [](int branch) {
    std::string names;
    for (const int s : HiddenStems(branch)) names += kStemNames[s];
    return names;
  };
  // Branch numbers count 亥 as 0, so 2 is 丑, 3 is 寅 and 10 is 酉. The hidden stems are compared in
  // the order HiddenStems returns them.
  EXPECT_EQ(hidden(2), "癸辛己");
  EXPECT_EQ(hidden(3), "甲丙戊");
  EXPECT_EQ(hidden(0), "甲壬");
  EXPECT_EQ(hidden(10), "辛");

  const struct {
    const char* pillar;
    const char* naYin;
    const char* empty;
  } pillars[] = {{"甲子", "海中金", "戌亥"}, {"乙丑", "海中金", "戌亥"}, {"丙寅", "炉中火", "戌亥"},
                 {"庚辰", "白蜡金", "申酉"}, {"壬戌", "大海水", "子丑"}, {"癸亥", "大海水", "子丑"},
                 {"甲午", "沙中金", "辰巳"}};
  for (const auto& c : pillars) {
    const GanZhi g = PillarNamed(c.pillar);
    EXPECT_EQ(NaYinName(g), c.naYin) << c.pillar;
    const std::array<int, 2> empty = EmptyBranches(g);
    // The two empty branches are compared in the order EmptyBranches returns them, for example 戌
    // then 亥 for 甲子.
    EXPECT_EQ(std::string(kBranchNames[empty[0]]) + std::string(kBranchNames[empty[1]]), c.empty)
        << c.pillar;
  }
}

TEST(BaziRulesTest, StarsOfEachPillar) {
  const struct {
    const char* pillars;
    const char* stars[4];
    const char* dayStars;
  } cases[] = {
      {"庚午 辛巳 庚辰 癸未",
       {"天乙 月德 福星 灾煞 ", "天德 劫煞 学堂 ", "月德 国印 天医 寡宿 ", ""},
       "魁罡 "},
      // A 亥 month gives 天医 on 戌, and 辛's 禄 酉 gives 金舆 on 亥: both wrap round.
      {"甲子 乙亥 辛卯 戊戌",
       {"月德 文昌 桃花 ", "太极 天德 金舆 ", "", "天医 寡宿 "},
       "阴阳差错 "},
      {"乙巳 戊寅 丙戌 甲午", {"词馆 禄神 ", "福星 ", "月德 天罗 ", "将星 羊刃 空亡 "}, ""},
  };
  for (const auto& c : cases) {
    const PillarSet p = PillarsNamed(c.pillars);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Joined(PillarStars(p, i)), c.stars[i]) << c.pillars << " pillar " << i;
    }
    EXPECT_EQ(Joined(DayPillarStars(p)), c.dayStars) << c.pillars;
  }
}

TEST(BaziRulesTest, DayStarsAndThreeWonders) {
  const struct {
    const char* pillars;
    const char* dayStars;
    const char* wonders;
  } cases[] = {
      {"甲子 戊辰 庚辰 丙子", "魁罡 ", "天上"},
      {"丙子 甲子 戊午 庚申", "", "天上"},  // month, day, hour
      {"甲子 乙丑 丙子 丁酉", "阴阳差错 ", "地下"},
      {"壬子 癸丑 辛卯 丁酉", "阴阳差错 ", "人中"},
      {"甲子 庚午 戊午 甲子", "", ""},  // 甲 庚 戊 is not in order
      {"甲子 壬辰 壬辰 甲子", "魁罡 阴阳差错 ", ""},
      {"甲子 丁丑 乙丑 甲子", "金神 ", ""},
      {"甲子 丙寅 戊寅 甲子", "阴阳差错 天赦 ", ""},
      {"甲子 丙子 甲子 甲子", "天赦 ", ""},
      {"甲子 庚午 甲子 甲子", "", ""},
  };
  for (const auto& c : cases) {
    const PillarSet p = PillarsNamed(c.pillars);
    EXPECT_EQ(Joined(DayPillarStars(p)), c.dayStars) << c.pillars;
    // ThreeWonders returns the name of the wonder found, or an empty string when the pillars form
    // none.
    EXPECT_EQ(ThreeWonders(p), c.wonders) << c.pillars;
  }
}

// Every line of the 三命通会 text is reached by the stem, hour and day that
// the independent line index gives it, and starts with its printed heading.
TEST(BaziTextsTest, SanmingLineArithmeticMatchesTheIndex) {
  // Column 0 is the line number, 1 the day stem, 2 the hour pillar, 3 the row kind, 4 the day
  // pillar, and 7 the heading the line must start with.
  const auto rows = test::ReadTsv(std::string(LUMORA_TEST_DATA_DIR) + "/bazi/sanming_index.tsv");
  ASSERT_EQ(rows.size(), 840u);
  for (const auto& row : rows) {
    const GanZhi hour = PillarNamed(row[2]);
    const bool general = row[3] == "general";
    // General rows name only a day stem, so 子 is added to build a pillar. For these rows only
    // reading.general is checked; for all other rows reading.day is checked.
    const GanZhi day = general ? PillarNamed(row[1] + "子") : PillarNamed(row[4]);
    const SanmingReading reading = SanmingReadings(StemOf(day), BranchOf(hour), BranchOf(day));
    const std::string& line = general ? reading.general : reading.day;
    EXPECT_TRUE(line.starts_with(row[7])) << "line " << row[0] << ": " << line.substr(0, 40);
  }
  // One line is also checked whole, by its line number.
  EXPECT_EQ(SanmingLine(467), "己酉日庚午时（原阙）");
}

TEST(BaziTextsTest, QiongTongSectionsByDayStemAndMonthBranch) {
  for (int stem = 0; stem < 10; ++stem) {
    for (int branch = 0; branch < 12; ++branch) {
      // Every one of the 10 × 12 day stem and month branch pairs must have a section.
      EXPECT_FALSE(QiongTongSection(stem, branch).empty()) << stem << ' ' << branch;
    }
  }
  // "[13]" 甲 day in a 寅 month; "[011]" 癸 day in a 戌 month (not "[01]" + "1").
  EXPECT_TRUE(QiongTongSection(1, 3).front().starts_with("正月甲木"));
  const std::vector<std::string> last = QiongTongSection(0, 11);
  EXPECT_TRUE(last.front().starts_with("九月癸水"));
  // The section's lines must stop before any "[end]" marker line.
  for (const std::string& line : last) EXPECT_NE(line, "[end]");
}

}  // namespace
}  // namespace lumora::bazi
