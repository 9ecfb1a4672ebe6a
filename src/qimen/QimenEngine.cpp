#include "qimen/QimenEngine.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "calendar/GanZhiNames.h"
#include "calendar/CalendarCore.h"
#include "chart/CalendarNote.h"
#include "chart/ChartSettings.h"
#include "chart/ProductInfo.h"
#include "chart/ProgramDirectory.h"
#include "chart/Trailer.h"
#include "common/GbkText.h"
#include "common/IniFile.h"
#include "common/MathUtil.h"
#include "qimen/QimenTable.h"
#include "qimen/QimenTerms.h"
#include "chart/DivinationHeader.h"

namespace lumora {

using qimen::DunJu;

namespace {

constexpr char kLeapRuleYearsError[] = "超接置闰起局只能用于1900-2050年。";
constexpr char kManualJuError[] = "手工定局只能是一局到九局。";

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// The year as users read it: no year 0, 1 BC shown as -1.
// The two void branches (空亡) of a pillar's 旬.
std::string VoidBranches(GanZhi g) {
  const auto v = static_cast<int>(11 - 2 * (Mod(g - 1, 60) / 10));
  return std::string(BranchName(v)) + std::string(BranchName(v + 1));
}

std::string StemText(int code) { return std::string(StemName(qimen::StemOfCode(code))); }

// A heaven or earth line cell: "│天" + star, then the stems, 12 bytes wide.
std::string PlateCell(int plate) {
  std::string cell = "│天" + std::string(qimen::kStarNames[qimen::StarOf(plate)]);
  if (const int first = qimen::FirstStemCode(plate); first != 0) cell += " " + StemText(first);
  if (const int second = qimen::SecondStemCode(plate); second != 0) cell += "-" + StemText(second);
  return GbkText::PadRight(cell, 12);
}

}  // namespace

CQiMenmp::CQiMenmp(RichTextSink* sink, std::filesystem::path programDir)
    : sink_(sink), programDir_(std::move(programDir)) {}

bool CQiMenmp::MakeChart(const DivinationInput* input) { return Run(input, std::nullopt); }

bool CQiMenmp::MakeChartWithJu(const DivinationInput* input, bool yang, int ju) {
  return Run(input, DunJu{yang, ju});
}

void CQiMenmp::ReadSettings() {
  // qiju is read as it stands: 0 is 拆补, any other value 超接置闰.
  const IniFile ini(settingsFile_ ? *settingsFile_ : DatPath(programDir_, "set.ini"));
  printEndInfo_ = ini.ReadBool("global", "endinfo", false);
  calendar_ = CalendarModeOf(ini.ReadInteger("global", "lifa", 0));
  chart_.qiju = ruleOverride_ ? *ruleOverride_ : ini.ReadInteger("qimen", "qiju", 0);
}

bool CQiMenmp::Run(const DivinationInput* input, std::optional<DunJu> manual) {
  errorText.clear();
  chart_ = QimenChart{};
  document_ = ChartDocument{};
  chart_.input = *input;

  ReadSettings();
  const CYiDate cal(calendar_);
  const YiDateTime entered{input->year, input->month, input->day, input->hour, input->minute};
  if (!cal.PrepareMoment(entered, input->lunar != 0, input->leap != 0, trueSolarTime_,
                         input->longitude, false, chart_.moment, errorText)) {
    return false;
  }
  chart_.pillars = cal.FourPillars(chart_.moment, false);
  if (!FindJu(manual)) return false;
  chart_.layout = qimen::LayOut(chart_.yang, chart_.ju, chart_.pillars.hour);

  BuildText();
  AddSpans();
  if (showInEditor && sink_ != nullptr) sink_->Show(document_);
  return true;
}

bool CQiMenmp::FindJu(std::optional<DunJu> manual) {
  if (manual) {
    if (manual->ju < 1 || manual->ju > 9) {
      errorText = kManualJuError;
      return false;
    }
    chart_.rule = QimenRule::Manual;
    chart_.yang = manual->yang;
    chart_.ju = manual->ju;
    return true;
  }
  if (chart_.qiju == 0) {
    FindSplitRuleJu();
    return true;
  }
  const std::optional<qimen::LeapTableJu> found = qimen::LeapRuleJu(chart_.moment.local);
  if (!found) {
    errorText = kLeapRuleYearsError;
    return false;
  }
  chart_.rule = QimenRule::Leap;
  chart_.yang = found->dunJu.yang;
  chart_.ju = found->dunJu.ju;
  chart_.term = found->term;
  chart_.yuan = found->yuan;
  return true;
}

// 拆补无闰法: the term in force at the clock moment gives dun and ju, the day
// its 元. The term is looked for from the 节 that opened the month pillar (in
// the Gregorian month m of year Y), then stepped until the moment lies between
// it and the next term, so that years whose terms fall in other Gregorian months
// (the Julian centuries) get the right term too.
void CQiMenmp::FindSplitRuleJu() {
  const CYiDate cal(calendar_);
  const PillarSet& p = chart_.pillars;
  int m = static_cast<int>(Mod(p.month - 1, 12));  // 寅 2 .. 亥 11, 子 0, 丑 1
  if (m == 0) m = 12;
  int year = chart_.moment.clock.year;
  // Before 立春 in January the 子 (or 亥) month began in the previous year.
  if ((m == 12 || m == 11) && p.year != Mod(year + 897, 60)) --year;
  const long term = qimen::TermInForce(cal, chart_.moment.clockJD, 24L * year + 2 * m - 1);
  chart_.rule = QimenRule::Split;
  chart_.term = static_cast<int>(Mod(term, 24));
  chart_.yuan = qimen::YuanOfDay(p.day);
  const DunJu dunJu = qimen::SplitRuleJu(chart_.term, chart_.yuan);
  chart_.yang = dunJu.yang;
  chart_.ju = dunJu.ju;
}

void CQiMenmp::BuildText() {
  std::string text;
  AppendHeader(text);
  AppendBox(text);
  if (printEndInfo_) {
    if (const std::optional<std::string> trailer = ReadTrailerText(programDir_)) text += *trailer;
  }
  document_ = ChartDocument(std::move(text));
}

void CQiMenmp::AppendHeader(std::string& text) const {
  const QimenChart& c = chart_;
  const PillarSet& p = c.pillars;
  const YiDateTime& local = c.moment.local;
  text += "★排盘:Lumora周易软件(" + std::string(kProductWebAddress) + ")。\r\n";
  text += "求测人：" + GbkFieldText(c.input.name) + "   预测地:" +
          PlaceAndCoordinates(GbkFieldText(c.input.place), trueSolarTime_, c.input.longitude,
                              c.input.latitude);
  text += std::string("排盘方式：") + (c.qiju == 0 ? "拆补无闰法。" : "超接置闰法。") +
          "  占问事宜：" + GbkFieldText(c.input.question) + "\n";
  text += "公历：" + ClockLine(local, trueSolarTime_);

  // The lunar line names the year by its pillar.
  text += "农历：" + LunarLine(p.year, c.moment);
  if (const std::string note = CalendarNote(calendar_, c.moment.clock.year); !note.empty()) {
    text += "\n" + note;
  }

  text += "\n干支:" + GanZhiName(p.year) + "年 " + GanZhiName(p.month) + "月 " + GanZhiName(p.day) +
          "日 " + GanZhiName(p.hour) + "时\n";
  text += "空亡:";
  for (const GanZhi g : {p.year, p.month, p.day, p.hour}) text += VoidBranches(g) + "   ";
  text += "\n";

  const QimenLayout& l = c.layout;
  text += std::string(c.yang ? "※阳" : "※阴") + "遁" + std::string(qimen::kJuNumerals[c.ju]) +
          "局,旬首:" + GanZhiName(l.xunShou) + "(" + std::string(StemName(l.liuYi)) + ")。\n";
  text +=
      "★直符:天" + std::string(qimen::kStarNames[l.zhiFuStar]) + Format("落%d宫,", l.zhiFuPalace);
  text += "直使:" + std::string(qimen::kDoorNames[l.zhiShiDoor]) +
          Format("门落%d宫。\n", l.zhiShiPalace);
}

void CQiMenmp::AppendBox(std::string& text) const {
  const QimenChart& c = chart_;
  const std::array<QimenCell, 9>& cells = c.layout.cells;
  const auto& gods = c.yang ? qimen::kYangGodNames : qimen::kYinGodNames;
  constexpr char kBlankCell[] = "│          ";
  // The centre palace's stem, lodged with 坤's on whatever cell 坤's heaven
  // plate now stands.
  std::string centreStem;
  for (const QimenCell& cell : cells) {
    if (const int code = qimen::SecondStemCode(cell.heaven); code != 0) centreStem = StemText(code);
  }

  text += "┌─────┬─────┬─────┐\r\n";
  for (int row = 0; row < 3; ++row) {
    std::string godLine;
    std::string heavenLine;
    std::string doorLine;
    std::string earthLine;
    for (int col = 0; col < 3; ++col) {
      const int g = 3 * row + col;
      const QimenCell& cell = cells[g];
      if (g == qimen::kCentre) {
        godLine += kBlankCell;
        heavenLine += kBlankCell;
        doorLine += kBlankCell;
        earthLine += "│   禽 " + centreStem + "  ";
        continue;
      }
      godLine += "│" + std::string(gods[cell.god]) + "      ";
      heavenLine += PlateCell(cell.heaven);
      doorLine += "│" + std::string(qimen::kDoorNames[cell.door]) + "门      ";
      earthLine += PlateCell(cell.earth);
    }
    text += godLine + "│\r\n" + heavenLine + "│\r\n" + doorLine + "│\r\n" + earthLine + "│\r\n";
    text += row < 2 ? "├─────┼─────┼─────┤\r\n" : "└─────┴─────┴─────┘\r\n";
  }
}

// Colours found by searching the finished text (GBK byte positions): the ※
// line blue, the 直符/直使 line red, and in the box the 直符 god and the
// leading door red. A search that finds nothing leaves its span out.
void CQiMenmp::AddSpans() {
  ChartDocument& doc = document_;
  const SpanStyle red{kRed, std::nullopt, std::nullopt};
  const int dun = doc.Find("※", 90);
  if (dun < 0) return;
  doc.AddSpan(dun, 26, SpanStyle{kBlue, std::nullopt, std::nullopt});
  const int lead = doc.Find("★", dun + 1);
  if (lead < 0) return;
  doc.AddSpan(lead, 32, red);
  doc.AddSpan(doc.Find("直符", lead + 40), 4, red);
  const std::string door = std::string(qimen::kDoorNames[chart_.layout.zhiShiDoor]) + "门";
  doc.AddSpan(doc.Find(door, lead + 40), 4, red);
}

}  // namespace lumora
