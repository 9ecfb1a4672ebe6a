#pragma once
// The computed values of one star-fate chart (本命盘) and of its flow year
// (流年盘); the drawing, the hints, the text and the JSON are all made from
// them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calendar/CalendarTypes.h"
#include "chart/ChartInput.h"
#include "chart/ChartOutcome.h"
#include "chart/ChartSettings.h"
#include "starfate/PlanetPositions.h"
#include "starfate/StarRules.h"
#include "starfate/StarSettings.h"

namespace lumora {

struct StarFlow {
  YiDateTime entered;  // the flow moment as chosen, in its own zone
  int zone = 8;        // its offset, hours east
  YiDateTime beijing;  // F′: the flow moment in Beijing time
  GanZhi yearGz = 0;   // the flow year (from 立春)
  int age = 1;         // nominal age, the birth year counted 1
  BodyPositions bodies{};
  std::array<starfate::BodyPlace, kBodyCount> places{};
  starfate::CurrentLimit limit;
  std::vector<starfate::GodLabel> gods;  // the flow year's gods (natal 纳音)
};

// The moment of a flow-year chart: a Gregorian date and time in time-zone
// index `zoneIndex` (0-23).
struct StarFlowMoment {
  YiDateTime moment;
  int zoneIndex = 8;
};

// The call's own choices, apart from the input (whose timeZone is the zone
// of the birth time) and the settings.
struct StarOptions {
  std::optional<StarFlowMoment> flow;  // adds the flow year of this moment
};

struct StarChart {
  ChartInput input;       // as entered (its place after "地名:"); the leap flag
                          // that of the lunar date, an unknown place at 120°E 30°N
  StarSettings settings;  // of this chart
  int zone = 8;           // time-zone offset, hours east of Greenwich (-11 … 12)
  YiDateTime entered;     // the birth moment as entered, converted to Gregorian
  YiDateTime beijing;     // the same moment in Beijing time
  YiDateTime local;       // in local true solar time
  YiDateTime lunar;       // lunar date of local (of the next day from 23:00)
  bool leap = false;      // lunar is in a leap month
  PillarSet pillars;      // year and month by Beijing time and the 节, day and hour local
  double precession = 0;  // degrees since 1900
  double origin = 0;      // O: where mansion 0 (轸) begins
  // Positions (right ascensions under 赤道制) and their places.
  BodyPositions bodies{};
  std::array<starfate::BodyPlace, kBodyCount> places{};
  double fu = 0;             // 浮, the rising point
  double ding = 0;           // 顶, the culminating point
  double lifeLon = 0;        // 命宫 longitude
  starfate::BodyPlace life;  // its palace, mansion and degree
  double bodyLon = 0;        // 身宫 longitude (the Moon's)
  starfate::BodyPlace body;
  int limitStart = 11;                   // L: the second limit begins at this age
  int nayin = 0;                         // element index of the year's 纳音
  std::vector<starfate::GodLabel> gods;  // the year gods of the god ring
  std::optional<StarFlow> flow;          // the flow year (流年盘), when asked for

  // Palace index of person palace k (0 命 … 11 相).
  int PersonPalace(int k) const;
};

// The natal chart of `input`, with the flow year of options.flow; the refusal
// carries the chart's own messages.
ChartOutcome<StarChart> ComputeStarChart(const ChartInput& input, const ChartSettings& settings,
                                         const StarOptions& options = {});

// `natal` with the flow year of `flow` in place of any it had; the refusal
// names a flow moment that cannot be charted.
ChartOutcome<StarChart> ComputeStarFlow(const StarChart& natal, const StarFlowMoment& flow);

// Time-zone offset in hours east for a zone index 0-23 (0 UTC, 1-11 east,
// 12 UTC±12, 13-23 west 1-11); an index outside 0-23 reads as UTC+8.
int ZoneOffset(int zoneIndex);

// The year pillar's number for a moment in Beijing time: from the 立春 of its
// year; with the month, by the 节 of the month.
GanZhi StarYearPillar(const YiDateTime& beijing, CalendarMode mode = CalendarMode::Computed);

}  // namespace lumora
