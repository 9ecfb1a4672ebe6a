#include "ziwei/ZiweiEngine.h"

#include <algorithm>
#include <utility>

#include "calendar/CalendarCore.h"
#include "chart/ChartSettings.h"
#include "common/MathUtil.h"
#include "ziwei/ZiweiReadings.h"
#include "ziwei/ZiweiRules.h"

namespace lumora {

using namespace ziwei;

namespace {

constexpr char kNoNatalChart[] = "请先排一个先天盘";
constexpr char kAgeRange[] = "输入年龄在1-120岁,输入流年在出生年起120年间";

// Only the first ten stars of a palace are drawn and marked.
constexpr std::size_t kDrawnStars = 10;

}  // namespace

CZiDoump::CZiDoump(Canvas* canvas, std::filesystem::path programDir)
    : canvas_(canvas),
      programDir_(std::move(programDir)),
      width_(canvas != nullptr ? canvas->Width() : kPictureWidth),
      height_(canvas != nullptr ? canvas->Height() : kPictureHeight) {
  qW_ = width_ / 4;
  qH_ = height_ / 4;
  halfW_ = width_ / 2;
  halfH_ = height_ / 2;
  chart_.palaces[0].ganZhi = -1;
  for (ZwPalace& p : chart_.palaces) p.stars.reserve(ziwei::kStarCount);
}

CZiDoump::CZiDoump(CanvasOpener open, int width, int height, std::filesystem::path programDir)
    : CZiDoump(static_cast<Canvas*>(nullptr), std::move(programDir)) {
  open_ = std::move(open);
  width_ = width;
  height_ = height;
  qW_ = width_ / 4;
  qH_ = height_ / 4;
  halfW_ = width_ / 2;
  halfH_ = height_ / 2;
}

void CZiDoump::ReadSettings() {
  const ChartSettings s =
      settingsFile_ ? ReadChartSettingsFile(*settingsFile_) : ReadChartSettings(programDir_);
  tg5_ = static_cast<std::uint8_t>(s.tg5);
  tg7_ = static_cast<std::uint8_t>(s.tg7);
  tg9_ = static_cast<std::uint8_t>(s.tg9);
  tm_ = static_cast<std::uint8_t>(s.tm);
  run_ = static_cast<std::uint8_t>(s.run);
  calendar_ = s.Calendar();
}

std::array<int, 4> CZiDoump::SiHuaOf(int stem) const {
  return FourTransformations(stem, tg5_, tg7_, tg9_);
}

void CZiDoump::LoadReading(std::string_view name, std::string_view header) {
  readingText_ = ReadingSection(readings_ ? readings_(name) : ReadingResource(name), header);
}

bool CZiDoump::Moment(MomentSet& out) {
  const CYiDate cal(calendar_);
  const YiDateTime entered{input_.year, input_.month, input_.day, input_.hour, input_.minute};
  if (!cal.PrepareMoment(entered, input_.lunar, input_.leap, trueSolar_, input_.longitude, false,
                         out, errorText_)) {
    return false;
  }
  input_.leap = out.leap;
  return true;
}

void CZiDoump::Compute(const MomentSet& moment) {
  const CYiDate cal(calendar_);
  ZiweiChart& c = chart_;
  c.input = input_;
  c.local = moment.local;
  c.lunar = moment.lunar;
  c.leap = moment.leap;

  // The year pillar turns at the lunar new year, not at 立春.
  c.yearGz = static_cast<GanZhi>(Mod(c.lunar.year + 897, 60));
  c.month = RuleMonth(c.lunar.month, c.leap, c.lunar.day, run_);
  c.monthGz = MonthGanZhi(c.month, c.yearGz);
  c.dayGz = DayGanZhi(cal.JulianDay(c.local), c.local.hour);
  c.hourGz = HourGanZhi(c.local.hour, c.dayGz);
  int hour12 = BranchOf(c.hourGz);
  if (hour12 == 0) hour12 = 12;
  c.hourIndex = hour12 - 1;

  const int yearStem = StemOf(c.yearGz);
  c.life = LifeBranch(c.month, hour12);
  c.body = BodyBranch(c.month, hour12);
  c.bodyGz = PalaceGanZhi(yearStem, c.body);
  c.bureauIndex = BureauIndex(PalaceGanZhi(yearStem, c.life));
  c.bureau = kBureaus[static_cast<std::size_t>(c.bureauIndex)].number;
  c.forward = RunsForward(c.yearGz, c.input.male);

  c.starBranch =
      StarBranches({c.yearGz, c.month, c.lunar.day, c.hourIndex, c.life, c.body, c.bureau, tm_});
  for (ZwPalace& p : c.palaces) p.stars.clear();
  for (int star = 1; star <= kStarCount; ++star) {
    c.palaces[static_cast<std::size_t>(c.SlotOf(c.starBranch[static_cast<std::size_t>(star)]))]
        .stars.push_back(static_cast<std::uint8_t>(star));
  }
  for (int slot = 0; slot < 12; ++slot) {
    c.palaces[static_cast<std::size_t>(slot)].ganZhi =
        static_cast<std::int16_t>(PalaceGanZhi(yearStem, c.BranchOfSlot(slot)));
  }
  // Decades: the life palace first, then forward (阳男阴女) or backward.
  for (int j = 0; j < 12; ++j) {
    const int slot = c.forward ? static_cast<int>(Mod(-j, 12)) : j;
    c.palaces[static_cast<std::size_t>(slot)].decadeStart =
        static_cast<std::int16_t>(c.bureau + 10 * j);
  }
  c.ziDoujun = DoujunBranch(kZi, c.month, c.hourIndex);
  c.flow = ZiweiFlow{};
}

void CZiDoump::ComputeFlow(int age) {
  ZiweiChart& c = chart_;
  ZiweiFlow& f = c.flow;
  f.age = age;
  f.ganZhi = static_cast<GanZhi>(Mod(c.yearGz + age - 1, 60));
  f.year = c.lunar.year + age - 1;
  f.branch = BranchOf(f.ganZhi);
  if (age < c.bureau) {
    f.decadeSlot = ChildDecadeSlot(age);
  } else {
    for (int slot = 0; slot < 12; ++slot) {
      const int start = c.palaces[static_cast<std::size_t>(slot)].decadeStart;
      if (start <= age && age < start + 10) f.decadeSlot = slot;
    }
  }
  f.xiaoxian = XiaoxianBranch(BranchOf(c.yearGz), age, c.input.male);
  f.doujun = DoujunBranch(f.branch, c.month, c.hourIndex);
  const GanZhi decadeGz = c.palaces[static_cast<std::size_t>(f.decadeSlot)].ganZhi;
  f.flowHua = SiHuaOf(StemOf(f.ganZhi));
  f.decadeHua = SiHuaOf(StemOf(decadeGz));

  for (auto& list : f.flowStars) list.clear();
  for (auto& list : f.decadeStars) list.clear();
  const auto flowBranches = FlowStarBranches(f.ganZhi);
  for (int code = 1; code <= 9; ++code) {
    f.flowStars[static_cast<std::size_t>(Mod(f.branch - flowBranches[code], 12))].push_back(
        static_cast<std::uint8_t>(code));
  }
  const auto decadeBranches = FlowStarBranches(decadeGz);
  for (int code = 1; code <= 7; ++code) {
    f.decadeStars[static_cast<std::size_t>(Mod(f.branch - decadeBranches[code], 12))].push_back(
        static_cast<std::uint8_t>(code + kDecadeCodeOffset));
  }
}

void CZiDoump::MarkNatal() {
  chart_.natalHua = SiHuaOf(StemOf(chart_.yearGz));
  for (ZwPalace& p : chart_.palaces) {
    p.natalHua.Clear();
    p.flowHua.Clear();
    p.decadeHua.Clear();
    const std::size_t n = std::min(p.stars.size(), kDrawnStars);
    for (std::size_t j = 0; j < n; ++j) {
      if (const int kind = HuaKind(chart_.natalHua, p.stars[j])) {
        p.natalHua.Add(static_cast<int>(j), kind);
      }
    }
  }
}

void CZiDoump::MarkFlow() {
  const ZiweiFlow& f = chart_.flow;
  for (ZwPalace& p : chart_.palaces) {
    p.flowHua.Clear();
    p.decadeHua.Clear();
    const std::size_t n = std::min(p.stars.size(), kDrawnStars);
    for (std::size_t k = 0; k < n; ++k) {
      if (const int kind = HuaKind(f.flowHua, p.stars[k])) p.flowHua.Add(static_cast<int>(k), kind);
      if (const int kind = HuaKind(f.decadeHua, p.stars[k])) {
        p.decadeHua.Add(static_cast<int>(k), kind);
      }
    }
  }
}

void CZiDoump::MarkClick(const std::array<int, 4>& hua) {
  for (ZwPalace& p : chart_.palaces) {
    p.flowHua.Clear();
    const std::size_t n = std::min(p.stars.size(), kDrawnStars);
    for (std::size_t k = 0; k < n; ++k) {
      if (const int kind = HuaKind(hua, p.stars[k])) p.flowHua.Add(static_cast<int>(k), kind);
    }
  }
}

bool CZiDoump::MakeChart() {
  errorText_.clear();
  MomentSet moment;
  if (!Moment(moment)) return false;
  ReadSettings();
  Compute(moment);
  mode_ = 1;
  MarkNatal();
  Paint([this](Canvas& c) {
    DrawFrame(c);
    DrawCentre(c);
    DrawPalaces(c);
    DrawLines(c, chart_.life);
  });
  return true;
}

bool CZiDoump::MakeFlowChart(int age) {
  errorText_.clear();
  // The flow year lies over a natal chart of this engine's own input.
  if (!HasChart()) {
    errorText_ = kNoNatalChart;
    return false;
  }
  if (age < 1 || age > kMaxFlowAge) {
    errorText_ = kAgeRange;
    return false;
  }
  MomentSet moment;
  if (!Moment(moment)) return false;
  ReadSettings();
  Compute(moment);
  mode_ = 2;
  ComputeFlow(age);
  MarkNatal();
  MarkFlow();
  Paint([this](Canvas& c) {
    DrawFrame(c);
    DrawCentre(c);
    DrawPalaces(c);
    DrawFlowLayer(c);
  });
  return true;
}

int CZiDoump::AgeOfYear(int year) const {
  if (mode_ == 0) return 0;
  return year + (year < 0 ? 1 : 0) - chart_.lunar.year + 1;
}

// The branch of the palace cell under a point, -1 for the centre block and
// outside the grid.
int CZiDoump::BranchAt(int x, int y) const {
  const int left = halfW_ - qW_;
  const int top = halfH_ - qH_;
  if (x >= left && x < left + 2 * qW_ && y >= top && y < top + 2 * qH_) return -1;
  if (x < 0 || y < 0 || x >= 4 * qW_ || y >= 4 * qH_) return -1;
  const int col = x / qW_;
  const int row = y / qH_;
  switch (col) {
    case 0:
      return 6 - row;  // 巳 辰 卯 寅
    case 1:
      return row == 0 ? kWu : kChou;
    case 2:
      return row == 0 ? kWei : kZi;
    default:
      return static_cast<int>(Mod(row + 9, 12));  // 申 酉 戌 亥
  }
}

void CZiDoump::ClickPalace(int x, int y) {
  readingText_.clear();
  if (!HasChart() || mode_ == 0) return;
  const int branch = BranchAt(x, y);
  if (branch < 0) return;

  ReadSettings();
  const ZwPalace& palace = chart_.PalaceOn(branch);
  const std::array<int, 4> hua = SiHuaOf(StemOf(palace.ganZhi));
  const CanvasPoint corner = CellCorner(branch);
  // Floor division: the two pixels left of and above the first text cell
  // belong to no column or line.
  const auto k = static_cast<int>(FloorDiv(x - corner.x - 2, cw_));
  const auto t = static_cast<int>(FloorDiv(y - corner.y - 2, ch_));
  const bool onStar = k >= 0 && k < static_cast<int>(palace.stars.size());

  // The two lines of star names; columns past the tenth still find the
  // eleventh and twelfth stars of a crowded palace.
  if (t <= 1 && onStar) {
    LoadReading("zdinfo", "[" + std::to_string(palace.stars[static_cast<std::size_t>(k)]) + "]");
    return;
  }
  const HuaList* marks = t == 3   ? &palace.natalHua
                         : t == 4 ? &palace.flowHua
                         : t == 5 ? &palace.decadeHua
                                  : nullptr;
  if (marks != nullptr && onStar) {
    if (const int kind = marks->KindAt(k)) {
      LoadReading("shinfo", "[" + std::to_string(kind) + "-" +
                                std::to_string(palace.stars[static_cast<std::size_t>(k)]) + "]");
      return;
    }
  }
  // A natal chart shows the palace's own transformations (宫干四化), with the
  // clicked palace as 命宫.
  if (mode_ != 1) return;
  MarkNatal();
  MarkClick(hua);
  Paint([this, branch](Canvas& c) {
    DrawFrame(c);
    DrawCentre(c);
    DrawPalaces(c);
    DrawClickOverlay(c, branch);
  });
}

}  // namespace lumora
