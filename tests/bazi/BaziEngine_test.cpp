#include "bazi/BaziEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bazi/BaziJson.h"
#include "bazi/BaziTestSupport.h"
#include "support/RecordingSink.h"
#include "support/Tsv.h"

namespace lumora {
namespace {

using test::GbkSlice;
using test::PillarNames;

using test::RecordingSink;

ChartInput Birth(int y, int m, int d, int h, int mi, bool male = true) {
  ChartInput input;
  input.name = "张三";
  input.place = "北京-北京";
  input.year = static_cast<std::int16_t>(y);
  input.month = static_cast<std::int16_t>(m);
  input.day = static_cast<std::int16_t>(d);
  input.hour = static_cast<std::int16_t>(h);
  input.minute = static_cast<std::int16_t>(mi);
  input.male = male;
  return input;
}

ChartSettings Settings(int zishi, int pai, bool endinfo) {
  ChartSettings settings;
  settings.zishi = zishi;
  settings.pai = pai;
  settings.endinfo = endinfo ? 1 : 0;
  return settings;
}

// The line of `text` that starts with `prefix` (the first one), without "\n".
std::string LineStarting(const std::string& text, std::string_view prefix) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(prefix)) return line;
  }
  return "(no line " + std::string(prefix) + ")";
}

std::string Chart(const ChartInput& input, const ChartSettings& settings = {},
                  bool trueSolar = false) {
  CBaZimp engine(nullptr, settings, {});
  engine.SetTrueSolar(trueSolar);
  EXPECT_TRUE(engine.MakeChart(input)) << engine.ErrorText();
  return engine.Document().Text();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Hand-checked against the chart rules: pillars, hidden stems and their gods,
// stages, luck start (21 days 16 hours to 芒种 = 7 years 2 months 21 days),
// luck and flow years, 胎元, 命宫, stars, readings.
TEST(BaziEngineTest, WholeChartOfAMaleBirth) {
  const std::string expected =
      ReadFile(std::string(LUMORA_TEST_DATA_DIR) + "/bazi/chart_1990_male.txt");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Chart(Birth(1990, 5, 15, 14, 30)), expected);
}

TEST(BaziEngineTest, ComputedValues) {
  const struct {
    ChartInput input;
    int zishi;
    const char* pillars;
    int direction;
    int years, months, days;
    YiDateTime start;
    int age;
  } cases[] = {
      {Birth(1990, 5, 15, 14, 30), 0, "庚午 辛巳 庚辰 癸未", 1, 7, 2, 21, {1997, 8, 5, 14, 30}, 8},
      // A yang year for a female runs backwards from 立夏 (9 days 11 h 55 min).
      {Birth(1990, 5, 15, 14, 30, false),
       0,
       "庚午 辛巳 庚辰 癸未",
       -1,
       3,
       1,
       29,
       {1993, 7, 14, 14, 30},
       4},
      // 10 days 12 hours to 芒种.
      {Birth(1990, 5, 26, 18, 46), 0, "庚午 辛巳 辛卯 丁酉", 1, 3, 6, 0, {1993, 11, 26, 18, 46}, 4},
      // 23:30: the day moves on unless the late 子 hour keeps it.
      {Birth(1990, 5, 15, 23, 30), 0, "庚午 辛巳 辛巳 戊子", 1, 7, 1, 6, {1997, 6, 21, 23, 30}, 8},
      {Birth(1990, 5, 15, 23, 30), 1, "庚午 辛巳 庚辰 戊子", 1, 7, 1, 6, {1997, 6, 21, 23, 30}, 8},
      // A yin year (辛) for a male runs backwards, to 立春 at 2-4 16:08.
      {Birth(1991, 3, 1, 8, 0), 0, "辛未 庚寅 庚午 庚辰", -1, 8, 2, 19, {1999, 5, 20, 8, 0}, 9},
  };
  for (const auto& c : cases) {
    CBaZimp engine(nullptr, Settings(c.zishi, 0, false), {});
    ASSERT_TRUE(engine.MakeChart(c.input)) << engine.ErrorText();
    const BaziChart& chart = engine.Chart();
    SCOPED_TRACE(c.pillars);
    EXPECT_EQ(PillarNames(chart.pillars), c.pillars);
    EXPECT_EQ(chart.luck.direction, c.direction);
    EXPECT_EQ(chart.luck.years, c.years);
    EXPECT_EQ(chart.luck.months, c.months);
    EXPECT_EQ(chart.luck.days, c.days);
    EXPECT_EQ(chart.luck.date, c.start);
    EXPECT_EQ(chart.luck.age, c.age);

    std::uint8_t pillars[4];
    engine.GetPillars(pillars);
    EXPECT_EQ(pillars[0], chart.pillars.year);
    EXPECT_EQ(pillars[3], chart.pillars.hour);
    int year = 0;
    int age = 0;
    engine.GetLuckStart(year, age);
    EXPECT_EQ(year, c.input.year);
    EXPECT_EQ(age, c.age);
  }
}

TEST(BaziEngineTest, LateZiHourChangesTheDayAndTheLunarDate) {
  const std::string early = Chart(Birth(1990, 5, 15, 23, 30), Settings(0, 0, false));
  EXPECT_EQ(LineStarting(early, "出生农历"), "出生农历：庚午年 四月 廿二日 子时。");
  const std::string late = Chart(Birth(1990, 5, 15, 23, 30), Settings(1, 0, false));
  EXPECT_EQ(LineStarting(late, "出生农历"), "出生农历：庚午年 四月 廿一日 子时。");
  EXPECT_EQ(LineStarting(late, "乾造"),
            "乾造  庚午        辛巳        庚辰        戊子 (日空申、酉)");
}

TEST(BaziEngineTest, LunarLineForLunarAndLeapInput) {
  const struct {
    int y, m, d;
    bool leap;
    const char* line;
  } cases[] = {
      {2020, 4, 1, true, "出生农历：庚子年 闰四月 初一日 辰时。"},
      {2021, 1, 10, false, "出生农历：辛丑年 正月 初十日 辰时。"},
      {2021, 1, 20, false, "出生农历：辛丑年 正月 二十日 辰时。"},
      {2021, 3, 21, false, "出生农历：辛丑年 三月 廿一日 辰时。"},
  };
  for (const auto& c : cases) {
    ChartInput input = Birth(c.y, c.m, c.d, 8, 0);
    input.lunar = true;
    input.leap = c.leap;
    CBaZimp engine(nullptr, {}, {});
    ASSERT_TRUE(engine.MakeChart(input)) << engine.ErrorText();
    EXPECT_EQ(LineStarting(engine.Document().Text(), "出生农历"), c.line);
    EXPECT_EQ(engine.Chart().input.leap, c.leap);
  }
}

TEST(BaziEngineTest, TrueSolarTimeHeaderShowsBothTimesAndTheLocalWeekday) {
  ChartInput input = Birth(2000, 1, 2, 0, 10);
  input.place = "新疆-某地";
  input.longitude = 80.0F;
  input.latitude = 39.9F;
  const std::string text = Chart(input, {}, true);
  EXPECT_TRUE(
      text.starts_with("命主姓名:张三  出生地:新疆-某地,经度:80度0分,纬度:39度54分。\n"
                       "出生公历：2000年1月2日0时10分(北京时间)。\n"
                       "出生公历：2000年1月1日21时27分(真太阳时)，星期六。\n"
                       "出生农历：己卯年 十一月 廿五日 亥时。\n"))
      << text.substr(0, 300);
  // Without it: one line in Beijing time, the weekday of that date.
  EXPECT_TRUE(Chart(input).starts_with(
      "命主姓名:张三  "
      "出生地:新疆-某地。\n出生公历：2000年1月2日0时10分(北京时间)，星期日。\n"));
}

TEST(BaziEngineTest, LayoutOneWritesStemsAndBranchesOnTwoLinesAllRed) {
  CBaZimp engine(nullptr, Settings(0, 1, false), {});
  ASSERT_TRUE(engine.MakeChart(Birth(1990, 5, 15, 14, 30)));
  const std::string& text = engine.Document().Text();
  const std::string pillars =
      "乾造  庚          辛          庚          癸 (日空申、酉)\n"
      "      午          巳          辰          未\n";
  EXPECT_NE(text.find(pillars + "藏干"), std::string::npos);
  const StyledSpan& red = engine.Document().Spans()[1];
  EXPECT_EQ(red.style.color, kRed);
  EXPECT_EQ(GbkSlice(text, red.start, red.length), pillars);
}

TEST(BaziEngineTest, SpansColourThePillarsTheLuckRowAndTheHeadings) {
  RecordingSink sink;
  CBaZimp engine(&sink, {}, {});
  ASSERT_TRUE(engine.MakeChart(Birth(1990, 5, 15, 14, 30)));
  const ChartDocument& doc = engine.Document();
  const std::string& text = doc.Text();
  std::vector<std::string> red;
  std::vector<std::string> blueBold;
  for (const StyledSpan& span : doc.Spans()) {
    const std::string slice = GbkSlice(text, span.start, span.length);
    if (span.style.sizeDelta) {
      EXPECT_EQ(*span.style.sizeDelta, -2);
      EXPECT_TRUE(slice.starts_with("三命通会论断：\n◆庚日癸未时"));
      EXPECT_EQ(span.start + span.length, doc.GbkLength());
    } else if (span.style.color == kRed) {
      red.push_back(slice);
    } else if (span.style.color == kBlue && span.style.bold == true) {
      blueBold.push_back(slice);
    } else {
      ADD_FAILURE() << "unexpected span " << slice;
    }
  }
  EXPECT_EQ(red, (std::vector<std::string>{
                     "乾造  庚午        辛巳        庚辰        癸未 (日空申、酉)\n",
                     "大运 壬午  癸未  甲申  乙酉  丙戌  丁亥  戊子  己丑 "}));
  EXPECT_EQ(blueBold, (std::vector<std::string>{"排大运：", "排流年：", "吉神凶煞：", "排小运：",
                                                "三命通会论断：", "穷通宝鉴-调侯用神参考："}));
  EXPECT_EQ(sink.shown, 1);
  EXPECT_EQ(sink.last, text);
}

TEST(BaziEngineTest, WriteTextOffComputesWithoutShowing) {
  RecordingSink sink;
  CBaZimp engine(&sink, {}, {});
  engine.SetWriteText(false);
  ASSERT_TRUE(engine.MakeChart(Birth(1990, 5, 15, 14, 30)));
  EXPECT_EQ(sink.shown, 0);
  EXPECT_FALSE(engine.Document().Text().empty());
}

// The chart follows the settings and the trailer it is given: the engine
// reads no file.
TEST(BaziEngineTest, SettingsAndTrailerComeFromTheValuesGiven) {
  const ChartContext context{"本命稿仅供参考\n第二行\n"};
  const ChartInput input = Birth(1990, 5, 15, 14, 30);

  CBaZimp defaults(nullptr, {}, context);
  ASSERT_TRUE(defaults.MakeChart(input));
  EXPECT_FALSE(defaults.Document().Text().ends_with("第二行\n"));  // endinfo off

  CBaZimp on(nullptr, Settings(0, 1, true), context);
  ASSERT_TRUE(on.MakeChart(input));
  const std::string& text = on.Document().Text();
  EXPECT_TRUE(text.ends_with("\n\n\n本命稿仅供参考\n第二行\n"));
  EXPECT_NE(text.find("      午          巳"), std::string::npos);  // layout 1

  // endinfo on without a trailer file: nothing appended.
  CBaZimp noTrailer(nullptr, Settings(0, 0, true), {});
  ASSERT_TRUE(noTrailer.MakeChart(input));
  EXPECT_EQ(noTrailer.Document().Text(), defaults.Document().Text());
}

// Years before AD 1: each flow year is the year pillar of its astronomical
// year, and columns are labelled without a year 0.
TEST(BaziEngineTest, BirthsBeforeAdOne) {
  const std::string bc = Chart(Birth(-119, 3, 1, 12, 0, false));  // 120 BC, 辛酉
  EXPECT_TRUE(bc.find("出生公历：-120年3月1日12时0分") != std::string::npos);
  EXPECT_EQ(LineStarting(bc, "节气"),
            "节气：立春:-120年2月6日15时21分，惊蛰:-120年3月8日22时37分。");
  EXPECT_EQ(LineStarting(bc, "年份"), "年份 -118  -108  -98   -88   -78   -68   -58   -48   ");
  // Astronomical -117 is 118 BC, two years after 辛酉: 癸亥.
  EXPECT_EQ(LineStarting(bc, "始于"), "始于 癸亥  癸酉  癸未  癸巳  癸卯  癸丑  癸亥  癸酉  ");

  // Columns across the change of era: astronomical -7..2 is 8 BC .. AD 2.
  const std::string across = Chart(Birth(-15, 6, 1, 12, 0));
  EXPECT_EQ(LineStarting(across, "年份"), "年份 -8    3     13    23    33    43    53    63    ");
  EXPECT_EQ(LineStarting(across, "止于"), "止于 2     12    22    32    42    52    62    72    ");
}

// The luck start counts from two consecutive 节 around the birth over the
// whole range, Julian centuries included, where a Gregorian month can hold two
// 节 (648-12-15: 大雪 648-12-3 and 小寒 649-1-2, the latter in no December).
TEST(BaziEngineTest, LuckStartIsBracketedByConsecutiveJieInEveryYear) {
  CBaZimp engine(nullptr, {}, {});
  engine.SetWriteText(false);
  const CYiDate cal;
  for (int year = -849; year <= 2100; ++year) {
    ChartInput input = Birth(year, 1 + (year * 7 % 12 + 12) % 12, 1 + (year * 11 % 28 + 28) % 28,
                             (year * 5 % 24 + 24) % 24, 7, year % 2 == 0);
    if (year == 1582 && input.month == 10) input.day = 20;
    ASSERT_TRUE(engine.MakeChart(input)) << year << ' ' << engine.ErrorText();
    const BaziLuckStart& luck = engine.Chart().luck;
    const double birth = engine.Chart().moment.clockJD;
    const double prev = cal.JulianDay(luck.prevJie);
    const double next = cal.JulianDay(luck.nextJie);
    EXPECT_TRUE(prev <= birth && birth < next && next - prev < 32) << year;
    EXPECT_EQ(luck.nextJieMonth, luck.prevJieMonth % 12 + 1) << year;
    EXPECT_LE(luck.years, 10) << year;
  }
  const ChartInput julian = Birth(648, 12, 15, 5, 7);
  ASSERT_TRUE(engine.MakeChart(julian));
  EXPECT_EQ(LineStarting(engine.Document().Text(), "节气"),
            "节气：大雪:648年12月3日21时48分，小寒:649年1月2日8时1分。");
}

TEST(BaziEngineTest, FailuresLeaveTheSinkUntouched) {
  const struct {
    ChartInput input;
    const char* error;
  } cases[] = {
      {Birth(2101, 1, 1, 0, 0),
       "年份必须在-850到2100年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-"
       "120"},
      {Birth(-850, 1, 1, 0, 0),
       "年份必须在-850到2100年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-"
       "120"},
      {Birth(1582, 10, 10, 0, 0), "不存在1582-10-5到1582-10-14这10天时间。"},
      {Birth(2001, 2, 29, 0, 0), "不存在这个日期"},
  };
  for (const auto& c : cases) {
    RecordingSink sink;
    CBaZimp engine(&sink, {}, {});
    EXPECT_FALSE(engine.MakeChart(c.input));
    EXPECT_EQ(engine.ErrorText(), c.error);
    const ChartOutcome<BaziChart> outcome = ComputeBaziChart(c.input, {}, {});
    EXPECT_FALSE(outcome.Ok());
    EXPECT_EQ(outcome.Refusal(), c.error);
    EXPECT_EQ(sink.shown, 0);
  }
}

// The pillars agree with lunar-javascript 1.7.7 on random moments 1900-2050
// (tools/make_bazi_pillar_sample.js), under both 子-hour rules.
TEST(BaziEngineTest, PillarsAgreeWithAnIndependentCalendar) {
  const auto rows = test::ReadTsv(std::string(LUMORA_TEST_DATA_DIR) + "/bazi/pillar_sample.tsv");
  ASSERT_GE(rows.size(), 300u);
  int checked = 0;
  for (const auto& r : rows) {
    const ChartInput input =
        Birth(std::stoi(r[0]), std::stoi(r[1]), std::stoi(r[2]), std::stoi(r[3]), std::stoi(r[4]));
    const ChartOutcome<BaziChart> chart =
        ComputeBaziChart(input, Settings(r[5] == "1" ? 1 : 0, 0, false), {});
    ASSERT_TRUE(chart.Ok()) << chart.Refusal();
    EXPECT_EQ(PillarNames(chart.Value().pillars), r[6] + ' ' + r[7] + ' ' + r[8] + ' ' + r[9])
        << r[0] << '-' << r[1] << '-' << r[2] << ' ' << r[3] << ':' << r[4] << " zishi " << r[5];
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(rows.size()));
}

TEST(BaziEngineTest, JsonCarriesTheComputedValues) {
  const ChartOutcome<BaziChart> chart = ComputeBaziChart(Birth(1990, 5, 15, 14, 30), {}, {});
  ASSERT_TRUE(chart.Ok());
  const std::string json = BaziChartJson(chart.Value());
  for (
      const char* part : {
          R"("pillars":[{"pillar":"year","ganzhi":"庚午","number":7,"tenGod":"比",)",
          R"("hiddenStems":[{"stem":"己","tenGod":"印"},{"stem":"丁","tenGod":"官"}],)",
          R"("stage":"沐浴","naYin":"路旁土","stars":["天乙","月德","福星","灾煞"]})",
          R"("ganzhi":"庚辰","number":17,"tenGod":"日元",)",
          R"("stars":["月德","国印","天医","寡宿","魁罡"]})",
          R"("emptyBranches":["申","酉"])",
          R"("years":7,"months":2,"days":21,"date":{"year":1997,"month":8,"day":5,)",
          R"("luckPillars":[{"ganzhi":"壬午","tenGod":"食","stage":"沐浴","age":8,"year":1997},)",
          R"("flowYears":[{"year":1997,"ganzhi":"丁丑"},)",
          R"("minorLuck":[{"age":8,"ganzhi":"辛卯"},)",
          R"("taiYuan":{"ganzhi":"壬申","naYin":"剑锋金"},"mingGong":{"ganzhi":"辛巳","naYin":"白蜡金"})",
          R"("threeWonders":null,"sign":"金牛","animal":"马","mansion":"翼"})",
      }) {
    EXPECT_NE(json.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace lumora
