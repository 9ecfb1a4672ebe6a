#pragma once
// The picture of a Ziwei chart: frame, centre summary, palaces, the 三方四正
// lines, the flow-year layer and the overlay of a clicked palace, drawn on a
// 4 × 4 grid of the picture's size.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Canvas.h"
#include "ziwei/ZiweiChart.h"

namespace lumora {

inline constexpr std::string_view kZiweiTitle = "★Lumora紫斗推命★";

// The cells of a picture `width` × `height`: quarters of each side, the centre
// block two quarters wide and high.
class ZiweiGrid {
 public:
  ZiweiGrid(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int QuarterWidth() const { return qW_; }
  int QuarterHeight() const { return qH_; }
  // A palace cell's top-left corner by branch.
  CanvasPoint CellCorner(int branch) const;
  // Where the 三方四正 lines meet the cell of position index `position`.
  CanvasPoint Anchor(int position) const;
  // The branch of the palace cell under a point, -1 for the centre block and
  // outside the grid.
  int BranchAt(int x, int y) const;

 private:
  int width_;
  int height_;
  int qW_;
  int qH_;
  int halfW_;
  int halfH_;
};

// The summary of the centre block: one entry per line, under the title.
std::vector<std::string> ZiweiCentreLines(const ZiweiChart& chart);

// Draws the chart on `canvas` over the grid: the natal chart, its flow-year
// layer when it has one, or with `clickedBranch` the overlay of that palace
// (on a chart from ZiweiPalaceChart). Returns the text cell ("字" in the
// 9-point font) measured on the canvas, which the click positions use.
TextExtent DrawZiweiChart(const ZiweiChart& chart, Canvas& canvas, const ZiweiGrid& grid,
                          std::optional<int> clickedBranch = std::nullopt);

}  // namespace lumora
