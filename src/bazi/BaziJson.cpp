#include "bazi/BaziJson.h"

#include "bazi/BaziRules.h"
#include "calendar/GanZhiNames.h"
#include "calendar/PillarJson.h"
#include "common/JsonWriter.h"

namespace lumora {

namespace {

using bazi::BranchOf;
using bazi::StemOf;

void WriteNames(JsonWriter& json, const std::vector<std::string_view>& names) {
  json.BeginArray();
  for (const std::string_view name : names) json.String(name);
  json.EndArray();
}

void WritePillar(JsonWriter& json, const BaziChart& c, int index) {
  static constexpr std::string_view kPillarKeys[4] = {"year", "month", "day", "hour"};
  const GanZhi pillars[4] = {c.pillars.year, c.pillars.month, c.pillars.day, c.pillars.hour};
  const GanZhi g = pillars[index];
  const int dayStem = StemOf(c.pillars.day);
  json.BeginObject()
      .Key("pillar")
      .String(kPillarKeys[index])
      .Key("ganzhi")
      .String(GanZhiName(g))
      .Key("number")
      .Int(g)
      .Key("tenGod");
  if (index == 2) {
    json.String("日元");
  } else {
    json.String(bazi::kTenGodNames[bazi::TenGod(dayStem, StemOf(g))]);
  }
  json.Key("hiddenStems").BeginArray();
  for (const int s : bazi::HiddenStems(BranchOf(g))) {
    json.BeginObject()
        .Key("stem")
        .String(StemName(s))
        .Key("tenGod")
        .String(bazi::kTenGodNames[bazi::TenGod(dayStem, s)])
        .EndObject();
  }
  json.EndArray()
      .Key("stage")
      .String(bazi::kStageNames[bazi::GrowthStage(dayStem, BranchOf(g))])
      .Key("naYin")
      .String(bazi::NaYinName(g))
      .Key("stars");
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
  const int dayStem = StemOf(c.pillars.day);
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
  for (int i = 0; i < 4; ++i) WritePillar(json, c, i);
  json.EndArray();
  const std::array<int, 2> empty = bazi::EmptyBranches(c.pillars.day);
  json.Key("emptyBranches")
      .BeginArray()
      .String(BranchName(empty[0]))
      .String(BranchName(empty[1]))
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
  for (int i = 0; i < 8; ++i) {
    const GanZhi g = c.luckPillars[i];
    json.BeginObject()
        .Key("ganzhi")
        .String(GanZhiName(g))
        .Key("tenGod")
        .String(bazi::kTenGodNames[bazi::TenGod(dayStem, StemOf(g))])
        .Key("stage")
        .String(bazi::kStageNames[bazi::GrowthStage(dayStem, BranchOf(g))])
        .Key("age")
        .Int(luck.age + 10 * i)
        .Key("year")
        .Int(c.FirstLuckYear() + 10 * i)
        .EndObject();
  }
  json.EndArray();
  json.Key("flowYears").BeginArray();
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
  if (c.wonders.empty()) {
    json.Null();
  } else {
    json.String(c.wonders);
  }
  json.Key("sign").String(bazi::kSignNames[c.sign]);
  json.Key("animal").String(bazi::kAnimalNames[BranchOf(c.pillars.year)]);
  json.Key("mansion").String(bazi::MansionName(c.mansion));
  json.EndObject();
  return json.Text();
}

}  // namespace lumora
