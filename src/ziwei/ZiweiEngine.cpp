/*
 * Computes Ziwei charts and drives a chart engine object around them. ComputeZiweiChart prepares
 * the moment through CYiDate and then fills, in order, the natal palaces, an optional flow-year
 * layer, the transformation marks and the god rings, since each step reads fields the earlier ones
 * set. ZiweiPalaceChart copies a chart and puts one palace's own-stem transformations into the
 * flow marks. CZiDoump keeps the last chart, its mode (0 none, 1 natal, 2 flow) and the measured
 * text cell; it repaints after each successful computation and turns picture clicks into readings
 * or the palace overlay.
 */
#include "ziwei/ZiweiEngine.h"

#include <algorithm>
#include <utility>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhi.h"
#include "chart/CalendarNote.h"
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

// Bundles the three transformation settings so each stem's four marks come from one call.
struct Transformations {
  int tg5;
  int tg7;
  int tg9;
  std::array<int, 4> Of(int stem) const { return FourTransformations(stem, tg5, tg7, tg9); }
};

void ComputeNatal(const MomentSet& moment, const CYiDate& cal, const ChartSettings& settings,
                  const Transformations& hua, ZiweiChart& c) {
  c.local = moment.local;
  c.lunar = moment.lunar;
  c.leap = moment.leap;

  // The year pillar turns at the lunar new year, not at 立春.
  c.yearGz = YearGanZhi(c.lunar.year);
  c.month = RuleMonth(c.lunar.month, c.leap, c.lunar.day, settings.run);
  c.monthGz = MonthGanZhi(c.month, c.yearGz);
  c.dayGz = DayGanZhi(cal.JulianDay(c.local), c.local.hour);
  c.hourGz = HourGanZhi(c.local.hour, c.dayGz);
  // Branch 亥 is 0, so it is moved to 12. hourIndex then runs 子 0 … 亥 11, and hour12 (1–12) feeds
  // the life and body rules.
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

  c.starBranch = StarBranches(
      {c.yearGz, c.month, c.lunar.day, c.hourIndex, c.life, c.body, c.bureau, settings.tm});
  // Stars are pushed in ascending number, which keeps each palace's list ascending; the palaces
  // are fresh, so the lists start empty.
  for (int star = 1; star <= kStarCount; ++star) {
    c.palaces[static_cast<std::size_t>(c.SlotOf(c.starBranch[static_cast<std::size_t>(star)]))]
        .stars.push_back(static_cast<std::uint8_t>(star));
  }
  for (int slot = 0; slot < 12; ++slot) {
    ZwPalace& p = c.palaces[static_cast<std::size_t>(slot)];
    const int branch = c.BranchOfSlot(slot);
    p.ganZhi = static_cast<std::int16_t>(PalaceGanZhi(yearStem, branch));
    p.ownHua = hua.Of(StemOf(p.ganZhi));
    p.stage = StageIndex(c.bureau, branch, c.forward);
    for (const int star : p.stars) {
      // brightness stays parallel to stars, one digit per star in the same order.
      p.brightness.push_back(static_cast<std::uint8_t>(BrightnessDigit(star, branch)));
    }
  }
  // Decades: the life palace first, then forward (阳男阴女) or backward.
  for (int j = 0; j < 12; ++j) {
    // slot = life − branch, so slot −j is j branches forward. Example with bureau 3, forward: the
    // life palace spans 3–12 and the next branch forward 13–22; backward, the next branch back
    // gets 13–22.
    const int slot = c.forward ? static_cast<int>(Mod(-j, 12)) : j;
    c.palaces[static_cast<std::size_t>(slot)].decadeStart =
        static_cast<std::int16_t>(c.bureau + 10 * j);
  }
  c.ziDoujun = DoujunBranch(kZi, c.month, c.hourIndex);
  c.natalHua = hua.Of(StemOf(c.yearGz));
}

void ComputeFlow(int age, const Transformations& hua, ZiweiChart& c) {
  ZiweiFlow& f = c.flow;
  f.age = age;
  // Nominal age counts the birth year as 1, so the flow GanZhi and year move age − 1 steps from
  // the birth year's; age 1 gives the natal year GanZhi.
  f.ganZhi = static_cast<GanZhi>(Mod(c.yearGz + age - 1, 60));
  f.year = c.lunar.year + age - 1;
  f.branch = BranchOf(f.ganZhi);
  // Before the first decade begins (age below the bureau), the child rule picks the slot.
  // Otherwise the decades, which run from the bureau to bureau + 119 without overlap, give one
  // slot for each age in that span.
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
  f.flowHua = hua.Of(StemOf(f.ganZhi));
  f.decadeHua = hua.Of(StemOf(decadeGz));

  // Stars are filed by position counted backward from the flow branch, the same count
  // DrawFlowLayer uses. Codes 1–9 come from the flow year's GanZhi; codes 1–7 come from the decade
  // palace's GanZhi and are shifted by kDecadeCodeOffset to keep them apart.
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

// Marks of `hua` on the drawn stars of a palace.
HuaList Marks(const ZwPalace& p, const std::array<int, 4>& hua) {
  // Only the first kDrawnStars stars are marked, since only they are drawn; HuaList keeps at most
  // three marks.
  HuaList marks;
  const std::size_t n = std::min(p.stars.size(), kDrawnStars);
  for (std::size_t k = 0; k < n; ++k) {
    if (const int kind = HuaKind(hua, p.stars[k])) marks.Add(static_cast<int>(k), kind);
  }
  return marks;
}

// Flow and decade marks are cleared first so a natal chart never carries them.
void MarkTransformations(ZiweiChart& c) {
  for (ZwPalace& p : c.palaces) {
    p.natalHua = Marks(p, c.natalHua);
    p.flowHua.Clear();
    p.decadeHua.Clear();
    if (c.hasFlow) {
      p.flowHua = Marks(p, c.flow.flowHua);
      p.decadeHua = Marks(p, c.flow.decadeHua);
    }
  }
}

// The god rings follow the flow year in a flow-year chart.
void PlaceRings(ZiweiChart& c) {
  const GanZhi ringYear = c.hasFlow ? c.flow.ganZhi : c.yearGz;
  for (int slot = 0; slot < 12; ++slot) {
    ZwPalace& p = c.palaces[static_cast<std::size_t>(slot)];
    const int branch = c.BranchOfSlot(slot);
    p.boshi = BoshiIndex(ringYear, branch, c.forward);
    p.jiangqian = JiangqianIndex(ringYear, branch);
    p.suiqian = SuiqianIndex(ringYear, branch);
  }
}

}  // namespace

// A refusal from PrepareMoment, or a flow age outside 1–kMaxFlowAge, returns before any chart is
// built.
ChartOutcome<ZiweiChart> ComputeZiweiChart(const ChartInput& input, const ChartSettings& settings,
                                           const ZiweiOptions& options) {
  const CYiDate cal(settings.Calendar());
  const YiDateTime entered{input.year, input.month, input.day, input.hour, input.minute};
  MomentSet moment;
  std::string error;
  if (!cal.PrepareMoment(entered, input.lunar, input.leap, options.trueSolar, input.longitude,
                         false, moment, error)) {
    return ChartOutcome<ZiweiChart>::Refused(std::move(error));
  }
  if (options.flowAge && (*options.flowAge < 1 || *options.flowAge > CZiDoump::kMaxFlowAge)) {
    return ChartOutcome<ZiweiChart>::Refused(kAgeRange);
  }
  const Transformations hua{settings.tg5, settings.tg7, settings.tg9};
  ZiweiChart c;
  c.input = input;
  // The stored input takes the leap flag PrepareMoment settled, and later recomputations start
  // from this input.
  c.input.leap = moment.leap;
  c.trueSolar = options.trueSolar;
  c.calendarNote = CalendarNote(settings.Calendar(), moment.local.year);
  // Order matters: the flow step reads decades, palace GanZhi, month and hour index from the natal
  // step, and marks and rings read hasFlow and the flow GanZhi, so they come last.
  ComputeNatal(moment, cal, settings, hua, c);
  if (options.flowAge) {
    c.hasFlow = true;
    ComputeFlow(*options.flowAge, hua, c);
  }
  MarkTransformations(c);
  PlaceRings(c);
  return c;
}

// The copy keeps its natal marks. flowHua now holds the clicked palace's 宫干四化 and decadeHua is
// empty, which is what DrawClickOverlay and the line-4 lookup in ClickPalace expect.
ZiweiChart ZiweiPalaceChart(const ZiweiChart& natal, int branch) {
  ZiweiChart c = natal;
  const std::array<int, 4> hua = natal.PalaceOn(branch).ownHua;
  for (ZwPalace& p : c.palaces) {
    p.decadeHua.Clear();
    p.flowHua = Marks(p, hua);
  }
  return c;
}

// Without a canvas the grid takes kPictureWidth × kPictureHeight.
CZiDoump::CZiDoump(Canvas* canvas, ChartSettings settings, ChartContext context)
    : canvas_(canvas),
      settings_(settings),
      context_(std::move(context)),
      grid_(canvas != nullptr ? canvas->Width() : kPictureWidth,
            canvas != nullptr ? canvas->Height() : kPictureHeight) {}

// Opens a canvas for each Paint call and drops it when that paint ends.
CZiDoump::CZiDoump(CanvasOpener open, int width, int height, ChartSettings settings,
                   ChartContext context)
    : open_(std::move(open)),
      settings_(settings),
      context_(std::move(context)),
      grid_(width, height) {}

std::array<int, 4> CZiDoump::SiHuaOf(int stem) const {
  return FourTransformations(stem, settings_.tg5, settings_.tg7, settings_.tg9);
}

void CZiDoump::LoadReading(std::string_view name, std::string_view header) {
  // readings_, when set, supplies the text of a named reading; otherwise the resource of that name
  // is used. ReadingSection then picks the part under header.
  readingText_ = ReadingSection(readings_ ? readings_(name) : ReadingResource(name), header);
}

bool CZiDoump::Make(const ChartInput& input, const ZiweiOptions& options) {
  ChartOutcome<ZiweiChart> outcome = ComputeZiweiChart(input, settings_, options);
  // On refusal, chart_ and mode_ keep the last chart, so the picture and clicks still match it.
  if (!outcome) {
    errorText_ = outcome.Refusal();
    return false;
  }
  chart_ = std::move(outcome).Value();
  mode_ = chart_.hasFlow ? 2 : 1;
  Paint(std::nullopt);
  return true;
}

bool CZiDoump::MakeChart(const ChartInput& input) {
  errorText_.clear();
  return Make(input, {trueSolar_, std::nullopt});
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
  // Recomputes the natal chart from its stored input together with the flow year, rather than
  // reusing chart_, which after a palace click holds the overlay marks.
  return Make(chart_.input, {trueSolar_, age});
}

int CZiDoump::AgeOfYear(int year) const {
  if (mode_ == 0) return 0;
  // A negative year is historical (no year 0), so it moves up by one to astronomical before
  // counting. Example: lunar birth year 1990 and year 2024 give 2024 − 1990 + 1 = 35; year −1
  // counts as 0.
  return year + (year < 0 ? 1 : 0) - chart_.lunar.year + 1;
}

// An opened canvas lives only for this call. With no canvas nothing is drawn, and cell_ keeps its
// previous measurement.
void CZiDoump::Paint(std::optional<int> clickedBranch) {
  std::unique_ptr<Canvas> opened;
  Canvas* canvas = canvas_;
  if (canvas == nullptr && open_) {
    opened = open_();
    canvas = opened.get();
  }
  if (canvas == nullptr) return;
  cell_ = DrawZiweiChart(chart_, *canvas, grid_, clickedBranch);
}

void CZiDoump::ClickPalace(int x, int y) {
  // Cleared first so a click that finds nothing leaves no stale reading.
  readingText_.clear();
  if (mode_ == 0) return;
  const int branch = grid_.BranchAt(x, y);
  if (branch < 0) return;

  const ZwPalace& palace = chart_.PalaceOn(branch);
  const CanvasPoint corner = grid_.CellCorner(branch);
  // Floor division: the two pixels left of and above the first text cell
  // belong to no column or line.
  const auto k = static_cast<int>(FloorDiv(x - corner.x - 2, cell_.width));
  // Example: cell 12 × 12, corner (0, 0), click (40, 40): k = floor(38 / 12) = 3 and t = 3, the
  // natal-mark line of the fourth star.
  const auto t = static_cast<int>(FloorDiv(y - corner.y - 2, cell_.height));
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
  // mode_ stays 1, so later clicks keep working on the copy; its own-stem sets are unchanged, so
  // clicking another palace replaces the overlay. In a flow chart such clicks do nothing.
  chart_ = ZiweiPalaceChart(chart_, branch);
  Paint(branch);
}

}  // namespace lumora
