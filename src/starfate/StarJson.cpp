/*
 * Turns a computed StarChart into its command-line forms. StarChartText joins the text panel's
 * strings, a blank line, one BodyLine per body and, in a flow-year chart, one per flow body
 * prefixed "流年". StarChartJson writes the input, settings, moments, pillars, body and point
 * places, the twelve person palaces with limit ages, derived stars and year gods, and adds a
 * "flow" object when the chart has one. Every place is found with PlaceOf against chart.origin, so
 * text and JSON name the same mansions.
 */
#include "starfate/StarJson.h"

#include <cstdio>

#include "calendar/GanZhiNames.h"
#include "calendar/PillarJson.h"
#include "common/JsonWriter.h"
#include "starfate/StarDrawing.h"
#include "starfate/StarRules.h"
#include "starfate/StarTables.h"

namespace lumora {

using namespace starfate;

namespace {

std::string Short(int body) { return std::string(BodyShortName(body)); }
// The mansion index must come from PlaceOf (0-27), since it indexes kMansions directly.
std::string MansionName(int mansion) {
  return std::string(kMansions[static_cast<std::size_t>(mansion)].name);
}

// "太阳 54.2528 胃07 酉24 垣": longitude, mansion and degree, palace and degree, dignities.
std::string BodyLine(const std::string& prefix, const StarChart& chart, int b, double lon) {
  const BodyPlace place = PlaceOf(lon, chart.origin);
  // For the documented example "太阳 54.2528 胃07 酉24 垣", the sign degree is floor(54.2528 − 30) =
  // 24, and the mansion degree 7 prints as "07". snprintf cuts a longer line at the buffer size.
  char text[160];
  std::snprintf(text, sizeof text, "%s%s %.4f %s%02d %s%02d", prefix.c_str(),
                std::string(BodyName(b)).c_str(), lon, MansionName(place.mansion).c_str(),
                place.degree, std::string(BranchName(place.palace)).c_str(), SignDegree(lon));
  std::string line = text;
  // Only bodies up to kYuebei get dignity marks. An empty mark string adds no trailing space.
  if (b <= kYuebei) {
    const std::string marks = DignityMarks(b, place.palace, place.mansion);
    if (!marks.empty()) line += " " + marks;
  }
  return line + "\n";
}

// Writes keys into an object the caller has opened and closes, which is why the life, body, 浮 and
// 顶 entries wrap it in BeginObject/EndObject.
void WritePlace(JsonWriter& json, const StarChart& chart, double lon) {
  const BodyPlace place = PlaceOf(lon, chart.origin);
  json.Key("longitude")
      .Number(lon, 4)
      .Key("mansion")
      .String(MansionName(place.mansion))
      .Key("degree")
      .Int(place.degree)
      .Key("palace")
      .String(BranchName(place.palace))
      .Key("signDegree")
      .Int(SignDegree(lon))
      .Key("mansionGovernor")
      .String(Short(MansionGovernor(place.mansion)))
      .Key("palaceGovernor")
      .String(Short(PalaceGovernor(place.palace)));
}

void WriteBodies(JsonWriter& json, const StarChart& chart, const BodyPositions& bodies) {
  json.BeginArray();
  for (int b = 0; b < kBodyCount; ++b) {
    const SkyPosition& p = bodies[static_cast<std::size_t>(b)];
    // The place is computed again here because the dignities need its palace and mansion, and
    // WritePlace keeps its own.
    const BodyPlace place = PlaceOf(p.longitude, chart.origin);
    json.BeginObject().Key("name").String(BodyName(b)).Key("short").String(BodyShortName(b));
    WritePlace(json, chart, p.longitude);
    json.Key("latitude").Number(p.latitude, 4);
    // Bodies after kYuebei get an empty string, so every body object has the same keys.
    json.Key("dignities").String(b <= kYuebei ? DignityMarks(b, place.palace, place.mansion) : "");
    json.EndObject();
  }
  json.EndArray();
}

// slot is the label's order within its palace (0-5 as PlaceYearGods counts it).
void WriteGods(JsonWriter& json, const std::vector<GodLabel>& gods) {
  json.BeginArray();
  for (const GodLabel& g : gods) {
    json.BeginObject()
        .Key("palace")
        .String(BranchName(g.palace))
        .Key("slot")
        .Int(g.slot)
        .Key("name")
        .String(g.name)
        .EndObject();
  }
  json.EndArray();
}

}  // namespace

ChartDocument StarChartText(const StarChart& chart, const ChartContext& /*context*/) {
  std::string text;
  // A 12 × 12 font and the chart height fix the panel's lines; only the strings are kept, without
  // positions or colours.
  for (const PanelText& t : TextPanel(chart, 12, 12, kChartHeight)) text += t.text + "\n";
  text += "\n";
  for (int b = 0; b < kBodyCount; ++b) {
    text += BodyLine("", chart, b, chart.bodies[static_cast<std::size_t>(b)].longitude);
  }
  if (chart.flow) {
    for (int b = 0; b < kBodyCount; ++b) {
      text += BodyLine("流年", chart, b, chart.flow->bodies[static_cast<std::size_t>(b)].longitude);
    }
  }
  return ChartDocument(std::move(text));
}

std::string StarChartJson(const StarChart& chart) {
  const StarChart& c = chart;
  JsonWriter json;
  json.BeginObject()
      .Key("method")
      .String("xming")
      .Key("name")
      .String(c.input.name)
      .Key("male")
      .Bool(c.input.male)
      .Key("place")
      .String(c.input.place)
      .Key("system")
      .String(c.settings.guidao == 1 ? "赤道制" : "黄道制")
      .Key("nodes")
      .String(c.settings.luoji == 1 ? "罗北计南" : "罗南计北")
      .Key("lifeMethod")
      .String(c.settings.mGong == 1 ? "按时支计算" : "按弧角计算")
      .Key("zone")
      .Int(c.zone)
      .Key("zoneName")
      .String(ZoneName(c.zone))
      .Key("longitude")
      .Number(c.input.longitude, 2)
      .Key("latitude")
      .Number(c.input.latitude, 2);
  json.Key("entered");
  WriteMomentObject(json, c.entered);
  json.Key("beijing");
  WriteMomentObject(json, c.beijing);
  json.Key("local");
  WriteMomentObject(json, c.local);
  json.Key("lunar")
      .BeginObject()
      .Key("year")
      .Int(c.lunar.year)
      .Key("month")
      .Int(c.lunar.month)
      .Key("day")
      .Int(c.lunar.day)
      .Key("leap")
      .Bool(c.leap)
      .EndObject();
  // Same order as kPillarKeys, so each pillar's 空亡 branch is written under its own key.
  const GanZhi pillars[4] = {c.pillars.year, c.pillars.month, c.pillars.day, c.pillars.hour};
  static constexpr const char* kPillarKeys[4] = {"year", "month", "day", "hour"};
  json.Key("pillars");
  WritePillarObject(json, c.pillars).Key("kongWang").BeginObject();
  for (int i = 0; i < 4; ++i) json.Key(kPillarKeys[i]).String(BranchName(KongWang(pillars[i])));
  json.EndObject();
  // nayin is an element index 0-4 into kElementNames.
  json.Key("nayin").String(kElementNames[c.nayin]).Key("origin").Number(c.origin, 4);
  json.Key("bodies");
  WriteBodies(json, c, c.bodies);
  json.Key("lifePalace").BeginObject();
  WritePlace(json, c, c.lifeLon);
  json.EndObject().Key("bodyPalace").BeginObject();
  WritePlace(json, c, c.bodyLon);
  json.EndObject().Key("fu").BeginObject();
  WritePlace(json, c, c.fu);
  json.EndObject().Key("ding").BeginObject();
  WritePlace(json, c, c.ding);
  json.EndObject();
  // LimitAge gives person palace 0 age 1 and the others limitStart plus a fixed offset. For
  // example, with limitStart 15, palace 1 begins at 94 and palace 11 at 15.
  json.Key("limitStart").Int(c.limitStart).Key("palaces").BeginArray();
  for (int k = 0; k < 12; ++k) {
    json.BeginObject()
        .Key("name")
        .String(PersonPalaceFullName(k))
        .Key("short")
        .String(PersonPalaceName(k, c.input.male))
        .Key("palace")
        .String(BranchName(c.PersonPalace(k)))
        .Key("limitAge")
        .Int(LimitAge(k, c.limitStart))
        .EndObject();
  }
  json.EndArray();
  // 恩用仇难 follows the governor of the life mansion, 受元 the nayin element, and 科甲 and 社文 the life
  // palace.
  json.Key("enYongChouNan")
      .String(EnYongChouNan(MansionGovernor(c.life.mansion)))
      .Key("shouYuan")
      .String(Short(ShouYuan(c.nayin)))
      .Key("keJia")
      .String(Short(KeJia(c.life.palace)))
      .Key("sheWen")
      .String(Short(SheWen(c.life.palace)));
  json.Key("yearStars").BeginArray();
  // YearStars yields twenty entries: eight transforms, five by stem, 马元 and six by branch.
  for (const YearStar& s : YearStars(c.pillars.year)) {
    json.BeginObject().Key("name").String(s.name).Key("body").String(Short(s.body)).EndObject();
  }
  json.EndArray().Key("yearGods");
  WriteGods(json, c.gods);
  if (chart.flow) {
    const StarFlow& f = *chart.flow;
    json.Key("flow").BeginObject().Key("entered");
    WriteMomentObject(json, f.entered);
    json.Key("zone").Int(f.zone).Key("beijing");
    WriteMomentObject(json, f.beijing);
    json.Key("year").String(GanZhiName(f.yearGz)).Key("age").Int(f.age).Key("bodies");
    WriteBodies(json, c, f.bodies);
    // The limit step is stored from 0 and written from 1. Its start and end longitudes are written
    // as PlaceText strings.
    json.Key("limit")
        .BeginObject()
        .Key("step")
        .Int(f.limit.step + 1)
        .Key("palace")
        .String(BranchName(f.limit.palace))
        .Key("start")
        .String(PlaceText(c, f.limit.start))
        .Key("end")
        .String(PlaceText(c, f.limit.end))
        .EndObject();
    // The flow year's gods, placed from the flow year's pillar, separate from the natal yearGods
    // above.
    json.Key("yearGods");
    WriteGods(json, f.gods);
    json.EndObject();
  }
  json.EndObject();
  return json.Text();
}

}  // namespace lumora
