#pragma once
// CZxChina: the Chinese star-fate chart (七政四余) of a birth moment and place:
// the fourteen bodies in the 28 mansions and the twelve palaces, the life and
// body palaces, 浮 and 顶, dignities, the year's gods and derived stars, the
// limits; drawn as a round chart on a Canvas. Its flow-year chart (流年盘)
// redraws the natal chart with the bodies of a second moment on an inner ring.
//
// ComputeStarChart (StarChart.h) computes the chart from values; CZxChina is
// the tab's engine over it: it keeps the last chart for the flow year and the
// hints.
#include <string>

#include "calendar/CalendarTypes.h"
#include "chart/ChartContext.h"
#include "chart/ChartInput.h"
#include "chart/ChartSettings.h"
#include "common/Canvas.h"
#include "starfate/StarChart.h"

namespace lumora {

class CZxChina {
 public:
  static constexpr int kNoChart = 255;
  static constexpr int kNatal = 0;
  static constexpr int kFlow = 1;

  // `picture` is not owned and may be null (compute only).
  CZxChina(Canvas* picture, ChartSettings settings, ChartContext context);

  // The natal chart (本命盘) of `input`, its place written after "地名:" and
  // its timeZone the zone of the birth time. False with ErrorText set; a
  // failure leaves the picture and the state as they were.
  bool MakeChart(const ChartInput& input);
  // The flow-year chart of the last natal chart for `moment` (a Gregorian
  // date and time) in time-zone index `zoneIndex` (0-23).
  bool MakeFlowChart(int zoneIndex, const YiDateTime& moment);

  // The hint for a mouse position on the picture; " " where there is none.
  std::string HintAt(int x, int y) const;

  const std::string& ErrorText() const { return errorText_; }
  // The drawing target of the next chart (the Qt view hands one per drawing).
  void SetPicture(Canvas* picture) { picture_ = picture; }

  int State() const { return state_; }
  // The last chart, with its flow year in a flow-year chart.
  const StarChart& Chart() const { return chart_; }
  // Its flow year; default values without one.
  const StarFlow& Flow() const;

 private:
  void Draw();

  Canvas* picture_;
  ChartSettings settings_;
  ChartContext context_;
  std::string errorText_;
  int state_ = kNoChart;
  StarChart chart_;
};

}  // namespace lumora
