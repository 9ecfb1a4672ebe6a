#pragma once
// A Canvas that records every drawing call with the state it was drawn in,
// for the drawing tests and benchmarks. Text is measured with the Song-font
// metrics of SvgCanvas (a CJK character one em, an ASCII character half an
// em); a text call keeps the box it covers.
#include <string>
#include <string_view>
#include <vector>

#include "common/Canvas.h"
#include "common/SvgCanvas.h"

namespace lumora::test {

struct CanvasOp {
  enum Kind { kText, kLine, kRectangle, kEllipse, kPolyline, kClear };
  Kind kind = kText;
  int x1 = 0;  // a text's box: (x1, y1) to (x2, y2) as TextSize measures it
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  std::string text;
  int pointSize = 0;
  Rgb textColor;
  Rgb pen;
  Rgb brush;  // Clear: the colour filled
  std::vector<CanvasPoint> points;
};

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(int width, int height) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetFont(std::string_view family, int pointSize, bool /*bold*/ = false) override {
    family_ = family;
    pointSize_ = pointSize > 0 ? pointSize : 9;
  }
  void SetTextColor(Rgb color) override { textColor_ = color; }
  void SetPen(Rgb color, int = 1, PenStyle = PenStyle::Solid) override { pen_ = color; }
  void SetBrush(Rgb color, BrushStyle = BrushStyle::Solid) override { brush_ = color; }
  TextExtent TextSize(std::string_view text) override { return SongTextExtent(text, pointSize_); }
  void TextOut(int x, int y, std::string_view text) override {
    const TextExtent size = TextSize(text);
    Add(CanvasOp::kText, x, y, x + size.width, y + size.height).text = text;
  }
  void Line(int x1, int y1, int x2, int y2) override { Add(CanvasOp::kLine, x1, y1, x2, y2); }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    Add(CanvasOp::kRectangle, x1, y1, x2, y2);
  }
  void Ellipse(int x1, int y1, int x2, int y2) override { Add(CanvasOp::kEllipse, x1, y1, x2, y2); }
  void Polyline(const std::vector<CanvasPoint>& points) override {
    Add(CanvasOp::kPolyline, 0, 0, 0, 0).points = points;
  }
  void Clear(Rgb color) override { Add(CanvasOp::kClear, 0, 0, width_, height_).brush = color; }

  void Reset() { ops.clear(); }
  // The texts written, in order.
  std::vector<const CanvasOp*> Texts() const {
    std::vector<const CanvasOp*> texts;
    for (const CanvasOp& op : ops) {
      if (op.kind == CanvasOp::kText) texts.push_back(&op);
    }
    return texts;
  }
  // The first text that starts with `prefix`, or null.
  const CanvasOp* FindText(std::string_view prefix) const {
    for (const CanvasOp& op : ops) {
      if (op.kind == CanvasOp::kText && std::string_view(op.text).starts_with(prefix)) return &op;
    }
    return nullptr;
  }
  // Texts drawn at exactly (x, y).
  std::vector<const CanvasOp*> TextsAt(int x, int y) const {
    std::vector<const CanvasOp*> found;
    for (const CanvasOp& op : ops) {
      if (op.kind == CanvasOp::kText && op.x1 == x && op.y1 == y) found.push_back(&op);
    }
    return found;
  }
  // The last text drawn at (x, y), or null.
  const CanvasOp* LastTextAt(int x, int y) const {
    const auto found = TextsAt(x, y);
    return found.empty() ? nullptr : found.back();
  }
  // The last text drawn at (x, y) and its colour; "" and black when none.
  std::string TextAt(int x, int y) const {
    const CanvasOp* op = LastTextAt(x, y);
    return op != nullptr ? op->text : std::string();
  }
  Rgb ColorAt(int x, int y) const {
    const CanvasOp* op = LastTextAt(x, y);
    return op != nullptr ? op->textColor : Rgb{};
  }
  // The last call of a kind, or null.
  const CanvasOp* Last(CanvasOp::Kind kind) const {
    for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
      if (it->kind == kind) return &*it;
    }
    return nullptr;
  }
  int Count(CanvasOp::Kind kind) const {
    int n = 0;
    for (const CanvasOp& op : ops) n += op.kind == kind ? 1 : 0;
    return n;
  }

  std::vector<CanvasOp> ops;

 private:
  CanvasOp& Add(CanvasOp::Kind kind, int x1, int y1, int x2, int y2) {
    CanvasOp& op = ops.emplace_back();
    op.kind = kind;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.pointSize = pointSize_;
    op.textColor = textColor_;
    op.pen = pen_;
    op.brush = brush_;
    return op;
  }

  int width_;
  int height_;
  std::string family_;
  int pointSize_ = 9;
  Rgb textColor_;
  Rgb pen_;
  Rgb brush_{255, 255, 255};
};

}  // namespace lumora::test
