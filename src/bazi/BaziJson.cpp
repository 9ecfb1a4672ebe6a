/*
 * Serialises a computed BaziChart into one JSON object with JsonWriter, writing keys in a fixed
 * order and ending with the single-value readings. Two helpers each write one nested object: a
 * full pillar, or a ganzhi with its 纳音. Every name is looked up in the BaziRules and GanZhiNames
 * tables, so numbers in the chart must be valid indices into them.
 */
#include "bazi/BaziJson.h"

#include "bazi/BaziRules.h"
#include "calendar/GanZhiNames.h"
#include "calendar/PillarJson.h"
#include "common/JsonWriter.h"

namespace lumora {

namespace {

void WriteNames(JsonWriter& json, const std::vector<std::string_view>& names) {
  json.BeginArray();
  for (const std::string_view name : names) json.String(name);
  json.EndArray();
}

// index must be 0..3, since it selects both the pillar and its facts; hiddenStems and hiddenGods
// are read in step by k, so hiddenGods needs at least as many entries as hiddenStems.
void WritePillar(JsonWriter& json, const BaziChart& c, std::size_t index) {
  static constexpr std::string_view kPillarKeys[4] = {"year", "month", "day", "hour"};
  const GanZhi pillars[4] = {c.pillars.year, c.pillars.month, c.pillars.day, c.pillars.hour};
  const GanZhi g = pillars[index];
  const BaziPillarFacts& f = c.pillarFacts[index];
  json.BeginObject()
      .Key("pillar")
      .String(kPillarKeys[index])
      .Key("ganzhi")
      .String(GanZhiName(g))
      .Key("number")
      .Int(g)
      .Key("tenGod");
  // A negative ten god is written as 日元 instead of being used as a kTenGodNames index.
  if (f.tenGod < 0) {
    json.String("日元");
  } else {
    json.String(bazi::kTenGodNames[f.tenGod]);
  }
  json.Key("hiddenStems").BeginArray();
  for (std::size_t k = 0; k < f.hiddenStems.size(); ++k) {
    json.BeginObject()
        .Key("stem")
        .String(StemName(f.hiddenStems[k]))
        .Key("tenGod")
        .String(bazi::kTenGodNames[f.hiddenGods[k]])
        .EndObject();
  }
  json.EndArray()
      .Key("stage")
      .String(bazi::kStageNames[f.stage])
      .Key("naYin")
      .String(f.naYin)
      .Key("stars");
  // The stars are copied so that the day pillar (index 2) can append the day-only stars after its
  // own without changing the chart.
  std::vector<std::string_view> stars = c.stars[index];
  if (index == 2) stars.insert(stars.end(), c.dayStars.begin(), c.dayStars.end());
  WriteNames(json, stars);
  json.EndObject();
}

void WriteNamed(JsonWriter& json, GanZhi g) {
  json.BeginObject()
      .Key("ganzhi")
      .String(GanZhiName(g))
      .Key("naYin")
      .String(bazi::NaYinName(g))
      .EndObject();
}

}  // namespace

std::string BaziChartJson(const BaziChart& c) {
  JsonWriter json;
  json.BeginObject();
  json.Key("name").String(c.input.name).Key("place").String(c.input.place);
  json.Key("male").Bool(c.input.male);
  json.Key("clock");
  WriteMomentObject(json, c.moment.clock);
  json.Key("local");
  WriteMomentObject(json, c.moment.local);
  json.Key("lunar")
      .BeginObject()
      .Key("year")
      .Int(c.moment.lunar.year)
      .Key("month")
      .Int(c.moment.lunar.month)
      .Key("day")
      .Int(c.moment.lunar.day)
      .Key("leap")
      .Bool(c.moment.leap)
      .EndObject();

  json.Key("pillars").BeginArray();
  for (std::size_t i = 0; i < 4; ++i) WritePillar(json, c, i);
  json.EndArray();
  json.Key("emptyBranches")
      .BeginArray()
      .String(BranchName(c.emptyBranches[0]))
      .String(BranchName(c.emptyBranches[1]))
      .EndArray();

  const BaziLuckStart& luck = c.luck;
  json.Key("luckStart").BeginObject().Key("direction").Int(luck.direction);
  json.Key("previousJie");
  WriteMomentObject(json, luck.prevJie);
  json.Key("nextJie");
  WriteMomentObject(json, luck.nextJie);
  json.Key("years").Int(luck.years).Key("months").Int(luck.months).Key("days").Int(luck.days);
  json.Key("date");
  WriteMomentObject(json, luck.date);
  json.Key("age").Int(luck.age).EndObject();

  // Years below are astronomical (1 BC = 0), like every year of the JSON.
  json.Key("luckPillars").BeginArray();
  // Eight decades: pillar i starts at age luck.age + 10i and in year FirstLuckYear() + 10i; for
  // example, luck age 3 gives ages 3, 13 .. 73.
  for (std::size_t i = 0; i < 8; ++i) {
    const int decade = 10 * static_cast<int>(i);
    json.BeginObject()
        .Key("ganzhi")
        .String(GanZhiName(c.luckPillars[i]))
        .Key("tenGod")
        .String(bazi::kTenGodNames[c.luckFacts[i].tenGod])
        .Key("stage")
        .String(bazi::kStageNames[c.luckFacts[i].stage])
        .Key("age")
        .Int(luck.age + decade)
        .Key("year")
        .Int(c.FirstLuckYear() + decade)
        .EndObject();
  }
  json.EndArray();
  json.Key("flowYears").BeginArray();
  // Eighty entries in year order, with decade k outer and year r of the decade inner, so entry 10k
  // + r is the year FirstLuckYear() + 10k + r.
  for (int k = 0; k < 8; ++k) {
    for (int r = 0; r < 10; ++r) {
      json.BeginObject()
          .Key("year")
          .Int(c.FirstLuckYear() + r + 10 * k)
          .Key("ganzhi")
          .String(GanZhiName(c.FlowYear(r, k)))
          .EndObject();
    }
  }
  json.EndArray();
  json.Key("minorLuck").BeginArray();
  // Same 8×10 layout as flowYears, keyed by age counted from the luck-start age instead of by
  // year.
  for (int k = 0; k < 8; ++k) {
    for (int r = 0; r < 10; ++r) {
      json.BeginObject()
          .Key("age")
          .Int(luck.age + r + 10 * k)
          .Key("ganzhi")
          .String(GanZhiName(c.MinorLuck(r, k)))
          .EndObject();
    }
  }
  json.EndArray();

  json.Key("taiYuan");
  WriteNamed(json, c.taiYuan);
  json.Key("mingGong");
  WriteNamed(json, c.mingGong);
  json.Key("threeWonders");
  // A chart without three wonders writes JSON null, not an empty string.
  if (c.wonders.empty()) {
    json.Null();
  } else {
    json.String(c.wonders);
  }
  json.Key("sign").String(bazi::kSignNames[c.sign]);
  // The animal is indexed by the year pillar's branch number, which kAnimalNames lists 亥 first.
  json.Key("animal").String(bazi::kAnimalNames[BranchOf(c.pillars.year)]);
  json.Key("mansion").String(bazi::MansionName(c.mansion));
  json.EndObject();
  return json.Text();
}

}  // namespace lumora
