#include "liuren/LiurenEngine.h"

#include <gtest/gtest.h>

#include <sstream>

#include "bazi/BaziTestSupport.h"
#include "calendar/GanZhiNames.h"
#include "chart/ChartContext.h"
#include "chart/ChartSettings.h"
#include "chart/ProgramDirectory.h"
#include "liuren/ReadingHourDraw.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace lumora {
namespace {

using test::GbkSlice;
using test::TempDir;
using test::WriteBytes;

using test::RecordingSink;

// A moment with the reading hour of its own clock hour.
LiurenInput Question(int y, int m, int d, int h, int mi) {
  LiurenInput input;
  SetGbkField(input.name, "张三");
  SetGbkField(input.place, "北京-北京");
  SetGbkField(input.question, "测试");
  input.year = static_cast<std::int16_t>(y);
  input.month = static_cast<std::int16_t>(m);
  input.day = static_cast<std::int16_t>(d);
  input.hour = static_cast<std::int16_t>(h);
  input.minute = static_cast<std::int16_t>(mi);
  input.zhanShi = static_cast<std::uint8_t>(((h + 1) / 2 % 12 + 1) % 12);
  input.birthYear = 1978;
  return input;
}

bool Make(MLiuRenEx& engine, const LiurenInput& input) { return engine.MakeChart(input); }

// An engine with the settings and the trailer of a program folder as they are now.
MLiuRenEx EngineOf(RichTextSink* sink, const TempDir& dir) {
  return MLiuRenEx(sink, ReadChartSettings(dir.Path()), ReadChartContext(dir.Path()));
}

std::string LineStarting(const std::string& text, std::string_view prefix) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(prefix)) return line;
  }
  return "(no line " + std::string(prefix) + ")";
}

std::string Transmissions(const LiurenChart& c) {
  std::string text;
  for (const liuren::Transmission& t : c.transmissions) text += BranchName(t.branch);
  return text;
}

// Worked by hand from the rules: 2024-03-15 10:30 (甲辰 丁卯 戊寅 丁巳), reading
// hour 巳. Before 春分 the general is 亥 (after 雨水): 亥 over 巳 is 返吟. 戊 lodges
// on 巳: lessons 亥/戊, 巳/亥, 申/寅, 寅/申; 亥, 巳 and 寅 are 下克上, 申 上克下.
// Of the candidates 申 and 寅 share the yang of 戊寅, one of each kind: the
// 下克上 寅 comes first, then 申 above it and 寅 again. The 甲戌 week voids 申酉;
// 寅 carries 戊. By day the noble one of 戊 is 丑, standing on 未: generals run
// backward from 未. 年命 of 1978 is 戊午; a man of 47 walks in 壬子.
TEST(LiurenEngineTest, WholeChartWorkedByHand) {
  TempDir dir;
  RecordingSink sink;
  MLiuRenEx engine = EngineOf(&sink, dir);
  ASSERT_TRUE(Make(engine, Question(2024, 3, 15, 10, 30)));
  const std::string expected =
      "★排盘:Lumora周易软件(lumora.example)。\r\n"
      "求测人：张三(年命:戊午、行年:壬子)，预测地:北京-北京。\n"
      "占问事宜：测试\n"
      "起课公历：2024年3月15日10时30分(北京时间)。\n"
      "起课农历：甲辰年 二月 初六日 巳时。\n"
      "干支：甲辰年  丁卯月  戊寅日  丁巳时。\n"
      "    月将:亥    占时:戊寅日巳时   (空亡:申、酉)。\n"
      "\n大六壬课盘:\n\n"
      "      官 戊寅 后 初传\n"
      "      子 申空 龙\n"
      "      官 戊寅 后\n"
      "\n"
      "    后  龙  常  雀  \n"
      "    寅  申  巳  亥  \n"
      "    申  寅  亥  戊  \n"
      "\n"
      "    雀  蛇  贵  后  \n"
      "    亥  子  丑  寅  \n"
      "  合戌          卯阴\n"
      "  勾酉          辰玄\n"
      "    申  未  午  巳  \n"
      "    龙  空  虎  常  \n";
  EXPECT_EQ(engine.Document().Text(), expected);
  EXPECT_EQ(sink.last, expected);
  EXPECT_EQ(engine.Chart().method, liuren::Method::kFanYin);

  const std::vector<StyledSpan>& spans = engine.Document().Spans();
  ASSERT_EQ(spans.size(), 2U);
  EXPECT_EQ(GbkSlice(expected, spans[0].start, spans[0].length),
            "月将:亥    占时:戊寅日巳时   (空亡:申、酉)。");
  EXPECT_EQ(spans[0].style.color, kRed);
  EXPECT_EQ(GbkSlice(expected, spans[1].start, spans[1].length), "大六壬课盘:");
  EXPECT_EQ(spans[1].style, (SpanStyle{kBlue, true, std::nullopt}));
}

// The three starts give one chart for the same day, hour and general.
TEST(LiurenEngineTest, ThreeStartsAgree) {
  TempDir dir;
  MLiuRenEx engine = EngineOf(nullptr, dir);
  for (const int hour : {1, 8, 10, 15, 22}) {
    LiurenInput moment = Question(2024, 3, 15, hour, 30);
    ASSERT_TRUE(Make(engine, moment));
    const LiurenChart normal = engine.Chart();
    const std::string text = engine.Document().Text();

    LiurenInput dayHour = moment;
    dayHour.zhanShi = 5;  // not read by this start
    dayHour.otherLessonCode = 1;
    dayHour.otherLessonArgs1[0] = static_cast<std::uint8_t>(normal.readingDay);
    dayHour.otherLessonArgs1[1] = static_cast<std::uint8_t>(normal.readingHour);
    dayHour.otherLessonArgs1[2] = static_cast<std::uint8_t>(normal.monthGeneral);
    ASSERT_TRUE(Make(engine, dayHour));
    EXPECT_EQ(engine.Document().Text(), text) << hour;

    LiurenInput dayGod = moment;
    dayGod.otherLessonCode = 2;
    dayGod.otherLessonArgs2[0] = static_cast<std::uint8_t>(normal.readingDay);
    dayGod.otherLessonArgs2[1] = static_cast<std::uint8_t>(
        normal.plate.above[liuren::LodgingBranch(static_cast<int>(normal.readingDay % 10))]);
    dayGod.otherLessonArgs2[2] = static_cast<std::uint8_t>(normal.monthGeneral);
    ASSERT_TRUE(Make(engine, dayGod));
    EXPECT_EQ(engine.Document().Text(), text) << hour;
  }
}

// In 干上神起课 the plate comes from the chosen god; whether the lesson is 伏吟
// or 返吟 is read from that plate, not from the hour box beside it.
TEST(LiurenEngineTest, DayGodStartJudgesTheTurnedPlate) {
  TempDir dir;
  MLiuRenEx engine = EngineOf(nullptr, dir);
  LiurenInput input = Question(2024, 3, 15, 10, 30);
  input.otherLessonCode = 2;
  input.otherLessonArgs2[0] = 1;  // 甲子
  input.otherLessonArgs2[1] = 3;  // 寅 over 甲's lodging 寅: the plate unturned
  input.otherLessonArgs2[2] = 1;  // general 子
  input.zhanShi = 7;              // 午, opposite the general
  ASSERT_TRUE(Make(engine, input));
  EXPECT_EQ(engine.Chart().method, liuren::Method::kFuYin);
  EXPECT_EQ(Transmissions(engine.Chart()), "寅巳申");
}

TEST(LiurenEngineTest, MonthGeneralByEitherRule) {
  TempDir dir;
  MLiuRenEx engine = EngineOf(nullptr, dir);
  const auto general = [&](int m, int d) {
    EXPECT_TRUE(Make(engine, Question(2024, m, d, 12, 0))) << engine.ErrorText();
    return std::string(BranchName(engine.Chart().monthGeneral));
  };
  // At the 中气 (default): before 小寒 the 子 month's 冬至 of last December
  // gives 丑; 大寒 (01-20) brings 子; 雨水 (02-19) 亥; 春分 (03-20) 戌.
  EXPECT_EQ(general(1, 3), "丑");
  EXPECT_EQ(general(1, 15), "丑");
  EXPECT_EQ(general(1, 25), "子");
  EXPECT_EQ(general(2, 18), "子");
  EXPECT_EQ(general(2, 20), "亥");
  EXPECT_EQ(general(3, 21), "戌");
  EXPECT_EQ(general(12, 25), "丑");
  // At the 节: the 六合 partner of the month branch (丑 month 子, 寅 month 亥).
  WriteBytes(DatPath(dir.Path(), "set.ini"), "[dlr]\r\nyuejiang=1\r\n");
  engine = EngineOf(nullptr, dir);
  EXPECT_EQ(general(1, 3), "丑");
  EXPECT_EQ(general(1, 15), "子");
  EXPECT_EQ(general(2, 18), "亥");
}

TEST(LiurenEngineTest, NobleOneByRuleAndChoice) {
  TempDir dir;
  MLiuRenEx engine = EngineOf(nullptr, dir);
  LiurenInput input = Question(2024, 3, 1, 10, 0);  // 甲子, 巳 hour: by day
  ASSERT_TRUE(Make(engine, input));
  EXPECT_EQ(GanZhiName(engine.Chart().readingDay), "甲子");
  EXPECT_EQ(BranchName(engine.Chart().nobleBranch), "丑");
  input.guishenMode = 2;
  ASSERT_TRUE(Make(engine, input));
  EXPECT_EQ(BranchName(engine.Chart().nobleBranch), "未");
  WriteBytes(DatPath(dir.Path(), "set.ini"), "[dlr]\r\ngui157=1\r\n");
  engine = EngineOf(nullptr, dir);
  input.guishenMode = 0;
  ASSERT_TRUE(Make(engine, input));
  EXPECT_EQ(BranchName(engine.Chart().nobleBranch), "未");
  // The reading hour, not the clock, decides day or night: 子 is night.
  input.zhanShi = 1;
  ASSERT_TRUE(Make(engine, input));
  EXPECT_FALSE(engine.Chart().daytime);
  EXPECT_EQ(BranchName(engine.Chart().nobleBranch), "丑");
}

TEST(LiurenEngineTest, LifeAndWalkingYear) {
  TempDir dir;
  MLiuRenEx engine = EngineOf(nullptr, dir);
  const auto who = [&](LiurenInput input) {
    EXPECT_TRUE(Make(engine, input)) << engine.ErrorText();
    return LineStarting(engine.Document().Text(), "求测人");
  };
  LiurenInput input = Question(1978, 3, 1, 12, 0);  // after 立春 of 1978: age 1
  EXPECT_EQ(who(input), "求测人：张三(年命:戊午、行年:丙寅)，预测地:北京-北京。");
  input.male = 0;
  EXPECT_EQ(who(input), "求测人：张三(年命:戊午、行年:壬戌)，预测地:北京-北京。");
  input = Question(1978, 1, 20, 12, 0);  // before 立春: still 1977, age 0
  EXPECT_EQ(who(input), "求测人：张三(年命:戊午)，预测地:北京-北京。");
  input = Question(1977, 6, 1, 12, 0);
  EXPECT_EQ(who(input), "求测人：张三(年命:戊午)，预测地:北京-北京。");
  input = Question(2024, 3, 15, 12, 0);
  input.birthYear = 1905;  // age 120: past the table of walking years
  EXPECT_EQ(who(input), "求测人：张三(年命:乙巳)，预测地:北京-北京。");
  input.birthYear = 1906;  // age 119, a man: (119 + 2) mod 60 = 1, 甲子
  EXPECT_EQ(who(input), "求测人：张三(年命:丙午、行年:甲子)，预测地:北京-北京。");
  // Long before the reference year the GanZhi still wraps forward: 901 BC is
  // astronomical -900, (-900 + 897) mod 60 = 57, 庚申.
  input.birthYear = -900;
  EXPECT_EQ(who(input), "求测人：张三(年命:庚申)，预测地:北京-北京。");
}

TEST(LiurenEngineTest, VoidTransmissionsAndTheVoidLine) {
  TempDir dir;
  MLiuRenEx engine = EngineOf(nullptr, dir);
  // 2024-03-01 is 甲子: its week voids 戌 and 亥 (the pair wraps to 亥).
  ASSERT_TRUE(Make(engine, Question(2024, 3, 1, 10, 0)));
  EXPECT_EQ(LineStarting(engine.Document().Text(), "    月将"),
            "    月将:亥    占时:甲子日巳时   (空亡:戌、亥)。");
  // The chart of 2024-03-15 holds 申, void in the 甲戌 week.
  ASSERT_TRUE(Make(engine, Question(2024, 3, 15, 10, 30)));
  EXPECT_TRUE(engine.Chart().transmissions[1].isVoid);
  EXPECT_NE(engine.Document().Text().find("      子 申空 龙\n"), std::string::npos);
}

TEST(LiurenEngineTest, StoredInputsAreChecked) {
  TempDir dir;
  RecordingSink sink;
  MLiuRenEx engine = EngineOf(&sink, dir);
  const struct {
    void (*spoil)(LiurenInput&);
    const char* message;
  } cases[] = {
      {[](LiurenInput& i) { i.otherLessonCode = 3; }, "起课方式数值3无效，应在0到2之间。"},
      {[](LiurenInput& i) { i.guishenMode = 7; }, "起贵神方式数值7无效，应在0到2之间。"},
      {[](LiurenInput& i) { i.zhanShi = 12; }, "占时数值12无效，应在0到11之间。"},
      {[](LiurenInput& i) {
         i.otherLessonCode = 1;
         i.otherLessonArgs1[0] = 60;
       },
       "占日数值60无效，应在0到59之间。"},
      {[](LiurenInput& i) {
         i.otherLessonCode = 1;
         i.otherLessonArgs1[1] = 200;
       },
       "占时数值200无效，应在0到11之间。"},
      {[](LiurenInput& i) {
         i.otherLessonCode = 1;
         i.otherLessonArgs1[2] = 12;
       },
       "月将数值12无效，应在0到11之间。"},
      {[](LiurenInput& i) {
         i.otherLessonCode = 2;
         i.otherLessonArgs2[1] = 255;
       },
       "干上神数值255无效，应在0到11之间。"},
      {[](LiurenInput& i) {
         i.otherLessonCode = 2;
         i.otherLessonArgs2[0] = 99;
       },
       "占日数值99无效，应在0到59之间。"},
      {[](LiurenInput& i) { i.month = 13; }, "不存在这个日期"},
  };
  for (const auto& c : cases) {
    LiurenInput input = Question(2024, 3, 15, 10, 30);
    c.spoil(input);
    EXPECT_FALSE(Make(engine, input));
    EXPECT_EQ(engine.ErrorText(), c.message);
  }
  EXPECT_EQ(sink.shown, 0);
  // A value the chosen start does not read is not checked: the hour box
  // with 日、时起课.
  LiurenInput input = Question(2024, 3, 15, 10, 30);
  input.otherLessonCode = 1;
  input.otherLessonArgs1[0] = 1;
  input.zhanShi = 99;
  EXPECT_TRUE(Make(engine, input)) << engine.ErrorText();
}

TEST(LiurenEngineTest, TrueSolarTimeAndTrailer) {
  TempDir dir;
  MLiuRenEx engine = EngineOf(nullptr, dir);
  LiurenInput input = Question(2024, 3, 15, 10, 30);
  input.longitude = 116.4667F;
  input.latitude = 39.9F;
  WriteBytes(DatPath(dir.Path(), "set.ini"), "[global]\r\nendinfo=1\r\n");
  WriteBytes(DatPath(dir.Path(), "EndInfo.txt"), "end\r\n");
  engine = EngineOf(nullptr, dir);
  engine.SetTrueSolar(true);
  ASSERT_TRUE(Make(engine, input));
  const std::string& text = engine.Document().Text();
  EXPECT_EQ(LineStarting(text, "求测人"),
            "求测人：张三(年命:戊午、行年:壬子)，预测地:北京-北京,经度:116度28分,纬度:39度54分。");
  EXPECT_EQ(LineStarting(text, "起课公历"), "起课公历：2024年3月15日10时7分(真太阳时)。");
  EXPECT_TRUE(text.ends_with("    龙  空  虎  常  \nend\n"));
}

TEST(LiurenEngineTest, DrawnReadingHour) {
  int calls = 0;
  const liuren::RandomSource fixed = [&calls] {
    ++calls;
    return 13U;
  };
  const liuren::HourDraw draw = liuren::DrawReadingHour(fixed);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(draw.itemIndex, 1);
  EXPECT_EQ(draw.message, "抽得丑时。");
  EXPECT_EQ(liuren::DrawReadingHour([] { return 11U; }).message, "抽得亥时。");
  EXPECT_EQ(std::string(liuren::kHourDrawCaption), "活时盘");
  // The time-seeded source gives items in range.
  const liuren::RandomSource random = liuren::TimeOfDayRandom();
  for (int i = 0; i < 100; ++i) {
    const int index = liuren::DrawReadingHour(random).itemIndex;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 12);
  }
}

// Charts over many moments and every start: three transmissions in range and
// one line per transmission in the text.
TEST(LiurenEngineTest, SweepOfMoments) {
  TempDir dir;
  MLiuRenEx engine = EngineOf(nullptr, dir);
  int charts = 0;
  for (int k = 0; k < 400; ++k) {
    LiurenInput input = Question(-840 + k * 7, 1 + k % 12, 1 + k % 28, k % 24, k % 60);
    input.guishenMode = static_cast<std::uint8_t>(k % 3);
    input.male = static_cast<std::uint8_t>(k % 2);
    input.birthYear = static_cast<std::int16_t>(-998 + k * 9);
    input.otherLessonCode = static_cast<std::uint8_t>(k % 3);
    input.otherLessonArgs1[0] = input.otherLessonArgs2[0] = static_cast<std::uint8_t>(k % 60);
    input.otherLessonArgs1[1] = input.otherLessonArgs2[1] = static_cast<std::uint8_t>(k * 5 % 12);
    input.otherLessonArgs1[2] = input.otherLessonArgs2[2] = static_cast<std::uint8_t>(k * 7 % 12);
    ASSERT_TRUE(Make(engine, input)) << engine.ErrorText() << " " << k;
    ++charts;
    const LiurenChart& c = engine.Chart();
    for (const liuren::Transmission& t : c.transmissions) {
      ASSERT_GE(t.branch, 0);
      ASSERT_LT(t.branch, 12);
      ASSERT_GE(t.general, 0);
      ASSERT_LT(t.general, 12);
      ASSERT_EQ(t.isVoid, t.hiddenStem < 0);
    }
    ASSERT_GE(c.lifeGanZhi, 0);
    ASSERT_LT(c.lifeGanZhi, 60);
    const std::string& text = engine.Document().Text();
    ASSERT_NE(text.find(" 初传\n"), std::string::npos);
    ASSERT_EQ(engine.Document().Spans().size(), 2U);
  }
  EXPECT_EQ(charts, 400);
}

}  // namespace
}  // namespace lumora
