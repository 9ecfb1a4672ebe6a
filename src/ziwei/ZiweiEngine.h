#pragma once
// CZiDoump: the Ziwei Doushu (紫微斗数) chart of a birth moment. Twelve
// palaces with 61 stars, brightness, the four transformations, decades and
// stages, the three god rings, and a flow-year layer for a nominal age; drawn
// on a 4 × 4 grid whose centre block holds the summary. A click on a palace
// brings up a star's or a transformation's reading, or, on a natal chart,
// redraws it with the palace's own transformations (宫干四化).
//
// One engine lives as long as its picture and is reused for every chart.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/ChartInput.h"
#include "common/Canvas.h"
#include "ziwei/ZiweiChart.h"

namespace lumora {

struct MomentSet;

class CZiDoump {
 public:
  // The picture on the 紫微斗数 tab.
  static constexpr int kPictureWidth = 545;
  static constexpr int kPictureHeight = 393;
  static constexpr int kMaxFlowAge = 120;

  // Opens the picture for one drawing; the drawing ends when the canvas is destroyed.
  using CanvasOpener = std::function<std::unique_ptr<Canvas>()>;
  // Where the reading texts come from: the text of a resource by name.
  using ReadingSource = std::function<std::string_view(std::string_view name)>;

  // Draws on `canvas` (not owned, lives as long as the engine). Without a
  // canvas the chart is computed only, on a picture of the tab's size.
  explicit CZiDoump(Canvas* canvas, std::filesystem::path programDir);
  CZiDoump(CanvasOpener open, int width, int height, std::filesystem::path programDir);

  void SetTrueSolar(bool on) { trueSolar_ = on; }
  // Reads the options from this file instead of dat/set.ini (command line).
  void SetSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }
  void SetReadingSource(ReadingSource source) { readings_ = std::move(source); }

  // The birth moment and person, copied in before each chart.
  void SetInput(const ChartInput& input) { input_ = input; }
  const ChartInput& Input() const { return input_; }

  // The natal chart (先天命盘). False with ErrorText when the moment is
  // rejected; the previous chart and picture then stay.
  bool MakeChart();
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

  // Reads the five options of section "ziwei".
  void ReadSettings();
  // 禄, 权, 科, 忌 star numbers of a stem with the settings last read.
  std::array<int, 4> SiHuaOf(int stem) const;
  // ReadingText = the section `header` of the reading resource `name`.
  void LoadReading(std::string_view name, std::string_view header);

  // 0 no chart yet, 1 natal chart, 2 flow-year chart.
  int Mode() const { return mode_; }
  int Age() const { return chart_.flow.age; }
  bool HasChart() const { return chart_.palaces[0].ganZhi >= 0; }
  const ZiweiChart& Chart() const { return chart_; }
  // The summary of the centre block: the title, then one entry per line.
  static constexpr std::string_view kTitle = "★Lumora紫斗推命★";
  std::vector<std::string> CentreLines() const;

  // Geometry of the picture: a cell's top-left corner by branch, and the text
  // cell of the 9-point font as last measured.
  CanvasPoint CellCorner(int branch) const;
  int CharWidth() const { return cw_; }
  int CharHeight() const { return ch_; }

 private:
  bool Moment(MomentSet& out);
  void Compute(const MomentSet& moment);
  void ComputeFlow(int age);
  void MarkNatal();
  void MarkFlow();
  void MarkClick(const std::array<int, 4>& hua);
  int BranchAt(int x, int y) const;

  // Runs `draw` on the picture's canvas, if there is one, after measuring the text cell.
  void Paint(const std::function<void(Canvas&)>& draw);
  void DrawFrame(Canvas& c) const;
  void DrawCentre(Canvas& c) const;
  void DrawPalaces(Canvas& c) const;
  void DrawLines(Canvas& c, int branch) const;
  void DrawFlowLayer(Canvas& c) const;
  void DrawClickOverlay(Canvas& c, int branch) const;
  void DrawMarks(Canvas& c, int x, int y, int kind, Rgb ground) const;
  void Vertical(Canvas& c, int x, int y, std::string_view text) const;
  CanvasPoint Anchor(int position) const;

  Canvas* canvas_ = nullptr;
  CanvasOpener open_;
  std::filesystem::path programDir_;
  std::optional<std::filesystem::path> settingsFile_;
  CalendarMode calendar_ = CalendarMode::Computed;
  ReadingSource readings_;

  int width_;
  int height_;
  int qW_;
  int qH_;
  int halfW_;
  int halfH_;
  // "字" in the 9-point Song font: 12 × 12 pixels until a canvas measures it.
  int cw_ = 12;
  int ch_ = 12;

  ChartInput input_;
  ZiweiChart chart_;
  int mode_ = 0;
  bool trueSolar_ = false;
  std::uint8_t tg5_ = 0;
  std::uint8_t tg7_ = 0;
  std::uint8_t tg9_ = 0;
  std::uint8_t tm_ = 0;
  std::uint8_t run_ = 0;
  std::string errorText_;
  std::string readingText_;
};

}  // namespace lumora
