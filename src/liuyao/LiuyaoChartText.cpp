#include "liuyao/LiuyaoChartText.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "calendar/GanZhi.h"
#include "calendar/GanZhiNames.h"
#include "chart/CalendarNote.h"
#include "chart/DivinationHeader.h"
#include "chart/ProductInfo.h"
#include "common/GbkText.h"
#include "common/MathUtil.h"
#include "liuyao/IChingTexts.h"
#include "liuyao/LiuyaoTexts.h"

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

// Everything above the rows: the rows start on the line after it.
std::string Header(const LiuyaoChart& c) {
  const DivinationInput& in = c.input;
  std::string text = Format("★排盘:Lumora周易软件(%s)。\r\n", kProductWebAddress);
  text += "求测人：" + GbkFieldText(in.name) + "   预测地:" + GbkFieldText(in.place);
  if (c.trueSolar) {
    text +=
        ",经度:" + DegreesMinutes(in.longitude) + ",纬度:" + DegreesMinutes(in.latitude) + "。\n";
  } else {
    text += "。\n";
  }
  text += "起卦方式：" + GbkFieldText(in.castingMethod) + "   占问事宜：" +
          GbkFieldText(in.question) + "\n";
  text += "起卦公历：" + ClockLine(c.moment.local, c.trueSolar);

  text += "起卦农历：" + LunarLine(c.pillars.year, c.moment) + "\n";
  if (const std::string note = CalendarNote(c.calendar, c.moment.clock.year); !note.empty()) {
    text += note + "\n";
  }

  const PillarSet& p = c.pillars;
  const GanZhi pillars[4] = {p.year, p.month, p.day, p.hour};
  const char* units[4] = {"年", "月", "日", "时\n\n"};
  text += "干支：";
  for (int i = 0; i < 4; ++i) {
    text += "  " + std::string(StemName(StemOf(pillars[i]))) +
            std::string(BranchName(BranchOf(pillars[i]))) + units[i];
  }

  text += "主变卦    " + std::string(c.main.Name()) + "(" +
          std::string(kTrigramNames[c.main.place.palace]) + "宫";
  text += c.main.place.position == 7 ? "-游魂)" : c.main.place.position == 8 ? "-归魂)" : ")";
  text += "  之  " + std::string(c.changed.Name()) + "(" +
          std::string(kTrigramNames[c.changed.place.palace]) + "宫)";
  text += "  [空亡:" + std::string(BranchName(c.voids[0])) + "、" +
          std::string(BranchName(c.voids[1])) + "]\n\n";
  return text;
}

// Each row is followed by a blank line.
void AppendRows(const LiuyaoChart& c, std::string& text) {
  const bool anyHidden = c.HasHidden();
  for (int r = 1; r <= 6; ++r) {
    const int i = 6 - r;  // line index from 初爻
    text += kSpiritNames[c.spirits[i]];
    if (c.hidden[i]) {
      text += " " + LineText(c.hidden[i]->relation, c.hidden[i]->branch) + " ";
    } else {
      text += anyHidden ? std::string(10, ' ') : std::string(4, ' ');
    }
    text += RowGlyph(c.main.code[r - 1]);
    text += LineText(c.main.relations[i], c.main.branches[i]) + " ";
    if (i == c.main.place.shi)
      text += "世   ";
    else if (i == c.main.place.ying)
      text += "应   ";
    else
      text += "     ";
    text += RowGlyph(c.changed.code[r - 1]);
    text += LineText(c.changed.relations[i], c.changed.branches[i]) + " ";
    if (i == c.changed.place.shi)
      text += "世 ";
    else if (i == c.changed.place.ying)
      text += "应 ";
    else
      text += "   ";
    text += "\n\n";
  }
}

void AppendFigures(const LiuyaoChart& c, std::string& text) {
  text += "\r\n  ";
  for (const LiuyaoHexagram* h : {&c.main, &c.nuclear, &c.changed}) {
    text += GbkText::PadRight(PaddedHexagramName(h->place.Index()), 14);
  }
  text += "\r\n  【主卦】      【互卦】      【变卦】\r\n";
  for (int r = 0; r < 6; ++r) {
    text += "  " + std::string(FigureGlyph(c.main.code[r])) + "  " +
            std::string(FigureGlyph(c.nuclear.code[r])) + "  " +
            std::string(FigureGlyph(c.changed.code[r])) + "\r\n";
  }
  text += "\r\n";
}

// Colours found by searching the finished text (GBK byte positions); a search
// that finds nothing leaves its span out.
void AddSpans(ChartDocument& doc) {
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

}  // namespace

std::string PaddedHexagramName(int h) { return GbkText::PadRight(HexagramNames().at(h), 8); }

std::array<int, 6> LiuyaoRowLines(const LiuyaoChart& chart) {
  const std::string header = Header(chart);
  const auto first = 1 + static_cast<int>(std::count(header.begin(), header.end(), '\n'));
  std::array<int, 6> lines{};
  for (int r = 0; r < 6; ++r) lines[r] = first + 2 * r;
  return lines;
}

ChartDocument LiuyaoChartText(const LiuyaoChart& chart, const ChartContext& context) {
  std::string text = Header(chart);
  AppendRows(chart, text);
  AppendFigures(chart, text);
  text += MainHexagramTexts(chart.main.place.Index(), chart.main.code);
  AppendTrailer(context, chart.endinfo, text);
  ChartDocument document(std::move(text));
  AddSpans(document);
  return document;
}

}  // namespace lumora
