// The round star-fate chart on a recording canvas: rings, labels, the god
// ring, the text panel, the flow layer, and the hover hints.
#include "starfate/StarDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "starfate/StarRules.h"
#include "starfate/StarTables.h"
#include "support/RecordingCanvas.h"

namespace {

using lumora::StarChart;
using lumora::StarFlow;
using lumora::test::CanvasOp;
using lumora::test::RecordingCanvas;
using namespace lumora::starfate;

lumora::ChartInput Input(int y, int m, int d, int h, int min) {
  lumora::ChartInput in;
  in.name = "张三";
  in.year = static_cast<std::int16_t>(y);
  in.month = static_cast<std::int16_t>(m);
  in.day = static_cast<std::int16_t>(d);
  in.hour = static_cast<std::int16_t>(h);
  in.minute = static_cast<std::int16_t>(min);
  in.longitude = 116.4F;
  in.latitude = 39.9F;
  return in;
}

StarChart Chart(lumora::ChartInput in, const lumora::ChartSettings& settings = {}) {
  in.place = "北京-北京";
  const lumora::ChartOutcome<StarChart> chart = lumora::ComputeStarChart(in, settings);
  EXPECT_TRUE(chart.Ok()) << chart.Refusal();
  return chart.Ok() ? chart.Value() : StarChart{};
}

std::vector<int> CircleRadii(const RecordingCanvas& canvas) {
  std::vector<int> radii;
  for (const auto& c : canvas.ops) {
    if (c.kind == CanvasOp::kEllipse) {
      EXPECT_EQ(c.x1 + c.x2, 2 * kCentreX);
      radii.push_back((c.x2 - c.x1) / 2);
    }
  }
  return radii;
}

// Body labels: single characters in the body's colour that are not god labels.
struct Label {
  int body;
  double x, y;  // centre
};
std::vector<Label> BodyLabels(const RecordingCanvas& canvas, double maxRadius, double minRadius) {
  std::vector<Label> labels;
  const lumora::Rgb colours[4] = {{255, 0, 0}, {0, 0, 255}, {0, 128, 0}, {228, 187, 0}};
  for (const auto* t : canvas.Texts()) {
    const int body = BodyOfShortName(t->text);
    if (body < 0) continue;
    const int group = body <= 1 ? 0 : body <= 6 ? 1 : body <= 10 ? 2 : 3;
    if (!(t->textColor == colours[group])) continue;
    const double x = t->x1 + 6, y = t->y1 + 6;
    const double r = std::hypot(x - kCentreX, y - kCentreY);
    if (r > maxRadius || r < minRadius) continue;
    labels.push_back({body, x, y});
  }
  return labels;
}

TEST(StarDrawing, RingsBranchesAndBodies) {
  const StarChart chart = Chart(Input(1990, 5, 15, 10, 0));
  RecordingCanvas canvas(kChartWidth, kChartHeight);
  DrawStarChart(chart, canvas);
  ASSERT_FALSE(canvas.ops.empty());
  EXPECT_EQ(canvas.ops[0].kind, CanvasOp::kClear);
  EXPECT_EQ(canvas.ops[0].brush, (lumora::Rgb{255, 255, 255}));
  EXPECT_EQ(CircleRadii(canvas), (std::vector<int>{225, 191, 180, 157, 67, 45, 22}));

  // 戌 centred at 15°, radius 33.
  const auto* xu = canvas.FindText("戌");
  ASSERT_NE(xu, nullptr);
  EXPECT_EQ(xu->x1, 258 - 6);
  EXPECT_EQ(xu->y1, 235 - 6);

  // Each body once, in its own palace sector, on the body ring, apart from the others.
  const auto labels = BodyLabels(canvas, 157, 67);
  ASSERT_EQ(labels.size(), 14u);
  for (const Label& l : labels) {
    double theta = std::atan2(l.y - kCentreY, l.x - kCentreX) * 180 / M_PI;
    if (theta < 0) theta += 360;
    const double bodyTheta = ScreenAngle(chart.bodies[static_cast<std::size_t>(l.body)].longitude);
    EXPECT_EQ(static_cast<int>(theta / 30), static_cast<int>(bodyTheta / 30)) << l.body;
    for (const Label& other : labels) {
      if (&other != &l) {
        EXPECT_GE(std::hypot(l.x - other.x, l.y - other.y), 11.0);
      }
    }
  }
  // The life mark in the centre.
  const std::string mark =
      "命" + std::string(kMansions[static_cast<std::size_t>(chart.life.mansion)].name) +
      (chart.life.degree < 10 ? "0" : "") + std::to_string(chart.life.degree);
  const auto* life = canvas.FindText(mark);
  ASSERT_NE(life, nullptr);
  EXPECT_EQ(life->y1, kCentreY - 6);
  EXPECT_EQ(life->x1, kCentreX - 18);
}

TEST(StarDrawing, CrowdedPalacesKeepLabelsApart) {
  // Over many charts the slot search never puts two body labels on one spot.
  for (int y = 1900; y <= 2100; y += 4) {
    const StarChart chart = Chart(Input(y, 1 + y % 12, 1 + y % 27, y % 24, 0));
    RecordingCanvas canvas(kChartWidth, kChartHeight);
    DrawStarChart(chart, canvas);
    const auto labels = BodyLabels(canvas, 157, 67);
    ASSERT_EQ(labels.size(), 14u) << y;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        EXPECT_GE(std::hypot(labels[i].x - labels[j].x, labels[i].y - labels[j].y), 11.0) << y;
      }
    }
  }
}

TEST(StarDrawing, GodRingAndTextPanel) {
  const StarChart chart = Chart(Input(1990, 5, 15, 10, 0));
  RecordingCanvas canvas(kChartWidth, kChartHeight);
  DrawStarChart(chart, canvas);
  // Every god label's first character on its slot: 30·(P+1) + 5k + 2.5 at 0.885.
  for (const GodLabel& g : chart.gods) {
    const double theta = (30.0 * ((g.palace + 1) % 12) + 5.0 * g.slot + 2.5) * M_PI / 180;
    const int x = static_cast<int>(kCentreX + 0.885 * 225 * std::cos(theta)) - 6;
    const int y = static_cast<int>(kCentreY + 0.885 * 225 * std::sin(theta)) - 6;
    bool found = false;
    for (const auto* t : canvas.Texts()) {
      if (t->text == g.name.substr(0, 3) && std::abs(t->x1 - x) <= 1 && std::abs(t->y1 - y) <= 1) {
        found = true;
      }
    }
    EXPECT_TRUE(found) << g.name << " in palace " << g.palace;
  }

  const auto expectText = [&](const std::string& text, int x, int y) {
    const auto* t = canvas.FindText(text);
    ASSERT_NE(t, nullptr) << text;
    EXPECT_EQ(t->text, text);
    EXPECT_EQ(t->x1, x) << text;
    EXPECT_EQ(t->y1, y) << text;
  };
  // ch = 12 on the recording canvas: the lower block starts at 227 + 225 - 36.
  expectText("Lumora中国星命", 4, 4);
  expectText(lumora::kProductWebAddress, 1, 22);
  expectText("本命盘", 4, 46);
  expectText("星图:黄道制", 4, 416);
  expectText("时区:东八区", 4, 430);
  expectText("东经:116.40 北纬:39.90", 4, 445);
  expectText("地名:北京-北京", 4, 460);
  expectText("公历:1990年5月15日9时49分(真太阳时)", 4, 474);
  expectText("农历:庚午年 四月 廿一日 巳时", 4, 489);
  expectText("姓名:张三", 395, 4);
  expectText("乾造:庚午(土) 辛巳 庚辰 辛巳", 395, 18);
  expectText("空亡:(戌)     (酉) (申) (酉) ", 395, 32);
  EXPECT_NE(canvas.FindText("命宫:"), nullptr);
  EXPECT_EQ(canvas.FindText("命宫:")->x1, 400);
  EXPECT_EQ(canvas.FindText("日:")->x1, 453);
  EXPECT_EQ(canvas.FindText("日:")->y1, 7 * 12 + 27);
  EXPECT_EQ(canvas.FindText("冥:")->y1, 7 * 12 + 27 + 13 * 15);
  EXPECT_EQ(canvas.FindText("顶:")->y1, 7 * 12 + 27 + 15 * 15);
  EXPECT_EQ(canvas.FindText("寿元:")->y1, 509 - 48 + 2);
  // The first vertical label, 天禄, one character a line with a gap before the body.
  const int firstX = 229 + 36 + 3 + 12 + 2;
  const int top = 509 + 5 - 60;
  std::vector<std::pair<std::string, int>> column;
  for (const auto* t : canvas.Texts()) {
    if (t->x1 == firstX && t->y1 >= top) column.emplace_back(t->text, t->y1);
  }
  EXPECT_EQ(column, (std::vector<std::pair<std::string, int>>{
                        {"天", top},
                        {"禄", top + 12},
                        {std::string(lumora::BodyShortName(YearStars(chart.pillars.year)[0].body)),
                         top + 12 + 18}}));
  // Everything stays inside the picture.
  for (const auto* t : canvas.Texts()) {
    EXPECT_GE(t->x1, 0) << t->text;
    EXPECT_LE(t->x2, kChartWidth) << t->text;
    EXPECT_LE(t->y2, kChartHeight) << t->text;
  }
}

TEST(StarDrawing, FlowYearLayer) {
  const StarChart chart = Chart(Input(1990, 5, 15, 10, 0));
  const lumora::ChartOutcome<StarChart> withFlow =
      lumora::ComputeStarFlow(chart, {{2024, 3, 1, 12, 0}, 17});
  ASSERT_TRUE(withFlow.Ok()) << withFlow.Refusal();
  const StarFlow& flow = *withFlow.Value().flow;
  RecordingCanvas canvas(kChartWidth, kChartHeight);
  DrawStarChart(withFlow.Value(), canvas);
  EXPECT_EQ(CircleRadii(canvas), (std::vector<int>{225, 191, 180, 157, 117, 67, 45, 22}));
  EXPECT_NE(canvas.FindText("流年盘"), nullptr);
  EXPECT_EQ(canvas.FindText("本命盘"), nullptr);
  EXPECT_EQ(BodyLabels(canvas, 157, 118).size(), 14u);  // natal ring
  EXPECT_EQ(BodyLabels(canvas, 105, 55).size(), 14u);   // flow ring
  // West zones are written 西 + numeral; zone index 17 is UTC-5.
  const auto* first = canvas.FindText("流盘:");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "流盘:2024-3-1 12:0 西五区");
  EXPECT_EQ(first->x1, 402);
  EXPECT_EQ(first->y1, 12 * 12 + 227);
  EXPECT_EQ(first->textColor, (lumora::Rgb{0, 128, 0}));
  EXPECT_NE(canvas.FindText("甲辰("), nullptr);
  EXPECT_NE(canvas.FindText("行限:"), nullptr);
  // The flow year's gods replace the natal ones in the god ring.
  for (const GodLabel& g : flow.gods) {
    if (g.slot != 1) continue;  // the 太岁 ring: one per palace
    const double theta = (30.0 * ((g.palace + 1) % 12) + 7.5) * M_PI / 180;
    const int x = static_cast<int>(kCentreX + 0.885 * 225 * std::cos(theta)) - 6;
    const int y = static_cast<int>(kCentreY + 0.885 * 225 * std::sin(theta)) - 6;
    int drawn = 0;
    for (const auto* t : canvas.Texts()) {
      if (std::abs(t->x1 - x) <= 1 && std::abs(t->y1 - y) <= 1) {
        ++drawn;
        EXPECT_EQ(t->text, g.name.substr(0, 3));
      }
    }
    EXPECT_EQ(drawn, 1);
  }
  // The current limit: a green line through the mansion and tick rings.
  bool limitLine = false;
  for (const auto& c : canvas.ops) {
    if (c.kind == CanvasOp::kLine && c.pen == lumora::Rgb{0, 128, 0}) limitLine = true;
  }
  EXPECT_TRUE(limitLine);
}

TEST(StarDrawing, HintsByRing) {
  const StarChart chart = Chart(Input(1990, 5, 15, 10, 0));
  EXPECT_EQ(StarHintAt(chart, kCentreX, kCentreY), " ");       // the exact centre
  EXPECT_EQ(StarHintAt(chart, kCentreX + 10, kCentreY), " ");  // inside the branch ring
  // Branch ring at 15° (戌, governed by 火).
  EXPECT_EQ(StarHintAt(chart, 255, 234), "宫主:火");
  // Palace ring at 75° (子): the meaning of the person palace there.
  EXPECT_EQ(StarHintAt(chart, 241, 280),
            PersonPalaceMeaning(static_cast<int>((chart.life.palace - 1 + 12) % 12)));
  // Mansion ring: the governor of the mansion under the pointer.
  for (double theta = 1; theta < 360; theta += 7) {
    const double lon = std::fmod(390 - theta, 360);
    const MansionPlace m = MansionOf(lon, chart.origin);
    if (m.degree == 0 || m.degree + 1 >= kMansions[static_cast<std::size_t>(m.mansion)].width) {
      continue;  // too near a mansion edge for whole pixels
    }
    const int x = static_cast<int>(std::lround(kCentreX + 168 * std::cos(theta * M_PI / 180)));
    const int y = static_cast<int>(std::lround(kCentreY + 168 * std::sin(theta * M_PI / 180)));
    EXPECT_EQ(StarHintAt(chart, x, y),
              "度主:" + std::string(lumora::BodyShortName(MansionGovernor(m.mansion))))
        << theta;
  }
  EXPECT_EQ(StarHintAt(chart, kCentreX + 120, kCentreY), " ");  // body ring
  EXPECT_EQ(StarHintAt(chart, kCentreX + 210, kCentreY), " ");  // god ring
  EXPECT_EQ(StarHintAt(chart, 560, 20), " ");                   // outside the circle
}

TEST(StarDrawing, SlotOfAnOffset) {
  EXPECT_EQ(SlotIndex(0, 5), 0);
  EXPECT_EQ(SlotIndex(5.9, 5), 0);
  EXPECT_EQ(SlotIndex(6, 5), 1);
  EXPECT_EQ(SlotIndex(29.9, 5), 4);
  EXPECT_EQ(SlotIndex(29.9, 3), 2);
  EXPECT_EQ(SlotIndex(27.5, 7), 6);  // 27 div 4 = 6
  EXPECT_EQ(SlotIndex(29.9, 7), 6);  // 29 div 4 = 7, past the last slot
}

TEST(StarDrawing, ZoneNames) {
  EXPECT_EQ(ZoneName(0), "零时区");
  EXPECT_EQ(ZoneName(8), "东八区");
  EXPECT_EQ(ZoneName(11), "东十一区");
  EXPECT_EQ(ZoneName(12), "中十二区");
  EXPECT_EQ(ZoneName(-1), "西一区");
  EXPECT_EQ(ZoneName(-11), "西十一区");
  EXPECT_EQ(lumora::ZoneOffset(13), -1);
  EXPECT_EQ(lumora::ZoneOffset(23), -11);
  EXPECT_EQ(lumora::ZoneOffset(-3), 8);
}

}  // namespace
