#include "liuren/LiurenJson.h"

#include "calendar/GanZhiNames.h"
#include "calendar/PillarJson.h"
#include "common/JsonWriter.h"

namespace lumora {

namespace {

std::string_view Clash(liuren::Clash c) {
  switch (c) {
    case liuren::Clash::kUpperOvercomes:
      return "上克下";
    case liuren::Clash::kLowerOvercomes:
      return "下克上";
    default:
      return "";
  }
}

std::string_view Remote(liuren::Remote r) {
  switch (r) {
    case liuren::Remote::kStemOvercomes:
      return "日克神";
    case liuren::Remote::kGodOvercomes:
      return "神克日";
    default:
      return "";
  }
}

}  // namespace

std::string LiurenChartJson(const LiurenChart& c) {
  JsonWriter json;
  json.BeginObject();
  json.Key("name").String(GbkFieldText(c.input.name));
  json.Key("place").String(GbkFieldText(c.input.place));
  json.Key("question").String(GbkFieldText(c.input.question));
  json.Key("start").Int(c.input.otherLessonCode);
  const PillarSet& p = c.pillars;
  json.Key("pillars");
  WritePillarObject(json, p);
  json.Key("monthGeneral").String(BranchName(c.monthGeneral));
  json.Key("readingDay").String(GanZhiName(c.readingDay));
  json.Key("readingHour").String(BranchName(c.readingHour));
  json.Key("noble").String(c.daytime ? "day" : "night");
  json.Key("nobleBranch").String(BranchName(c.nobleBranch));

  // Earth branches from 子 to 亥, each with the heaven branch above it and the
  // general seated there.
  json.Key("plate").BeginArray();
  for (int k = 1; k <= 12; ++k) {
    const int earth = k % 12;
    json.BeginObject()
        .Key("earth")
        .String(BranchName(earth))
        .Key("heaven")
        .String(BranchName(c.plate.above[earth]))
        .Key("general")
        .String(liuren::kGeneralNames[c.plate.general[earth]])
        .EndObject();
  }
  json.EndArray();

  json.Key("lessons").BeginArray();
  for (int i = 0; i < 4; ++i) {
    const liuren::Lesson& l = c.lessons[i];
    json.BeginObject()
        .Key("upper")
        .String(BranchName(l.upper))
        .Key("lower")
        .String(i == 0 ? StemName(static_cast<int>(Mod(c.readingDay, 10))) : BranchName(l.lower))
        .Key("general")
        .String(liuren::kGeneralNames[l.general])
        .Key("relation")
        .String(Clash(l.clash))
        .Key("remote")
        .String(Remote(l.remote))
        .EndObject();
  }
  json.EndArray();

  json.Key("transmissions").BeginArray();
  for (const liuren::Transmission& t : c.transmissions) {
    json.BeginObject().Key("branch").String(BranchName(t.branch)).Key("hiddenStem");
    if (t.isVoid) {
      json.Null();
    } else {
      json.String(StemName(t.hiddenStem));
    }
    json.Key("void")
        .Bool(t.isVoid)
        .Key("general")
        .String(liuren::kGeneralNames[t.general])
        .Key("relation")
        .String(liuren::kRelationNames[t.relation])
        .EndObject();
  }
  json.EndArray();
  json.Key("method").String(liuren::MethodName(c.method));
  const std::array<int, 2>& empty = c.voids;
  json.Key("void").BeginArray().String(BranchName(empty[0])).String(BranchName(empty[1]));
  json.EndArray();
  // Astronomical birth year, as every year of the JSON.
  json.Key("birthYear").Int(c.input.birthYear);
  json.Key("life").String(GanZhiName(c.lifeGanZhi));
  json.Key("walk");
  if (c.walkGanZhi >= 0) {
    json.String(GanZhiName(c.walkGanZhi));
  } else {
    json.Null();
  }
  json.EndObject();
  return json.Text();
}

}  // namespace lumora
