/*
 * Turns a computed BaziChart into the chart's display text and its colour spans. BaziTextWriter
 * appends the sections in a fixed order into one string: header, pillars, luck with flow years,
 * stars with minor luck, then the two readings. BaziChartText adds the context's trailer and wraps
 * the string in a ChartDocument. Only then does it call AddSpans, which finds headings by
 * searching the finished text and colours them by GBK byte offsets. The span lengths and search
 * starts therefore depend on the exact heading words and layout the writer emits, so changing one
 * needs the matching change in the other.
 */
#include "bazi/BaziText.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "bazi/BaziRules.h"
#include "bazi/BaziTexts.h"
#include "calendar/CalendarCore.h"
#include "calendar/GanZhiNames.h"
#include "chart/DivinationHeader.h"
#include "common/GbkText.h"

namespace lumora {

namespace {

// Formats into a 256-byte stack buffer, and snprintf cuts longer output to 255 bytes plus the
// terminator.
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

// Every name is followed by one space, the last one included, so rows joined back to back stay
// apart. An empty list gives an empty string.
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

// tenGod is used unchecked as an index into kTenGodNames, so callers must pass a value inside that
// table.
std::string GodName(int tenGod) { return std::string(bazi::kTenGodNames[tenGod]); }

// Holds only a reference to the chart, so the chart must outlive the writer. Write moves the built
// text out, so one writer yields one text.
class BaziTextWriter {
 public:
  explicit BaziTextWriter(const BaziChart& chart) : c_(chart) {}

  std::string Write() {
    AppendHeader();
    AppendPillars();
    AppendLuck();
    AppendStars();
    AppendReadings();
    return std::move(text_);
  }

 private:
  void AppendHeader();
  void AppendPillars();
  void AppendLuck();
  void AppendStars();
  void AppendYearRows(bool minor);
  void AppendReadings();

  const BaziChart& c_;
  std::string text_;
};

void BaziTextWriter::AppendHeader() {
  const YiDateTime& local = c_.moment.local;
  text_ += "命主姓名:" + c_.input.name + "  出生地:";
  if (c_.trueSolar) {
    // Splits decimal degrees into whole degrees and minutes: 116.5 gives floor 116 and 0.5 × 60 =
    // 30, so "116度30分". Flooring keeps the minutes non-negative for negative values, so -0.5 gives
    // -1度30分.
    const auto degreesMinutes = [](float value) {
      const double whole = std::floor(static_cast<double>(value));
      return Format("%d度%d分", static_cast<int>(whole),
                    CYiDate::RoundNear((static_cast<double>(value) - whole) * 60));
    };
    text_ += c_.input.place + ",经度:" + degreesMinutes(c_.input.longitude) +
             ",纬度:" + degreesMinutes(c_.input.latitude) + "。\n";
    // With true solar time, the clock time is printed as Beijing time and the corrected local time
    // follows it. Either way, the last date line ends in "，" because the weekday completes the
    // sentence.
    text_ += "出生公历：" + DateText(c_.moment.clock) + "(北京时间)。\n";
    text_ += "出生公历：" + DateText(local) + "(真太阳时)，";
  } else {
    text_ += c_.input.place + "。\n";
    text_ += "出生公历：" + DateText(local) + "(北京时间)，";
  }
  text_ += "星期" + std::string(kWeekdayNames[c_.weekday]) + "。\n";

  // The lunar line names the year by its pillar, not by the lunar year number.
  text_ += "出生农历：" + LunarLine(c_.pillars.year, c_.moment) + "\n";
  if (!c_.calendarNote.empty()) text_ += c_.calendarNote + "\n";
  text_ += "\n";
}

void BaziTextWriter::AppendPillars() {
  const PillarSet& p = c_.pillars;
  // The year, month, day, hour order here matches the order of c_.pillarFacts, which the loops
  // below walk in step.
  const GanZhi pillars[4] = {p.year, p.month, p.day, p.hour};
  const int layout = c_.layout;

  text_ += Spaces(6);
  // The top row names each pillar's ten god, except that the day pillar's slot shows 日元 with a
  // narrower gap.
  for (std::size_t i = 0; i < 4; ++i) {
    if (i == 2) {
      text_ += "日元" + Spaces(8);
    } else {
      text_ += GodName(c_.pillarFacts[i].tenGod) + Spaces(10);
    }
  }

  text_ += c_.input.male ? "\n乾造  " : "\n坤造  ";
  for (int i = 0; i < 4; ++i) {
    // Layout 0 prints each pillar's full name on one row. Layout 1 prints only the stems here and
    // the branches on a second row, with 10-space gaps instead of 8.
    text_ += layout == 0 ? Name(pillars[i]) : std::string(StemName(StemOf(pillars[i])));
    if (i < 3) text_ += Spaces(layout == 0 ? 8 : 10);
  }
  // The two empty branches close the first pillar row, after the fourth pillar.
  text_ += " (日空" + std::string(BranchName(c_.emptyBranches[0])) + "、" +
           std::string(BranchName(c_.emptyBranches[1])) + ")\n";
  if (layout == 1) {
    text_ += Spaces(6);
    for (int i = 0; i < 4; ++i) {
      text_ += BranchName(BranchOf(pillars[i]));
      if (i < 3) text_ += Spaces(10);
    }
    text_ += "\n";
  }

  text_ += "藏干  ";
  // The ten-god row of the hidden stems is built alongside the stems row and appended after it, so
  // each pillar's stems and their gods share a 12-wide column.
  std::string gods = Spaces(6);
  for (const BaziPillarFacts& f : c_.pillarFacts) {
    std::string stems;
    std::string stemGods;
    // hiddenGods is read at the same index as hiddenStems, so it must hold at least as many
    // entries.
    for (std::size_t k = 0; k < f.hiddenStems.size(); ++k) {
      stems += StemName(f.hiddenStems[k]);
      stemGods += bazi::kTenGodNames[f.hiddenGods[k]];
    }
    text_ += Pad(stems, 12);
    gods += Pad(stemGods, 12);
  }
  text_ += "\n" + gods;

  text_ += "\n地势  ";
  for (const BaziPillarFacts& f : c_.pillarFacts) text_ += Pad(bazi::kStageNames[f.stage], 12);
  text_ += "\n纳音  ";
  for (const BaziPillarFacts& f : c_.pillarFacts) text_ += Pad(f.naYin, 12);
  text_ += "\n\n";
}

void BaziTextWriter::AppendLuck() {
  const BaziLuckStart& luck = c_.luck;

  // The jie of month m sits at term index 2 × (m − 1): month 1 reads entry 0 and month 3 reads
  // entry 4. The odd entries are not used here.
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
  // There are eight luck pillars, each starting ten years after the one before: with luck.age 3
  // the age row reads 3, 13, 23 … 73.
  for (std::size_t i = 0; i < 8; ++i) {
    text_ += GodName(c_.luckFacts[i].tenGod) + "    ";
    pillarRow += Name(c_.luckPillars[i]) + "  ";
    stageRow += Pad(bazi::kStageNames[c_.luckFacts[i].stage], 6);
    ageRow += Pad(luck.age + 10 * static_cast<int>(i), 6);
  }
  text_ += "\n" + pillarRow + "\n" + stageRow + "\n" + ageRow + "\n";
  // The flow-year table follows the luck table directly and shares its eight decade columns.
  AppendYearRows(false);
}

// The 年份 row (flow years only), then ten rows of flow years or minor luck
// and the 止于 row. Years before AD 1 are labelled as displayed (no year 0).
void BaziTextWriter::AppendYearRows(bool minor) {
  // Column k covers the ten years from first + 10k. With first 1990, column 0 runs from 1990 (始于)
  // to 1999 (止于) and column 1 starts at 2000; row r shows year r of each column.
  const int first = c_.FirstLuckYear();
  if (minor) {
    // Only the minor table repeats the age row above its years, because the flow-year table has
    // the luck table's age row just above it.
    text_ += "岁数 ";
    for (int k = 0; k < 8; ++k) text_ += Pad(c_.luck.age + 10 * k, 6);
    text_ += "\n";
  }
  text_ += "年份 ";
  for (int k = 0; k < 8; ++k) text_ += Pad(DisplayedYear(first + 10 * k), 6);
  text_ += minor ? "\n" : "\n排流年：\n";
  for (int r = 0; r < 10; ++r) {
    // Row labels keep the columns aligned: "始于 " is five GBK bytes, and row 3 gives "3    ", also
    // five.
    text_ += r == 0 ? std::string("始于 ") : Format("%d    ", r);
    for (int k = 0; k < 8; ++k) {
      text_ += Name(minor ? c_.MinorLuck(r, k) : c_.FlowYear(r, k)) + "  ";
    }
    text_ += "\n";
  }
  text_ += "止于 ";
  // No line end follows the last row; the next section supplies it, since AppendStars and
  // AppendReadings both start with "\n\n".
  for (int k = 0; k < 8; ++k) text_ += Pad(DisplayedYear(first + 10 * k + 9), 6);
}

void BaziTextWriter::AppendStars() {
  text_ +=
      "\n\n※胎元：" + Name(c_.taiYuan) + "(" + std::string(bazi::NaYinName(c_.taiYuan)) + ")  ";
  text_ += "命宫：" + Name(c_.mingGong) + "(" + std::string(bazi::NaYinName(c_.mingGong)) + ")\n\n";

  text_ += "吉神凶煞：\n";
  text_ += "  年柱 " + Joined(c_.stars[0]) + "\n";
  text_ += "  月柱 " + Joined(c_.stars[1]) + "\n";
  // The day row also carries dayStars after the stars of the day column.
  text_ += "  日柱 " + Joined(c_.stars[2]) + Joined(c_.dayStars) + "\n";
  text_ += "  时柱 " + Joined(c_.stars[3]) + "\n";
  // The 三奇 line appears only when wonders is non-empty.
  if (!c_.wonders.empty()) text_ += "☆命带" + std::string(c_.wonders) + "三奇\n";

  text_ += "☆星座：" + std::string(bazi::kSignNames[c_.sign]) + "座。 ";
  text_ += "生肖：" + std::string(bazi::kAnimalNames[BranchOf(c_.pillars.year)]) + "。";
  text_ += "  二十八宿：" + std::string(bazi::MansionName(c_.mansion)) + "。\n\n";
  text_ += "排小运：\n";
  AppendYearRows(true);
}

void BaziTextWriter::AppendReadings() {
  const PillarSet& p = c_.pillars;
  // The 三命通会 reading is keyed by day stem, hour branch and day branch. The 穷通宝鉴 section below is
  // keyed by day stem and month branch, and an unknown key yields no lines, leaving only the
  // heading.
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

// Colours found by searching the finished text; positions in GBK bytes. A
// search that finds nothing leaves its span out.
void AddSpans(ChartDocument& doc) {
  const SpanStyle smaller{std::nullopt, std::nullopt, -2};
  const SpanStyle red{kRed, std::nullopt, std::nullopt};
  const SpanStyle heading{kBlue, true, std::nullopt};

  // Everything from the 三命通会 heading to the end of the document is shown smaller, including the
  // trailer that BaziChartText appended before the spans.
  if (const int readings = doc.Find("三命通会论断"); readings >= 0) {
    doc.AddSpan(readings, doc.GbkLength() - readings, smaller);
  }
  // The pillars block, from 乾造/坤造 to the hidden stems; searched past the
  // name and place so that they cannot match.
  const int pillars = doc.Find("造  ", 90);
  const int hidden = doc.Find("藏干", 90);
  // The red span starts two bytes early to take in 乾 or 坤 (one GBK character) before the found "造
  // ", and it stops where 藏干 begins.
  if (pillars >= 0 && hidden > pillars) doc.AddSpan(pillars - 2, hidden - pillars + 2, red);
  // If the pillars block was not found, pillars + 1 is 0 and the search starts at the top of the
  // text. Without 排大运, no further spans are added.
  int at = doc.Find("排大运", pillars + 1);
  if (at < 0) return;
  // The 8 bytes cover 排大运 and the full-width colon, at two GBK bytes per character.
  doc.AddSpan(at, 8, heading);
  // The search starts 10 bytes on, so the 大运 inside 排大运 is passed over and the luck pillar row is
  // found.
  if (const int luckRow = doc.Find("大运", at + 10); luckRow >= 0) {
    doc.AddSpan(luckRow, 52, red);
    at = luckRow;
  }
  // Lengths are in GBK bytes and include the full-width colon: 穷通宝鉴-调侯用神参考： is 4 × 2 + 1 + 6 × 2 +
  // 2 = 23.
  static constexpr std::pair<std::string_view, int> kHeadings[] = {
      {"排流年", 8}, {"吉神凶煞", 10}, {"排小运", 8}, {"三命通会论断", 14}, {"穷通宝鉴-", 23}};
  // Each heading is searched for after the last one found, so they are matched in the order the
  // writer emits them. A missing heading is skipped without moving the search point.
  for (const auto& [word, length] : kHeadings) {
    const int found = doc.Find(word, at + 1);
    if (found < 0) continue;
    doc.AddSpan(found, length, heading);
    at = found;
  }
}

}  // namespace

ChartDocument BaziChartText(const BaziChart& chart, const ChartContext& context) {
  std::string text = BaziTextWriter(chart).Write();
  // The trailer is appended before the document is built, so AddSpans sees the finished text and
  // its byte positions.
  AppendTrailer(context, chart.endinfo, text);
  ChartDocument document(std::move(text));
  AddSpans(document);
  return document;
}

}  // namespace lumora
