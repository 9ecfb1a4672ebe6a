#include "bazi/BaziEngine.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "bazi/BaziRules.h"
#include "bazi/BaziTexts.h"
#include "calendar/GanZhiNames.h"
#include "calendar/CalendarCore.h"
#include "chart/CalendarNote.h"
#include "chart/ChartSettings.h"
#include "chart/Trailer.h"
#include "common/GbkText.h"
#include "common/IniFile.h"
#include "common/MathUtil.h"
#include "chart/DivinationHeader.h"

namespace lumora {

using bazi::BranchOf;
using bazi::StemOf;

namespace {

constexpr char kYearRangeError[] =
    "年份必须在-850到2100年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-"
    "120";
constexpr char kDroppedDaysError[] = "不存在1582-10-5到1582-10-14这10天时间。";

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string Pad(std::string_view text, int width) { return GbkText::PadRight(text, width); }

std::string Pad(int number, int width) { return Pad(std::to_string(number), width); }

std::string Name(GanZhi g) { return GanZhiName(g); }

std::string Joined(const std::vector<std::string_view>& names) {
  std::string text;
  for (const std::string_view name : names) {
    text += name;
    text += ' ';
  }
  return text;
}

std::string DateText(const YiDateTime& d) {
  return Format("%d年%d月%d日%d时%d分", DisplayedYear(d.year), d.month, d.day, d.hour, d.minute);
}

}  // namespace

CBaZimp::CBaZimp(RichTextSink* sink, std::filesystem::path programDir)
    : sink_(sink), programDir_(std::move(programDir)) {}

void CBaZimp::ReadSettings() {
  if (settingsFile_) {
    const IniFile ini(*settingsFile_);
    lateZi_ = ini.ReadInteger("bazi", "zishi", 0) != 0;
    layout_ = ini.ReadInteger("bazi", "pai", 0) == 1 ? 1 : 0;
    endInfo_ = ini.ReadBool("global", "endinfo", false);
    calendar_ = CalendarModeOf(ini.ReadInteger("global", "lifa", 0));
    return;
  }
  const ChartSettings settings = ReadChartSettings(programDir_);
  calendar_ = settings.Calendar();
  lateZi_ = settings.zishi != 0;
  layout_ = settings.pai;
  endInfo_ = settings.endinfo;
}

bool CBaZimp::MakeChart(const ChartInput* input) {
  ErrorText.clear();
  chart_ = BaziChart{};
  document_ = ChartDocument{};
  chart_.input = *input;
  ReadSettings();
  if (input->year < -849 || input->year > 2100) {
    ErrorText = kYearRangeError;
    return false;
  }
  if (!input->lunar && input->year == 1582 && input->month == 10 && input->day >= 5 &&
      input->day <= 14) {
    ErrorText = kDroppedDaysError;
    return false;
  }
  const CYiDate cal(calendar_);
  const YiDateTime entered{input->year, input->month, input->day, input->hour, input->minute};
  if (!cal.PrepareMoment(entered, input->lunar, input->leap, trueSolar_, input->longitude, lateZi_,
                         chart_.moment, ErrorText)) {
    return false;
  }
  chart_.input.leap = chart_.moment.leap;
  chart_.pillars = cal.FourPillars(chart_.moment, lateZi_);
  FindJie();
  ComputeChart();
  BuildText();
  document_ = ChartDocument(std::move(text_));
  text_.clear();
  AddSpans();
  WriteChart();
  return true;
}

// The 节 that opened the month pillar and the one that closes it. They are
// found by their month number (小寒 1 .. 大雪 12) rather than by the Gregorian
// month of the birth: in Julian centuries a Gregorian month can hold two 节,
// and its own lookup then skips one of them.
void CBaZimp::FindJie() {
  int opening = static_cast<int>(Mod(BranchOf(chart_.pillars.month) - 1, 12));
  if (opening == 0) opening = 12;
  if (FindJieAround(opening, opening)) return;
  // Where the month pillar of the calendar core is a month off the terms,
  // bracket the birth by the nearest 节 of any month.
  FindJieAround(1, 12);
}

bool CBaZimp::FindJieAround(int firstMonth, int lastMonth) {
  const CYiDate cal(calendar_);
  const double clockJD = chart_.moment.clockJD;
  bool havePrev = false;
  bool haveNext = false;
  for (int year = chart_.moment.clock.year - 1; year <= chart_.moment.clock.year + 1; ++year) {
    for (int month = firstMonth; month <= lastMonth; ++month) {
      // The opening 节 of `month` and the one after it.
      for (const int number : {month, month % 12 + 1}) {
        YiDateTime jie;
        const int jieYear = number < month ? year + 1 : year;
        cal.FindMonthTerm(jieYear, number, TermKind::Jie, jie);
        const double jd = cal.JulianDay(jie);
        if (jd <= clockJD && (!havePrev || jd > prevJD_)) {
          chart_.luck.prevJie = jie;
          chart_.luck.prevJieMonth = number;
          prevJD_ = jd;
          havePrev = true;
        } else if (jd > clockJD && (!haveNext || jd < nextJD_)) {
          chart_.luck.nextJie = jie;
          chart_.luck.nextJieMonth = number;
          nextJD_ = jd;
          haveNext = true;
        }
      }
    }
  }
  // Consecutive 节 lie 29.4 to 31.5 days apart.
  return havePrev && haveNext && nextJD_ - prevJD_ < 32;
}

void CBaZimp::ComputeChart() {
  const CYiDate cal(calendar_);
  BaziChart& c = chart_;
  const PillarSet& p = c.pillars;
  const YiDateTime& local = c.moment.local;

  // Luck start: the time to the 节 ahead (forward luck) or behind (backward),
  // three days counting one year.
  BaziLuckStart& luck = c.luck;
  const int yearStem = StemOf(p.year);
  luck.direction = (c.input.male == (yearStem % 2 == 1)) ? 1 : -1;
  const double span = luck.direction > 0 ? nextJD_ - c.moment.clockJD : c.moment.clockJD - prevJD_;
  // Both moments are whole minutes; the tolerance keeps a rounding error of the
  // Julian days from losing one.
  const auto minutes = FloorInt(span * 1440 + 1e-6);
  luck.years = static_cast<int>(minutes / 4320);
  luck.months = static_cast<int>(minutes % 4320 / 360);
  luck.days = static_cast<int>(minutes % 4320 % 360 / 12);
  YiDateTime start = local;
  start.month = static_cast<std::int16_t>(start.month + luck.months);
  if (start.month > 12) {
    start.month = static_cast<std::int16_t>(start.month - 12);
    ++start.year;
  }
  start.year = static_cast<std::int16_t>(start.year + luck.years);
  cal.FromJulianDay(cal.JulianDay(start) + luck.days, start);
  luck.date = start;
  luck.age = start.year - local.year + 1;

  for (int i = 0; i < 8; ++i) {
    c.luckPillars[i] = static_cast<GanZhi>(Mod(p.month + luck.direction * (i + 1), 60));
  }

  const int monthStem = StemOf(p.month);
  const int monthBranch = BranchOf(p.month);
  c.taiYuan = CYiDate::GanZhiOf(static_cast<int>(Mod(monthStem + 1, 10)),
                                static_cast<int>(Mod(monthBranch + 3, 12)));
  // 命宫: months counted from 寅 = 1, hours from 卯.
  const int l = monthBranch > 2 ? monthBranch - 2 : monthBranch + 10;
  const auto h = static_cast<int>(Mod(4 - BranchOf(p.hour), 12));
  const auto m = static_cast<int>(Mod((2 - l >= 0 ? 2 - l : 14 - l) + h, 12));
  const int q = m - 3 < 0 ? m + 9 : m - 3;
  const auto n = static_cast<int>(Mod((yearStem < 5 ? 10 : 0) + 2 * yearStem + q - 9, 10));
  c.mingGong = CYiDate::GanZhiOf(n, m);

  for (int i = 0; i < 4; ++i) c.stars[i] = bazi::PillarStars(p, i);
  c.dayStars = bazi::DayPillarStars(p);
  c.wonders = bazi::ThreeWonders(p);

  YiDateTime zhongQi;
  const int r =
      cal.MonthTerm(c.moment.clock.year, c.moment.clock.month, TermKind::ZhongQi, zhongQi);
  c.sign = static_cast<int>(Mod(r + (c.moment.clockJD >= cal.JulianDay(zhongQi) ? 1 : 0) + 8, 12));
  c.mansion = static_cast<int>(Mod(FloorInt(cal.JulianDay(local) - 1410960.5) + 25, 28));
}

void CBaZimp::BuildText() {
  text_.clear();
  AppendHeader();
  AppendPillars();
  AppendLuck();
  AppendStars();
  AppendReadings();
  if (endInfo_) AppendEndInfo();
}

void CBaZimp::AppendHeader() {
  const BaziChart& c = chart_;
  const CYiDate cal(calendar_);
  const YiDateTime& local = c.moment.local;
  text_ += "命主姓名:" + c.input.name + "  出生地:";
  if (trueSolar_) {
    const auto degreesMinutes = [](float value) {
      const double whole = std::floor(static_cast<double>(value));
      return Format("%d度%d分", static_cast<int>(whole),
                    CYiDate::RoundNear((static_cast<double>(value) - whole) * 60));
    };
    text_ += c.input.place + ",经度:" + degreesMinutes(c.input.longitude) +
             ",纬度:" + degreesMinutes(c.input.latitude) + "。\n";
    text_ += "出生公历：" + DateText(c.moment.clock) + "(北京时间)。\n";
    text_ += "出生公历：" + DateText(local) + "(真太阳时)，";
  } else {
    text_ += c.input.place + "。\n";
    text_ += "出生公历：" + DateText(local) + "(北京时间)，";
  }
  text_ += "星期" + std::string(kWeekdayNames[Mod(cal.WeekDay(local), 7)]) + "。\n";

  // The lunar line names the year by its pillar, not by the lunar year number.
  text_ += "出生农历：" + LunarLine(c.pillars.year, c.moment) + "\n";
  if (const std::string note = CalendarNote(calendar_, c.moment.clock.year); !note.empty()) {
    text_ += note + "\n";
  }
  text_ += "\n";
}

void CBaZimp::AppendPillars() {
  const PillarSet& p = chart_.pillars;
  const GanZhi pillars[4] = {p.year, p.month, p.day, p.hour};
  const int dayStem = StemOf(p.day);

  text_ += Spaces(6);
  for (int i = 0; i < 4; ++i) {
    if (i == 2) {
      text_ += "日元" + Spaces(8);
    } else {
      text_ +=
          std::string(bazi::kTenGodNames[bazi::TenGod(dayStem, StemOf(pillars[i]))]) + Spaces(10);
    }
  }

  text_ += chart_.input.male ? "\n乾造  " : "\n坤造  ";
  for (int i = 0; i < 4; ++i) {
    text_ += layout_ == 0 ? Name(pillars[i]) : std::string(StemName(StemOf(pillars[i])));
    if (i < 3) text_ += Spaces(layout_ == 0 ? 8 : 10);
  }
  const std::array<int, 2> empty = bazi::EmptyBranches(p.day);
  text_ += " (日空" + std::string(BranchName(empty[0])) + "、" + std::string(BranchName(empty[1])) +
           ")\n";
  if (layout_ == 1) {
    text_ += Spaces(6);
    for (int i = 0; i < 4; ++i) {
      text_ += BranchName(BranchOf(pillars[i]));
      if (i < 3) text_ += Spaces(10);
    }
    text_ += "\n";
  }

  text_ += "藏干  ";
  std::string gods = Spaces(6);
  for (const GanZhi g : pillars) {
    std::string stems;
    std::string stemGods;
    for (const int s : bazi::HiddenStems(BranchOf(g))) {
      stems += StemName(s);
      stemGods += bazi::kTenGodNames[bazi::TenGod(dayStem, s)];
    }
    text_ += Pad(stems, 12);
    gods += Pad(stemGods, 12);
  }
  text_ += "\n" + gods;

  text_ += "\n地势  ";
  for (const GanZhi g : pillars) {
    text_ += Pad(bazi::kStageNames[bazi::GrowthStage(dayStem, BranchOf(g))], 12);
  }
  text_ += "\n纳音  ";
  for (const GanZhi g : pillars) text_ += Pad(bazi::NaYinName(g), 12);
  text_ += "\n\n";
}

void CBaZimp::AppendLuck() {
  const BaziChart& c = chart_;
  const BaziLuckStart& luck = c.luck;
  const int dayStem = StemOf(c.pillars.day);

  text_ += "节气：" + std::string(bazi::kTermNames[2 * (luck.prevJieMonth - 1)]) + ":" +
           DateText(luck.prevJie) + "，";
  text_ += std::string(bazi::kTermNames[2 * (luck.nextJieMonth - 1)]) + ":" +
           DateText(luck.nextJie) + "。\n";
  text_ += Format("起大运周岁：%d岁 %d个月 %d天，", luck.years, luck.months, luck.days);
  text_ += Format("每一交大运年 %d月 %d日起运(公历)。\n", luck.date.month, luck.date.day);

  text_ += "排大运：\n     ";
  std::string pillarRow = "大运 ";
  std::string stageRow = Spaces(5);
  std::string ageRow = "岁数 ";
  for (int i = 0; i < 8; ++i) {
    const GanZhi g = c.luckPillars[i];
    text_ += std::string(bazi::kTenGodNames[bazi::TenGod(dayStem, StemOf(g))]) + "    ";
    pillarRow += Name(g) + "  ";
    stageRow += Pad(bazi::kStageNames[bazi::GrowthStage(dayStem, BranchOf(g))], 6);
    ageRow += Pad(luck.age + 10 * i, 6);
  }
  text_ += "\n" + pillarRow + "\n" + stageRow + "\n" + ageRow + "\n";
  AppendYearRows(false);
}

// The 年份 row (flow years only), then ten rows of flow years or minor luck
// and the 止于 row. Years before AD 1 are labelled as displayed (no year 0).
void CBaZimp::AppendYearRows(bool minor) {
  const BaziChart& c = chart_;
  const int first = c.FirstLuckYear();
  if (minor) {
    text_ += "岁数 ";
    for (int k = 0; k < 8; ++k) text_ += Pad(c.luck.age + 10 * k, 6);
    text_ += "\n";
  }
  text_ += "年份 ";
  for (int k = 0; k < 8; ++k) text_ += Pad(DisplayedYear(first + 10 * k), 6);
  text_ += minor ? "\n" : "\n排流年：\n";
  for (int r = 0; r < 10; ++r) {
    text_ += r == 0 ? std::string("始于 ") : Format("%d    ", r);
    for (int k = 0; k < 8; ++k) text_ += Name(minor ? c.MinorLuck(r, k) : c.FlowYear(r, k)) + "  ";
    text_ += "\n";
  }
  text_ += "止于 ";
  for (int k = 0; k < 8; ++k) text_ += Pad(DisplayedYear(first + 10 * k + 9), 6);
}

void CBaZimp::AppendStars() {
  const BaziChart& c = chart_;
  const PillarSet& p = c.pillars;
  const int monthStem = StemOf(p.month);
  const int monthBranch = BranchOf(p.month);
  text_ += "\n\n※胎元：" + std::string(StemName(monthStem + 1)) +
           std::string(BranchName(monthBranch + 3)) + "(" +
           std::string(bazi::NaYinName(c.taiYuan)) + ")  ";
  text_ += "命宫：" + Name(c.mingGong) + "(" + std::string(bazi::NaYinName(c.mingGong)) + ")\n\n";

  text_ += "吉神凶煞：\n";
  text_ += "  年柱 " + Joined(c.stars[0]) + "\n";
  text_ += "  月柱 " + Joined(c.stars[1]) + "\n";
  text_ += "  日柱 " + Joined(c.stars[2]) + Joined(c.dayStars) + "\n";
  text_ += "  时柱 " + Joined(c.stars[3]) + "\n";
  if (!c.wonders.empty()) text_ += "☆命带" + std::string(c.wonders) + "三奇\n";

  text_ += "☆星座：" + std::string(bazi::kSignNames[c.sign]) + "座。 ";
  text_ += "生肖：" + std::string(bazi::kAnimalNames[BranchOf(p.year)]) + "。";
  text_ += "  二十八宿：" + std::string(bazi::MansionName(c.mansion)) + "。\n\n";
  text_ += "排小运：\n";
  AppendYearRows(true);
}

void CBaZimp::AppendReadings() {
  const PillarSet& p = chart_.pillars;
  const bazi::SanmingReading sanming =
      bazi::SanmingReadings(StemOf(p.day), BranchOf(p.hour), BranchOf(p.day));
  text_ += "\n\n三命通会论断：\n";
  text_ += "◆" + sanming.general + "\n";
  text_ += "◆" + sanming.day + "\n\n";
  text_ += "穷通宝鉴-调侯用神参考：\n";
  for (const std::string& line : bazi::QiongTongSection(StemOf(p.day), BranchOf(p.month))) {
    text_ += line + "\n";
  }
  text_ += "\n\n";
}

void CBaZimp::AppendEndInfo() {
  if (const std::optional<std::string> trailer = ReadTrailerText(programDir_)) text_ += *trailer;
}

void CBaZimp::WriteChart() {
  if (WriteText && sink_ != nullptr) sink_->Show(document_);
}

// Colours found by searching the finished text; positions in GBK bytes. A
// search that finds nothing leaves its span out.
void CBaZimp::AddSpans() {
  ChartDocument& doc = document_;
  const SpanStyle smaller{std::nullopt, std::nullopt, -2};
  const SpanStyle red{kRed, std::nullopt, std::nullopt};
  const SpanStyle heading{kBlue, true, std::nullopt};

  if (const int readings = doc.Find("三命通会论断"); readings >= 0) {
    doc.AddSpan(readings, doc.GbkLength() - readings, smaller);
  }
  // The pillars block, from 乾造/坤造 to the hidden stems; searched past the
  // name and place so that they cannot match.
  const int pillars = doc.Find("造  ", 90);
  const int hidden = doc.Find("藏干", 90);
  if (pillars >= 0 && hidden > pillars) doc.AddSpan(pillars - 2, hidden - pillars + 2, red);
  int at = doc.Find("排大运", pillars + 1);
  if (at < 0) return;
  doc.AddSpan(at, 8, heading);
  if (const int luckRow = doc.Find("大运", at + 10); luckRow >= 0) {
    doc.AddSpan(luckRow, 52, red);
    at = luckRow;
  }
  static constexpr std::pair<std::string_view, int> kHeadings[] = {
      {"排流年", 8}, {"吉神凶煞", 10}, {"排小运", 8}, {"三命通会论断", 14}, {"穷通宝鉴-", 23}};
  for (const auto& [word, length] : kHeadings) {
    const int found = doc.Find(word, at + 1);
    if (found < 0) continue;
    doc.AddSpan(found, length, heading);
    at = found;
  }
}

void CBaZimp::GetPillars(std::uint8_t out[4]) const {
  const PillarSet& p = chart_.pillars;
  out[0] = static_cast<std::uint8_t>(p.year);
  out[1] = static_cast<std::uint8_t>(p.month);
  out[2] = static_cast<std::uint8_t>(p.day);
  out[3] = static_cast<std::uint8_t>(p.hour);
}

void CBaZimp::GetLuckStart(int& year, int& age) const {
  year = chart_.moment.local.year;
  age = chart_.luck.age;
}

}  // namespace lumora
