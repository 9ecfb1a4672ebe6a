#include "jinkoujue/JinkoujueEngine.h"

#include <gtest/gtest.h>

#include <sstream>

#include "bazi/BaziTestSupport.h"
#include "calendar/GanZhiNames.h"
#include "chart/ChartContext.h"
#include "chart/ChartSettings.h"
#include "chart/FiveElements.h"
#include "chart/ProgramDirectory.h"
#include "common/GbkText.h"
#include "jinkoujue/JinkoujueRules.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace lumora {
namespace {

using test::GbkSlice;
using test::TempDir;
using test::WriteBytes;

using test::RecordingSink;

JinKouJueInput Question(int y, int m, int d, int h, int mi, int diFen) {
  JinKouJueInput input;
  SetGbkField(input.name, "张三");
  SetGbkField(input.place, "北京-北京");
  SetGbkField(input.question, "测试");
  input.year = static_cast<std::int16_t>(y);
  input.month = static_cast<std::int16_t>(m);
  input.day = static_cast<std::int16_t>(d);
  input.hour = static_cast<std::int16_t>(h);
  input.minute = static_cast<std::int16_t>(mi);
  input.diFen = static_cast<std::uint8_t>(diFen);
  return input;
}

bool Make(CJinKouJuemp& engine, const JinKouJueInput& input) { return engine.MakeChart(input); }

// An engine with the settings and the trailer of a program folder as they are now.
CJinKouJuemp EngineOf(RichTextSink* sink, const TempDir& dir) {
  return CJinKouJuemp(sink, ReadChartSettings(dir.Path()), ReadChartContext(dir.Path()));
}

std::string LineStarting(const std::string& text, std::string_view prefix) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(prefix)) return line;
  }
  return "(no line " + std::string(prefix) + ")";
}

// Worked by hand from the rules: 2024-03-15 10:30 has the pillars 甲辰 丁卯
// 戊寅 丁巳. 卯 month: general 戌. 戊 day: 子 hour 壬子, so the place 卯 is
// 乙卯 (人元 乙). 将神: 戌 + 卯 - 巳 = 申, 庚申 传送. 贵神: by day (巳 hour) the
// noble one of 戊 is on 丑, forward; 卯 is two steps on: 朱雀, home 午, 戊午.
// Elements 木 火 金 木: only 火 is free (水 is absent), so 火 dominates. Two yang
// (戊午, 庚申) and two yin (乙, 卯): 将神 is used. Marks of the 卯 month: 天德 申,
// 天马 申; 驿马 of 寅 is 申; year 辰 gives 丧门 午 and 病符 卯.
TEST(JinkoujueEngineTest, WholeChartWorkedByHand) {
  TempDir dir;
  RecordingSink sink;
  CJinKouJuemp engine = EngineOf(&sink, dir);
  ASSERT_TRUE(Make(engine, Question(2024, 3, 15, 10, 30, 4)));
  const std::string expected =
      "★排盘:Lumora周易软件(lumora.example)。\r\n"
      "求测人：张三   预测地:北京-北京。\n"
      "占问事宜：测试\n"
      "起课公历：2024年3月15日10时30分(北京时间)。\n"
      "起课农历：甲辰年 二月 初六日 巳时。\n"
      "干支:甲辰年  丁卯月  戊寅日  丁巳时。\n"
      "月将:戌  日空(申、酉)  四大空亡(无)\n\n"
      "金口诀课式:\n\n"
      "人元：乙            木 - 休  \n"
      "贵神：戊午(朱雀)    火 + 旺  丧门 \n"
      "将神：庚申(传送) 用 金 + 死  天德,天马,驿马 \n"
      "地分：卯            木 - 休  病符 \n";
  EXPECT_EQ(engine.Document().Text(), expected);
  EXPECT_EQ(sink.shown, 1);
  EXPECT_EQ(sink.last, expected);

  const JinkoujueChart& c = engine.Chart();
  EXPECT_EQ(c.used, 2);
  EXPECT_EQ(kElementNames[c.dominant], "火");
  EXPECT_EQ(engine.DescribePosition(2), "金 + 死  天德,天马,驿马 \n");

  // The title blue, the four labels red, each 6 bytes (label and "：").
  const std::vector<StyledSpan>& spans = engine.Document().Spans();
  ASSERT_EQ(spans.size(), 5U);
  EXPECT_EQ(GbkSlice(expected, spans[0].start, spans[0].length), "金口诀课式:");
  EXPECT_EQ(spans[0].style.color, kBlue);
  const char* labels[4] = {"人元：", "贵神：", "将神：", "地分："};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(GbkSlice(expected, spans[i + 1].start, spans[i + 1].length), labels[i]);
    EXPECT_EQ(spans[i + 1].style.color, kRed);
  }
}

TEST(JinkoujueEngineTest, EdgeCasesOfTheChartLines) {
  TempDir dir;
  CJinKouJuemp engine = EngineOf(nullptr, dir);
  // 2024-03-31 is 甲午: its week is void in 辰巳 and in 水.
  ASSERT_TRUE(Make(engine, Question(2024, 3, 31, 10, 0, 1)));
  EXPECT_EQ(LineStarting(engine.Document().Text(), "月将"), "月将:戌  日空(辰、巳)  四大空亡(水)");
  // A 亥 place on a 甲 day (甲午) takes the last hour's stem: 乙亥.
  ASSERT_TRUE(Make(engine, Question(2024, 3, 31, 10, 0, 0)));
  EXPECT_EQ(LineStarting(engine.Document().Text(), "人元"), "人元：乙            木 - 死  ");
  EXPECT_EQ(GanZhiName(engine.Chart().pillars.day), "甲午");

  // Night: the 子 hour (23:30 counts to the next day, 乙未) takes the night
  // noble one of 乙 on 申, backward; 子 is eight steps back: 太常, home 未.
  JinKouJueInput night = Question(2024, 3, 31, 23, 30, 1);
  ASSERT_TRUE(engine.MakeChart(night));
  EXPECT_FALSE(engine.Chart().daytime);
  EXPECT_EQ(engine.Chart().positions[1].name, "太常");
  night.guishenMode = 1;  // by day whatever the hour: 乙 on 子, forward: 贵人
  ASSERT_TRUE(engine.MakeChart(night));
  EXPECT_EQ(engine.Chart().positions[1].name, "贵人");
}

TEST(JinkoujueEngineTest, MonthGeneralByEitherRule) {
  TempDir dir;
  CJinKouJuemp engine = EngineOf(nullptr, dir);
  // The default rule changes the general at the 节: the 寅 month (from 立春,
  // 2023-02-04) has 亥 on both days.
  ASSERT_TRUE(Make(engine, Question(2023, 2, 18, 12, 0, 1)));
  EXPECT_EQ(engine.Chart().monthGeneral, 0);
  // 以中气定: 雨水 2023-02-19 06:34 moves it from 子 to 亥.
  WriteBytes(DatPath(dir.Path(), "set.ini"), "[jkj]\r\nyuejiang=1\r\n");
  engine = EngineOf(nullptr, dir);
  ASSERT_TRUE(Make(engine, Question(2023, 2, 18, 12, 0, 1)));
  EXPECT_EQ(BranchName(engine.Chart().monthGeneral), "子");
  ASSERT_TRUE(Make(engine, Question(2023, 2, 20, 12, 0, 1)));
  EXPECT_EQ(BranchName(engine.Chart().monthGeneral), "亥");
  ASSERT_TRUE(Make(engine, Question(2023, 2, 19, 6, 0, 1)));
  EXPECT_EQ(BranchName(engine.Chart().monthGeneral), "子");
  // After 冬至 in December the general is 丑, after 大寒 in January 子.
  ASSERT_TRUE(Make(engine, Question(2023, 12, 25, 12, 0, 1)));
  EXPECT_EQ(BranchName(engine.Chart().monthGeneral), "丑");
  ASSERT_TRUE(Make(engine, Question(2024, 1, 25, 12, 0, 1)));
  EXPECT_EQ(BranchName(engine.Chart().monthGeneral), "子");
}

TEST(JinkoujueEngineTest, TrueSolarTimeTrailerAndRefusals) {
  TempDir dir;
  RecordingSink sink;
  CJinKouJuemp engine = EngineOf(&sink, dir);
  JinKouJueInput input = Question(2024, 3, 15, 10, 30, 4);
  input.longitude = 116.4667F;
  input.latitude = 39.9F;
  engine.SetTrueSolar(true);
  ASSERT_TRUE(engine.MakeChart(input));
  const std::string text = engine.Document().Text();
  EXPECT_EQ(LineStarting(text, "求测人"),
            "求测人：张三   预测地:北京-北京,经度:116度28分,纬度:39度54分。");
  EXPECT_EQ(LineStarting(text, "起课公历"), "起课公历：2024年3月15日10时7分(真太阳时)。");

  WriteBytes(DatPath(dir.Path(), "set.ini"), "[global]\r\nendinfo=1\r\n");
  WriteBytes(DatPath(dir.Path(), "EndInfo.txt"), "\xBD\xE1\xCE\xB2\r\nend\r\n");  // 结尾
  engine = EngineOf(&sink, dir);
  engine.SetTrueSolar(true);
  ASSERT_TRUE(engine.MakeChart(input));
  EXPECT_TRUE(engine.Document().Text().ends_with(" \n结尾\nend\n"));

  // Refusals leave the view alone.
  const int shown = sink.shown;
  input.day = 30;
  input.month = 2;
  EXPECT_FALSE(engine.MakeChart(input));
  EXPECT_EQ(engine.ErrorText(), "不存在这个日期");
  input = Question(2024, 3, 15, 10, 30, 12);
  EXPECT_FALSE(engine.MakeChart(input));
  EXPECT_EQ(engine.ErrorText(), "地分数值12无效，应在0到11之间。");
  input = Question(2024, 3, 15, 10, 30, 1);
  input.guishenMode = 3;
  EXPECT_FALSE(engine.MakeChart(input));
  EXPECT_EQ(engine.ErrorText(), "起贵神方式3无效，应在0到2之间。");
  EXPECT_EQ(sink.shown, shown);

  // With writing off the chart is computed but not shown.
  engine.SetWriteText(false);
  input.guishenMode = 0;
  ASSERT_TRUE(engine.MakeChart(input));
  EXPECT_EQ(sink.shown, shown);
  EXPECT_FALSE(engine.Document().Text().empty());
}

// Every day stem, hour and place over a stretch of days: the positions stay in
// range and agree with the rules they come from.
TEST(JinkoujueEngineTest, InvariantSweep) {
  TempDir dir;
  CJinKouJuemp engine = EngineOf(nullptr, dir);
  int charts = 0;
  for (int day = 1; day <= 28; day += 3) {
    for (int month = 1; month <= 12; month += 5) {
      for (int hour = 0; hour < 24; hour += 2) {
        for (int place = 0; place < 12; ++place) {
          const int year = -800 + (day * 37 + month * 101) % 2900;
          JinKouJueInput input = Question(year, month, day, hour, 0, place);
          input.guishenMode = static_cast<std::uint8_t>(place % 3);
          ASSERT_TRUE(engine.MakeChart(input)) << engine.ErrorText();
          ++charts;
          const JinkoujueChart& c = engine.Chart();
          const int dayStem = static_cast<int>(Mod(c.pillars.day, 10));
          const GanZhi zi = jkj::FiveRatZi(dayStem);
          ASSERT_EQ(c.positions[0].stem, jkj::BranchGanZhi(zi, place) % 10);
          for (int i = 1; i < 3; ++i) {
            const JinkoujuePosition& p = c.positions[i];
            ASSERT_GE(p.ganzhi, 0);
            ASSERT_LT(p.ganzhi, 60);
            // Each GanZhi is the one the day's hours give its branch.
            ASSERT_EQ(p.ganzhi, jkj::BranchGanZhi(zi, p.branch));
          }
          ASSERT_EQ(c.positions[3].branch, place);
          ASSERT_GE(c.monthGeneral, 0);
          ASSERT_LT(c.monthGeneral, 12);
          // The general over the hour: read at the hour itself it is the general.
          ASSERT_EQ(jkj::JiangShenBranch(c.monthGeneral, static_cast<int>(Mod(c.pillars.hour, 12)),
                                         static_cast<int>(Mod(c.pillars.hour, 12))),
                    c.monthGeneral);
          for (const JinkoujuePosition& p : c.positions) {
            ASSERT_GE(p.strength, 0);
            ASSERT_LT(p.strength, 5);
          }
          // The dominant element is one of the four, and those holding it are 旺.
          bool dominantSeen = false;
          for (const JinkoujuePosition& p : c.positions) {
            if (p.element == c.dominant) {
              dominantSeen = true;
              ASSERT_EQ(p.strength, 0);
            }
          }
          ASSERT_TRUE(dominantSeen);
          const std::string& text = engine.Document().Text();
          ASSERT_EQ(text.find(" 用"), text.rfind(" 用"));
          ASSERT_EQ(engine.Document().Spans().size(), 5U);
        }
      }
    }
  }
  EXPECT_EQ(charts, 10 * 3 * 12 * 12);
}

}  // namespace
}  // namespace lumora
