// The small placement rules against the worked examples and tables they come with.
#include "ziwei/ZiweiRules.h"

#include <gtest/gtest.h>

#include "calendar/CalendarCore.h"
#include "ziwei/ZiweiChart.h"
#include "ziwei/ZiweiTestSupport.h"

namespace lumora::ziwei {
namespace {

using test::BranchNamed;

TEST(ZiweiRulesTest, BureauOfTheLifePalace) {
  const struct {
    int stem, branch;
    const char* bureau;
  } cases[] = {
      {1, kZi, "金四局"},   {3, kYin, "火六局"},  {5, kChen, "木三局"}, {7, kWu, "土五局"},
      {3, kZi, "水二局"},   {0, kHai, "水二局"},  // 癸亥 大海水: stem 10, branch 12
      {6, kChou, "火六局"}, {0, kChou, "木三局"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bureau);
    EXPECT_EQ(
        kBureaus[static_cast<std::size_t>(BureauIndex(CYiDate::GanZhiOf(c.stem, c.branch)))].name,
        c.bureau);
  }
}

TEST(ZiweiRulesTest, ZiweiByBureauAndDay) {
  const struct {
    int bureau, day, branch;
  } cases[] = {
      {2, 1, kChou}, {2, 2, kYin},  {2, 30, kChen},  // k = 15
      {6, 1, kYou},                                  // k = 1 - 5 = -4
      {6, 16, kWu},  {3, 1, kChen}, {4, 1, kHai},   {5, 1, kWu}, {5, 30, kWei},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZiweiBranch(c.bureau, c.day), c.branch) << c.bureau << " " << c.day;
    // 天府 mirrors 紫微 about the 寅-申 axis.
    EXPECT_EQ(Step(ZiweiBranch(c.bureau, c.day) + TianfuBranch(ZiweiBranch(c.bureau, c.day)), 0),
              6);
  }
}

TEST(ZiweiRulesTest, LeapMonthCountsByTheRunSetting) {
  const struct {
    int month;
    bool leap;
    int day, run, expected;
  } cases[] = {
      {4, false, 20, 0, 4},  {4, true, 20, 0, 5},    {4, true, 20, 1, 4},  {4, true, 15, 2, 4},
      {4, true, 16, 2, 5},   {12, true, 10, 0, 1},   {12, true, 16, 2, 1}, {12, true, 15, 2, 12},
      {12, true, 30, 1, 12}, {12, false, 30, 0, 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RuleMonth(c.month, c.leap, c.day, c.run), c.expected)
        << c.month << (c.leap ? " leap" : "") << " day " << c.day << " run " << c.run;
  }
}

TEST(ZiweiRulesTest, StemTables) {
  // 禄存, 天魁/天钺 and the flow 昌/曲 by stem 甲 … 癸, as the tables list them.
  const char* lucun[] = {"寅", "卯", "巳", "午", "巳", "午", "申", "酉", "亥", "子"};
  const char* kui[] = {"丑", "子", "亥", "亥", "丑", "子", "丑", "午", "卯", "卯"};
  const char* yue[] = {"未", "申", "酉", "酉", "未", "申", "未", "寅", "巳", "巳"};
  const char* chang[] = {"巳", "午", "申", "申", "酉", "亥", "亥", "子", "寅", "寅"};
  const char* qu[] = {"酉", "申", "午", "午", "巳", "卯", "卯", "寅", "子", "子"};
  for (int i = 0; i < 10; ++i) {
    const int stem = (i + 1) % 10;
    SCOPED_TRACE(stem);
    EXPECT_EQ(LucunBranch(stem), BranchNamed(lucun[i]));
    EXPECT_EQ(KuiBranch(stem), BranchNamed(kui[i]));
    EXPECT_EQ(YueBranch(stem), BranchNamed(yue[i]));
    // A yang GanZhi of the stem where the stem is yang, a yin one otherwise.
    const auto flow = FlowStarBranches(CYiDate::GanZhiOf(stem, stem % 2 == 1 ? kZi : kChou));
    EXPECT_EQ(flow[3], BranchNamed(lucun[i]));
    EXPECT_EQ(flow[6], BranchNamed(chang[i]));
    EXPECT_EQ(flow[7], BranchNamed(qu[i]));
  }
}

TEST(ZiweiRulesTest, TianmaFromMonthOrYear) {
  // tm 0: month 1 is the 寅 month → 申; month 10 the 亥 month → 巳.
  EXPECT_EQ(TianmaBranch(0, 1, kZi), kShen);
  EXPECT_EQ(TianmaBranch(0, 10, kZi), kSi);
  // tm 1: by the year branch; 亥 (number 0) gives t = 10 and 巳.
  EXPECT_EQ(TianmaBranch(1, 1, kHai), kSi);
  EXPECT_EQ(TianmaBranch(1, 1, kZi), kYin);
  EXPECT_EQ(TianmaBranch(1, 1, kYin), kShen);
  EXPECT_EQ(TianmaBranch(1, 1, kYou), kHai);
}

TEST(ZiweiRulesTest, XunKongOfTheSixtiethYear) {
  EXPECT_EQ(XunKongBranch(1), kXu);    // 甲子, yang: 戌
  EXPECT_EQ(XunKongBranch(2), kHai);   // 乙丑, yin: 亥
  EXPECT_EQ(XunKongBranch(0), kChou);  // 癸亥 is the 60th year: 甲寅旬, yin
  EXPECT_EQ(XunKongBranch(51), kZi);   // 甲寅
}

TEST(ZiweiRulesTest, TransformationsFollowTheSettings) {
  using H = std::array<int, 4>;
  EXPECT_EQ(FourTransformations(5, 0, 0, 0), (H{9, 8, 21, 2}));
  EXPECT_EQ(FourTransformations(5, 1, 0, 0), (H{9, 8, 3, 2}));
  EXPECT_EQ(FourTransformations(7, 0, 0, 0), (H{3, 4, 5, 8}));
  EXPECT_EQ(FourTransformations(7, 0, 1, 0), (H{3, 4, 8, 5}));
  EXPECT_EQ(FourTransformations(7, 0, 2, 0), (H{3, 4, 7, 5}));
  EXPECT_EQ(FourTransformations(9, 0, 0, 0), (H{12, 1, 20, 4}));
  EXPECT_EQ(FourTransformations(9, 0, 0, 1), (H{12, 1, 7, 4}));
  EXPECT_EQ(FourTransformations(0, 1, 2, 1), (H{14, 10, 8, 9}));  // 癸 has no choice
  EXPECT_EQ(HuaKind({14, 10, 8, 9}, 8), 3);
  EXPECT_EQ(HuaKind({14, 10, 8, 9}, 1), 0);
}

TEST(ZiweiRulesTest, BrightnessDigitsRunFromZi) {
  EXPECT_EQ(BrightnessDigit(1, kZi), 4);   // 紫微 子 平
  EXPECT_EQ(BrightnessDigit(1, kHai), 2);  // the twelfth digit is 亥
  EXPECT_EQ(BrightnessDigit(15, kChou), 0);
  EXPECT_EQ(BrightnessDigit(32, kHai), 4);
  EXPECT_EQ(BrightnessDigit(33, kZi), 0);  // no brightness past star 32
}

TEST(ZiweiRulesTest, StagesRingsAndLimits) {
  // 水二局 starts at 申; forward 申 长生 → 酉 沐浴, backward 申 → 未 沐浴.
  EXPECT_EQ(StageIndex(2, kShen, true), 0);
  EXPECT_EQ(StageIndex(2, kYou, true), 1);
  EXPECT_EQ(StageIndex(2, kWei, false), 1);
  EXPECT_EQ(StageIndex(6, kChou, true), 11);  // 火六局 寅: 丑 is 养
  // 博士 on 禄存; 将星 on the middle of the year's triple; 岁建 on the year.
  EXPECT_EQ(BoshiIndex(1, kYin, true), 0);
  EXPECT_EQ(BoshiIndex(1, kMao, true), 1);
  EXPECT_EQ(BoshiIndex(1, kMao, false), 11);
  EXPECT_EQ(JiangqianIndex(1, kZi), 0);
  EXPECT_EQ(JiangqianIndex(CYiDate::GanZhiOf(3, kYin), kWu), 0);
  EXPECT_EQ(SuiqianIndex(1, kZi), 0);
  EXPECT_EQ(SuiqianIndex(1, kHai), 11);
  // 童限 by age 1-5: 命宫, 财帛, 疾厄, 夫妻, 福德.
  EXPECT_EQ(ChildDecadeSlot(1), 0);
  EXPECT_EQ(ChildDecadeSlot(2), 4);
  EXPECT_EQ(ChildDecadeSlot(5), 10);
  // 小限 of a 子 year starts on 戌: forward for a male, backward for a female.
  EXPECT_EQ(XiaoxianBranch(kZi, 1, true), kXu);
  EXPECT_EQ(XiaoxianBranch(kZi, 2, true), kHai);
  EXPECT_EQ(XiaoxianBranch(kZi, 2, false), kYou);
  EXPECT_EQ(XiaoxianBranch(kZi, 13, true), kXu);
  // 斗君: from the year branch back by the month, forward by the hour.
  EXPECT_EQ(DoujunBranch(kZi, 1, 0), kZi);
  EXPECT_EQ(DoujunBranch(kZi, 10, 0), kMao);
  EXPECT_EQ(DoujunBranch(kWu, 3, 5), kYou);
}

TEST(ZiweiRulesTest, HuaListHoldsAtMostThree) {
  HuaList list;
  list.Add(0, 1);
  list.Add(3, 2);
  list.Add(5, 3);
  list.Add(7, 4);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.KindAt(5), 3);
  EXPECT_EQ(list.KindAt(7), 0);
  list.Clear();
  EXPECT_EQ(list.KindAt(0), 0);
}

}  // namespace
}  // namespace lumora::ziwei
