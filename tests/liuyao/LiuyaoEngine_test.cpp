// CLiuYaomp on hand-checked charts. 2000-01-01 10:30 is a 戊午 day in a 丙子
// month of a 己卯 year (before 立春), hour 丁巳; its void branches are 子 丑.
#include "liuyao/LiuyaoEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <vector>

#include "bazi/BaziTestSupport.h"
#include "common/GbkText.h"
#include "common/MathUtil.h"
#include "support/RecordingSink.h"

namespace lumora {
namespace {

using test::RecordingSink;

DivinationInput Input(const char* main, int year = 2000, int month = 1, int day = 1, int hour = 10,
                      int minute = 30) {
  DivinationInput in;
  SetGbkField(in.name, "张三");
  SetGbkField(in.place, "北京-北京");
  SetGbkField(in.question, "测试");
  SetGbkField(in.mainHexagram, main);
  SetGbkField(in.changedHexagram, liuyao::ChangedCode(main));
  in.year = static_cast<std::int16_t>(year);
  in.month = static_cast<std::int16_t>(month);
  in.day = static_cast<std::int16_t>(day);
  in.hour = static_cast<std::int16_t>(hour);
  in.minute = static_cast<std::int16_t>(minute);
  return in;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

CLiuYaomp Engine(RichTextSink* sink = nullptr) { return CLiuYaomp(sink, {}, {}); }

// 地天泰 moving 二爻 (the initial codes) to 地火明夷: 坤宫 三世 over 坎宫 游魂; 父母
// is missing and hides under 二爻 as 巳火 of the pure 坤; spirits from 戊 start
// with 勾陈 on 初爻; the changed column is read against 坤's 土.
TEST(LiuyaoEngine, InitialHexagramChartByHand) {
  RecordingSink sink{12};
  CLiuYaomp engine = Engine(&sink);
  const DivinationInput in = Input("222131");
  ASSERT_TRUE(engine.MakeChart(in)) << engine.ErrorText();
  EXPECT_EQ(sink.shown, 1);
  const std::vector<std::string> lines = Lines(engine.Document().Text());
  ASSERT_GE(lines.size(), 30U);
  const std::vector<std::string> expected = {
      "★排盘:Lumora周易软件(lumora.example)。",
      "求测人：张三   预测地:北京-北京。",
      "起卦方式：其它方式   占问事宜：测试",
      "起卦公历：2000年1月1日10时30分(北京时间)。",
      "起卦农历：己卯年 十一月 廿五日 巳时。",
      "干支：  己卯年  丙子月  戊午日  丁巳时",
      "",
      "主变卦    地天泰(坤宫)  之  地火明夷(坎宫)  [空亡:子、丑]",
      "",
      "朱雀          ━　━  子孙酉金 应   ━　━  子孙酉金    ",
      "",
      "青龙          ━　━  妻财亥水      ━　━  妻财亥水    ",
      "",
      "玄武          ━　━  兄弟丑土      ━　━  兄弟丑土 世 ",
      "",
      "白虎          ━━━  兄弟辰土 世   ━━━  妻财亥水    ",
      "",
      "螣蛇 父母巳火 ━━━○官鬼寅木      ━　━  兄弟丑土    ",
      "",
      "勾陈          ━━━  妻财子水      ━━━  官鬼卯木 应 ",
      "",
      "",
      "  地天泰        雷泽归妹      地火明夷      ",
      "  【主卦】      【互卦】      【变卦】",
      "  ▅▅　▅▅    ▅▅　▅▅    ▅▅　▅▅  ",
      "  ▅▅　▅▅    ▅▅　▅▅    ▅▅　▅▅  ",
      "  ▅▅　▅▅    ▅▅▅▅▅    ▅▅　▅▅  ",
      "  ▅▅▅▅▅    ▅▅　▅▅    ▅▅▅▅▅  ",
      "  ▅▅▅▅▅○  ▅▅▅▅▅    ▅▅　▅▅  ",
      "  ▅▅▅▅▅    ▅▅▅▅▅    ▅▅▅▅▅  "};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i + 1;
  EXPECT_EQ(engine.RowLines(), (std::array<int, 6>{10, 12, 14, 16, 18, 20}));

  // The pillars line is blue, the title red through its closing bracket.
  const auto& spans = engine.Document().Spans();
  ASSERT_GE(spans.size(), 2U);
  const std::string& text = engine.Document().Text();
  EXPECT_EQ(test::GbkSlice(text, spans[0].start, spans[0].length), lines[5]);
  EXPECT_EQ(spans[0].style.color, kBlue);
  EXPECT_EQ(test::GbkSlice(text, spans[1].start, spans[1].length),
            "主变卦    地天泰(坤宫)  之  地火明夷(坎宫)  [空亡:子、丑]");
  EXPECT_EQ(spans[1].style.color, kRed);
}

// Line hints worked out by hand for the month 子 and the day 午.
TEST(LiuyaoEngine, LineHintsByHand) {
  CLiuYaomp engine = Engine();
  EXPECT_EQ(engine.LineHint(18), "");  // no chart yet
  DivinationInput in = Input("222131");
  ASSERT_TRUE(engine.MakeChart(in));
  // 寅木 in a 子 month and on a 午 day, changing to 丑土 (木 overcomes 土).
  EXPECT_EQ(engine.LineHint(18), "2爻寅木相于月令,死于日辰,化耗气。");
  // 辰土 changing to 亥水.
  EXPECT_EQ(engine.LineHint(16), "3爻辰土囚于月令,胎于日辰,化耗气。");
  // A static line keeps its branch.
  EXPECT_EQ(engine.LineHint(10), "6爻酉金休于月令,沐浴于日辰,化比和。");
  for (const int other : {0, 9, 11, 21, 22}) EXPECT_EQ(engine.LineHint(other), "") << other;

  // 乾 moving 初爻 to 姤: 子 becomes 丑 (土 overcomes 水, and 子丑 harmonise);
  // 子 is void in this 旬 and clashes with the 午 day.
  in = Input("111113");
  ASSERT_TRUE(engine.MakeChart(in));
  EXPECT_EQ(engine.LineHint(20),
            "1爻子水旺于月令,胎于日辰,化回头克,化六合,逢空亡,子午1爻与日辰相冲。");
}

TEST(LiuyaoEngine, HeaderEdgeCases) {
  CLiuYaomp engine = Engine();
  struct Case {
    DivinationInput in;
    int line;  // 1-based
    std::string expected;
  };
  DivinationInput lateNight = Input("111111", 2000, 1, 1, 23, 30);
  DivinationInput firstMonth = Input("111111", 2000, 1, 10, 8, 0);
  firstMonth.lunar = 1;
  DivinationInput leapMonth = Input("111111", 2001, 4, 21, 8, 0);
  leapMonth.lunar = 1;
  leapMonth.leap = 1;
  const DivinationInput yearZero = Input("111111", 0, 6, 15, 12, 0);
  const Case cases[] = {
      // From 23:00 the day pillar and the lunar day are the next day's, the hour 子.
      {lateNight, 5, "起卦农历：己卯年 十一月 廿六日 子时。"},
      {lateNight, 6, "干支：  己卯年  丙子月  己未日  甲子时"},
      {firstMonth, 4, "起卦公历：2000年2月14日8时0分(北京时间)。"},
      {firstMonth, 5, "起卦农历：庚辰年 正月 初十日 辰时。"},
      {leapMonth, 5, "起卦农历：辛巳年 闰四月 廿一日 辰时。"},
      {yearZero, 4, "起卦公历：-1年6月15日12时0分(北京时间)。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ASSERT_TRUE(engine.MakeChart(c.in)) << engine.ErrorText();
    EXPECT_EQ(Lines(engine.Document().Text()).at(c.line - 1), c.expected);
  }
}

TEST(LiuyaoEngine, TrueSolarTimeHeader) {
  CLiuYaomp engine = Engine();
  engine.SetTrueSolar(true);
  DivinationInput in = Input("111111", 2000, 1, 1, 10, 30);
  in.longitude = 90.5F;
  in.latitude = 30.25F;
  ASSERT_TRUE(engine.MakeChart(in));
  const std::vector<std::string> lines = Lines(engine.Document().Text());
  EXPECT_EQ(lines[1], "求测人：张三   预测地:北京-北京,经度:90度30分,纬度:30度15分。");
  EXPECT_TRUE(lines[3].ends_with("(真太阳时)。")) << lines[3];
  EXPECT_TRUE(lines[3].starts_with("起卦公历：2000年1月1日8时")) << lines[3];
}

TEST(LiuyaoEngine, TitleMarksOnlyTheMainHexagramsWanderingSoul) {
  CLiuYaomp engine = Engine();
  // 火地晋 (乾宫 游魂) moving 初爻 to 火雷噬嗑; 雷泽归妹 (兑宫 归魂) static.
  DivinationInput in = Input("121224");
  ASSERT_TRUE(engine.MakeChart(in));
  EXPECT_EQ(Lines(engine.Document().Text())[7],
            "主变卦    火地晋(乾宫-游魂)  之  火雷噬嗑(巽宫)  [空亡:子、丑]");
  in = Input("221211");
  ASSERT_TRUE(engine.MakeChart(in));
  EXPECT_EQ(Lines(engine.Document().Text())[7],
            "主变卦    雷泽归妹(兑宫-归魂)  之  雷泽归妹(兑宫)  [空亡:子、丑]");
}

// The rows follow the header: the exact calendar's note line outside 1900-2050
// moves them one line down, and the hints go with them. The trailer ends the
// text only while the settings switch it on.
TEST(LiuyaoEngine, RowLinesAndTrailerFollowTheSettings) {
  struct Case {
    int lifa, endinfo, year;
    int firstRow;
  };
  const Case cases[] = {{0, 0, 2000, 10}, {1, 0, 2000, 10}, {0, 1, 1600, 10}, {1, 1, 1600, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lifa " << c.lifa << " year " << c.year);
    ChartSettings settings;
    settings.lifa = c.lifa;
    settings.endinfo = c.endinfo;
    CLiuYaomp engine(nullptr, settings, ChartContext{"谨此\n"});
    ASSERT_TRUE(engine.MakeChart(Input("222131", c.year))) << engine.ErrorText();
    EXPECT_EQ(engine.RowLines()[0], c.firstRow);
    const std::vector<std::string> lines = Lines(engine.Document().Text());
    for (const int row : engine.RowLines()) {
      EXPECT_TRUE(lines.at(row - 1).find("━") != std::string::npos) << lines.at(row - 1);
      EXPECT_FALSE(engine.LineHint(row).empty());
      EXPECT_TRUE(engine.LineHint(row - 1).empty());
    }
    EXPECT_EQ(engine.Document().Text().ends_with("\n谨此\n"), c.endinfo == 1);
  }
}

// Damaged codes from a record draw nothing and leave the control alone.
TEST(LiuyaoEngine, DamagedCodesAreRefused) {
  RecordingSink sink{12};
  CLiuYaomp engine = Engine(&sink);
  const std::pair<const char*, const char*> bad[] = {{"222131", "222131"},
                                                     {"222131", "222111"},
                                                     {"22213", "22212"},
                                                     {"2221x1", "222121"},
                                                     {"", ""},
                                                     {"222151", "222121"}};
  for (const auto& [main, changed] : bad) {
    DivinationInput in = Input("111111");
    SetGbkField(in.mainHexagram, main);
    SetGbkField(in.changedHexagram, changed);
    EXPECT_FALSE(engine.MakeChart(in)) << main;
    EXPECT_EQ(engine.ErrorText(), "卦码无效");
  }
  EXPECT_EQ(sink.shown, 0);
  EXPECT_EQ(engine.LineHint(10), "");
  // A moment the calendar refuses.
  DivinationInput in = Input("111111", 2001, 2, 29);
  EXPECT_FALSE(engine.MakeChart(in));
  EXPECT_EQ(engine.ErrorText(), "不存在这个日期");
}

TEST(LiuyaoEngine, WritingTextOffKeepsTheControlButUpdatesTheHints) {
  RecordingSink sink{12};
  CLiuYaomp engine = Engine(&sink);
  DivinationInput in = Input("222131");
  ASSERT_TRUE(engine.MakeChart(in));
  engine.SetWriteText(false);
  in = Input("111113");
  ASSERT_TRUE(engine.MakeChart(in));
  EXPECT_EQ(sink.shown, 1);
  EXPECT_TRUE(engine.LineHint(20).starts_with("1爻子水"));
}

// Every combination of six line values: the chart is drawn, the palaces are
// consistent, and the rows line up.
TEST(LiuyaoEngine, SweepOfAllLineCombinations) {
  CLiuYaomp engine = Engine();
  std::set<int> staticHexagrams;
  for (int n = 0; n < 4096; ++n) {
    std::string code;
    for (int k = 5; k >= 0; --k) code += static_cast<char>('1' + (n >> (2 * k)) % 4);
    SCOPED_TRACE(code);
    const DivinationInput in = Input(code.c_str());
    ASSERT_TRUE(engine.MakeChart(in));
    const LiuyaoChart& c = engine.Chart();
    // The static form names one of the 64 hexagrams, whose pure hexagram
    // rebuilt by the palace steps gives the code back.
    EXPECT_EQ(liuyao::CodesAgree(c.main.code, c.changed.code), true);
    staticHexagrams.insert(c.main.place.Index());
    EXPECT_EQ(Mod(c.main.place.ying - c.main.place.shi, 6), 3);
    // Every relation is on a line or hidden; hidden ones only where missing.
    std::set<int> relations(c.main.relations.begin(), c.main.relations.end());
    int hiddenCount = 0;
    for (const auto& h : c.hidden) {
      if (!h) continue;
      ++hiddenCount;
      EXPECT_EQ(relations.count(h->relation), 0U);
    }
    std::set<int> all = relations;
    for (const auto& h : c.hidden) {
      if (h) all.insert(h->relation);
    }
    EXPECT_EQ(all.size(), 5U);
    EXPECT_LE(hiddenCount, 2);
    // Rows: same GBK width each, and each gives a hint ending in a stop.
    const std::vector<std::string> lines = Lines(engine.Document().Text());
    const int width = c.HasHidden() ? 56 : 50;
    for (int r = 0; r < 6; ++r) {
      const int line = engine.RowLines()[r];
      EXPECT_EQ(GbkText::Width(lines[line - 1]), width) << lines[line - 1];
      const std::string hint = engine.LineHint(line);
      EXPECT_TRUE(hint.ends_with("。") || hint.ends_with("，")) << hint;
    }
  }
  EXPECT_EQ(staticHexagrams.size(), 64U);
}

}  // namespace
}  // namespace lumora
