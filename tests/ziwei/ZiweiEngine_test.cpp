// CZiDoump as the tab uses it: charts and failures, the flow year, the
// drawing on a recording canvas, clicks and their readings.
#include "ziwei/ZiweiEngine.h"

#include <gtest/gtest.h>

#include <map>

#include "calendar/CalendarCore.h"
#include "common/EmbeddedResources.h"
#include "support/RecordingCanvas.h"
#include "ziwei/ZiweiReadings.h"
#include "ziwei/ZiweiRules.h"
#include "ziwei/ZiweiTestSupport.h"

namespace lumora {
namespace {

using namespace ziwei;
using test::CanvasOp;
using test::RecordingCanvas;
using test::ZiweiBirth;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kMaroon{128, 0, 0};

// Reading texts of the fixture: "[n]" reads "星n", "[k-n]" reads "化k-n",
// for stars 1-53 and every transformation, as the real texts are laid out.
std::string FixtureText(std::string_view name) {
  std::string text = "not a header\n";
  if (name == "zdinfo") {
    for (int n = 1; n <= 53; ++n) {
      text += "[" + std::to_string(n) + "]\r\n星" + std::to_string(n) + "\r\n[end]\r\n";
    }
  } else {
    for (int k = 1; k <= 4; ++k) {
      for (int n = 1; n <= 23; ++n) {
        text += "[" + std::to_string(k) + "-" + std::to_string(n) + "]\n化" + std::to_string(k) +
                "-" + std::to_string(n) + "\n[end]\n";
      }
    }
  }
  return text;
}

class ZiweiEngineTest : public ::testing::Test {
 protected:
  ZiweiEngineTest() : canvas(545, 393), engine(&canvas, {}, {}) {
    engine.SetReadingSource([this](std::string_view name) -> std::string_view {
      auto [it, added] = texts.try_emplace(std::string(name));
      if (added) it->second = FixtureText(name);
      return it->second;
    });
  }

  // The 1984-02-02 00:30 male chart checked by hand (ZiweiCharts_test).
  void JiaziChart() {
    ASSERT_TRUE(engine.MakeChart(ZiweiBirth(1984, 2, 2, 0, 30))) << engine.ErrorText();
  }

  // Clicks the text cell (column k, line t) of the palace on `branch`.
  void ClickCell(int branch, int k, int t) {
    const CanvasPoint corner = engine.CellCorner(branch);
    engine.ClickPalace(corner.x + 2 + k * 12 + 5, corner.y + 2 + t * 12 + 5);
  }

  RecordingCanvas canvas;
  CZiDoump engine;
  std::map<std::string, std::string> texts;
};

TEST_F(ZiweiEngineTest, CellsByBranchAndTheWrapAtXu) {
  // 巳 午 未 申 along the top, 申 酉 戌 亥 down the right; 戌's position index
  // is (10 - 11) mod 12 = 11, not -1.
  const struct {
    int branch, x, y;
  } cells[] = {{kSi, 0, 0},    {kWu, 136, 0},     {kWei, 272, 0},  {kShen, 408, 0},
               {kChen, 0, 98}, {kYou, 408, 98},   {kMao, 0, 196},  {kXu, 408, 196},
               {kYin, 0, 294}, {kChou, 136, 294}, {kZi, 272, 294}, {kHai, 408, 294}};
  for (const auto& c : cells) {
    EXPECT_EQ(engine.CellCorner(c.branch), (CanvasPoint{c.x, c.y})) << c.branch;
  }
}

TEST_F(ZiweiEngineTest, NatalPicture) {
  JiaziChart();
  const auto& ops = canvas.ops;
  ASSERT_FALSE(ops.empty());
  // Frame: white ground with a black outline, the grid open in the middle.
  EXPECT_EQ(ops[0].kind, CanvasOp::kRectangle);
  EXPECT_EQ((std::array{ops[0].x1, ops[0].y1, ops[0].x2, ops[0].y2}), (std::array{0, 0, 545, 393}));
  EXPECT_EQ(ops[0].brush, kWhite);
  EXPECT_EQ(ops[0].pen, kBlack);
  EXPECT_EQ(ops[1].kind, CanvasOp::kLine);
  EXPECT_EQ((std::array{ops[7].x1, ops[7].y1, ops[7].x2, ops[7].y2}),
            (std::array{272, 0, 272, 98}));
  EXPECT_EQ((std::array{ops[8].x1, ops[8].y1, ops[8].x2, ops[8].y2}),
            (std::array{272, 294, 272, 393}));

  // Title centred in the centre block in blue 12 points (18 half-ems of 16 px).
  const CanvasOp* title = canvas.LastTextAt(136 + (272 - 144) / 2, 100);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, CZiDoump::kTitle);
  EXPECT_EQ(title->textColor, kBlue);
  EXPECT_EQ(title->pointSize, 12);
  // Summary lines from y = 98 + 16 + 10, each 12 + 10 lower.
  ASSERT_NE(canvas.LastTextAt(139, 124), nullptr);
  EXPECT_EQ(canvas.TextAt(139, 124), "【先天命盘】Lumora软件-lumora.example");
  EXPECT_EQ(canvas.TextAt(139, 124 + 22), "姓名:张三,出生地:经纬度未知.");
  EXPECT_EQ(canvas.TextAt(139, 124 + 44), "公历:1984年2月2日0时30分(北京时间)");
  EXPECT_EQ(canvas.TextAt(139, 124 + 7 * 22), "子年斗君：子");

  // The life palace lies on the body branch: 命身 in red, centred.
  const CanvasOp* name = canvas.LastTextAt((136 - 24) / 2, 294 + 98 - 24);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text, "命身");
  EXPECT_EQ(name->textColor, kRed);
  // 兄弟 on 丑 in green, its decade 116-125 centred below (7 half-ems of 12 px).
  EXPECT_EQ(canvas.ColorAt(136 + 56, 294 + 74), kGreen);
  EXPECT_EQ(canvas.TextAt(136 + (136 - 42) / 2, 294 + 86), "116-125");
  // 丁丑 written down the left edge, 养 (one character) beside it.
  EXPECT_EQ(canvas.TextAt(138, 368), "丁");
  EXPECT_EQ(canvas.TextAt(138, 380), "丑");
  EXPECT_EQ(canvas.TextAt(150, 368 + 6), "养");
  // Stars in columns: 廉贞 red with 旺 (digit 2 at 丑) in blue and its 禄 on a
  // green box; 天空 (star 60, purple) in the sixth column.
  EXPECT_EQ(canvas.TextAt(138, 296), "廉");
  EXPECT_EQ(canvas.ColorAt(138, 296), kRed);
  EXPECT_EQ(canvas.TextAt(138, 320), "旺");
  EXPECT_EQ(canvas.ColorAt(138, 320), kBlue);
  const CanvasOp* mark = canvas.LastTextAt(138, 332);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->text, "禄");
  EXPECT_EQ(mark->textColor, kWhite);
  EXPECT_EQ(canvas.TextAt(138 + 5 * 12, 296), "天");
  EXPECT_EQ(canvas.ColorAt(138 + 5 * 12, 296), (Rgb{128, 0, 128}));
  bool box = false;
  for (const CanvasOp& op : ops) {
    box = box || (op.kind == CanvasOp::kRectangle && op.x1 == 138 && op.y1 == 332 && op.x2 == 150 &&
                  op.y2 == 344 && op.brush == kGreen);
  }
  EXPECT_TRUE(box);
  // God rings at the right edge: 博士 on 禄存's 寅, 岁建 on the year's 子.
  EXPECT_EQ(canvas.TextAt(136 - 12 - 2, 368), "博");
  EXPECT_EQ(canvas.TextAt(272 + 136 - 36 - 2, 368), "岁");

  // 三方四正 from 寅: to 申 opposite, and 寅 → 戌 → 午 → 寅, on the inner edges.
  const CanvasOp& poly = ops.back();
  EXPECT_EQ(poly.kind, CanvasOp::kPolyline);
  EXPECT_EQ(poly.pen, kRed);
  EXPECT_EQ(poly.points, (std::vector<CanvasPoint>{{136, 294}, {408, 245}, {204, 98}, {136, 294}}));
  const CanvasOp& line = ops[ops.size() - 2];
  EXPECT_EQ((std::array{line.x1, line.y1, line.x2, line.y2}), (std::array{136, 294, 408, 98}));
}

TEST_F(ZiweiEngineTest, RejectedMomentLeavesChartAndPicture) {
  JiaziChart();
  const std::size_t drawn = canvas.ops.size();
  const struct {
    ChartInput input;
    const char* message;
  } cases[] = {
      {ZiweiBirth(2001, 2, 29, 12), "不存在这个日期"},
      {ZiweiBirth(2101, 1, 1, 12), "不存在这个日期"},
      // 23:00 on the last day: the lunar date would belong to 2101.
      {ZiweiBirth(2100, 12, 31, 23, 30), "公、农历正常转换年份在-850到2100之间"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(engine.MakeChart(c.input));
    EXPECT_EQ(engine.ErrorText(), c.message);
    EXPECT_EQ(canvas.ops.size(), drawn);
    EXPECT_EQ(engine.Mode(), 1);
    EXPECT_EQ(engine.Chart().lunar.year, 1984);
  }
}

TEST_F(ZiweiEngineTest, BirthAt23BelongsToTheNextDay) {
  ASSERT_TRUE(engine.MakeChart(ZiweiBirth(1984, 2, 2, 22, 59)));
  const ZiweiChart before = engine.Chart();
  ASSERT_TRUE(engine.MakeChart(ZiweiBirth(1984, 2, 2, 23, 0)));
  const ZiweiChart& at23 = engine.Chart();
  EXPECT_EQ(before.lunar.day, 1);
  EXPECT_EQ(at23.lunar.day, 2);
  EXPECT_EQ(at23.dayGz, before.dayGz + 1);
  EXPECT_EQ(at23.hourIndex, 0);
  // The 子 hour of the next day takes its stem from that day (丁 day: 庚子).
  EXPECT_EQ(GanZhiName(at23.dayGz), "丁卯");
  EXPECT_EQ(GanZhiName(at23.hourGz), "庚子");
  EXPECT_EQ(engine.CentreLines()[3], "农历:甲子年正月初二日子时");
}

TEST_F(ZiweiEngineTest, FlowYearLayer) {
  JiaziChart();
  ASSERT_TRUE(engine.MakeFlowChart(20)) << engine.ErrorText();
  const ZiweiChart& c = engine.Chart();
  const ZiweiFlow& f = c.flow;
  EXPECT_EQ(engine.Mode(), 2);
  // Age 20 is 2003, 癸未; the decade 16-25 lies on 卯 (丁卯).
  EXPECT_EQ(GanZhiName(f.ganZhi), "癸未");
  EXPECT_EQ(f.year, 2003);
  EXPECT_EQ(c.BranchOfSlot(f.decadeSlot), kMao);
  EXPECT_EQ(f.doujun, kWei);
  EXPECT_EQ(f.xiaoxian, kSi);
  EXPECT_EQ(engine.CentreLines()[0], "【20岁流年命盘】Lumora软件-lumora.example");
  EXPECT_EQ(engine.CentreLines()[7], "年龄:20 流年:癸未(2003) 流年斗君:未 小限:巳");
  // 癸 of the year: 破军 禄, 巨门 权, 太阴 科, 贪狼 忌; 丁 of the decade: 太阴
  // 禄, 天同 权, 天机 科, 巨门 忌. 申 holds 天机, 太阴; 戌 holds 巨门 first.
  EXPECT_EQ(c.PalaceOn(kShen).flowHua.KindAt(1), 3);
  EXPECT_EQ(c.PalaceOn(kShen).decadeHua.KindAt(0), 3);
  EXPECT_EQ(c.PalaceOn(kShen).decadeHua.KindAt(1), 1);
  EXPECT_EQ(c.PalaceOn(kXu).flowHua.KindAt(0), 2);
  EXPECT_EQ(c.PalaceOn(kXu).decadeHua.KindAt(0), 4);
  EXPECT_EQ(c.PalaceOn(kSi).flowHua.KindAt(1), 1);
  // Flow stars of 癸未 by position back from 未: 禄 and 曲 on 子 (7), 昌 and
  // 喜 on 寅 (5), 鸾 on 申 (11); decade stars of 丁卯: 运羊 on 未 itself.
  EXPECT_EQ(f.flowStars[7], (std::vector<std::uint8_t>{3, 7}));
  EXPECT_EQ(f.flowStars[5], (std::vector<std::uint8_t>{6, 9}));
  EXPECT_EQ(f.flowStars[11], (std::vector<std::uint8_t>{8}));
  EXPECT_EQ(f.decadeStars[0], (std::vector<std::uint8_t>{54}));
  EXPECT_EQ(f.decadeStars[1], (std::vector<std::uint8_t>{53, 57}));

  // The drawing: flow 命宫 in blue on 未, the decade's name (官禄) in maroon
  // beside it, 正月 in red; 流禄 and 流曲 on 子 from the right edge leftwards;
  // blue and maroon boxes under the natal marks.
  EXPECT_EQ(canvas.TextAt(272 + 26, 74), "命");
  EXPECT_EQ(canvas.ColorAt(272 + 26, 74), kBlue);
  EXPECT_EQ(canvas.TextAt(272 + 38, 74), "官");
  EXPECT_EQ(canvas.ColorAt(272 + 38, 74), kMaroon);
  EXPECT_EQ(canvas.TextAt(272 + 136 - 48 - 2, 74), "正");
  EXPECT_EQ(canvas.TextAt(272 + 136 - 14, 294 + 49), "流");
  EXPECT_EQ(canvas.TextAt(272 + 136 - 14, 294 + 61), "禄");
  EXPECT_EQ(canvas.TextAt(272 + 136 - 26, 294 + 61), "曲");
  EXPECT_EQ(canvas.TextAt(272 + 136 - 14, 49), "运");
  EXPECT_EQ(canvas.TextAt(410 + 12, 49), "科");  // 申: 太阴 流科
  EXPECT_EQ(canvas.TextAt(410, 61), "科");       // 申: 天机 运科
  // The god rings follow the flow year: 岁建 on 未.
  EXPECT_EQ(canvas.TextAt(272 + 136 - 38, 74), "岁");
}

TEST_F(ZiweiEngineTest, FlowAgesAtTheEndsAndOutside) {
  EXPECT_FALSE(engine.MakeFlowChart(20));
  EXPECT_EQ(engine.ErrorText(), "请先排一个先天盘");
  EXPECT_TRUE(canvas.ops.empty());
  JiaziChart();
  for (const int age : {0, 121, -5}) {
    EXPECT_FALSE(engine.MakeFlowChart(age));
    EXPECT_EQ(engine.ErrorText(), "输入年龄在1-120岁,输入流年在出生年起120年间");
    EXPECT_EQ(engine.Mode(), 1);
  }
  ASSERT_TRUE(engine.MakeFlowChart(1));
  EXPECT_EQ(GanZhiName(engine.Chart().flow.ganZhi), "甲子");
  ASSERT_TRUE(engine.MakeFlowChart(120));
  EXPECT_EQ(GanZhiName(engine.Chart().flow.ganZhi), "癸亥");
  EXPECT_EQ(engine.Chart().BranchOfSlot(engine.Chart().flow.decadeSlot), kChou);  // 116-125
  EXPECT_EQ(engine.CentreLines()[7], "年龄:120 流年:癸亥(2103) 流年斗君:亥 小限:酉");
}

TEST_F(ZiweiEngineTest, ChildDecadesBelowTheBureau) {
  JiaziChart();  // 火六局: 童限 for ages 1-5
  const int slots[] = {0, 4, 5, 2, 10, 0, 0, 0};
  for (int age = 1; age <= 8; ++age) {
    ASSERT_TRUE(engine.MakeFlowChart(age));
    EXPECT_EQ(engine.Chart().flow.decadeSlot, slots[age - 1]) << age;
  }
  ASSERT_TRUE(engine.MakeFlowChart(16));
  EXPECT_EQ(engine.Chart().flow.decadeSlot, 11);
}

TEST_F(ZiweiEngineTest, AgeOfYear) {
  EXPECT_EQ(engine.AgeOfYear(2000), 0);
  JiaziChart();
  EXPECT_EQ(engine.AgeOfYear(1984), 1);
  EXPECT_EQ(engine.AgeOfYear(1983), 0);
  EXPECT_EQ(engine.AgeOfYear(2103), 120);
  // Born in 120 BC (astronomical -119): the user writes years historically.
  ASSERT_TRUE(engine.MakeChart(ZiweiBirth(-119, 6, 1, 12))) << engine.ErrorText();
  EXPECT_EQ(engine.AgeOfYear(-120), 1);
  EXPECT_EQ(engine.AgeOfYear(-1), 120);
  EXPECT_EQ(engine.AgeOfYear(1), 121);
}

TEST_F(ZiweiEngineTest, ClickOnStarsAndMarks) {
  JiaziChart();
  const std::size_t drawn = canvas.ops.size();
  // Both lines of a star's name bring up its reading; 文昌 is 戌's fourth star.
  ClickCell(kXu, 0, 0);
  EXPECT_EQ(engine.ReadingText(), "星10\n");
  ClickCell(kXu, 3, 1);
  EXPECT_EQ(engine.ReadingText(), "星22\n");
  // 旬空 (57) has no reading; nothing is redrawn.
  ClickCell(kXu, 8, 0);
  EXPECT_EQ(engine.ReadingText(), "");
  // The natal 禄 of 廉贞 on 丑 (line 3).
  ClickCell(kChou, 0, 3);
  EXPECT_EQ(engine.ReadingText(), "化1-6\n");
  // The centre block and points outside the grid do nothing.
  engine.ClickPalace(272, 196);
  EXPECT_EQ(engine.ReadingText(), "");
  engine.ClickPalace(544, 10);
  EXPECT_EQ(canvas.ops.size(), drawn);
}

TEST_F(ZiweiEngineTest, CrowdedPalaceShowsTenStarsButReadsAll) {
  ASSERT_TRUE(engine.MakeChart(ZiweiBirth(1995, 1, 21, 0)));
  const ZiweiChart& c = engine.Chart();
  const ZwPalace& p = c.palaces[2];
  ASSERT_GE(p.stars.size(), 12U);
  const int branch = c.BranchOfSlot(2);
  const CanvasPoint corner = engine.CellCorner(branch);
  for (int j = 0; j < 12; ++j) {
    const CanvasOp* top = canvas.LastTextAt(corner.x + 2 + j * 12, corner.y + 2);
    if (j < 10) {
      ASSERT_NE(top, nullptr);
      EXPECT_EQ(top->text, std::string(kStarNames[p.stars[j]]).substr(0, 3));
    } else {
      EXPECT_EQ(top, nullptr) << j;
    }
  }
  ClickCell(branch, 10, 0);
  EXPECT_EQ(engine.ReadingText(), "星" + std::to_string(p.stars[10]) + "\n");
  // Column 11 has two pixels left inside the cell.
  engine.ClickPalace(corner.x + 135, corner.y + 2 + 12 + 5);
  EXPECT_EQ(engine.ReadingText(), "星" + std::to_string(p.stars[11]) + "\n");
}

TEST_F(ZiweiEngineTest, NatalClickShowsThePalaceStemTransformations) {
  JiaziChart();
  const std::size_t drawn = canvas.ops.size();
  // Away from stars on 辰 (戊辰): 戊 gives 贪狼 禄, 太阴 权, 右弼 科, 天机 忌.
  ClickCell(kChen, 0, 6);
  EXPECT_EQ(engine.ReadingText(), "");
  ASSERT_GT(canvas.ops.size(), drawn);
  const ZiweiChart& c = engine.Chart();
  EXPECT_EQ(c.PalaceOn(kYou).flowHua.KindAt(1), 1);
  EXPECT_EQ(c.PalaceOn(kShen).flowHua.KindAt(1), 2);
  EXPECT_EQ(c.PalaceOn(kXu).flowHua.KindAt(2), 3);
  EXPECT_EQ(c.PalaceOn(kShen).flowHua.KindAt(0), 4);
  EXPECT_EQ(c.PalaceOn(kChou).natalHua.KindAt(0), 1);  // the natal marks stay
  // 辰 becomes 命宫 (blue), 卯 兄弟; the marks sit on blue boxes from Y + 4ch.
  EXPECT_EQ(canvas.TextAt(26, 98 + 74), "命");
  EXPECT_EQ(canvas.ColorAt(26, 98 + 74), kBlue);
  EXPECT_EQ(canvas.TextAt(26, 196 + 74), "兄");
  EXPECT_EQ(canvas.TextAt(410, 48), "忌");
  // Lines now from 辰.
  ASSERT_NE(canvas.Last(CanvasOp::kPolyline), nullptr);
  EXPECT_EQ(canvas.Last(CanvasOp::kPolyline)->points.front(), (CanvasPoint{136, 147}));
  // The overlay's marks answer on line 4.
  ClickCell(kShen, 0, 4);
  EXPECT_EQ(engine.ReadingText(), "化4-2\n");

  // They follow the engine's settings: with tg5 = 1 戊's 科 is 太阳 (午).
  RecordingCanvas other(545, 393);
  CZiDoump tg5(&other, test::ZiweiSettings(1, 0, 0, 0, 0), {});
  ASSERT_TRUE(tg5.MakeChart(ZiweiBirth(1984, 2, 2, 0, 30)));
  const CanvasPoint corner = tg5.CellCorner(kChen);
  tg5.ClickPalace(corner.x + 2 + 5, corner.y + 2 + 6 * 12 + 5);
  EXPECT_EQ(tg5.Chart().PalaceOn(kWu).flowHua.KindAt(0), 3);
  EXPECT_EQ(tg5.Chart().PalaceOn(kXu).flowHua.KindAt(2), 0);
}

TEST_F(ZiweiEngineTest, FlowChartClicks) {
  JiaziChart();
  ASSERT_TRUE(engine.MakeFlowChart(20));
  const std::size_t drawn = canvas.ops.size();
  ClickCell(kShen, 1, 4);  // 太阴 流科
  EXPECT_EQ(engine.ReadingText(), "化3-8\n");
  ClickCell(kShen, 0, 5);  // 天机 运科
  EXPECT_EQ(engine.ReadingText(), "化3-2\n");
  // Away from stars and marks a flow-year chart stays as it is.
  ClickCell(kChen, 0, 6);
  EXPECT_EQ(engine.ReadingText(), "");
  EXPECT_EQ(canvas.ops.size(), drawn);
}

TEST(ZiweiSettingsTest, ChartsFollowTheSettingsGiven) {
  // 1990 庚午 with tm = 1: 天马 from the year branch 午 → 申; tg7 = 2: 天府 科.
  const ChartInput input = ZiweiBirth(1990, 10, 10, 10);
  CZiDoump chosen(nullptr, test::ZiweiSettings(0, 2, 0, 1, 0), {});
  ASSERT_TRUE(chosen.MakeChart(input));
  EXPECT_EQ(chosen.Chart().starBranch[26], kShen);
  EXPECT_EQ(chosen.Chart().natalHua, (std::array<int, 4>{3, 4, 7, 5}));
  CZiDoump defaults(nullptr, {}, {});
  ASSERT_TRUE(defaults.MakeChart(input));
  EXPECT_EQ(defaults.Chart().natalHua, (std::array<int, 4>{3, 4, 5, 8}));
  // The computation alone gives the same chart.
  const ChartOutcome<ZiweiChart> computed =
      ComputeZiweiChart(input, test::ZiweiSettings(0, 2, 0, 1, 0), {});
  ASSERT_TRUE(computed.Ok());
  EXPECT_EQ(computed.Value().natalHua, chosen.Chart().natalHua);
  EXPECT_EQ(computed.Value().starBranch, chosen.Chart().starBranch);
}

// The calendar of the settings converts the moment of a natal chart as it
// does that of its flow year: both show the same lunar date under the note.
TEST(ZiweiSettingsTest, NatalAndFlowChartsConvertTheMomentByTheSameCalendar) {
  ChartSettings exact;
  exact.lifa = 1;
  const ChartInput input = ZiweiBirth(-500, 3, 1, 10, 0, false);
  const ChartOutcome<ZiweiChart> natal = ComputeZiweiChart(input, exact, {});
  const ChartOutcome<ZiweiChart> flow = ComputeZiweiChart(input, exact, {false, 30});
  const ChartOutcome<ZiweiChart> computed = ComputeZiweiChart(input, {}, {});
  ASSERT_TRUE(natal.Ok() && flow.Ok() && computed.Ok());
  EXPECT_EQ(natal.Value().calendarNote, "历法：历史历书");
  EXPECT_EQ(natal.Value().lunar, flow.Value().lunar);
  EXPECT_NE(natal.Value().lunar, computed.Value().lunar);  // the setting matters here
  MomentSet moment;
  std::string error;
  ASSERT_TRUE(
      CYiDate(CalendarMode::Exact)
          .PrepareMoment({-500, 3, 1, 10, 0}, false, false, false, 120, false, moment, error));
  EXPECT_EQ(natal.Value().lunar, moment.lunar);
}

TEST(ZiweiReadingsTest, SectionsOfAText) {
  const std::string text =
      "[1]\r\nbefore\r\n[end]\r\n[2]\nfirst line\nsecond line\n[end]\n[20]\nno end";
  EXPECT_EQ(ziwei::ReadingSection(text, "[2]"), "first line\nsecond line\n");
  EXPECT_EQ(ziwei::ReadingSection(text, "[1]"), "before\n");
  EXPECT_EQ(ziwei::ReadingSection(text, "[20]"), "no end\n");
  EXPECT_EQ(ziwei::ReadingSection(text, "[3]"), "");
  EXPECT_EQ(ziwei::ReadingSection(text, "[end]"), "[2]\nfirst line\nsecond line\n");
}

// The embedded texts, once present, hold every section a click can ask for.
TEST(ZiweiReadingsTest, EmbeddedTextsHaveEverySection) {
  if (EmbeddedResource("texts/zdinfo.txt").empty() ||
      EmbeddedResource("texts/shinfo.txt").empty()) {
    GTEST_SKIP() << "reading texts not embedded";
  }
  for (int n = 1; n <= 53; ++n) {
    EXPECT_NE(ReadingSection(ReadingResource("zdinfo"), "[" + std::to_string(n) + "]"), "") << n;
  }
  EXPECT_EQ(ReadingSection(ReadingResource("zdinfo"), "[54]"), "");
  int pairs = 0;
  for (int stem = 0; stem < 10; ++stem) {
    for (const int tg : {0, 1, 2}) {
      const auto hua = FourTransformations(stem, tg, tg, tg);
      for (int k = 0; k < 4; ++k) {
        const std::string header = "[" + std::to_string(k + 1) + "-" +
                                   std::to_string(hua[static_cast<std::size_t>(k)]) + "]";
        EXPECT_NE(ReadingSection(ReadingResource("shinfo"), header), "") << header;
        ++pairs;
      }
    }
  }
  EXPECT_GT(pairs, 0);
}

}  // namespace
}  // namespace lumora
