#pragma once
// The Ziwei Doushu (紫微斗数) chart of a birth moment. Twelve palaces with 61
// stars, brightness, the four transformations, decades and stages, the three
// god rings, and a flow-year layer for a nominal age; drawn on a 4 × 4 grid
// whose centre block holds the summary (ZiweiDrawing.h). A click on a palace
// brings up a star's or a transformation's reading, or, on a natal chart,
// redraws it with the palace's own transformations (宫干四化).
//
// ComputeZiweiChart computes the chart from values; CZiDoump is the tab's
// engine over it: it keeps the last chart for the flow year and the clicks.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/ChartContext.h"
#include "chart/ChartInput.h"
#include "chart/ChartOutcome.h"
#include "chart/ChartSettings.h"
#include "common/Canvas.h"
#include "ziwei/ZiweiChart.h"
#include "ziwei/ZiweiDrawing.h"

namespace lumora {

// The chart of `input`, with the flow year of options.flowAge over it; the
// refusal names a moment that cannot be charted or an age outside 1-120.
ChartOutcome<ZiweiChart> ComputeZiweiChart(const ChartInput& input, const ChartSettings& settings,
                                           const ZiweiOptions& options);

// A natal chart marked with the own transformations of the palace on
// `branch` in place of the flow marks (the clicked palace's 宫干四化).
ZiweiChart ZiweiPalaceChart(const ZiweiChart& natal, int branch);

class CZiDoump {
 public:
  // The picture on the 紫微斗数 tab.
  static constexpr int kPictureWidth = 545;
  static constexpr int kPictureHeight = 393;
  static constexpr int kMaxFlowAge = 120;
  static constexpr std::string_view kTitle = kZiweiTitle;

  // Opens the picture for one drawing; the drawing ends when the canvas is destroyed.
  using CanvasOpener = std::function<std::unique_ptr<Canvas>()>;
  // Where the reading texts come from: the text of a resource by name.
  using ReadingSource = std::function<std::string_view(std::string_view name)>;

  // Draws on `canvas` (not owned, lives as long as the engine). Without a
  // canvas the chart is computed only, on a picture of the tab's size.
  CZiDoump(Canvas* canvas, ChartSettings settings, ChartContext context);
  CZiDoump(CanvasOpener open, int width, int height, ChartSettings settings, ChartContext context);

  void SetTrueSolar(bool on) { trueSolar_ = on; }
  void SetReadingSource(ReadingSource source) { readings_ = std::move(source); }

  // The natal chart (先天命盘) of `input`. False with ErrorText when the
  // moment is rejected; the previous chart and picture then stay.
  bool MakeChart(const ChartInput& input);
  // The flow-year chart of a nominal age 1-120 over the natal chart of the
  // same input. False with ErrorText without a natal chart or out of range.
  bool MakeFlowChart(int age);
  // The nominal age in a historical year (-120 = 120 BC); 0 without a chart.
  int AgeOfYear(int year) const;
  // A mouse click at picture pixels (x, y): leaves the reading in
  // ReadingText (empty when none) and may redraw a natal chart.
  void ClickPalace(int x, int y);

  const std::string& ErrorText() const { return errorText_; }
  const std::string& ReadingText() const { return readingText_; }
  // The input of the last chart, with the leap flag it settled.
  const ChartInput& Input() const { return chart_.input; }

  // 禄, 权, 科, 忌 star numbers of a stem with this engine's settings.
  std::array<int, 4> SiHuaOf(int stem) const;
  // ReadingText = the section `header` of the reading resource `name`.
  void LoadReading(std::string_view name, std::string_view header);

  // 0 no chart yet, 1 natal chart, 2 flow-year chart.
  int Mode() const { return mode_; }
  int Age() const { return chart_.flow.age; }
  bool HasChart() const { return mode_ != 0; }
  const ZiweiChart& Chart() const { return chart_; }
  // The summary of the centre block: the title, then one entry per line.
  std::vector<std::string> CentreLines() const { return ZiweiCentreLines(chart_); }

  // Geometry of the picture: a cell's top-left corner by branch, and the text
  // cell of the 9-point font as last measured.
  CanvasPoint CellCorner(int branch) const { return grid_.CellCorner(branch); }
  int CharWidth() const { return cell_.width; }
  int CharHeight() const { return cell_.height; }

 private:
  bool Make(const ChartInput& input, const ZiweiOptions& options);
  // Draws the current chart on the picture's canvas, if there is one.
  void Paint(std::optional<int> clickedBranch);

  Canvas* canvas_ = nullptr;
  CanvasOpener open_;
  ChartSettings settings_;
  ChartContext context_;
  ReadingSource readings_;
  ZiweiGrid grid_;
  // "字" in the 9-point Song font: 12 × 12 pixels until a canvas measures it.
  TextExtent cell_{12, 12};

  ZiweiChart chart_;
  int mode_ = 0;
  bool trueSolar_ = false;
  std::string errorText_;
  std::string readingText_;
};

}  // namespace lumora
