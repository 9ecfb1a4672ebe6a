#include "jinkoujue/JinkoujueEngine.h"

#include <utility>

#include "calendar/GanZhiNames.h"
#include "calendar/CalendarCore.h"
#include "chart/CalendarNote.h"
#include "chart/ChartSettings.h"
#include "chart/DivinationHeader.h"
#include "chart/FiveElements.h"
#include "chart/ProductInfo.h"
#include "chart/Trailer.h"
#include "common/GbkText.h"
#include "common/IniFile.h"
#include "common/MathUtil.h"
#include "jinkoujue/JinkoujueRules.h"

namespace lumora {

namespace {

int StemOf(GanZhi g) { return static_cast<int>(Mod(g, 10)); }
int BranchOf(GanZhi g) { return static_cast<int>(Mod(g, 12)); }

}  // namespace

CJinKouJuemp::CJinKouJuemp(RichTextSink* sink, std::filesystem::path programDir)
    : sink_(sink), programDir_(std::move(programDir)) {}

void CJinKouJuemp::ReadSettings() {
  if (settingsFile_) {
    const IniFile ini(*settingsFile_);
    chart_.generalRule = ini.ReadInteger("jkj", "yuejiang", 0);
    printEndInfo_ = ini.ReadBool("global", "endinfo", false);
    calendar_ = CalendarModeOf(ini.ReadInteger("global", "lifa", 0));
    return;
  }
  const ChartSettings settings = ReadChartSettings(programDir_);
  chart_.generalRule = settings.jkjYuejiang;
  printEndInfo_ = settings.endinfo;
  calendar_ = settings.Calendar();
}

bool CJinKouJuemp::MakeChart(const JinKouJueInput* input) {
  errorText.clear();
  chart_ = JinkoujueChart{};
  document_ = ChartDocument{};
  chart_.input = *input;
  // A stored record may hold anything; the tables are indexed by these.
  if (input->diFen > 11) {
    errorText = "地分数值" + std::to_string(input->diFen) + "无效，应在0到11之间。";
    return false;
  }
  if (input->guishenMode > 2) {
    errorText = "起贵神方式" + std::to_string(input->guishenMode) + "无效，应在0到2之间。";
    return false;
  }
  ReadSettings();
  const CYiDate cal(calendar_);
  const YiDateTime entered{input->year, input->month, input->day, input->hour, input->minute};
  if (!cal.PrepareMoment(entered, input->lunar != 0, input->leap != 0, trueSolarTime_,
                         input->longitude, false, chart_.moment, errorText)) {
    return false;
  }
  chart_.pillars = cal.FourPillars(chart_.moment, false);
  ComputeChart();
  BuildText();
  AddSpans();
  if (showInEditor && sink_ != nullptr) sink_->Show(document_);
  return true;
}

// Rule 0 takes the 六合 partner of the month branch (the general changes at
// the 节); otherwise the general changes at the 中气 of the Gregorian month.
int CJinKouJuemp::MonthGeneral() const {
  if (chart_.generalRule == 0) return jkj::MonthGeneralAt(BranchOf(chart_.pillars.month));
  const CYiDate cal(calendar_);
  const YiDateTime& clock = chart_.moment.clock;
  YiDateTime zhongQi;
  cal.MonthTerm(clock.year, clock.month, TermKind::ZhongQi, zhongQi);
  const int g = clock.month;
  const int index = chart_.moment.clockJD >= cal.JulianDay(zhongQi) ? g + 1 : g;
  return jkj::MonthGeneralAt(static_cast<int>(Mod(index, 12)));
}

void CJinKouJuemp::ComputeChart() {
  JinkoujueChart& c = chart_;
  const int dayStem = StemOf(c.pillars.day);
  const int hourBranch = BranchOf(c.pillars.hour);
  const int place = c.input.diFen;
  const GanZhi zi = jkj::FiveRatZi(dayStem);
  c.monthGeneral = MonthGeneral();
  c.daytime = jkj::IsDaytime(c.input.guishenMode, hourBranch);

  JinkoujuePosition& ren = c.positions[0];
  ren.stem = jkj::RenYuan(zi, place);
  ren.element = StemElement(ren.stem);

  JinkoujuePosition& gui = c.positions[1];
  const jkj::NobleGod& god = jkj::kNobleGods[jkj::GuishenGod(dayStem, c.daytime, place)];
  gui.ganzhi = jkj::BranchGanZhi(zi, god.home);
  gui.name = god.name;

  JinkoujuePosition& jiang = c.positions[2];
  jiang.ganzhi = jkj::BranchGanZhi(zi, jkj::JiangShenBranch(c.monthGeneral, place, hourBranch));

  JinkoujuePosition& di = c.positions[3];
  di.branch = place;

  for (JinkoujuePosition* p : {&gui, &jiang}) {
    p->stem = StemOf(p->ganzhi);
    p->branch = BranchOf(p->ganzhi);
  }
  jiang.name = jkj::kGeneralNames[jiang.branch];
  for (JinkoujuePosition* p : {&gui, &jiang, &di}) p->element = BranchElement(p->branch);

  c.dominant = jkj::DominantElement({ren.element, gui.element, jiang.element, di.element});
  c.used = jkj::UsedPosition({ren.stem, gui.ganzhi, jiang.ganzhi, di.branch});

  const jkj::MarkContext context{BranchOf(c.pillars.month), dayStem, BranchOf(c.pillars.day),
                                 BranchOf(c.pillars.year)};
  for (JinkoujuePosition& p : c.positions) {
    p.yang = Mod(p.branch >= 0 ? p.branch : p.stem, 2) == 1;
    p.strength = jkj::Strength(p.element, c.dominant);
    p.marks = jkj::Marks(context, p.stem, p.branch, p.ganzhi);
  }
}

std::string CJinKouJuemp::DescribePosition(int position) const {
  const JinkoujuePosition& p = chart_.positions[position];
  std::string text = std::string(kElementNames[p.element]) + (p.yang ? " + " : " - ") +
                     std::string(jkj::kStrengthWords[p.strength]) + "  ";
  for (const std::string_view mark : p.marks) {
    text += mark;
    text += ',';
  }
  if (text.back() == ',') text.back() = ' ';
  return text + "\n";
}

void CJinKouJuemp::BuildText() {
  const JinkoujueChart& c = chart_;
  const PillarSet& p = c.pillars;
  std::string text = "★排盘:Lumora周易软件(" + std::string(kProductWebAddress) + ")。\r\n";
  text += "求测人：" + GbkFieldText(c.input.name) + "   预测地:" +
          PlaceAndCoordinates(GbkFieldText(c.input.place), trueSolarTime_, c.input.longitude,
                              c.input.latitude);
  text += "占问事宜：" + GbkFieldText(c.input.question) + "\n";
  text += "起课公历：" + ClockLine(c.moment.local, trueSolarTime_);
  text += "起课农历：" + LunarLine(p.year, c.moment) + "\n";
  if (const std::string note = CalendarNote(calendar_, c.moment.clock.year); !note.empty()) {
    text += note + "\n";
  }
  text += "干支:" + GanZhiName(p.year) + "年  " + GanZhiName(p.month) + "月  " + GanZhiName(p.day) +
          "日  " + GanZhiName(p.hour) + "时。\n";
  const std::array<int, 2> empty = jkj::VoidBranches(p.day);
  text += "月将:" + std::string(BranchName(c.monthGeneral)) + "  日空(" +
          std::string(BranchName(empty[0])) + "、" + std::string(BranchName(empty[1])) +
          ")  四大空亡" + std::string(jkj::FourGreatVoid(p.day)) + "\n\n";
  text += "金口诀课式:\n\n";

  const std::array<JinkoujuePosition, 4>& pos = c.positions;
  std::string lines[4] = {
      "人元：" + std::string(StemName(pos[0].stem)),
      "贵神：" + GanZhiName(pos[1].ganzhi) + "(" + std::string(pos[1].name) + ")",
      "将神：" + GanZhiName(pos[2].ganzhi) + "(" + std::string(pos[2].name) + ")",
      "地分：" + std::string(BranchName(pos[3].branch)),
  };
  lines[c.used] += " 用";
  for (int i = 0; i < 4; ++i) text += GbkText::PadRight(lines[i], 20) + DescribePosition(i);

  if (printEndInfo_) {
    if (const std::optional<std::string> trailer = ReadTrailerText(programDir_)) text += *trailer;
  }
  document_ = ChartDocument(std::move(text));
}

// Colours found by searching the finished text (GBK byte positions): the
// lesson's title blue, then each position's label red. A search that finds
// nothing leaves its span out.
void CJinKouJuemp::AddSpans() {
  ChartDocument& doc = document_;
  int at = doc.Find("金口诀课式:", 90);
  if (at < 0) return;
  doc.AddSpan(at, 11, SpanStyle{kBlue, std::nullopt, std::nullopt});
  for (const std::string_view label : jkj::kPositionNames) {
    at = doc.Find(label, at);
    if (at < 0) return;
    doc.AddSpan(at, 6, SpanStyle{kRed, std::nullopt, std::nullopt});
  }
}

}  // namespace lumora
