// CZxChina, the engine as the main window uses it: state, failures that leave
// the picture alone, settings read at every chart, the flow-year chart.
#include "starfate/StarFateEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "starfate/StarDrawing.h"
#include "support/RecordingCanvas.h"
#include "support/TempDir.h"

namespace {

using lumora::CZxChina;
using lumora::YiDateTime;
using lumora::test::RecordingCanvas;

lumora::ChartInput Birth() {
  lumora::ChartInput in;
  in.name = "李四";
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

void WriteSettings(const std::filesystem::path& dir, const std::string& text) {
  std::filesystem::create_directories(dir / "dat");
  std::ofstream(dir / "dat" / "set.ini") << text;
}

TEST(StarFateEngine, StateFailuresAndSettings) {
  lumora::test::TempDir dir;
  RecordingCanvas canvas(lumora::starfate::kChartWidth, lumora::starfate::kChartHeight);
  CZxChina engine(&canvas, dir.Path());
  EXPECT_EQ(engine.State(), CZxChina::kNoChart);
  EXPECT_EQ(engine.HintAt(240, 230), " ");
  EXPECT_FALSE(engine.MakeFlowChart("上海-上海", 8, {2000, 1, 1, 0, 0}));
  EXPECT_EQ(engine.ErrorText(), "请先排一个本命盘。");
  EXPECT_TRUE(canvas.ops.empty());

  engine.input = Birth();
  ASSERT_TRUE(engine.MakeChart("上海-上海")) << engine.ErrorText();
  EXPECT_EQ(engine.State(), CZxChina::kNatal);
  EXPECT_TRUE(engine.ErrorText().empty());
  EXPECT_NE(canvas.FindText("坤造:"), nullptr);
  EXPECT_NE(canvas.FindText("地名:上海-上海"), nullptr);
  EXPECT_NE(engine.HintAt(255, 234), " ");

  // A refused chart leaves the picture and the state as they were.
  const std::size_t drawn = canvas.ops.size();
  engine.input.year = 1899;
  EXPECT_FALSE(engine.MakeChart("上海-上海"));
  EXPECT_EQ(engine.ErrorText(), "时间越界，年份在1900-2100之间");
  EXPECT_EQ(canvas.ops.size(), drawn);
  EXPECT_EQ(engine.State(), CZxChina::kNatal);

  // Settings are read at every chart: the background colour and the system.
  WriteSettings(dir.Path(), "[xming]\nbkcolor=12632256\nguidao=1\n");
  engine.input = Birth();
  canvas.Reset();
  ASSERT_TRUE(engine.MakeChart("上海-上海"));
  EXPECT_EQ(canvas.ops[0].brush, (lumora::Rgb{192, 192, 192}));
  EXPECT_NE(canvas.FindText("星图:赤道制"), nullptr);
  // A settings file named on the command line wins over dat/set.ini.
  std::ofstream(dir / "other.ini") << "[xming]\nguidao=0\n";
  engine.SetSettingsFile(dir / "other.ini");
  canvas.Reset();
  ASSERT_TRUE(engine.MakeChart("上海-上海"));
  EXPECT_NE(canvas.FindText("星图:黄道制"), nullptr);
}

TEST(StarFateEngine, FlowYearChart) {
  lumora::test::TempDir dir;
  RecordingCanvas canvas(lumora::starfate::kChartWidth, lumora::starfate::kChartHeight);
  CZxChina engine(&canvas, dir.Path());
  engine.input = Birth();
  ASSERT_TRUE(engine.MakeChart("上海-上海"));
  const int L = engine.Chart().limitStart;

  const auto refused = [&](const YiDateTime& moment, int zone) {
    const std::size_t drawn = canvas.ops.size();
    EXPECT_FALSE(engine.MakeFlowChart("上海-上海", zone, moment));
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

  ASSERT_TRUE(engine.MakeFlowChart("上海-上", 0, {2020, 6, 1, 12, 0})) << engine.ErrorText();
  EXPECT_EQ(engine.State(), CZxChina::kFlow);
  EXPECT_EQ(engine.Flow().age, 2020 + 1 - 1975);
  EXPECT_EQ(engine.Flow().beijing, (YiDateTime{2020, 6, 1, 20, 0}));  // zone 0: +8 hours
  EXPECT_NE(canvas.FindText("流盘:2020-6-1 12:0 零时区"), nullptr);
  EXPECT_NE(canvas.FindText("地名:上海-上"), nullptr);
  EXPECT_NE(engine.HintAt(255, 234), " ");  // hints work on a flow chart too

  // A new natal chart returns to state 0 without the flow ring.
  canvas.Reset();
  ASSERT_TRUE(engine.MakeChart("上海-上海"));
  EXPECT_EQ(engine.State(), CZxChina::kNatal);
  EXPECT_EQ(canvas.FindText("流盘:"), nullptr);
}

}  // namespace
