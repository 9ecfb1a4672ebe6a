#pragma once
// The computed values of one Qimen Dunjia chart: pillars, yang or yin dun and
// the ju (拆补无闰法, 超接置闰法 from the embedded table, or chosen by hand), the
// earth plate, 旬首, the leading star and door, the heaven plate, doors and
// gods. The chart text and the JSON are both written from them.
#include <array>
#include <optional>

#include "calendar/CalendarTypes.h"
#include "chart/ChartOutcome.h"
#include "chart/ChartSettings.h"
#include "chart/DivinationInput.h"

namespace lumora {

namespace qimen {

// A dun and its ju (1..9).
struct DunJu {
  bool yang = true;
  int ju = 1;
  friend bool operator==(const DunJu&, const DunJu&) = default;
};

}  // namespace qimen

// One palace of the 3 × 3 grid (grid index 0..8 in reading order, south at the
// top). Every field starts as the cell's own grid index; turning a plate moves
// the fields round the outer ring. `heaven` and `earth` pack bits 0-3 the grid
// index whose home star stands here, bits 4-7 the first stem code and bits 8-11
// the second (stem number + 1: 癸 1, 甲 2 .. 壬 10; 0 none). Only the cell that
// holds the centre palace's stem (坤, before turning) has a second stem.
struct QimenCell {
  int god = 0;     // grid index of the god's starting cell
  int heaven = 0;  // heaven plate (天盘)
  int door = 0;    // grid index whose home door stands here
  int earth = 0;   // earth plate (地盘), never turned

  friend bool operator==(const QimenCell&, const QimenCell&) = default;
};

// Steps 5 to 10 of a chart: the plates of a dun and ju at an hour.
struct QimenLayout {
  std::array<QimenCell, 9> cells{};
  GanZhi xunShou = 1;    // first GanZhi of the hour's 旬 (甲子, 甲戌, ...)
  int liuYi = 5;         // stem number hidden under the 旬首's 甲: 戊 5 .. 癸 0
  int leadGrid = 7;      // ring cell holding the 六仪 on the earth plate (坤 for the centre)
  int zhiFuStar = 7;     // grid index of the leading star's home (4 = 禽)
  int zhiFuPalace = 1;   // palace number printed for the leading star
  int zhiShiDoor = 7;    // grid index of the leading door's home
  int zhiShiPalace = 1;  // palace number printed for the leading door
  bool fuYin = false;    // the hour is the 旬首: plates and doors stay
};

// How the ju was found.
enum class QimenRule { Split, Leap, Manual };

struct QimenChart {
  DivinationInput input;
  MomentSet moment;
  PillarSet pillars;
  int qiju = 0;  // the rule taken: 0 拆补无闰法, 1 超接置闰法 (printed in every chart)
  QimenRule rule = QimenRule::Split;
  bool yang = true;
  int ju = 1;
  int term = -1;  // 0 冬至 .. 23 大雪; -1 for a ju chosen by hand
  int yuan = -1;  // 0 上元, 1 中元, 2 下元; -1 for a ju chosen by hand
  QimenLayout layout;
  // 空亡 of the year, month, day and hour pillars.
  std::array<std::array<int, 2>, 4> voids{};
  // What the text shows of the call and the settings.
  bool trueSolar = false;  // the clock line and the coordinates
  CalendarMode calendar = CalendarMode::Computed;
  bool endinfo = false;  // the text ends with the trailer
};

// The call's own choices.
struct QimenOptions {
  bool trueSolar = false;
  // The ju rule in place of the settings' qiju: 0 拆补无闰法, 1 超接置闰法.
  std::optional<int> qiju;
  // A ju chosen by hand (1..9) instead of one found by the rule.
  std::optional<qimen::DunJu> handJu;
};

// The chart of the input's moment; refused for a moment the calendar refuses,
// a hand-chosen ju outside 1..9, and a 超接置闰 year outside the table.
ChartOutcome<QimenChart> ComputeQimenChart(const DivinationInput& input,
                                           const ChartSettings& settings,
                                           const QimenOptions& options);

}  // namespace lumora
