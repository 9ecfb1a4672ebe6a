// The summary text in the centre block of the Ziwei picture: every line stays
// inside the block, with the eight standard lines or with the calendar note as
// a ninth, and with a font whose line is taller than its em.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/RecordingCanvas.h"
#include "ziwei/ZiweiTestSupport.h"

namespace lumora {
namespace {

using test::CanvasOp;
using test::RecordingCanvas;
using test::ZiweiBirth;

// A Song substitute with a line of about 1.44 em (17 pixels at 9 points).
class TallLineCanvas : public RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  void SetFont(std::string_view family, int pointSize, bool bold) override {
    points_ = pointSize;
    RecordingCanvas::SetFont(family, pointSize, bold);
  }
  TextExtent TextSize(std::string_view text) override {
    return {RecordingCanvas::TextSize(text).width, points_ * 23 / 12};
  }

 private:
  int points_ = 9;
};

struct CentreCase {
  const char* what;
  int year;
  bool exactCalendar;  // outside 1900-2050: the calendar note adds a ninth line
  bool tallLine;
  std::size_t lines;
};

TEST(ZiweiCentreTest, SummaryLinesStayInsideTheCentreBlock) {
  constexpr int kWidth = 545, kHeight = 393;
  constexpr int qW = kWidth / 4, qH = kHeight / 4;
  for (const CentreCase& k : {CentreCase{"eight lines", 1984, false, false, 8},
                              CentreCase{"calendar note", 1850, true, false, 9},
                              CentreCase{"tall line", 1984, false, true, 8},
                              CentreCase{"tall line and note", 1850, true, true, 9}}) {
    SCOPED_TRACE(k.what);
    ChartSettings settings;
    if (k.exactCalendar) settings.lifa = 1;
    RecordingCanvas plain(kWidth, kHeight);
    TallLineCanvas tall(kWidth, kHeight);
    RecordingCanvas& canvas = k.tallLine ? tall : plain;
    CZiDoump engine(&canvas, settings, {});
    ASSERT_TRUE(engine.MakeChart(ZiweiBirth(k.year, 3, 15, 10))) << engine.ErrorText();

    std::vector<const CanvasOp*> centre;
    for (const CanvasOp* t : canvas.Texts()) {
      if (t->x1 == kWidth / 2 - qW + 3 && t->y1 > qH) centre.push_back(t);
    }
    ASSERT_EQ(centre.size(), k.lines);
    EXPECT_TRUE(centre.back()->text.starts_with("子年斗君：")) << centre.back()->text;
    for (std::size_t i = 1; i < centre.size(); ++i) {
      EXPECT_GE(centre[i]->y1, centre[i - 1]->y2) << centre[i]->text;  // no overlap
    }
    EXPECT_LE(centre.back()->y2, 3 * qH) << "runs into the palaces below";
    if (!k.tallLine && !k.exactCalendar) {
      // Where they fit, the lines keep their place: 10 below the title, ch + 10 apart.
      EXPECT_EQ(centre.front()->y1, qH + 16 + 10);
      EXPECT_EQ(centre.back()->y1, qH + 16 + 10 + 7 * 22);
    }
  }
}

}  // namespace
}  // namespace lumora
