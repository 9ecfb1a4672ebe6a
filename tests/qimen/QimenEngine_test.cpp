#include "qimen/QimenEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "bazi/BaziTestSupport.h"
#include "calendar/CalendarCore.h"
#include "chart/ChartContext.h"
#include "chart/ChartSettings.h"
#include "chart/ProgramDirectory.h"
#include "common/GbkText.h"
#include "qimen/QimenRules.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace lumora {
namespace {

using test::GbkSlice;
using test::TempDir;
using test::WriteBytes;

using test::RecordingSink;

DivinationInput Question(int y, int m, int d, int h, int mi) {
  DivinationInput input;
  SetGbkField(input.name, "张三");
  SetGbkField(input.place, "北京-北京");
  SetGbkField(input.question, "求财");
  input.year = static_cast<std::int16_t>(y);
  input.month = static_cast<std::int16_t>(m);
  input.day = static_cast<std::int16_t>(d);
  input.hour = static_cast<std::int16_t>(h);
  input.minute = static_cast<std::int16_t>(mi);
  return input;
}

void WriteSettings(const TempDir& dir, const std::string& qiju, bool endinfo = false) {
  WriteBytes(
      DatPath(dir.Path(), "set.ini"),
      "[qimen]\r\nqiju=" + qiju + "\r\n[global]\r\nendinfo=" + (endinfo ? "1" : "0") + "\r\n");
}

// An engine with the settings and the trailer of a program folder as they are now.
CQiMenmp EngineOf(RichTextSink* sink, const TempDir& dir) {
  return CQiMenmp(sink, ReadChartSettings(dir.Path()), ReadChartContext(dir.Path()));
}

std::string LineStarting(const std::string& text, std::string_view prefix) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(prefix)) return line.substr(0, line.find('\r'));
  }
  return "(no line " + std::string(prefix) + ")";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// 2024-03-15 10:30, 拆补: 惊蛰 下元 (戊寅 day), yang 4; hour 丁巳 of 旬 甲寅 (癸
// in 离): 天英 goes to 坎 where 丁 lies, 景门 walks 9 → 1 → 2 → 3. Checked by
// hand against the classical rules, box included.
TEST(QimenEngineTest, WholeChartOfASplitRuleQuestion) {
  TempDir dir;
  RecordingSink sink;
  CQiMenmp engine = EngineOf(&sink, dir);
  const DivinationInput input = Question(2024, 3, 15, 10, 30);
  ASSERT_TRUE(engine.MakeChart(input)) << engine.ErrorText();
  EXPECT_EQ(sink.shown, 1);
  const std::string& text = engine.Document().Text();
  EXPECT_EQ(text, ReadFile(std::string(LUMORA_TEST_DATA_DIR) + "/qimen/chart_2024_split.txt"));
  const QimenChart& c = engine.Chart();
  EXPECT_EQ(c.rule, QimenRule::Split);
  EXPECT_EQ(qimen::kTermNames[c.term], "惊蛰");
  EXPECT_EQ(c.yuan, 2);

  // Colours: the ※ line blue, the 直符/直使 line red, 直符 and 景门 in the box red.
  const std::vector<StyledSpan>& spans = engine.Document().Spans();
  ASSERT_EQ(spans.size(), 4u);
  EXPECT_EQ(GbkSlice(text, spans[0].start, spans[0].length), "※阳遁四局,旬首:甲寅(癸)。");
  EXPECT_EQ(spans[0].style.color, kBlue);
  // 32 bytes: the line but for the last byte of its "。".
  EXPECT_EQ(GbkSlice(text, spans[1].start, spans[1].length), "★直符:天英落1宫,直使:景门落3宫。");
  EXPECT_EQ(spans[1].length, 32);
  EXPECT_EQ(GbkSlice(text, spans[2].start, spans[2].length), "直符");
  EXPECT_EQ(GbkSlice(text, spans[3].start, spans[3].length), "景门");
  EXPECT_GT(spans[2].start, spans[1].start + 40);
  EXPECT_GT(spans[3].start, spans[1].start + 40);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(spans[i].style.color, kRed);
}

// On the day of 冬至 (2023-12-22 11:27) the dun changes at the term's moment.
TEST(QimenEngineTest, SplitRuleChangesDunAtTheMomentOfTheSolstice) {
  TempDir dir;
  CQiMenmp engine = EngineOf(nullptr, dir);
  const DivinationInput before = Question(2023, 12, 22, 11, 0);
  ASSERT_TRUE(engine.MakeChart(before));
  EXPECT_EQ(qimen::kTermNames[engine.Chart().term], "大雪");
  EXPECT_EQ(LineStarting(engine.Document().Text(), "※"), "※阴遁七局,旬首:甲子(戊)。");
  const DivinationInput after = Question(2023, 12, 22, 11, 30);
  ASSERT_TRUE(engine.MakeChart(after));
  EXPECT_EQ(qimen::kTermNames[engine.Chart().term], "冬至");
  EXPECT_EQ(LineStarting(engine.Document().Text(), "※"), "※阳遁七局,旬首:甲子(戊)。");
}

TEST(QimenEngineTest, LeapRuleReadsTheTableForTheLocalDate) {
  TempDir dir;
  WriteSettings(dir, "1");
  RecordingSink sink;
  CQiMenmp engine = EngineOf(&sink, dir);
  struct Case {
    int y, m, d, h;
    const char* dunLine;  // "" when refused
    const char* term;
    int yuan;
  };
  const Case cases[] = {
      {1900, 1, 1, 0, "※阳遁四局", "冬至", 2},
      {2050, 12, 31, 23, "※阳遁七局", "冬至", 1},  // the hour is ignored
      {2019, 5, 28, 12, "※阳遁六局", "芒种", 0},   // 超神: 芒种 is on 6-06
      {2019, 6, 20, 12, "※阳遁三局", "芒种", 1},   // the leap: 芒种 again
      {2019, 6, 26, 12, "※阴遁九局", "夏至", 0},   // 接气 after the leap
      {1899, 12, 31, 12, "", "", 0},
      {2051, 1, 1, 0, "", "", 0},
  };
  for (const Case& c : cases) {
    const DivinationInput input = Question(c.y, c.m, c.d, c.h, 0);
    const int shownBefore = sink.shown;
    const bool ok = engine.MakeChart(input);
    ASSERT_EQ(ok, *c.dunLine != '\0') << c.y << '-' << c.m << '-' << c.d;
    if (!ok) {
      EXPECT_EQ(engine.ErrorText(), "超接置闰起局只能用于1900-2050年。");
      EXPECT_EQ(sink.shown, shownBefore);
      continue;
    }
    EXPECT_EQ(LineStarting(engine.Document().Text(), "※").substr(0, 15), c.dunLine)
        << c.y << '-' << c.m << '-' << c.d;
    EXPECT_EQ(qimen::kTermNames[engine.Chart().term], c.term) << c.y << '-' << c.m << '-' << c.d;
    EXPECT_EQ(engine.Chart().yuan, c.yuan) << c.y << '-' << c.m << '-' << c.d;
    EXPECT_EQ(LineStarting(engine.Document().Text(), "排盘方式"),
              "排盘方式：超接置闰法。  占问事宜：求财");
  }

  // The year is that of local (true solar) time: 1900-01-01 01:00 Beijing time
  // is still 1899 at 80° east.
  DivinationInput west = Question(1900, 1, 1, 1, 0);
  west.longitude = 80.0F;
  engine.SetTrueSolar(true);
  EXPECT_FALSE(engine.MakeChart(west));
  engine.SetTrueSolar(false);
  EXPECT_TRUE(engine.MakeChart(west));
}

TEST(QimenEngineTest, RuleSettingZeroIsSplitAnyOtherValueLeap) {
  const std::pair<const char*, const char*> cases[] = {{"0", "拆补无闰法。"},
                                                       {"1", "超接置闰法。"},
                                                       {"2", "超接置闰法。"},
                                                       {"-1", "超接置闰法。"},
                                                       {"x", "拆补无闰法。"}};
  for (const auto& [value, rule] : cases) {
    TempDir dir;
    WriteSettings(dir, value);
    CQiMenmp engine = EngineOf(nullptr, dir);
    const DivinationInput input = Question(2000, 6, 1, 12, 0);
    ASSERT_TRUE(engine.MakeChart(input)) << value;
    EXPECT_EQ(LineStarting(engine.Document().Text(), "排盘方式").substr(0, 33),
              std::string("排盘方式：") + rule)
        << value;
  }
}

TEST(QimenEngineTest, HandChosenJuKeepsTheRuleLineAndRefusesOtherNumbers) {
  TempDir dir;
  WriteSettings(dir, "1");
  RecordingSink sink;
  CQiMenmp engine = EngineOf(&sink, dir);
  // 1800 is outside the table's years: a hand-chosen ju does not need it.
  const DivinationInput input = Question(1800, 6, 1, 12, 0);
  ASSERT_TRUE(engine.MakeChartWithJu(input, false, 9)) << engine.ErrorText();
  EXPECT_EQ(engine.Chart().rule, QimenRule::Manual);
  EXPECT_EQ(engine.Chart().term, -1);
  EXPECT_EQ(LineStarting(engine.Document().Text(), "※").substr(0, 15), "※阴遁九局");
  EXPECT_NE(engine.Document().Text().find("排盘方式：超接置闰法。"), std::string::npos);
  for (const int ju : {0, 10, -1}) {
    EXPECT_FALSE(engine.MakeChartWithJu(input, true, ju));
    EXPECT_EQ(engine.ErrorText(), "手工定局只能是一局到九局。");
  }
  EXPECT_EQ(sink.shown, 1);
}

// 伏吟 with 戊 in the centre (yang 5 at a 甲子 hour) prints palace 2; at the next
// hour 天禽 leads and 死门 moves.
TEST(QimenEngineTest, LeadingStarFromTheCentre) {
  TempDir dir;
  CQiMenmp engine = EngineOf(nullptr, dir);
  // 2024-03-07 is a 庚午 day; its 16:00 hour is 甲申, whose 六仪 is 庚.
  DivinationInput input = Question(2024, 3, 7, 16, 0);
  ASSERT_TRUE(engine.MakeChartWithJu(input, true, 3));  // 庚 laid in palace 5
  EXPECT_EQ(GanZhiName(engine.Chart().pillars.hour), "甲申");
  EXPECT_EQ(LineStarting(engine.Document().Text(), "★直"), "★直符:天禽落2宫,直使:死门落2宫。");
  input.hour = 18;  // 乙酉: 乙 lies in 坤 (palace 2) with the lodged 庚
  ASSERT_TRUE(engine.MakeChartWithJu(input, true, 3));
  EXPECT_EQ(LineStarting(engine.Document().Text(), "★直"), "★直符:天禽落2宫,直使:死门落6宫。");
  // The centre cell of the box shows the lodged stem.
  EXPECT_NE(engine.Document().Text().find("│   禽 庚  │"), std::string::npos);
}

TEST(QimenEngineTest, HeaderWithTrueSolarTimeLunarLeapMonthAndEarlyYears) {
  TempDir dir;
  WriteSettings(dir, "0", true);
  WriteBytes(DatPath(dir.Path(), "EndInfo.txt"), *GbkText::ToGbk("谨此\r\n结尾\r\n"));
  RecordingSink sink;
  CQiMenmp engine = EngineOf(&sink, dir);
  engine.SetWriteText(false);

  // 2023 has a leap second month; lunar input 闰二月 初十 is 2023-03-31.
  DivinationInput lunar = Question(2023, 2, 10, 23, 10);
  lunar.lunar = 1;
  lunar.leap = 1;
  lunar.longitude = 116.5F;
  lunar.latitude = 39.75F;
  engine.SetTrueSolar(true);
  ASSERT_TRUE(engine.MakeChart(lunar)) << engine.ErrorText();
  const std::string& text = engine.Document().Text();
  EXPECT_EQ(LineStarting(text, "求测人"),
            "求测人：张三   预测地:北京-北京,经度:116度30分,纬度:39度45分。");
  EXPECT_EQ(LineStarting(text, "公历").substr(0, 9), "公历：");
  EXPECT_NE(LineStarting(text, "公历").find("(真太阳时)。"), std::string::npos);
  EXPECT_EQ(LineStarting(text, "农历"), "农历：癸卯年 闰二月 初十日 亥时。");
  EXPECT_TRUE(text.ends_with("└─────┴─────┴─────┘\r\n谨此\n结尾\n"));
  EXPECT_EQ(sink.shown, 0);

  engine.SetTrueSolar(false);
  const DivinationInput early = Question(-849, 1, 5, 23, 30);
  ASSERT_TRUE(engine.MakeChart(early)) << engine.ErrorText();
  EXPECT_EQ(LineStarting(engine.Document().Text(), "公历"),
            "公历：-850年1月5日23时30分(北京时间)。");
  EXPECT_NE(LineStarting(engine.Document().Text(), "农历").find(" 子时。"), std::string::npos);

  const DivinationInput impossible = Question(2023, 2, 30, 12, 0);
  EXPECT_FALSE(engine.MakeChart(impossible));
  EXPECT_EQ(engine.ErrorText(), "不存在这个日期");
}

TEST(QimenEngineTest, VoidBranchesOfEachPillar) {
  TempDir dir;
  CQiMenmp engine = EngineOf(nullptr, dir);
  const DivinationInput input = Question(2024, 3, 15, 10, 30);
  ASSERT_TRUE(engine.MakeChart(input));
  // 甲辰 of 甲辰旬 寅卯, 丁卯 of 甲子旬 戌亥, 戊寅 of 甲戌旬 申酉, 丁巳 of 甲寅旬 子丑.
  EXPECT_EQ(LineStarting(engine.Document().Text(), "空亡"), "空亡:寅卯   戌亥   申酉   子丑   ");
}

// 拆补 over the whole supported range: the chart's term is the one in force at
// the clock moment (checked against the calendar core's terms), and the search
// for it ends in every year, the Julian centuries included.
TEST(QimenEngineTest, SplitRuleFindsTheTermInForceFromMinus849To2100) {
  TempDir dir;
  CQiMenmp engine = EngineOf(nullptr, dir);
  engine.SetWriteText(false);
  const CYiDate cal;
  const auto termJd = [&](int year, int n) {
    if (n > 24) {
      n -= 24;
      ++year;
    }
    YiDateTime t;
    cal.FindMonthTerm(year, (n + 1) / 2, n % 2 == 1 ? TermKind::Jie : TermKind::ZhongQi, t);
    return cal.JulianDay(t);
  };
  const double first = cal.JulianDay(YiDateTime{-849, 1, 1, 0, 0});
  const double last = cal.JulianDay(YiDateTime{2100, 12, 31, 0, 0});
  int charts = 0;
  int step = 0;
  for (double jd = first; jd < last; jd += 17.37, ++step) {
    YiDateTime date;
    cal.FromJulianDay(jd, date);
    const DivinationInput input = Question(date.year, date.month, date.day, step % 24, step % 60);
    ASSERT_TRUE(engine.MakeChart(input))
        << date.year << '-' << date.month << '-' << date.day << ' ' << engine.ErrorText();
    ++charts;
    const QimenChart& c = engine.Chart();
    const int n = c.term == 0 ? 24 : c.term;
    bool bracketed = false;
    for (int y = c.moment.clock.year - 1; y <= c.moment.clock.year + 1 && !bracketed; ++y) {
      bracketed = termJd(y, n) <= c.moment.clockJD && c.moment.clockJD < termJd(y, n + 1);
    }
    ASSERT_TRUE(bracketed) << date.year << '-' << date.month << '-' << date.day << " term "
                           << qimen::kTermNames[c.term];
    ASSERT_EQ(c.yang, c.term < 12);
  }
  std::printf("拆补: %d charts from -849 to 2100, each in its term\n", charts);
}

}  // namespace
}  // namespace lumora
