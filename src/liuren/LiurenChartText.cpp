#include "liuren/LiurenChartText.h"

#include <string>
#include <utility>

#include "calendar/GanZhi.h"
#include "calendar/GanZhiNames.h"
#include "chart/CalendarNote.h"
#include "chart/DivinationHeader.h"
#include "chart/ProductInfo.h"
#include "common/MathUtil.h"

namespace lumora {

namespace {

std::string Branch(int b) { return std::string(BranchName(b)); }
std::string General(int g) { return std::string(liuren::kGeneralNames[Mod(g, 12)]); }

// The earth branches of the plate drawing.
constexpr int kTopRow[4] = {6, 7, 8, 9};     // 巳 午 未 申
constexpr int kBottomRow[4] = {3, 2, 1, 0};  // 寅 丑 子 亥

// Colours found by searching the finished text (GBK byte positions): the
// reading line red, the plate's title blue and bold.
void AddSpans(ChartDocument& doc) {
  const int general = doc.Find("月将:", 90);
  if (general < 0) return;
  const int stop = doc.Find("。", general);
  if (stop < 0) return;
  doc.AddSpan(general, stop + 2 - general, SpanStyle{kRed, std::nullopt, std::nullopt});
  doc.AddSpan(doc.Find("大六壬课盘", stop), 11, SpanStyle{kBlue, true, std::nullopt});
}

}  // namespace

ChartDocument LiurenChartText(const LiurenChart& c, const ChartContext& context) {
  const PillarSet& p = c.pillars;
  std::string text = "★排盘:Lumora周易软件(" + std::string(kProductWebAddress) + ")。\r\n";
  text += "求测人：" + GbkFieldText(c.input.name) + "(年命:" + GanZhiName(c.lifeGanZhi);
  text += c.walkGanZhi >= 0 ? "、行年:" + GanZhiName(c.walkGanZhi) + ")，" : std::string(")，");
  text += "预测地:" + PlaceAndCoordinates(GbkFieldText(c.input.place), c.trueSolar,
                                          c.input.longitude, c.input.latitude);
  text += "占问事宜：" + GbkFieldText(c.input.question) + "\n";
  text += "起课公历：" + ClockLine(c.moment.local, c.trueSolar);
  text += "起课农历：" + LunarLine(p.year, c.moment) + "\n";
  if (const std::string note = CalendarNote(c.calendar, c.moment.clock.year); !note.empty()) {
    text += note + "\n";
  }
  text += "干支：" + GanZhiName(p.year) + "年  " + GanZhiName(p.month) + "月  " +
          GanZhiName(p.day) + "日  " + GanZhiName(p.hour) + "时。\n";
  const std::array<int, 2>& empty = c.voids;
  text += "    月将:" + Branch(c.monthGeneral) + "    占时:" + GanZhiName(c.readingDay) + "日" +
          Branch(c.readingHour) + "时   (空亡:" + Branch(empty[0]) + "、" + Branch(empty[1]) +
          ")。\n";

  text += "\n大六壬课盘:\n\n";
  for (int i = 0; i < 3; ++i) {
    const liuren::Transmission& t = c.transmissions[i];
    text += "      " + std::string(liuren::kRelationNames[t.relation]);
    text += t.isVoid ? " " + Branch(t.branch) + "空 "
                     : " " + std::string(StemName(t.hiddenStem)) + Branch(t.branch) + " ";
    text += General(t.general);
    if (i == 0) text += " 初传";
    text += "\n";
  }

  text += "\n";
  std::string generals = "    ";
  std::string uppers = "    ";
  std::string lowers = "    ";
  for (int i = 3; i >= 0; --i) {
    const liuren::Lesson& l = c.lessons[i];
    generals += General(l.general) + "  ";
    uppers += Branch(l.upper) + "  ";
    lowers += (i == 0 ? std::string(StemName(StemOf(c.readingDay))) : Branch(l.lower)) + "  ";
  }
  text += generals + "\n" + uppers + "\n" + lowers + "\n";

  const liuren::Plate& plate = c.plate;
  const auto over = [&](int earth) { return Branch(plate.above[earth]); };
  const auto seated = [&](int earth) { return General(plate.general[earth]); };
  text += "\n    ";
  for (const int e : kTopRow) text += seated(e) + "  ";
  text += "\n    ";
  for (const int e : kTopRow) text += over(e) + "  ";
  text += "\n";
  // 辰 beside 酉, then 卯 beside 戌.
  for (const auto& [left, right] : {std::pair{5, 10}, std::pair{4, 11}}) {
    text += "  " + seated(left) + over(left) + std::string(10, ' ') + over(right) + seated(right) +
            "\n";
  }
  text += "    ";
  for (const int e : kBottomRow) text += over(e) + "  ";
  text += "\n    ";
  for (const int e : kBottomRow) text += seated(e) + "  ";
  text += "\n";

  AppendTrailer(context, c.endinfo, text);
  ChartDocument document(std::move(text));
  AddSpans(document);
  return document;
}

// Colours found by searching the finished text (GBK byte positions): the
// reading line red, the plate's title blue and bold.
}  // namespace lumora
