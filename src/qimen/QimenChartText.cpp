#include "qimen/QimenChartText.h"

#include <cstdio>
#include <string>
#include <utility>

#include "calendar/GanZhiNames.h"
#include "chart/CalendarNote.h"
#include "chart/DivinationHeader.h"
#include "chart/ProductInfo.h"
#include "common/GbkText.h"
#include "common/MathUtil.h"
#include "qimen/QimenRules.h"

namespace lumora {

namespace {

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

std::string StemText(int code) { return std::string(StemName(qimen::StemOfCode(code))); }

// A heaven or earth line cell: "│天" + star, then the stems, 12 bytes wide.
std::string PlateCell(int plate) {
  std::string cell = "│天" + std::string(qimen::kStarNames[qimen::StarOf(plate)]);
  if (const int first = qimen::FirstStemCode(plate); first != 0) cell += " " + StemText(first);
  if (const int second = qimen::SecondStemCode(plate); second != 0) cell += "-" + StemText(second);
  return GbkText::PadRight(cell, 12);
}

void AppendHeader(const QimenChart& c, std::string& text) {
  const PillarSet& p = c.pillars;
  const YiDateTime& local = c.moment.local;
  text += "★排盘:Lumora周易软件(" + std::string(kProductWebAddress) + ")。\r\n";
  text += "求测人：" + GbkFieldText(c.input.name) + "   预测地:" +
          PlaceAndCoordinates(GbkFieldText(c.input.place), c.trueSolar, c.input.longitude,
                              c.input.latitude);
  text += std::string("排盘方式：") + (c.qiju == 0 ? "拆补无闰法。" : "超接置闰法。") +
          "  占问事宜：" + GbkFieldText(c.input.question) + "\n";
  text += "公历：" + ClockLine(local, c.trueSolar);

  // The lunar line names the year by its pillar.
  text += "农历：" + LunarLine(p.year, c.moment);
  if (const std::string note = CalendarNote(c.calendar, c.moment.clock.year); !note.empty()) {
    text += "\n" + note;
  }

  text += "\n干支:" + GanZhiName(p.year) + "年 " + GanZhiName(p.month) + "月 " + GanZhiName(p.day) +
          "日 " + GanZhiName(p.hour) + "时\n";
  text += "空亡:";
  for (const std::array<int, 2>& v : c.voids) {
    text += std::string(BranchName(v[0])) + std::string(BranchName(v[1])) + "   ";
  }
  text += "\n";

  const QimenLayout& l = c.layout;
  text += std::string(c.yang ? "※阳" : "※阴") + "遁" + std::string(qimen::kJuNumerals[c.ju]) +
          "局,旬首:" + GanZhiName(l.xunShou) + "(" + std::string(StemName(l.liuYi)) + ")。\n";
  text +=
      "★直符:天" + std::string(qimen::kStarNames[l.zhiFuStar]) + Format("落%d宫,", l.zhiFuPalace);
  text += "直使:" + std::string(qimen::kDoorNames[l.zhiShiDoor]) +
          Format("门落%d宫。\n", l.zhiShiPalace);
}

void AppendBox(const QimenChart& c, std::string& text) {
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
// Colours found by searching the finished text (GBK byte positions): the ※
// line blue, the 直符/直使 line red, and in the box the 直符 god and the
// leading door red. A search that finds nothing leaves its span out.
void AddSpans(const QimenChart& c, ChartDocument& doc) {
  const SpanStyle red{kRed, std::nullopt, std::nullopt};
  const int dun = doc.Find("※", 90);
  if (dun < 0) return;
  doc.AddSpan(dun, 26, SpanStyle{kBlue, std::nullopt, std::nullopt});
  const int lead = doc.Find("★", dun + 1);
  if (lead < 0) return;
  doc.AddSpan(lead, 32, red);
  doc.AddSpan(doc.Find("直符", lead + 40), 4, red);
  const std::string door = std::string(qimen::kDoorNames[c.layout.zhiShiDoor]) + "门";
  doc.AddSpan(doc.Find(door, lead + 40), 4, red);
}

}  // namespace

ChartDocument QimenChartText(const QimenChart& chart, const ChartContext& context) {
  std::string text;
  AppendHeader(chart, text);
  AppendBox(chart, text);
  AppendTrailer(context, chart.endinfo, text);
  ChartDocument document(std::move(text));
  AddSpans(chart, document);
  return document;
}

}  // namespace lumora
