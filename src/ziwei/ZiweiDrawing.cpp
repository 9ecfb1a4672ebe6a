/*
 * Turns a computed ZiweiChart into a picture on a Canvas. ZiweiGrid maps branches to cells of a 4
 * × 4 grid, and maps pointer points back to branches. ZiweiCentreLines builds the centre block's
 * text. ZiweiPainter draws the layers in a fixed order (frame, centre, palaces, then one overlay)
 * using a 9-point text cell it measures once on the canvas. DrawZiweiChart returns that measured
 * cell so the caller can turn later click points into the same columns and lines the painter used.
 */
#include "ziwei/ZiweiDrawing.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhiNames.h"
#include "chart/ProductInfo.h"
#include "common/MathUtil.h"
#include "ziwei/ZiweiRules.h"

namespace lumora {

using namespace ziwei;

namespace {

constexpr std::string_view kFont = "宋体";
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kMaroon{128, 0, 0};
constexpr Rgb kPurple{128, 0, 128};

// Cells by position index p = (10 - branch) mod 12, in quarters of the
// picture from its centre; the anchors of the lines in eighths (doubled
// quarters), on the edge that faces the centre block.
constexpr int kCellColumn[12] = {1, 1, 0, -1, -2, -2, -2, -2, -1, 0, 1, 1};
constexpr int kCellRow[12] = {-1, -2, -2, -2, -2, -1, 0, 1, 1, 1, 1, 0};
constexpr int kAnchorX2[12] = {2, 2, 1, -1, -2, -2, -2, -2, -1, 1, 2, 2};
constexpr int kAnchorY2[12] = {-1, -2, -2, -2, -2, -1, 1, 2, 2, 2, 2, 1};

// Each step of p is one branch backward, so Position(branch − k) is p + k; the 三方四正 anchors and
// both overlays rely on this.
int Position(int branch) { return static_cast<int>(Mod(10 - branch, 12)); }

template <typename... Args>
std::string Format(const char* format, Args... args) {
  // snprintf cuts output past 159 bytes and still ends it with a null, so the returned string is
  // never longer than that.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// A year as users write it: no year 0, 1 BC is -1.
int HistoricalYear(int year) { return year <= 0 ? year - 1 : year; }

// The UTF-8 characters of a text.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> chars;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte fixes the length: below 0x80 one byte, 0xE0–0xEF three, 0xF0 and up four,
    // anything else two; substr clips a sequence cut short at the end of the text.
    const std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    chars.push_back(text.substr(i, len));
    i += len;
  }
  return chars;
}

}  // namespace

// The sides are split by integer division. When a side isn't a multiple of 4, a strip of up to
// three pixels at the right or bottom belongs to no cell, and halfW_ − qW_ can differ from qW_ by
// a pixel.
ZiweiGrid::ZiweiGrid(int width, int height)
    : width_(width),
      height_(height),
      qW_(width / 4),
      qH_(height / 4),
      halfW_(width / 2),
      halfH_(height / 2) {}

CanvasPoint ZiweiGrid::CellCorner(int branch) const {
  const int p = Position(branch);
  // Example: 巳 (branch 6) has p 4 and offsets (−2, −2), so its corner is (halfW − 2·qW, halfH −
  // 2·qH), the picture's top-left for sizes divisible by 4.
  return {halfW_ + qW_ * kCellColumn[p], halfH_ + qH_ * kCellRow[p]};
}

CanvasPoint ZiweiGrid::Anchor(int position) const {
  // Mod lets callers pass p + 4, p + 6 and p + 8 unreduced. Example, 800 × 800: 酉 (p 0) has
  // doubled offsets (2, −1), giving ((800 + 400) / 2, (800 − 200) / 2) = (600, 300), the middle of
  // the centre block's edge beside that cell; a corner cell such as 申 (p 1) anchors at the block's
  // corner (600, 200).
  const auto p = static_cast<int>(Mod(position, 12));
  // Truncated as the integer geometry does; every anchor lies inside the picture.
  return {(2 * halfW_ + qW_ * kAnchorX2[p]) / 2, (2 * halfH_ + qH_ * kAnchorY2[p]) / 2};
}

int ZiweiGrid::BranchAt(int x, int y) const {
  const int left = halfW_ - qW_;
  const int top = halfH_ - qH_;
  // The centre block is tested first, so a point inside it never reaches the column lookup.
  if (x >= left && x < left + 2 * qW_ && y >= top && y < top + 2 * qH_) return -1;
  // Points past 4·qW or 4·qH, in the leftover strip of an odd size, also count as outside.
  if (x < 0 || y < 0 || x >= 4 * qW_ || y >= 4 * qH_) return -1;
  const int col = x / qW_;
  const int row = y / qH_;
  // Example, 800 × 800: (250, 50) is column 1, row 0, giving 午; (50, 650) is column 0, row 3,
  // giving 6 − 3 = 3, 寅.
  switch (col) {
    case 0:
      return 6 - row;  // 巳 辰 卯 寅
    case 1:
      // In the two middle columns only the top and bottom rows are palaces; the middle rows were
      // caught as the centre block above, so any other row is read as the bottom cell.
      return row == 0 ? kWu : kChou;
    case 2:
      return row == 0 ? kWei : kZi;
    default:
      // Only column 3 reaches here, since x < 4·qW; rows 0–3 give 9, 10, 11 and 0.
      return static_cast<int>(Mod(row + 9, 12));  // 申 酉 戌 亥
  }
}

// Always eight lines, or nine when a calendar note is set; the last line is the flow summary or
// the 子年斗君 line. DrawCentre narrows its pitch to fit the ninth.
std::vector<std::string> ZiweiCentreLines(const ZiweiChart& c) {
  std::vector<std::string> lines;
  lines.reserve(8);
  lines.push_back(
      (c.hasFlow ? "【" + std::to_string(c.flow.age) + "岁流年命盘】" : "【先天命盘】") +
      "Lumora软件-" + kProductWebAddress);

  std::string person = "姓名:" + c.input.name + ",出生地:";
  if (c.trueSolar) {
    // Degrees are truncated toward zero and the minutes are rounded from the remainder: 116.4
    // gives 116:24.
    const auto dm = [](float value) {
      const double v = static_cast<double>(value);
      const int degrees = static_cast<int>(v);
      return Format("%d:%d", degrees, CYiDate::RoundNear((v - degrees) * 60));
    };
    person += "经度" + dm(c.input.longitude) + ",纬度" + dm(c.input.latitude);
  } else {
    person += "经纬度未知.";
  }
  lines.push_back(person);

  const YiDateTime& t = c.local;
  lines.push_back(Format("公历:%d年%d月%d日%d时%d分", HistoricalYear(t.year), t.month, t.day,
                         t.hour, t.minute) +
                  (c.trueSolar ? "(真太阳时)" : "(北京时间)"));

  // Month 1 reads 正月 and other months use the Chinese numeral; days up to 10 take the 初 prefix.
  const std::string month =
      c.lunar.month == 1 ? "正月" : CYiDate::ChineseNumber(c.lunar.month) + "月";
  lines.push_back("农历:" + GanZhiName(c.yearGz) + "年" + (c.leap ? "闰" : "") + month +
                  (c.lunar.day <= 10 ? "初" : "") + CYiDate::ChineseNumber(c.lunar.day) + "日" +
                  std::string(BranchName(c.hourGz)) + "时");
  if (!c.calendarNote.empty()) lines.push_back(c.calendarNote);

  // An odd year GanZhi number is taken as 阳.
  const bool yang = Mod(c.yearGz, 2) == 1;
  lines.push_back(std::string("命局:") + (yang ? "阳" : "阴") + (c.input.male ? "男" : "女") + "(" +
                  GanZhiName(c.yearGz) + ")  " +
                  std::string(kBureaus[static_cast<std::size_t>(c.bureauIndex)].name));
  // kLifeLords is indexed by the life branch, but kBodyLords is indexed by the birth year's
  // branch, not the body branch.
  lines.push_back("命宫：" + std::string(BranchName(c.life)) + "     命主：" +
                  std::string(kLifeLords[static_cast<std::size_t>(c.life)]));
  lines.push_back("身宫：" + std::string(BranchName(c.body)) + "     身主：" +
                  std::string(kBodyLords[static_cast<std::size_t>(BranchOf(c.yearGz))]));
  // A flow chart replaces the 子年斗君 line with age, flow GanZhi, its historical year, flow 斗君 and
  // 小限, so the line count stays the same.
  if (c.hasFlow) {
    const ZiweiFlow& f = c.flow;
    lines.push_back("年龄:" + std::to_string(f.age) + " 流年:" + GanZhiName(f.ganZhi) +
                    Format("(%d) ", HistoricalYear(f.year)) +
                    "流年斗君:" + std::string(BranchName(f.doujun)) +
                    " 小限:" + std::string(BranchName(f.xiaoxian)));
  } else {
    lines.push_back("子年斗君：" + std::string(BranchName(c.ziDoujun)));
  }
  return lines;
}

namespace {

class ZiweiPainter {
 public:
  // Measures one 9-point "字" here. cw_ and ch_ are floored at 1 because the returned cell later
  // divides click offsets in CZiDoump::ClickPalace.
  ZiweiPainter(const ZiweiChart& chart, Canvas& canvas, const ZiweiGrid& grid)
      : chart_(chart),
        c_(canvas),
        grid_(grid),
        width_(grid.Width()),
        height_(grid.Height()),
        qW_(grid.QuarterWidth()),
        qH_(grid.QuarterHeight()),
        halfW_(grid.Width() / 2),
        halfH_(grid.Height() / 2) {
    c_.SetFont(kFont, 9);
    const TextExtent cell = c_.TextSize("字");
    cw_ = std::max(cell.width, 1);
    ch_ = std::max(cell.height, 1);
  }

  TextExtent Cell() const { return {cw_, ch_}; }

  void DrawFrame() const;
  void DrawCentre() const;
  void DrawPalaces() const;
  void DrawLines(int branch) const;
  void DrawFlowLayer() const;
  void DrawClickOverlay(int branch) const;

 private:
  void DrawMarks(int x, int y, int kind, Rgb ground) const;
  void Vertical(int x, int y, std::string_view text) const;
  CanvasPoint CellCorner(int branch) const { return grid_.CellCorner(branch); }
  CanvasPoint Anchor(int position) const { return grid_.Anchor(position); }

  const ZiweiChart& chart_;
  Canvas& c_;
  const ZiweiGrid& grid_;
  int width_;
  int height_;
  int qW_;
  int qH_;
  int halfW_;
  int halfH_;
  int cw_ = 12;
  int ch_ = 12;
};

// Stacks one character per line of height ch_, going down from (x, y).
void ZiweiPainter::Vertical(int x, int y, std::string_view text) const {
  for (const std::string_view ch : Characters(text)) {
    c_.TextOut(x, y, ch);
    y += ch_;
  }
}

void ZiweiPainter::DrawFrame() const {
  c_.SetPen(kBlack);
  c_.SetBrush(kWhite);
  c_.Rectangle(0, 0, width_, height_);
  c_.Line(qW_, 0, qW_, height_);
  c_.Line(3 * qW_, 0, 3 * qW_, height_);
  c_.Line(0, qH_, width_, qH_);
  c_.Line(0, 3 * qH_, width_, 3 * qH_);
  // The middle lines divide only the outer cells; the centre block stays open.
  c_.Line(0, 2 * qH_, qW_, 2 * qH_);
  c_.Line(3 * qW_, 2 * qH_, width_, 2 * qH_);
  c_.Line(2 * qW_, 0, 2 * qW_, qH_);
  c_.Line(2 * qW_, 3 * qH_, 2 * qW_, height_);
}

void ZiweiPainter::DrawCentre() const {
  c_.SetFont(kFont, 12);
  const int h12 = c_.TextSize("字").height;
  c_.SetTextColor(kBlue);
  const int titleWidth = c_.TextSize(kZiweiTitle).width;
  c_.TextOut(halfW_ - qW_ + (2 * qW_ - titleWidth) / 2, qH_ + 2, kZiweiTitle);

  c_.SetFont(kFont, 9);
  c_.SetTextColor(kBlack);
  // Lines start just under the 12-point title: its height plus 10 below the block's top.
  int y = halfH_ - qH_ + h12 + 10;
  const std::vector<std::string> lines = ZiweiCentreLines(chart_);
  // Lines stand ch + 10 apart while they fit; a ninth line (the calendar
  // note) or a font with a taller line draws them closer, so the last one
  // keeps clear of the palaces under the block.
  const int last = static_cast<int>(lines.size()) - 1;
  // room is the space left for the last line's top, so that its bottom stays 2 pixels above the
  // block's edge. Example: qH 100, halfH 200, ch 12, title 16: y = 126 and room = 160; nine lines
  // give last 8, and 8·22 = 176 > 160, so pitch becomes max(12, 160 / 8) = 20.
  const int room = halfH_ + qH_ - 2 - ch_ - y;
  int pitch = ch_ + 10;
  if (last > 0 && last * pitch > room) pitch = std::max(ch_, room / last);
  for (const std::string& line : lines) {
    c_.TextOut(halfW_ - qW_ + 3, y, line);
    y += pitch;
  }
}

// Draws a cell-sized block in the ground colour with the mark's name in white; callers pass only
// nonzero kinds from HuaList::KindAt.
void ZiweiPainter::DrawMarks(int x, int y, int kind, Rgb ground) const {
  c_.SetPen(ground);
  c_.SetBrush(ground);
  c_.Rectangle(x, y, x + cw_, y + ch_);
  c_.SetTextColor(kWhite);
  c_.TextOut(x, y, kHuaNames[static_cast<std::size_t>(kind)]);
}

// Rows inside a cell, top down: star names (two lines from Y + 2), brightness, natal marks, then
// the flow and decade marks that DrawFlowLayer adds. ClickPalace reads the same rows back as t =
// 0–5.
void ZiweiPainter::DrawPalaces() const {
  const ZiweiChart& chart = chart_;
  c_.SetFont(kFont, 9);
  for (int slot = 0; slot < 12; ++slot) {
    const ZwPalace& p = chart.palaces[static_cast<std::size_t>(slot)];
    const int branch = chart.BranchOfSlot(slot);
    const auto [X, Y] = CellCorner(branch);
    const int bottom = Y + qH_;

    std::string name(kPalaceNames[static_cast<std::size_t>(slot)]);
    // Slot 0 is the life palace and is red; the body palace is red too and shows the first
    // character of its own palace name followed by 身.
    Rgb colour = slot == 0 ? kRed : kGreen;
    if (branch == chart.body) {
      colour = kRed;
      name = std::string(Characters(name).front()) + "身";
    }
    c_.SetTextColor(colour);
    // The name sits on the second line from the bottom and the decade range on the last, both
    // centred in the cell.
    c_.TextOut(X + (qW_ - c_.TextSize(name).width) / 2, bottom - 2 * ch_, name);

    c_.SetTextColor(kBlack);
    // Example: a decade starting at 3 reads 3-12.
    const std::string decade = Format("%d-%d", p.decadeStart, p.decadeStart + 9);
    c_.TextOut(X + (qW_ - c_.TextSize(decade).width) / 2, bottom - ch_, decade);
    Vertical(X + 2, bottom - 2 * ch_, GanZhiName(p.ganZhi));
    const std::string_view stage = kStageNames[static_cast<std::size_t>(p.stage)];
    // A one-character stage is set half a line down so it centres beside the two-character GanZhi;
    // a longer stage stands in the column.
    if (Characters(stage).size() == 1) {
      c_.TextOut(X + 2 + cw_, bottom - 2 * ch_ + ch_ / 2, stage);
    } else {
      Vertical(X + 2 + cw_, bottom - 2 * ch_, stage);
    }

    // At most ten star columns are drawn; Marks in the engine marks the same ten.
    const std::size_t shown = std::min<std::size_t>(p.stars.size(), 10);
    for (std::size_t j = 0; j < shown; ++j) {
      const int star = p.stars[j];
      const int x = X + 2 + static_cast<int>(j) * cw_;
      const int y0 = Y + 2;
      // Stars numbered up to kRedStars are red, the rest purple.
      c_.SetTextColor(star <= kRedStars ? kRed : kPurple);
      Vertical(x, y0, kStarNames[static_cast<std::size_t>(star)]);
      // brightness is parallel to stars, and 0 means no word. It goes on the third line, under
      // names taken as two characters tall.
      if (const int digit = p.brightness[j]) {
        c_.SetTextColor(kBlue);
        c_.TextOut(x, y0 + 2 * ch_, kBrightnessWords[static_cast<std::size_t>(digit)]);
      }
      if (const int kind = p.natalHua.KindAt(static_cast<int>(j))) {
        DrawMarks(x, y0 + 3 * ch_, kind, kGreen);
      }
    }

    c_.SetTextColor(kBlack);
    // The three god rings fill the three rightmost columns, boshi outermost, on the same two
    // bottom lines as the palace name.
    const int ringX = X + qW_ - cw_ - 2;
    Vertical(ringX, bottom - 2 * ch_, kBoshiRing[static_cast<std::size_t>(p.boshi)]);
    Vertical(ringX - cw_, bottom - 2 * ch_, kJiangqianRing[static_cast<std::size_t>(p.jiangqian)]);
    Vertical(ringX - 2 * cw_, bottom - 2 * ch_, kSuiqianRing[static_cast<std::size_t>(p.suiqian)]);
  }
}

void ZiweiPainter::DrawLines(int branch) const {
  // The palace, its 财帛 four branches backward, the opposite palace and its 官禄.
  const int p = Position(branch);
  const CanvasPoint self = Anchor(p);
  const CanvasPoint wealth = Anchor(p + 4);
  const CanvasPoint opposite = Anchor(p + 6);
  const CanvasPoint career = Anchor(p + 8);
  c_.SetPen(kRed);
  // Self to opposite is the straight line; the closed polyline joins self with the cells four and
  // eight positions on.
  c_.Line(self.x, self.y, opposite.x, opposite.y);
  c_.Polyline({self, wealth, career, self});
}

// Lines start at the flow 命宫, the flow year's branch. j counts branches backward from it, so j is
// both the flow palace's index into kPalaceNames and the index into flowStars and decadeStars,
// which the engine filled by the same backward count.
void ZiweiPainter::DrawFlowLayer() const {
  const ZiweiChart& chart = chart_;
  const ZiweiFlow& f = chart.flow;
  DrawLines(f.branch);
  c_.SetFont(kFont, 9);
  const int decadeBranch = chart.BranchOfSlot(f.decadeSlot);
  for (int j = 0; j < 12; ++j) {
    const int branch = Step(f.branch, -j);
    const auto [X, Y] = CellCorner(branch);
    const int bottom = Y + qH_;
    const ZwPalace& p = chart.PalaceOn(branch);

    c_.SetTextColor(kBlue);
    Vertical(X + 2 * cw_ + 2, bottom - 2 * ch_, kPalaceNames[static_cast<std::size_t>(j)]);
    c_.SetTextColor(kMaroon);
    // Decade palace names count backward from the decade palace's branch: at branch f.branch − j
    // the index is decadeBranch − f.branch + j. Example: flow branch 7, decade branch 5 and j 0
    // give index 10.
    Vertical(X + 3 * cw_ + 2, bottom - 2 * ch_,
             kPalaceNames[static_cast<std::size_t>(Mod(decadeBranch - f.branch + j, 12))]);
    c_.SetTextColor(kRed);
    // Flow months count forward from the flow 斗君 branch, which gets index 0.
    Vertical(X + qW_ - 4 * cw_ - 2, bottom - 2 * ch_,
             kFlowMonthNames[static_cast<std::size_t>(Mod(branch - f.doujun, 12))]);

    const std::size_t shown = std::min<std::size_t>(p.stars.size(), 10);
    for (std::size_t k = 0; k < shown; ++k) {
      const int x = X + 2 + static_cast<int>(k) * cw_;
      if (const int kind = p.flowHua.KindAt(static_cast<int>(k))) {
        DrawMarks(x, Y + 4 * ch_ + 1, kind, kBlue);
      }
      if (const int kind = p.decadeHua.KindAt(static_cast<int>(k))) {
        DrawMarks(x, Y + 5 * ch_ + 1, kind, kMaroon);
      }
    }

    // Flow stars and then decade stars stand right to left from the rightmost column, starting
    // four lines above the bottom.
    int x = X + qW_ - cw_ - 2;
    const int y = bottom - 4 * ch_ - 1;
    c_.SetTextColor(kBlue);
    for (const int code : f.flowStars[static_cast<std::size_t>(j)]) {
      Vertical(x, y, "流" + std::string(kFlowStarNames[static_cast<std::size_t>(code)]));
      x -= cw_;
    }
    c_.SetTextColor(kMaroon);
    for (const int code : f.decadeStars[static_cast<std::size_t>(j)]) {
      // Decade codes are shifted back by kDecadeCodeOffset so both kinds share kFlowStarNames; 运
      // prefixes them, 流 the flow ones.
      Vertical(
          x, y,
          "运" + std::string(kFlowStarNames[static_cast<std::size_t>(code - kDecadeCodeOffset)]));
      x -= cw_;
    }
  }
}

void ZiweiPainter::DrawClickOverlay(int branch) const {
  DrawLines(branch);
  c_.SetFont(kFont, 9);
  for (int k = 0; k < 12; ++k) {
    const int b = Step(branch, -k);
    const auto [X, Y] = CellCorner(b);
    const ZwPalace& p = chart_.PalaceOn(b);
    c_.SetTextColor(kBlue);
    Vertical(X + 2 * cw_ + 2, Y + qH_ - 2 * ch_, kPalaceNames[static_cast<std::size_t>(k)]);
    const std::size_t shown = std::min<std::size_t>(p.stars.size(), 10);
    for (std::size_t j = 0; j < shown; ++j) {
      if (const int kind = p.flowHua.KindAt(static_cast<int>(j))) {
        DrawMarks(X + 2 + static_cast<int>(j) * cw_, Y + 4 * ch_, kind, kBlue);
      }
    }
  }
}

}  // namespace

// Each later layer paints over the white frame and the palaces. Only one overlay is drawn: a
// clicked palace takes precedence over the flow layer, and a plain natal chart gets the lines of
// its life palace.
TextExtent DrawZiweiChart(const ZiweiChart& chart, Canvas& canvas, const ZiweiGrid& grid,
                          std::optional<int> clickedBranch) {
  const ZiweiPainter painter(chart, canvas, grid);
  painter.DrawFrame();
  painter.DrawCentre();
  painter.DrawPalaces();
  if (clickedBranch) {
    painter.DrawClickOverlay(*clickedBranch);
  } else if (chart.hasFlow) {
    painter.DrawFlowLayer();
  } else {
    painter.DrawLines(chart.life);
  }
  return painter.Cell();
}

}  // namespace lumora
