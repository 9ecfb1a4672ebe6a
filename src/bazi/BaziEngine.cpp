/*
 * Computes a four-pillars chart from a ChartInput. ComputeBaziChart refuses years out of range and
 * the dropped Gregorian days, then prepares the moment through CYiDate. It then derives the
 * pillars, the bracketing 节, the luck start and luck pillars, the per-pillar facts and the signs,
 * in that order, since each step reads fields that earlier ones filled. CBaZimp::MakeChart resets
 * its state, runs the computation and keeps either the refusal text or the chart with its
 * formatted document. It passes the document to the sink only when writing is on.
 */
#include "bazi/BaziEngine.h"

#include <utility>

#include "bazi/BaziRules.h"
#include "bazi/BaziText.h"
#include "calendar/CalendarCore.h"
#include "chart/CalendarNote.h"
#include "common/MathUtil.h"

namespace lumora {

namespace {

constexpr char kYearRangeError[] =
    "年份必须在-850到2100年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-"
    "120";
constexpr char kDroppedDaysError[] = "不存在1582-10-5到1582-10-14这10天时间。";

// The 节 that bracket the birth and their Julian days.
struct JieBracket {
  double prevJD = 0;
  double nextJD = 0;
};

// Scans the 节 of months firstMonth..lastMonth, and the 节 after each, over the years around the
// clock year. It keeps the latest one at or before the birth and the earliest one after it. The
// 32-day limit rejects a pair that is not consecutive, so the caller can retry over all months.
// c.luck and bracket are written even when false is returned.
bool FindJieAround(const CYiDate& cal, BaziChart& c, JieBracket& bracket, int firstMonth,
                   int lastMonth) {
  const double clockJD = c.moment.clockJD;
  bool havePrev = false;
  bool haveNext = false;
  for (int year = c.moment.clock.year - 1; year <= c.moment.clock.year + 1; ++year) {
    for (int month = firstMonth; month <= lastMonth; ++month) {
      // The opening 节 of `month` and the one after it.
      for (const int number : {month, month % 12 + 1}) {
        YiDateTime jie;
        // The 节 after month 12 is number 1 of the next year: for month 12 of year Y the pair is 12
        // of Y and 1 of Y+1.
        const int jieYear = number < month ? year + 1 : year;
        cal.FindMonthTerm(jieYear, number, TermKind::Jie, jie);
        const double jd = cal.JulianDay(jie);
        // A 节 falling exactly at the birth moment counts as the previous one.
        if (jd <= clockJD && (!havePrev || jd > bracket.prevJD)) {
          c.luck.prevJie = jie;
          c.luck.prevJieMonth = number;
          bracket.prevJD = jd;
          havePrev = true;
        } else if (jd > clockJD && (!haveNext || jd < bracket.nextJD)) {
          c.luck.nextJie = jie;
          c.luck.nextJieMonth = number;
          bracket.nextJD = jd;
          haveNext = true;
        }
      }
    }
  }
  // Consecutive 节 lie 29.4 to 31.5 days apart.
  return havePrev && haveNext && bracket.nextJD - bracket.prevJD < 32;
}

// The 节 that opened the month pillar and the one that closes it. They are
// found by their month number (小寒 1 .. 大雪 12) rather than by the Gregorian
// month of the birth: in Julian centuries a Gregorian month can hold two 节,
// and its own lookup then skips one of them.
JieBracket FindJie(const CYiDate& cal, BaziChart& c) {
  JieBracket bracket;
  // The opening 节 number is the month branch number minus one, wrapped into 12, with 0 mapped to
  // 12: branch 3 gives 2, and branch 1 gives 12.
  int opening = static_cast<int>(Mod(BranchOf(c.pillars.month) - 1, 12));
  if (opening == 0) opening = 12;
  if (FindJieAround(cal, c, bracket, opening, opening)) return bracket;
  // Where the month pillar of the calendar core is a month off the terms,
  // bracket the birth by the nearest 节 of any month.
  FindJieAround(cal, c, bracket, 1, 12);
  return bracket;
}

// Luck start: the time to the 节 ahead (forward luck) or behind (backward),
// three days counting one year.
void ComputeLuck(const CYiDate& cal, const JieBracket& bracket, BaziChart& c) {
  const PillarSet& p = c.pillars;
  const YiDateTime& local = c.moment.local;
  BaziLuckStart& luck = c.luck;
  // Luck runs forward when the male flag equals "year stem number is odd", and backward otherwise.
  // Forward luck measures the span to the next 节, backward luck the span from the previous one.
  luck.direction = (c.input.male == (StemOf(p.year) % 2 == 1)) ? 1 : -1;
  const double span =
      luck.direction > 0 ? bracket.nextJD - c.moment.clockJD : c.moment.clockJD - bracket.prevJD;
  // Both moments are whole minutes; the tolerance keeps a rounding error of the
  // Julian days from losing one.
  const auto minutes = FloorInt(span * 1440 + 1e-6);
  // Counting goes 4320 minutes (three days) to a year, 360 to a month and 12 to a day. A span of
  // 5.5 days is 7920 minutes: 1 year, 3600 left for 10 months, and 0 days.
  luck.years = static_cast<int>(minutes / 4320);
  luck.months = static_cast<int>(minutes % 4320 / 360);
  luck.days = static_cast<int>(minutes % 4320 % 360 / 12);
  YiDateTime start = local;
  // Months are added first, wrapping into the next year; then years; then days through the Julian
  // day, so the calendar handles month lengths and year ends.
  start.month = static_cast<std::int16_t>(start.month + luck.months);
  if (start.month > 12) {
    start.month = static_cast<std::int16_t>(start.month - 12);
    ++start.year;
  }
  start.year = static_cast<std::int16_t>(start.year + luck.years);
  cal.FromJulianDay(cal.JulianDay(start) + luck.days, start);
  luck.date = start;
  // The birth year counts as age 1, so a start in the following year gives age 2; FirstLuckYear
  // depends on this.
  luck.age = start.year - local.year + 1;

  const int dayStem = StemOf(p.day);
  for (std::size_t i = 0; i < 8; ++i) {
    // Luck pillar i is the month pillar moved i + 1 steps in the luck direction around the
    // 60-cycle: month pillar 0 run backward gives 59, 58 and so on.
    const auto g = static_cast<GanZhi>(Mod(p.month + luck.direction * static_cast<int>(i + 1), 60));
    c.luckPillars[i] = g;
    c.luckFacts[i] = {bazi::TenGod(dayStem, StemOf(g)), bazi::GrowthStage(dayStem, BranchOf(g))};
  }
}

void ComputePillarFacts(BaziChart& c) {
  const PillarSet& p = c.pillars;
  const GanZhi pillars[4] = {p.year, p.month, p.day, p.hour};
  const int dayStem = StemOf(p.day);
  for (std::size_t i = 0; i < 4; ++i) {
    const GanZhi g = pillars[i];
    BaziPillarFacts& f = c.pillarFacts[i];
    // Index 2 is the day pillar, which gets -1 instead of a ten god.
    f.tenGod = i == 2 ? -1 : bazi::TenGod(dayStem, StemOf(g));
    // Hidden stems and their gods are appended, so they rely on the vectors of a freshly made
    // chart being empty.
    for (const int s : bazi::HiddenStems(BranchOf(g))) {
      f.hiddenStems.push_back(s);
      f.hiddenGods.push_back(bazi::TenGod(dayStem, s));
    }
    f.stage = bazi::GrowthStage(dayStem, BranchOf(g));
    f.naYin = bazi::NaYinName(g);
  }
  c.emptyBranches = bazi::EmptyBranches(p.day);
}

void ComputeSigns(const CYiDate& cal, BaziChart& c) {
  const PillarSet& p = c.pillars;
  const int yearStem = StemOf(p.year);
  const int monthStem = StemOf(p.month);
  const int monthBranch = BranchOf(p.month);
  c.taiYuan = CYiDate::GanZhiOf(static_cast<int>(Mod(monthStem + 1, 10)),
                                static_cast<int>(Mod(monthBranch + 3, 12)));
  // 命宫: months counted from 寅 = 1, hours from 卯.
  const int l = monthBranch > 2 ? monthBranch - 2 : monthBranch + 10;
  const auto h = static_cast<int>(Mod(4 - BranchOf(p.hour), 12));
  // Traced for month branch 5, hour branch 4 and year stem 0: l = 3 and h = 0. Since 2 − l is
  // negative the first term is 14 − 3 = 11, so m = 11 and q = 8. Then n = Mod(10 + 0 + 8 − 9, 10)
  // = 9, giving GanZhiOf(9, 11).
  const auto m = static_cast<int>(Mod((2 - l >= 0 ? 2 - l : 14 - l) + h, 12));
  const int q = m - 3 < 0 ? m + 9 : m - 3;
  const auto n = static_cast<int>(Mod((yearStem < 5 ? 10 : 0) + 2 * yearStem + q - 9, 10));
  c.mingGong = CYiDate::GanZhiOf(n, m);

  for (std::size_t i = 0; i < 4; ++i) c.stars[i] = bazi::PillarStars(p, static_cast<int>(i));
  c.dayStars = bazi::DayPillarStars(p);
  c.wonders = bazi::ThreeWonders(p);

  YiDateTime zhongQi;
  // The month term result r moves up by one once the clock moment has reached this month's 中气,
  // then is offset by 8 and wrapped into 0..11.
  const int r =
      cal.MonthTerm(c.moment.clock.year, c.moment.clock.month, TermKind::ZhongQi, zhongQi);
  c.sign = static_cast<int>(Mod(r + (c.moment.clockJD >= cal.JulianDay(zhongQi) ? 1 : 0) + 8, 12));
  // The mansion counts whole days of the local moment from a fixed Julian day, adds 25 and wraps
  // the result into 0..27.
  c.mansion = static_cast<int>(Mod(FloorInt(cal.JulianDay(c.moment.local) - 1410960.5) + 25, 28));
}

}  // namespace

ChartOutcome<BaziChart> ComputeBaziChart(const ChartInput& input, const ChartSettings& settings,
                                         const BaziOptions& options) {
  // Input years from -849 to 2100 pass; this check runs before any calendar work.
  if (input.year < -849 || input.year > 2100) {
    return ChartOutcome<BaziChart>::Refused(kYearRangeError);
  }
  // Only a Gregorian date is refused here; a lunar date goes on to PrepareMoment.
  if (!input.lunar && input.year == 1582 && input.month == 10 && input.day >= 5 &&
      input.day <= 14) {
    return ChartOutcome<BaziChart>::Refused(kDroppedDaysError);
  }
  BaziChart c;
  c.input = input;
  c.trueSolar = options.trueSolar;
  c.layout = settings.pai;
  c.endinfo = settings.endinfo != 0;
  c.calendar = settings.Calendar();
  // zishi selects the late-zi rule, used both when preparing the moment and when deriving the
  // pillars.
  const bool lateZi = settings.zishi != 0;

  const CYiDate cal(c.calendar);
  const YiDateTime entered{input.year, input.month, input.day, input.hour, input.minute};
  std::string error;
  if (!cal.PrepareMoment(entered, input.lunar, input.leap, options.trueSolar, input.longitude,
                         lateZi, c.moment, error)) {
    return ChartOutcome<BaziChart>::Refused(std::move(error));
  }
  // The chart keeps the leap flag of the computed lunar date rather than the one entered.
  c.input.leap = c.moment.leap;
  c.calendarNote = CalendarNote(c.calendar, c.moment.clock.year);
  c.weekday = static_cast<int>(Mod(cal.WeekDay(c.moment.local), 7));
  // FindJie reads the month pillar, so the pillars must be set before the 节 search, and
  // ComputeLuck needs the bracket it returns.
  c.pillars = cal.FourPillars(c.moment, lateZi);
  const JieBracket bracket = FindJie(cal, c);
  ComputeLuck(cal, bracket, c);
  ComputePillarFacts(c);
  ComputeSigns(cal, c);
  return c;
}

CBaZimp::CBaZimp(RichTextSink* sink, ChartSettings settings, ChartContext context)
    : sink_(sink), settings_(settings), context_(std::move(context)) {}

bool CBaZimp::MakeChart(const ChartInput& input) {
  errorText_.clear();
  // Chart, document and error are cleared first, so a refused input leaves no earlier chart
  // behind.
  chart_ = BaziChart{};
  document_ = ChartDocument{};
  ChartOutcome<BaziChart> outcome = ComputeBaziChart(input, settings_, options_);
  if (!outcome) {
    errorText_ = outcome.Refusal();
    return false;
  }
  chart_ = std::move(outcome).Value();
  // The document is built even when nothing is shown, so it is available after every successful
  // call.
  document_ = BaziChartText(chart_, context_);
  if (writeText_ && sink_ != nullptr) sink_->Show(document_);
  return true;
}

// Writes the year, month, day and hour pillars into out[0..3], each narrowed to one byte; out must
// hold four values.
void CBaZimp::GetPillars(std::uint8_t out[4]) const {
  const PillarSet& p = chart_.pillars;
  out[0] = static_cast<std::uint8_t>(p.year);
  out[1] = static_cast<std::uint8_t>(p.month);
  out[2] = static_cast<std::uint8_t>(p.day);
  out[3] = static_cast<std::uint8_t>(p.hour);
}

void CBaZimp::GetLuckStart(int& year, int& age) const {
  // year is the local birth year, not the year luck starts; adding age − 1 gives that year, as
  // FirstLuckYear does.
  year = chart_.moment.local.year;
  age = chart_.luck.age;
}

}  // namespace lumora
