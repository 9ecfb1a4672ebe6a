// CZxChina, the engine as the main window uses it: state, failures that leave
// the picture alone, the settings it is given, the flow-year chart.
#include "starfate/StarFateEngine.h"

#include <gtest/gtest.h>

#include "starfate/StarDrawing.h"
#include "support/RecordingCanvas.h"

namespace {

using lumora::CZxChina;
using lumora::YiDateTime;
using lumora::test::RecordingCanvas;

lumora::ChartInput Birth() {
  lumora::ChartInput in;
  in.name = "李四";
  in.place = "上海-上海";
  in.year = 1975;
  in.month = 8;
  in.day = 20;
  in.hour = 6;
  in.minute = 30;
  in.longitude = 121.5F;
  in.latitude = 31.2F;
  in.male = false;
  return in;
}

TEST(StarFateEngine, StateFailuresAndSettings) {
  RecordingCanvas canvas(lumora::starfate::kChartWidth, lumora::starfate::kChartHeight);
  CZxChina engine(&canvas, {}, {});
  EXPECT_EQ(engine.State(), CZxChina::kNoChart);
  EXPECT_EQ(engine.HintAt(240, 230), " ");
  EXPECT_FALSE(engine.MakeFlowChart(8, {2000, 1, 1, 0, 0}));
  EXPECT_EQ(engine.ErrorText(), "请先排一个本命盘。");
  EXPECT_TRUE(canvas.ops.empty());

  ASSERT_TRUE(engine.MakeChart(Birth())) << engine.ErrorText();
  EXPECT_EQ(engine.State(), CZxChina::kNatal);
  EXPECT_TRUE(engine.ErrorText().empty());
  EXPECT_NE(canvas.FindText("坤造:"), nullptr);
  EXPECT_NE(canvas.FindText("地名:上海-上海"), nullptr);
  EXPECT_NE(engine.HintAt(255, 234), " ");

  // A refused chart leaves the picture and the state as they were.
  const std::size_t drawn = canvas.ops.size();
  lumora::ChartInput early = Birth();
  early.year = 1899;
  EXPECT_FALSE(engine.MakeChart(early));
  EXPECT_EQ(engine.ErrorText(), "时间越界，年份在1900-2100之间");
  EXPECT_EQ(canvas.ops.size(), drawn);
  EXPECT_EQ(engine.State(), CZxChina::kNatal);

  // The settings given: the background colour and the system.
  lumora::ChartSettings settings;
  settings.bkcolor = 12632256;
  settings.guidao = 1;
  RecordingCanvas grey(lumora::starfate::kChartWidth, lumora::starfate::kChartHeight);
  CZxChina equatorial(&grey, settings, {});
  ASSERT_TRUE(equatorial.MakeChart(Birth()));
  EXPECT_EQ(grey.ops[0].brush, (lumora::Rgb{192, 192, 192}));
  EXPECT_NE(grey.FindText("星图:赤道制"), nullptr);
  EXPECT_NE(canvas.FindText("星图:黄道制"), nullptr);
}

TEST(StarFateEngine, FlowYearChart) {
  RecordingCanvas canvas(lumora::starfate::kChartWidth, lumora::starfate::kChartHeight);
  CZxChina engine(&canvas, {}, {});
  lumora::ChartInput birth = Birth();
  birth.place = "上海-上";
  ASSERT_TRUE(engine.MakeChart(birth));
  const int L = engine.Chart().limitStart;

  const auto refused = [&](const YiDateTime& moment, int zone) {
    const std::size_t drawn = canvas.ops.size();
    EXPECT_FALSE(engine.MakeFlowChart(zone, moment));
    EXPECT_EQ(canvas.ops.size(), drawn);
    return engine.ErrorText();
  };
  EXPECT_EQ(refused({2001, 2, 29, 0, 0}, 8), "不存在这个日期。");
  EXPECT_EQ(refused({2101, 1, 1, 0, 0}, 8), "不存在这个日期。");  // the dialog allows 2200
  EXPECT_EQ(refused({1975, 8, 20, 6, 0}, 8), "流年时间应大于出生时间。");
  // The tenth limit ends at age L + 73; the year after is refused.
  const int lastYear = 1975 + L + 73 - 1;
  if (lastYear + 1 <= 2100) {
    EXPECT_EQ(refused({static_cast<std::int16_t>(lastYear + 1), 6, 1, 0, 0}, 8),
              "只排十步运,岁数越界。");
  }
  EXPECT_EQ(engine.State(), CZxChina::kNatal);

  ASSERT_TRUE(engine.MakeFlowChart(0, {2020, 6, 1, 12, 0})) << engine.ErrorText();
  EXPECT_EQ(engine.State(), CZxChina::kFlow);
  EXPECT_EQ(engine.Flow().age, 2020 + 1 - 1975);
  EXPECT_EQ(engine.Flow().beijing, (YiDateTime{2020, 6, 1, 20, 0}));  // zone 0: +8 hours
  EXPECT_NE(canvas.FindText("流盘:2020-6-1 12:0 零时区"), nullptr);
  EXPECT_NE(canvas.FindText("地名:上海-上"), nullptr);
  EXPECT_NE(engine.HintAt(255, 234), " ");  // hints work on a flow chart too

  // A new natal chart returns to state 0 without the flow ring.
  canvas.Reset();
  ASSERT_TRUE(engine.MakeChart(birth));
  EXPECT_EQ(engine.State(), CZxChina::kNatal);
  EXPECT_EQ(canvas.FindText("流盘:"), nullptr);
}

}  // namespace
