#include "jinkoujue/JinkoujueJson.h"

#include "calendar/GanZhiNames.h"
#include "calendar/PillarJson.h"
#include "chart/FiveElements.h"
#include "common/JsonWriter.h"
#include "jinkoujue/JinkoujueRules.h"

namespace lumora {

std::string JinkoujueChartJson(const JinkoujueChart& c) {
  JsonWriter json;
  json.BeginObject();
  json.Key("name").String(GbkFieldText(c.input.name));
  json.Key("place").String(GbkFieldText(c.input.place));
  json.Key("question").String(GbkFieldText(c.input.question));
  const YiDateTime& local = c.moment.local;
  json.Key("local");
  WriteMomentObject(json, local);
  const PillarSet& p = c.pillars;
  json.Key("pillars");
  WritePillarObject(json, p);
  json.Key("monthGeneral").String(BranchName(c.monthGeneral));
  json.Key("noble").String(c.daytime ? "day" : "night");
  const std::array<int, 2>& empty = c.voids;
  json.Key("dayVoid").BeginArray().String(BranchName(empty[0])).String(BranchName(empty[1]));
  json.EndArray();

  json.Key("positions").BeginArray();
  for (int i = 0; i < 4; ++i) {
    const JinkoujuePosition& pos = c.positions[i];
    json.BeginObject().Key("position").String(jkj::kPositionNames[i]);
    json.Key("stem");
    if (pos.stem >= 0) {
      json.String(StemName(pos.stem));
    } else {
      json.Null();
    }
    json.Key("branch");
    if (pos.branch >= 0) {
      json.String(BranchName(pos.branch));
    } else {
      json.Null();
    }
    json.Key("name");
    if (pos.name.empty()) {
      json.Null();
    } else {
      json.String(pos.name);
    }
    json.Key("element").String(kElementNames[pos.element]);
    json.Key("sign").String(pos.yang ? "+" : "-");
    json.Key("strength").String(jkj::kStrengthWords[pos.strength]);
    json.Key("marks").BeginArray();
    for (const std::string_view mark : pos.marks) json.String(mark);
    json.EndArray().EndObject();
  }
  json.EndArray();
  json.Key("used").String(jkj::kPositionNames[c.used]);
  json.Key("dominantElement").String(kElementNames[c.dominant]);
  json.EndObject();
  return json.Text();
}

}  // namespace lumora
