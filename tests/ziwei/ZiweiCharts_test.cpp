// Whole charts checked by hand against the placement rules. Each case says
// which rules it exercises; the expected star lists were worked out on paper
// from the lunar date, the hour and the year pillar.
#include <gtest/gtest.h>

#include "calendar/CalendarCore.h"
#include "ziwei/ZiweiRules.h"
#include "ziwei/ZiweiTestSupport.h"

namespace lumora {
namespace {

using test::BranchNamed;
using test::StarNames;
using test::ZiweiBirth;

struct PalaceExpectation {
  const char* branch;
  const char* ganzhi;
  int decadeStart;
  const char* stars;
};

void ExpectPalaces(const ZiweiChart& chart, const std::vector<PalaceExpectation>& expected) {
  for (const PalaceExpectation& e : expected) {
    SCOPED_TRACE(e.branch);
    const ZwPalace& p = chart.PalaceOn(BranchNamed(e.branch));
    EXPECT_EQ(GanZhiName(p.ganZhi), e.ganzhi);
    EXPECT_EQ(p.decadeStart, e.decadeStart);
    EXPECT_EQ(StarNames(p), e.stars);
  }
}

// 1984-02-02 00:30, male: lunar 甲子年正月初一, 子 hour. Life and body both on
// 寅 (month 1 from 寅, hour 子 adds nothing); 五虎遁 of 甲 gives 丙寅, whose
// 纳音 is 火 → 火六局; 紫微 for bureau 6 on day 1: k = 1 - 5 = -4 → 酉, so
// 天府 on 未. 阳男: decades forward from 6. Year-stem stars of 甲 (禄存 寅,
// 魁 丑 钺 未, 天官 未, 天福 酉, 截空 申, 天厨 巳), year-branch stars of 子
// (火星 寅 铃星 戌, 红鸾 卯, 孤辰 寅 寡宿 戌, 蜚廉 申, 破碎 巳, 大耗 未),
// month stars of month 1, hour stars of 子, day stars of day 1 (恩光 and 天贵
// one palace back from 文昌 and 文曲), 旬空 of 甲子旬 on 戌 for a yang year.
TEST(ZiweiChartsTest, FirstDayOfAJiaziYearAtTheZiHour) {
  CZiDoump engine(nullptr, {}, {});
  ASSERT_TRUE(engine.MakeChart(ZiweiBirth(1984, 2, 2, 0, 30))) << engine.ErrorText();
  const ZiweiChart& c = engine.Chart();
  EXPECT_EQ(c.lunar, (YiDateTime{1984, 1, 1, 0, 30}));
  EXPECT_EQ(GanZhiName(c.yearGz), "甲子");
  EXPECT_EQ(GanZhiName(c.monthGz), "丙寅");
  EXPECT_EQ(c.hourIndex, 0);
  EXPECT_EQ(c.life, ziwei::kYin);
  EXPECT_EQ(c.body, ziwei::kYin);
  EXPECT_EQ(c.bureau, 6);
  EXPECT_EQ(c.ziDoujun, ziwei::kZi);
  ExpectPalaces(c, {
                       {"寅", "丙寅", 6, "禄存 火星 封诰 阴煞 孤辰 天才 天寿"},
                       {"卯", "丁卯", 16, "擎羊 红鸾 天贵"},
                       {"辰", "戊辰", 26, "天同 左辅 文曲 三台 龙池"},
                       {"巳", "己巳", 36, "武曲 破军 天巫 破碎 天厨"},
                       {"午", "庚午", 46, "太阳 天哭 天虚 台辅"},
                       {"未", "辛未", 56, "天府 天钺 天官 天伤 大耗"},
                       {"申", "壬申", 66, "天机 太阴 天马 解神 蜚廉 截空"},
                       {"酉", "癸酉", 76, "紫微 贪狼 天喜 恩光 天福 天使 天刑"},
                       {"戌", "甲戌", 86, "巨门 铃星 右弼 文昌 天月 八座 凤阁 寡宿 旬空"},
                       {"亥", "乙亥", 96, "天相 地劫 地空"},
                       {"子", "丙子", 106, "天梁"},
                       {"丑", "丁丑", 116, "廉贞 七杀 陀罗 天魁 天姚 天空"},
                   });
  // 甲: 廉贞 禄, 破军 权, 武曲 科, 太阳 忌, each marked in its star's column.
  EXPECT_EQ(c.PalaceOn(ziwei::kChou).natalHua.KindAt(0), 1);
  EXPECT_EQ(c.PalaceOn(ziwei::kSi).natalHua.KindAt(1), 2);
  EXPECT_EQ(c.PalaceOn(ziwei::kSi).natalHua.KindAt(0), 3);
  EXPECT_EQ(c.PalaceOn(ziwei::kWu).natalHua.KindAt(0), 4);
  EXPECT_EQ(engine.CentreLines()[3], "农历:甲子年正月初一日子时");
  EXPECT_EQ(engine.CentreLines()[4], "命局:阳男(甲子)  火六局");
  EXPECT_EQ(engine.CentreLines()[5], "命宫：寅     命主：禄存");
  EXPECT_EQ(engine.CentreLines()[6], "身宫：寅     身主：火星");
  EXPECT_EQ(engine.CentreLines()[7], "子年斗君：子");
}

// Lunar 1983-10-15 23:30, male: 23:00 moves the lunar date to 10-16 and the
// hour to 子. The year 癸亥 (yearGz 0) is the 60th: stem 癸 counts 10 in the
// 五虎遁 (甲寅 first) and the 禄存 formula (子), its 旬 is 甲寅旬 and, for a
// yin year, 旬空 lies on 丑. Life and body on 亥 (癸亥, 大海水 → 水二局);
// 紫微 for bureau 2 on day 16: k = 8 → 酉. 阴男: decades backward from 2,
// stages backward from 申. Month 10 places 左辅/右弼 both on 丑 and, with
// day 16, 三台 on 辰 and 八座 on 戌; year branch 亥 (index 11) puts 红鸾 on
// 辰, 天哭 on 未, 天虚 on 巳, 龙池 on 卯, 凤阁 on 亥, 大耗 on 亥 (not 辰).
TEST(ZiweiChartsTest, LastYearOfTheCycleAfter23) {
  CZiDoump engine(nullptr, {}, {});
  ASSERT_TRUE(engine.MakeChart(ZiweiBirth(1983, 10, 15, 23, 30, true, true))) << engine.ErrorText();
  const ZiweiChart& c = engine.Chart();
  EXPECT_EQ(c.lunar.month, 10);
  EXPECT_EQ(c.lunar.day, 16);
  EXPECT_FALSE(c.leap);
  EXPECT_EQ(c.yearGz, 0);
  EXPECT_EQ(c.hourIndex, 0);
  EXPECT_EQ(c.life, ziwei::kHai);
  EXPECT_EQ(c.body, ziwei::kHai);
  EXPECT_EQ(c.bureau, 2);
  EXPECT_FALSE(c.forward);
  EXPECT_EQ(c.ziDoujun, ziwei::kMao);
  ExpectPalaces(c, {
                       {"亥", "癸亥", 2, "天相 陀罗 地劫 地空 凤阁 大耗 天厨"},
                       {"戌", "壬戌", 12, "巨门 铃星 文昌 天姚 天喜 八座 寡宿 天才 天寿"},
                       {"酉", "辛酉", 22, "紫微 贪狼 火星 破碎"},
                       {"申", "庚申", 32, "天机 太阴 天巫 阴煞"},
                       {"未", "己未", 42, "天府 天哭"},
                       {"午", "戊午", 52, "太阳 台辅 天月 天贵 天官 天使 天刑"},
                       {"巳", "丁巳", 62, "武曲 破军 天钺 天马 天虚 天福"},
                       {"辰", "丙辰", 72, "天同 文曲 红鸾 解神 三台 天伤"},
                       {"卯", "乙卯", 82, "天魁 龙池"},
                       {"寅", "甲寅", 92, "封诰 孤辰"},
                       {"丑", "乙丑", 102, "廉贞 七杀 擎羊 左辅 右弼 蜚廉 截空 旬空"},
                       {"子", "甲子", 112, "天梁 禄存 恩光 天空"},
                   });
  // 癸: 破军 禄, 巨门 权, 太阴 科, 贪狼 忌.
  EXPECT_EQ(c.PalaceOn(ziwei::kSi).natalHua.KindAt(1), 1);
  EXPECT_EQ(c.PalaceOn(ziwei::kXu).natalHua.KindAt(0), 2);
  EXPECT_EQ(c.PalaceOn(ziwei::kShen).natalHua.KindAt(1), 3);
  EXPECT_EQ(c.PalaceOn(ziwei::kYou).natalHua.KindAt(1), 4);
  EXPECT_EQ(engine.CentreLines()[3], "农历:癸亥年十月十六日子时");
  EXPECT_EQ(engine.CentreLines()[4], "命局:阴男(癸亥)  水二局");
  EXPECT_EQ(engine.CentreLines()[5], "命宫：亥     命主：巨门");
  EXPECT_EQ(engine.CentreLines()[6], "身宫：亥     身主：天机");
}

// 2020 (庚子) has a leap fourth month: 闰四月十五 is 2020-06-06, 十六 the
// next day. At 10:00 (巳, H = 6) the rule month decides the life palace
// (m + 3 - 6), the body palace (m + 7), the month pillar and 左辅 (辰 + m - 1):
// run 0 counts the next month, run 1 the month itself, run 2 splits at the 15th.
TEST(ZiweiChartsTest, LeapMonthByTheRunSetting) {
  const struct {
    int day, run, month;
    const char* life;
    const char* body;
    const char* monthGz;
  } cases[] = {
      {15, 0, 5, "丑", "亥", "壬午"}, {16, 0, 5, "丑", "亥", "壬午"},
      {15, 1, 4, "子", "戌", "辛巳"}, {16, 1, 4, "子", "戌", "辛巳"},
      {15, 2, 4, "子", "戌", "辛巳"}, {16, 2, 5, "丑", "亥", "壬午"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.day) + " run " + std::to_string(k.run));
    CZiDoump engine(nullptr, test::ZiweiSettings(0, 0, 0, 0, k.run), {});
    ASSERT_TRUE(engine.MakeChart(ZiweiBirth(2020, 6, k.day - 9, 10))) << engine.ErrorText();
    const ZiweiChart& c = engine.Chart();
    ASSERT_TRUE(c.leap);
    EXPECT_EQ(c.lunar.month, 4);
    EXPECT_EQ(c.lunar.day, k.day);
    EXPECT_TRUE(engine.Input().leap);  // the input takes the computed leap flag
    EXPECT_EQ(c.month, k.month);
    EXPECT_EQ(c.life, BranchNamed(k.life));
    EXPECT_EQ(c.body, BranchNamed(k.body));
    EXPECT_EQ(GanZhiName(c.monthGz), k.monthGz);
    EXPECT_EQ(c.starBranch[20], ziwei::Step(ziwei::kChen, k.month - 1));
    EXPECT_EQ(engine.CentreLines()[3].find("闰四月"), std::string("农历:庚子年").size());
  }
}

// A leap twelfth month counts as the first month (run 0, or run 2 after the
// 15th) but keeps the old year's pillar: the year turns at the new year.
TEST(ZiweiChartsTest, LeapTwelfthMonthWrapsToTheFirst) {
  const CYiDate cal;
  ASSERT_EQ(cal.LeapMonth(1574), 12);
  const struct {
    int day, run, month;
  } cases[] = {{10, 0, 1}, {10, 1, 12}, {15, 2, 12}, {16, 2, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.day) + " run " + std::to_string(k.run));
    CZiDoump engine(nullptr, test::ZiweiSettings(0, 0, 0, 0, k.run), {});
    ASSERT_TRUE(engine.MakeChart(ZiweiBirth(1574, 12, k.day, 12, 0, true, true, true)))
        << engine.ErrorText();
    const ZiweiChart& c = engine.Chart();
    EXPECT_TRUE(c.leap);
    EXPECT_EQ(c.lunar.year, 1574);
    EXPECT_EQ(c.month, k.month);
    EXPECT_EQ(c.yearGz, static_cast<GanZhi>((1574 + 897) % 60));
    EXPECT_EQ(BranchOf(c.monthGz), k.month == 1 ? ziwei::kYin : ziwei::kChou);
  }
}

}  // namespace
}  // namespace lumora
