#include "liuyao/LiuyaoEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "calendar/GanZhiNames.h"
#include "calendar/CalendarCore.h"
#include "chart/CalendarNote.h"
#include "chart/ChartSettings.h"
#include "chart/ProductInfo.h"
#include "chart/Trailer.h"
#include "common/GbkText.h"
#include "common/IniFile.h"
#include "common/MathUtil.h"
#include "liuyao/IChingTexts.h"
#include "liuyao/LiuyaoTexts.h"
#include "chart/DivinationHeader.h"

namespace lumora {

using namespace liuyao;

namespace {

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

std::string_view RowGlyph(char line) {
  switch (line) {
    case '1':
      return "━━━  ";
    case '2':
      return "━　━  ";
    case '3':
      return "━━━○";
    default:
      return "━　━×";
  }
}

std::string_view FigureGlyph(char line) {
  switch (line) {
    case '1':
      return "▅▅▅▅▅  ";
    case '2':
      return "▅▅　▅▅  ";
    case '3':
      return "▅▅▅▅▅○";
    default:
      return "▅▅　▅▅×";
  }
}

std::string LineText(int relation, int branch) {
  return std::string(kRelativeNames[relation]) + std::string(BranchName(branch)) +
         std::string(kElementNames[BranchElement(branch)]);
}

int StemOf(GanZhi g) { return static_cast<int>(Mod(g, 10)); }
int BranchOf(GanZhi g) { return static_cast<int>(Mod(g, 12)); }

}  // namespace

std::string_view LiuyaoHexagram::Name() const { return HexagramNames().at(place.Index()); }

bool LiuyaoChart::HasHidden() const {
  for (const auto& h : hidden) {
    if (h) return true;
  }
  return false;
}

bool ValidHexagramCodes(const DivinationInput& input) {
  const std::string_view main(input.mainHexagram, strnlen(input.mainHexagram, 7));
  const std::string_view changed(input.changedHexagram, strnlen(input.changedHexagram, 7));
  return CodesAgree(main, changed);
}

std::string PaddedHexagramName(int h) { return GbkText::PadRight(HexagramNames().at(h), 8); }

CLiuYaomp::CLiuYaomp(RichTextSink* sink, std::filesystem::path programDir)
    : sink_(sink), programDir_(std::move(programDir)) {}

void CLiuYaomp::ReadSettings() {
  if (settingsFile_) {
    const IniFile ini(*settingsFile_);
    printEndInfo_ = ini.ReadBool("global", "endinfo", false);
    calendar_ = CalendarModeOf(ini.ReadInteger("global", "lifa", 0));
    return;
  }
  const ChartSettings settings = ReadChartSettings(programDir_);
  printEndInfo_ = settings.endinfo;
  calendar_ = settings.Calendar();
}

bool CLiuYaomp::MakeChart(const DivinationInput* input) {
  errorText.clear();
  // A damaged record must not index the palace tables with a stray character.
  if (!ValidHexagramCodes(*input)) {
    errorText = kBadCodeError;
    return false;
  }
  ReadSettings();
  const CYiDate cal(calendar_);
  const YiDateTime entered{input->year, input->month, input->day, input->hour, input->minute};
  MomentSet moment;
  if (!cal.PrepareMoment(entered, input->lunar != 0, input->leap != 0, trueSolarTime_,
                         input->longitude, false, moment, errorText)) {
    return false;
  }
  chart_.input = *input;
  chart_.moment = moment;
  chart_.pillars = cal.FourPillars(moment, false);
  Compute();
  BuildText();
  document_ = ChartDocument(std::move(text_));
  text_.clear();
  AddSpans();
  if (showInEditor && sink_ != nullptr) sink_->Show(document_);
  return true;
}

LiuyaoHexagram CLiuYaomp::Place(const std::string& code) const {
  LiuyaoHexagram h;
  h.code = code;
  h.place = FindPalace(code);
  const std::string s = StaticCode(code);
  h.upper = TrigramOfCode(std::string_view(s).substr(0, 3));
  h.lower = TrigramOfCode(std::string_view(s).substr(3, 3));
  h.element = kPalaceElement[h.place.palace];
  h.branches = NaJia(h.upper, h.lower);
  return h;
}

void CLiuYaomp::Compute() {
  LiuyaoChart& c = chart_;
  c.main = Place(std::string(c.input.mainHexagram, 6));
  c.changed = Place(std::string(c.input.changedHexagram, 6));
  c.nuclear = Place(NuclearCode(c.main.code));
  // Both columns are read against the palace of the main hexagram.
  bool present[5] = {};
  for (int i = 0; i < 6; ++i) {
    c.main.relations[i] = Relation(c.main.branches[i], c.main.element);
    c.changed.relations[i] = Relation(c.changed.branches[i], c.main.element);
    present[c.main.relations[i]] = true;
  }
  const int first = FirstSpirit(StemOf(c.pillars.day));
  for (int i = 0; i < 6; ++i) c.spirits[i] = static_cast<int>(Mod(first + i, 6));

  c.hidden = {};
  const int palace = c.main.place.palace;
  for (int relation = 0; relation < 5; ++relation) {
    if (present[relation]) continue;
    for (int i = 0; i < 6; ++i) {
      const auto branch =
          static_cast<int>(Mod(kPalaceStartBranch[palace] + 2 * PalaceDirection(palace) * i, 12));
      if (Relation(branch, c.main.element) == relation)
        c.hidden[i] = HiddenSpirit{relation, branch};
    }
  }
  c.voids = VoidBranches(c.pillars.day);
}

void CLiuYaomp::BuildText() {
  text_.clear();
  AppendHeader();
  AppendRows();
  AppendFigures();
  AppendTexts();
  if (printEndInfo_) AppendTrailer(programDir_, text_);
}

void CLiuYaomp::AppendHeader() {
  const LiuyaoChart& c = chart_;
  const DivinationInput& in = c.input;
  text_ += Format("★排盘:Lumora周易软件(%s)。\r\n", kProductWebAddress);
  text_ += "求测人：" + GbkFieldText(in.name) + "   预测地:" + GbkFieldText(in.place);
  if (trueSolarTime_) {
    text_ +=
        ",经度:" + DegreesMinutes(in.longitude) + ",纬度:" + DegreesMinutes(in.latitude) + "。\n";
  } else {
    text_ += "。\n";
  }
  text_ += "起卦方式：" + GbkFieldText(in.castingMethod) + "   占问事宜：" +
           GbkFieldText(in.question) + "\n";
  const YiDateTime& local = c.moment.local;
  text_ += "起卦公历：" + ClockLine(local, trueSolarTime_);

  text_ += "起卦农历：" + LunarLine(c.pillars.year, c.moment) + "\n";
  if (const std::string note = CalendarNote(calendar_, c.moment.clock.year); !note.empty()) {
    text_ += note + "\n";
  }

  const PillarSet& p = c.pillars;
  const GanZhi pillars[4] = {p.year, p.month, p.day, p.hour};
  const char* units[4] = {"年", "月", "日", "时\n\n"};
  text_ += "干支：";
  for (int i = 0; i < 4; ++i) {
    text_ += "  " + std::string(StemName(StemOf(pillars[i]))) +
             std::string(BranchName(BranchOf(pillars[i]))) + units[i];
  }

  text_ += "主变卦    " + std::string(c.main.Name()) + "(" +
           std::string(kTrigramNames[c.main.place.palace]) + "宫";
  text_ += c.main.place.position == 7 ? "-游魂)" : c.main.place.position == 8 ? "-归魂)" : ")";
  text_ += "  之  " + std::string(c.changed.Name()) + "(" +
           std::string(kTrigramNames[c.changed.place.palace]) + "宫)";
  text_ += "  [空亡:" + std::string(BranchName(c.voids[0])) + "、" +
           std::string(BranchName(c.voids[1])) + "]\n\n";
}

void CLiuYaomp::AppendRows() {
  const LiuyaoChart& c = chart_;
  const bool anyHidden = c.HasHidden();
  int line = 1;
  for (const char ch : text_) line += ch == '\n' ? 1 : 0;
  for (int r = 1; r <= 6; ++r) {
    const int i = 6 - r;  // line index from 初爻
    rowLines_[r - 1] = line;
    text_ += kSpiritNames[c.spirits[i]];
    if (c.hidden[i]) {
      text_ += " " + LineText(c.hidden[i]->relation, c.hidden[i]->branch) + " ";
    } else {
      text_ += anyHidden ? std::string(10, ' ') : std::string(4, ' ');
    }
    text_ += RowGlyph(c.main.code[r - 1]);
    text_ += LineText(c.main.relations[i], c.main.branches[i]) + " ";
    if (i == c.main.place.shi)
      text_ += "世   ";
    else if (i == c.main.place.ying)
      text_ += "应   ";
    else
      text_ += "     ";
    text_ += RowGlyph(c.changed.code[r - 1]);
    text_ += LineText(c.changed.relations[i], c.changed.branches[i]) + " ";
    if (i == c.changed.place.shi)
      text_ += "世 ";
    else if (i == c.changed.place.ying)
      text_ += "应 ";
    else
      text_ += "   ";
    text_ += "\n\n";
    line += 2;
  }
}

void CLiuYaomp::AppendFigures() {
  const LiuyaoChart& c = chart_;
  text_ += "\r\n  ";
  for (const LiuyaoHexagram* h : {&c.main, &c.nuclear, &c.changed}) {
    text_ += GbkText::PadRight(PaddedHexagramName(h->place.Index()), 14);
  }
  text_ += "\r\n  【主卦】      【互卦】      【变卦】\r\n";
  for (int r = 0; r < 6; ++r) {
    text_ += "  " + std::string(FigureGlyph(c.main.code[r])) + "  " +
             std::string(FigureGlyph(c.nuclear.code[r])) + "  " +
             std::string(FigureGlyph(c.changed.code[r])) + "\r\n";
  }
  text_ += "\r\n";
}

void CLiuYaomp::AppendTexts() {
  text_ += MainHexagramTexts(chart_.main.place.Index(), chart_.main.code);
}

// Colours found by searching the finished text (GBK byte positions); a search
// that finds nothing leaves its span out.
void CLiuYaomp::AddSpans() {
  ChartDocument& doc = document_;
  const SpanStyle blue{kBlue, std::nullopt, std::nullopt};
  const SpanStyle red{kRed, std::nullopt, std::nullopt};
  const SpanStyle heading{kBlue, true, std::nullopt};
  // Past the name, place and question, which could hold the same words.
  const int pillars = doc.Find("干支", 90);
  if (pillars < 0) return;
  doc.AddSpan(pillars, 38, blue);
  const int title = doc.Find("主变卦", pillars);
  const int close = title < 0 ? -1 : doc.Find("]", title);
  if (close < 0) return;
  doc.AddSpan(title, close - title + 1, red);
  const int texts = doc.Find("易经卦爻辞", title);
  if (texts < 0) return;
  doc.AddSpan(texts, doc.GbkLength() - texts, SpanStyle{std::nullopt, std::nullopt, -2});
  int from = std::max(0, texts - 50);
  for (const std::string_view section : {"易经卦爻辞(原文)：", "易经卦爻辞(白话)："}) {
    const int at = doc.Find(section, from);
    if (at < 0) return;
    doc.AddSpan(at, GbkText::Width(section), heading);
    from = at + 1;
  }
}

std::string CLiuYaomp::LineHint(int n) const {
  const LiuyaoChart& c = chart_;
  if (c.pillars.year < 0) return {};
  int row = 0;
  for (int r = 1; r <= 6; ++r) {
    if (rowLines_[r - 1] == n) row = r;
  }
  if (row == 0) return {};
  const int k = 7 - row;
  const int b = c.main.branches[k - 1];
  const int ch = c.changed.branches[k - 1];
  const int m = BranchOf(c.pillars.month);
  const int d = BranchOf(c.pillars.day);
  const int eb = BranchElement(b);
  const std::string lineText = Format("%d爻", k);
  const auto name = [](int branch) { return std::string(BranchName(branch)); };

  std::string hint = lineText + name(b) + std::string(kElementNames[eb]);
  static constexpr std::string_view kStrength[5] = {"旺", "相", "死", "囚", "休"};
  hint += std::string(kStrength[Mod(eb - BranchElement(m), 5)]) + "于月令,";
  static constexpr int kBirthBranch[5] = {9, 0, 3, 9, 6};  // 申 亥 寅 申 巳
  static constexpr std::string_view kStages[12] = {"长生", "沐浴", "冠带", "临官", "帝旺", "衰",
                                                   "病",   "死",   "墓",   "绝",   "胎",   "养"};
  hint += std::string(kStages[Mod(d - kBirthBranch[eb], 12)]) + "于日辰";

  std::string_view change;
  switch (Mod(BranchElement(ch) - eb, 5)) {
    case 0:
      if (ch == b)
        change = "比和";
      else if ((eb != 3 && ch - b == 1) || (eb == 3 && ch - b == 3) || b - ch == 9)
        change = "进神";
      else
        change = "退神";
      break;
    case 1:
      change = "泄气";
      break;
    case 2:
      change = "耗气";
      break;
    case 3:
      change = "回头克";
      break;
    default:
      change = "回头生";
      break;
  }
  hint += ",化" + std::string(change) + ",";

  const auto harmony = [](int x) { return static_cast<int>(Mod(3 - x, 12)); };
  const auto harm = [](int x) { return static_cast<int>(Mod(9 - x, 12)); };
  if (std::abs(ch - b) == 6) hint += "化六冲，";
  if (ch == harmony(b)) hint += "化六合,";
  if (b == c.voids[0] || b == c.voids[1]) hint += "逢空亡,";

  for (const auto& [x, label] : {std::pair{m, "月令"}, std::pair{d, "日辰"}}) {
    const std::string fields = name(b) + name(x) + lineText + "与" + label;
    if (b == x && (b == 5 || b == 7 || b == 10 || b == 0))
      hint += fields + "自刑,";
    else if (x == Mod(b + 6, 12))
      hint += fields + "相冲,";
    else if (x == harmony(b))
      hint += fields + "六合,";
    else if (x == harm(b))
      hint += fields + "相害,";
    else if ((b == 1 && x == 4) || (b == 4 && x == 1))
      hint += fields + "无礼之刑,";
  }

  const auto twelve = [](int x) { return x == 0 ? 12 : x; };
  const int product = twelve(b) * twelve(m) * twelve(d);
  const int sum = twelve(b) + twelve(m) + twelve(d);
  static constexpr struct {
    int product, sum;
    std::string_view text;
  } kTriads[] = {{231, 21, "三合火局，"},  {384, 24, "三合木局,"},   {120, 18, "三合金局,"},
                 {45, 15, "三合水局,"},    {24, 15, "三会北方水,"},  {60, 12, "三会东方木,"},
                 {336, 21, "三会南方火,"}, {990, 30, "三会西方金,"}, {176, 21, "恃势之刑,"},
                 {162, 18, "无恩之刑,"}};
  for (const auto& t : kTriads) {
    if (t.product == product && t.sum == sum) {
      hint += name(b) + name(m) + name(d) + lineText + "与月令与日辰" + std::string(t.text);
      break;
    }
  }
  if (!hint.empty() && hint.back() == ',') hint.replace(hint.size() - 1, 1, "。");
  return hint;
}

}  // namespace lumora
