#include "jinkoujue/JinkoujueChartText.h"

#include <utility>

#include "calendar/GanZhiNames.h"
#include "chart/CalendarNote.h"
#include "chart/DivinationHeader.h"
#include "chart/FiveElements.h"
#include "chart/ProductInfo.h"
#include "common/GbkText.h"
#include "jinkoujue/JinkoujueRules.h"

namespace lumora {

namespace {

// Colours found by searching the finished text (GBK byte positions): the
// lesson's title blue, then each position's label red. A search that finds
// nothing leaves its span out.
void AddSpans(ChartDocument& doc) {
  int at = doc.Find("金口诀课式:", 90);
  if (at < 0) return;
  doc.AddSpan(at, 11, SpanStyle{kBlue, std::nullopt, std::nullopt});
  for (const std::string_view label : jkj::kPositionNames) {
    at = doc.Find(label, at);
    if (at < 0) return;
    doc.AddSpan(at, 6, SpanStyle{kRed, std::nullopt, std::nullopt});
  }
}

}  // namespace

std::string JinkoujuePositionText(const JinkoujueChart& chart, int position) {
  const JinkoujuePosition& p = chart.positions[position];
  std::string text = std::string(kElementNames[p.element]) + (p.yang ? " + " : " - ") +
                     std::string(jkj::kStrengthWords[p.strength]) + "  ";
  for (const std::string_view mark : p.marks) {
    text += mark;
    text += ',';
  }
  if (text.back() == ',') text.back() = ' ';
  return text + "\n";
}

ChartDocument JinkoujueChartText(const JinkoujueChart& c, const ChartContext& context) {
  const PillarSet& p = c.pillars;
  std::string text = "★排盘:Lumora周易软件(" + std::string(kProductWebAddress) + ")。\r\n";
  text += "求测人：" + GbkFieldText(c.input.name) + "   预测地:" +
          PlaceAndCoordinates(GbkFieldText(c.input.place), c.trueSolar, c.input.longitude,
                              c.input.latitude);
  text += "占问事宜：" + GbkFieldText(c.input.question) + "\n";
  text += "起课公历：" + ClockLine(c.moment.local, c.trueSolar);
  text += "起课农历：" + LunarLine(p.year, c.moment) + "\n";
  if (const std::string note = CalendarNote(c.calendar, c.moment.clock.year); !note.empty()) {
    text += note + "\n";
  }
  text += "干支:" + GanZhiName(p.year) + "年  " + GanZhiName(p.month) + "月  " + GanZhiName(p.day) +
          "日  " + GanZhiName(p.hour) + "时。\n";
  const std::array<int, 2>& empty = c.voids;
  text += "月将:" + std::string(BranchName(c.monthGeneral)) + "  日空(" +
          std::string(BranchName(empty[0])) + "、" + std::string(BranchName(empty[1])) +
          ")  四大空亡" + std::string(c.fourGreatVoid) + "\n\n";
  text += "金口诀课式:\n\n";

  const std::array<JinkoujuePosition, 4>& pos = c.positions;
  std::string lines[4] = {
      "人元：" + std::string(StemName(pos[0].stem)),
      "贵神：" + GanZhiName(pos[1].ganzhi) + "(" + std::string(pos[1].name) + ")",
      "将神：" + GanZhiName(pos[2].ganzhi) + "(" + std::string(pos[2].name) + ")",
      "地分：" + std::string(BranchName(pos[3].branch)),
  };
  lines[c.used] += " 用";
  for (int i = 0; i < 4; ++i) {
    text += GbkText::PadRight(lines[i], 20) + JinkoujuePositionText(c, i);
  }

  AppendTrailer(context, c.endinfo, text);
  ChartDocument document(std::move(text));
  AddSpans(document);
  return document;
}

}  // namespace lumora
