#pragma once
// The drawing surface of the picture charts. Engines draw with the integer
// geometry of their rules; the Qt view paints onto an image, tests record the
// calls. Colours are plain RGB; fonts are asked for by name and point size.
#include <string>
#include <string_view>
#include <vector>

#include "common/ChartDocument.h"  // Rgb

namespace lumora {

struct CanvasPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

struct TextExtent {
  int width = 0;
  int height = 0;
};

enum class PenStyle { Solid, Dash, Dot, None };
enum class BrushStyle { Solid, None };

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  virtual void SetFont(std::string_view family, int pointSize, bool bold = false) = 0;
  virtual void SetTextColor(Rgb color) = 0;
  virtual void SetPen(Rgb color, int width = 1, PenStyle style = PenStyle::Solid) = 0;
  virtual void SetBrush(Rgb color, BrushStyle style = BrushStyle::Solid) = 0;

  // Size of `text` (UTF-8) in the current font.
  virtual TextExtent TextSize(std::string_view text) = 0;
  // Writes `text` with its top-left corner at (x, y), on a transparent background.
  virtual void TextOut(int x, int y, std::string_view text) = 0;

  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // Rectangles and ellipses span [x1, x2) × [y1, y2), outlined with the pen and
  // filled with the brush.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void Polyline(const std::vector<CanvasPoint>& points) = 0;
  // Fills the whole canvas with `color`.
  virtual void Clear(Rgb color) = 0;
};

}  // namespace lumora
