#include "starfate/StarDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhiNames.h"
#include "chart/CalendarNote.h"
#include "common/MathUtil.h"
#include "starfate/DegreeFactors.h"
#include "starfate/StarRules.h"
#include "starfate/StarTables.h"

namespace lumora::starfate {

namespace {

constexpr Rgb kBlackInk{0, 0, 0};
constexpr Rgb kRedInk{255, 0, 0};
constexpr Rgb kBlueInk{0, 0, 255};
constexpr Rgb kGreenInk{0, 128, 0};
constexpr Rgb kGoldInk{228, 187, 0};
constexpr std::string_view kFont = "宋体";

// Ring radii as fractions of the unit radius, kept in single precision.
constexpr float kBranchInner = 0.1F;
constexpr float kPalaceInner = 0.2F;
constexpr float kBodyInner = 0.3F;
constexpr float kMansionInner = 0.7F;
constexpr float kTickInner = 0.8F;
constexpr float kGodInner = 0.85F;
constexpr float kOuter = 1.0F;
// The flow ring at 0.3 + 0.22 of the unit radius (117 pixels).
constexpr double kFlowRing = 0.3 + 0.22;

double Radius(float fraction) { return static_cast<double>(fraction) * kUnitRadius; }
double Radius(double fraction) { return fraction * kUnitRadius; }
int PixelRadius(float fraction) { return static_cast<int>(std::floor(Radius(fraction))); }
int PixelRadius(double fraction) { return static_cast<int>(std::floor(Radius(fraction))); }

CanvasPoint At(double theta, double radius) {
  return {static_cast<int>(std::trunc(kCentreX + radius * CosD(theta))),
          static_cast<int>(std::trunc(kCentreY + radius * SinD(theta)))};
}

Rgb ColourOf(int value) {
  return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
          static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

std::string Name(int body) { return std::string(BodyShortName(body)); }

// Branch of a clock hour (23 and 0 子, 1 and 2 丑 …), as a palace index.
int HourBranch(int hour) {
  const int k = hour % 2 == 1 ? (hour + 1) % 24 : hour;
  return (k / 2 + 1) % 12;
}

Rgb BodyColour(int body) {
  if (body <= kMoon) return kRedInk;
  if (body <= kSaturn) return kBlueInk;
  if (body <= kYuebei) return kGreenInk;
  return kGoldInk;
}

// Label slots of one body ring: three layers, each with its slots per palace.
struct SlotRing {
  std::array<int, 3> slots;
  std::array<double, 3> radii;  // fractions of the unit radius
  double leaderFrom;
  std::array<std::array<std::array<bool, 7>, 3>, 12> taken{};
};

SlotRing NatalRing() {
  return {{5, 5, 3},
          {kMansionInner - 0.08F, kMansionInner - 0.15F, kMansionInner - 0.25F},
          kMansionInner};
}

SlotRing FlowRing() {
  return {{3, 3, 7}, {kFlowRing - 0.08, kFlowRing - 0.15, kFlowRing - 0.25}, kFlowRing};
}

class Painter {
 public:
  Painter(Canvas& canvas, const StarChart& chart)
      : c_(canvas),
        chart_(chart),
        flow_(chart.flow ? &*chart.flow : nullptr),
        background_(ColourOf(chart.settings.bkcolor)) {}

  void Paint() {
    Rings();
    PalaceRing();
    MansionRing();
    SlotRing natal = NatalRing();
    LifeMark();
    for (int b = 0; b < kBodyCount; ++b)
      Body(natal, b, chart_.bodies[static_cast<std::size_t>(b)].longitude);
    // The flow chart shows its own year's gods in the god ring instead.
    if (flow_ == nullptr) Gods(chart_.gods);
    TextPanel();
    if (flow_ != nullptr) FlowLayer();
  }

 private:
  void CentredText(CanvasPoint p, std::string_view text) {
    const TextExtent size = c_.TextSize(text);
    c_.TextOut(p.x - size.width / 2, p.y - size.height / 2, text);
  }
  // A single character centred by the size of "字".
  void CentredChar(CanvasPoint p, std::string_view ch) {
    c_.TextOut(p.x - cw_ / 2, p.y - ch_ / 2, ch);
  }
  void RadialLine(double theta, double from, double to) {
    const CanvasPoint a = At(theta, from);
    const CanvasPoint b = At(theta, to);
    c_.Line(a.x, a.y, b.x, b.y);
  }

  void Rings() {
    c_.Clear(background_);
    c_.SetPen(kBlackInk);
    c_.SetFont(kFont, 9);
    const TextExtent zi = c_.TextSize("字");
    cw_ = zi.width;
    ch_ = zi.height;
    std::vector<int> circles = {PixelRadius(kOuter), PixelRadius(kGodInner),
                                PixelRadius(kTickInner), PixelRadius(kMansionInner)};
    if (flow_ != nullptr) circles.push_back(PixelRadius(kFlowRing));
    for (const float f : {kBodyInner, kPalaceInner, kBranchInner}) {
      circles.push_back(PixelRadius(f));
    }
    c_.SetBrush(background_);
    for (const int r : circles) {
      c_.Ellipse(kCentreX - r, kCentreY - r, kCentreX + r, kCentreY + r);
    }
    c_.SetTextColor(kBlackInk);
    static constexpr std::string_view kBranches = "戌亥子丑寅卯辰巳午未申酉";
    for (int k = 0; k < 12; ++k) {
      const double theta = 30.0 * k;
      RadialLine(theta, PixelRadius(kBranchInner), PixelRadius(kMansionInner));
      RadialLine(theta, PixelRadius(kGodInner), PixelRadius(kOuter));
      CentredChar(At(theta + 15, std::floor(0.15 * kUnitRadius)),
                  kBranches.substr(static_cast<std::size_t>(k) * 3, 3));
    }
  }

  void PalaceRing() {
    const int L = chart_.limitStart;
    double theta = Norm360(30.0 * chart_.life.palace + 60);  // far edge of the life palace
    for (int k = 0; k < 12; ++k) {
      const int age = LimitAge(k, L);
      c_.SetTextColor(k == 0 ? kRedInk : kBlackInk);
      const std::string_view name = PersonPalaceName(k, chart_.input.male);
      const double ring = Radius(0.25F);
      if (age - L > 70) {
        CentredChar(At(theta - 15, ring), name);
      } else {
        const int n = k == 0 ? L : LimitAge(k - 1, L) - age;
        for (int j = 0; j <= n; ++j) {
          RadialLine(theta - 30.0 * j / n, Radius(kTickInner), Radius(kGodInner));
        }
        CentredChar(At(theta - 7.5, ring), name);
        CentredText(At(theta - 22.5, ring), Format("%02d", age));
      }
      theta -= 30;
      if (theta < 0) theta += 360;
    }
  }

  void MansionRing() {
    c_.SetTextColor(kBlackInk);
    double theta = Norm360(30 - chart_.origin);
    for (const Mansion& m : kMansions) {
      const auto width = static_cast<double>(m.width);
      RadialLine(theta, Radius(kMansionInner), Radius(kTickInner));
      CentredChar(At(theta - width / 2, Radius(0.75F)), m.name);
      theta -= width;
      if (theta < 0) theta += 360;
    }
  }

  void LifeMark() {
    c_.SetPen(kRedInk);
    RadialLine(ScreenAngle(chart_.lifeLon), Radius(kMansionInner), Radius(kTickInner));
    c_.SetTextColor(kRedInk);
    const std::string text =
        Format("命%s%02d",
               std::string(kMansions[static_cast<std::size_t>(chart_.life.mansion)].name).c_str(),
               chart_.life.degree);
    c_.TextOut(kCentreX - c_.TextSize(text).width / 2, kCentreY - ch_ / 2, text);
  }

  // Places body b at longitude lon on a ring: the first free label slot of its
  // palace sector, nearest the body's own direction, inner layers next.
  void Body(SlotRing& ring, int b, double lon) {
    c_.SetTextColor(BodyColour(b));
    const double theta = ScreenAngle(lon);
    const int sector = std::clamp(static_cast<int>(FloorInt(theta / 30)), 0, 11);
    auto& taken = ring.taken[static_cast<std::size_t>(sector)];
    int layer = 0;
    int slot = -1;
    for (; layer < 3 && slot < 0; ++layer) {
      const int n = ring.slots[static_cast<std::size_t>(layer)];
      auto& row = taken[static_cast<std::size_t>(layer)];
      const int c = SlotIndex(theta - 30.0 * sector, n);
      if (!row[static_cast<std::size_t>(c)]) {
        slot = c;
      } else {
        for (int step = 1; step <= n && slot < 0; ++step) {
          if (c + step < n && !row[static_cast<std::size_t>(c + step)]) {
            slot = c + step;
          } else if (c - step >= 0 && !row[static_cast<std::size_t>(c - step)]) {
            slot = c - step;
          }
        }
      }
      if (slot >= 0) break;
    }
    if (slot < 0) {  // cannot happen: at most thirteen bodies share a sector
      layer = 2;
      slot = 0;
    }
    const int n = ring.slots[static_cast<std::size_t>(layer)];
    taken[static_cast<std::size_t>(layer)][static_cast<std::size_t>(slot)] = true;
    const double phi = 30.0 * sector + (30.0 / n) * (slot + 0.5);
    const CanvasPoint from = At(theta, Radius(ring.leaderFrom));
    const CanvasPoint to = At(phi, Radius(ring.radii[static_cast<std::size_t>(layer)]));
    c_.Line(from.x, from.y, to.x, to.y);
    CentredChar(to, BodyShortName(b));
  }

  void Gods(const std::vector<GodLabel>& gods) {
    for (const GodLabel& g : gods) {
      c_.SetTextColor(g.growthRing ? kGoldInk : kBlackInk);
      const double theta = 30.0 * ((g.palace + 1) % 12) + 5.0 * g.slot + 2.5;
      double radius = Radius(kGodInner + 0.035F);
      for (std::size_t i = 0; i + 3 <= g.name.size(); i += 3) {
        CentredChar(At(theta, radius), g.name.substr(i, 3));
        radius += 0.0575 * kUnitRadius;
      }
    }
  }

  void TextPanel() {
    for (const PanelText& t : starfate::TextPanel(chart_, cw_, ch_, c_.Height())) {
      c_.SetTextColor(t.colour);
      if (t.pointSize != 9) c_.SetFont(kFont, t.pointSize);
      if (!t.vertical) {
        c_.TextOut(t.x, t.y, t.text);
      } else {
        int y = t.y;
        for (std::size_t i = 0; i + 3 <= t.text.size(); i += 3) {
          c_.TextOut(t.x, y, std::string_view(t.text).substr(i, 3));
          // One and a half lines between the star's name and its body.
          y += i == 3 ? 3 * ch_ / 2 : ch_;
        }
      }
      if (t.pointSize != 9) c_.SetFont(kFont, 9);
    }
  }

  void FlowLayer() {
    const StarFlow& f = *flow_;
    c_.SetPen(kRedInk);
    SlotRing ring = FlowRing();
    for (int b = 0; b < kBodyCount; ++b) {
      Body(ring, b, f.bodies[static_cast<std::size_t>(b)].longitude);
    }
    Gods(f.gods);
    c_.SetPen(kGreenInk);
    RadialLine(ScreenAngle(f.limit.middle), Radius(kMansionInner), Radius(kGodInner));
  }

  Canvas& c_;
  const StarChart& chart_;
  const StarFlow* flow_;
  Rgb background_;
  int cw_ = 12;
  int ch_ = 12;
};

}  // namespace

std::vector<PanelText> TextPanel(const StarChart& c, int cw, int ch, int height) {
  std::vector<PanelText> out;
  Rgb colour = kRedInk;
  int size = 9;
  const auto put = [&](int x, int y, std::string text) {
    out.push_back({x, y, colour, size, std::move(text), false});
  };
  const PillarSet& p = c.pillars;
  colour = kRedInk;
  size = 11;
  put(4, 4, "Lumora中国星命");
  size = 9;
  const int addressY = static_cast<int>(std::floor(4 + 1.5 * ch));
  put(1, addressY, kProductWebAddress);
  size = 11;
  put(4, addressY + 2 * ch, c.flow ? "流年盘" : "本命盘");
  size = 9;

  // Lower left: system, zone, place and the moment.
  colour = kBlackInk;
  const int y0 = kCentreY + static_cast<int>(kUnitRadius) - 3 * ch;
  const std::string note = CalendarNote(c.settings.calendar, c.beijing.year);
  put(4, y0,
      std::string(c.settings.guidao == 1 ? "星图:赤道制" : "星图:黄道制") +
          (note.empty() ? "" : "  " + note));
  put(4, y0 + ch + 2, "时区:" + ZoneName(c.zone));
  const int coordY = y0 + 2 * ch + 5;
  const double lon = c.input.longitude;
  const double lat = c.input.latitude;
  put(4, coordY,
      Format("%s%0.2f %s%0.2f", lon < 0 ? "西经:" : "东经:", std::fabs(lon),
             lat < 0 ? "南纬:" : "北纬:", std::fabs(lat)));
  put(4, coordY + ch + 3, "地名:" + c.input.place);
  const int solarY = coordY + 2 * ch + 5;
  put(4, solarY,
      Format("公历:%d年%d月%d日%d时%d分(真太阳时)", c.local.year, c.local.month, c.local.day,
             c.local.hour, c.local.minute));
  std::string month =
      c.lunar.month == 1 ? " 正月 " : " " + CYiDate::ChineseNumber(c.lunar.month) + "月 ";
  if (c.leap) month = " 闰" + month.substr(1);
  const std::string day =
      (c.lunar.day <= 10 ? "初" : "") + CYiDate::ChineseNumber(c.lunar.day) + "日";
  put(4, solarY + ch + 3,
      "农历:" + GanZhiName(p.year) + "年" + month + day + " " +
          std::string(BranchName(HourBranch(c.local.hour))) + "时");

  // Upper right: name, pillars, void branches.
  const int x = static_cast<int>(std::floor(kCentreX + 168.75));
  put(x, 4, "姓名:" + c.input.name);
  put(x, ch + 6,
      std::string(c.input.male ? "乾造:" : "坤造:") + GanZhiName(p.year) + "(" +
          std::string(kElementNames[c.nayin]) + ") " + GanZhiName(p.month) + " " +
          GanZhiName(p.day) + " " + GanZhiName(p.hour));
  std::string voids = "空亡:";
  const GanZhi pillars[4] = {p.year, p.month, p.day, p.hour};
  for (int i = 0; i < 4; ++i) {
    voids += "(" + std::string(BranchName(KongWang(pillars[i]))) + ") ";
    if (i == 0) voids += "    ";
  }
  put(x, 2 * ch + 8, voids);

  // The life and body palaces with their governors.
  colour = kRedInk;
  const auto palaceLine = [&](const char* label, double lonOf, const BodyPlace& place) {
    return std::string(label) + PlaceText(c, lonOf) +
           " 度主:" + Name(MansionGovernor(place.mansion)) +
           " 宫主:" + Name(PalaceGovernor(place.palace));
  };
  put(400, 3 * ch + 20, palaceLine("命宫:", c.lifeLon, c.life));
  put(400, 4 * ch + 22, palaceLine("身宫:", c.bodyLon, c.body));
  colour = kBlueInk;
  put(415, 5 * ch + 24, EnYongChouNan(MansionGovernor(c.life.mansion)));

  // One line per body, then 浮 and 顶.
  const int bodyX = kCentreX + 226;
  int y = 7 * ch + 27;
  for (int b = 0; b < kBodyCount; ++b) {
    const auto& place = c.places[static_cast<std::size_t>(b)];
    std::string line =
        Name(b) + ":" + PlaceText(c, c.bodies[static_cast<std::size_t>(b)].longitude) + " ";
    if (b <= kYuebei) line += DignityMarks(b, place.palace, place.mansion);
    put(bodyX, y, line);
    y += ch + 3;
  }
  put(bodyX, y, "浮:" + PlaceText(c, c.fu) + " ");
  put(bodyX, y + ch + 3, "顶:" + PlaceText(c, c.ding) + " ");

  // Bottom middle: 寿元, 科甲, 赦文, then the year's stars written downwards.
  const int x2 = kCentreX + 2;
  int y2 = height - 4 * ch + 2;
  put(x2, y2, "寿元:" + Name(ShouYuan(c.nayin)));
  y2 += ch + 2;
  put(x2, y2, "科甲:" + Name(KeJia(c.life.palace)));
  y2 += ch + 2;
  put(x2, y2, "赦文:" + Name(SheWen(c.life.palace)));
  const int top = height + 5 - 5 * ch;
  int vx = x2 + 3 * cw + 3 + cw + 2;
  for (const YearStar& star : YearStars(p.year)) {
    put(vx, top, std::string(star.name) + Name(star.body));
    out.back().vertical = true;
    vx += cw + 2;
  }

  // The flow year: moment, year and age, and the current limit.
  if (c.flow) {
    const StarFlow& f = *c.flow;
    colour = kGreenInk;
    const int fx = static_cast<int>(std::floor(kCentreX + 180 - 5));
    int fy = 12 * ch + kCentreY;
    const YiDateTime& m = f.entered;
    put(fx, fy,
        Format("流盘:%d-%d-%d %d:%d ", m.year, m.month, m.day, m.hour, m.minute) +
            ZoneName(f.zone));
    fy += ch + 2;
    const int luBody = YearStars(f.yearGz)[0].body;  // 天禄 of the flow year's stem
    put(fx, fy, GanZhiName(f.yearGz) + "(" + Name(luBody) + ")  " + Format("%d岁[内盘]", f.age));
    fy += ch + 2;
    put(fx, fy, "行限:" + PlaceText(c, f.limit.start) + "--" + PlaceText(c, f.limit.end) + " ");
  }
  return out;
}

double ScreenAngle(double lon) { return Norm360(30 - lon); }

int SlotIndex(double offset, int slots) {
  // 30 div 7 = 4 would give slot 7 for the last degrees of a sector.
  return std::clamp(static_cast<int>(FloorInt(offset)) / (30 / slots), 0, slots - 1);
}

std::string PlaceText(const StarChart& chart, double lon) {
  const MansionPlace m = MansionOf(lon, chart.origin);
  return Format("%s%02d%s%02d",
                std::string(kMansions[static_cast<std::size_t>(m.mansion)].name).c_str(), m.degree,
                std::string(BranchName(PalaceOf(lon))).c_str(), SignDegree(lon));
}

void DrawStarChart(const StarChart& chart, Canvas& canvas) { Painter(canvas, chart).Paint(); }

std::string StarHintAt(const StarChart& chart, int x, int y) {
  const double dx = x - kCentreX;
  const double dy = y - kCentreY;
  const double d = std::sqrt(dx * dx + dy * dy);
  // Inside the branch ring (the centre included) there is no hint, and no
  // angle to compute.
  if (d < Radius(kBranchInner)) return " ";
  double a = std::acos(dx / d) * kDeg;
  if (y >= kCentreY) a = 360 - a;
  const double theta = 360 - a;
  const int sector = std::clamp(static_cast<int>(FloorInt(theta / 30)), 0, 11);
  const int palace = (sector + 11) % 12;
  if (d < Radius(kPalaceInner)) {
    return "宫主:" + Name(PalaceGovernor(palace));
  }
  if (d < Radius(kBodyInner)) {
    return std::string(PersonPalaceMeaning(static_cast<int>(Mod(chart.life.palace - palace, 12))));
  }
  if (d >= Radius(kMansionInner) && d < Radius(kTickInner)) {
    double lon = a + 30;
    if (lon >= 360) lon -= 360;
    return "度主:" + Name(MansionGovernor(MansionOf(lon, chart.origin).mansion));
  }
  return " ";
}

}  // namespace lumora::starfate
