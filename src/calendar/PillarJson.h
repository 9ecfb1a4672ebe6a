#pragma once
// Calendar values in the charts' JSON: a moment as an object, and the four
// pillars as a list of four 干支 names or as an object keyed year, month, day
// and hour.
#include "calendar/CalendarTypes.h"
#include "calendar/GanZhiNames.h"
#include "common/JsonWriter.h"

namespace lumora {

// {"year": 1984, "month": 2, "day": 2, "hour": 10, "minute": 30}; the year is
// astronomical (1 BC = 0), as every year of the JSON.
inline JsonWriter& WriteMomentObject(JsonWriter& json, const YiDateTime& d) {
  return json.BeginObject()
      .Key("year")
      .Int(d.year)
      .Key("month")
      .Int(d.month)
      .Key("day")
      .Int(d.day)
      .Key("hour")
      .Int(d.hour)
      .Key("minute")
      .Int(d.minute)
      .EndObject();
}

// ["甲子", "丙寅", "戊辰", "庚午"], year first.
inline JsonWriter& WritePillarList(JsonWriter& json, const PillarSet& p) {
  json.BeginArray();
  for (const GanZhi g : {p.year, p.month, p.day, p.hour}) json.String(GanZhiName(g));
  return json.EndArray();
}

// {"year": "甲子", "month": "丙寅", "day": "戊辰", "hour": "庚午"}.
inline JsonWriter& WritePillarObject(JsonWriter& json, const PillarSet& p) {
  return json.BeginObject()
      .Key("year")
      .String(GanZhiName(p.year))
      .Key("month")
      .String(GanZhiName(p.month))
      .Key("day")
      .String(GanZhiName(p.day))
      .Key("hour")
      .String(GanZhiName(p.hour))
      .EndObject();
}

}  // namespace lumora
