#pragma once
// CZxChina: the Chinese star-fate chart (七政四余) of a birth moment and place:
// the fourteen bodies in the 28 mansions and the twelve palaces, the life and
// body palaces, 浮 and 顶, dignities, the year's gods and derived stars, the
// limits; drawn as a round chart on a Canvas. One engine lives as long as the
// main window; its flow-year chart (流年盘) redraws the natal chart with the
// bodies of a second moment on an inner ring.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/CalendarTypes.h"
#include "chart/ChartInput.h"
#include "common/Canvas.h"
#include "starfate/StarChart.h"
#include "starfate/StarSettings.h"

namespace lumora {

class CZxChina {
 public:
  static constexpr int kNoChart = 255;
  static constexpr int kNatal = 0;
  static constexpr int kFlow = 1;

  // `picture` is not owned and may be null (compute only, as the command line does).
  CZxChina(Canvas* picture, std::filesystem::path programDir);

  // Reads the options from this file instead of dat/set.ini (command line).
  void SetSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }

  // The input panel's record, copied in before each chart.
  ChartInput input;

  // The natal chart (本命盘); `place` is written after "地名:". False with
  // ErrorText set; a failure leaves the picture and the state as they were.
  bool MakeChart(std::string_view place);
  // The flow-year chart of the last natal chart for `moment` (a Gregorian
  // date and time) in time-zone index `zoneIndex` (0-23).
  bool MakeFlowChart(std::string_view place, int zoneIndex, const YiDateTime& moment);

  // The hint for a mouse position on the picture; " " where there is none.
  std::string HintAt(int x, int y) const;

  const std::string& ErrorText() const { return errorText_; }
  // The drawing target of the next chart (the Qt view hands one per drawing).
  void SetPicture(Canvas* picture) { picture_ = picture; }
  void ReadSettings();

  int State() const { return state_; }
  const StarChart& Chart() const { return chart_; }
  const StarFlow& Flow() const { return flow_; }

 private:
  void Draw();

  Canvas* picture_;
  std::filesystem::path programDir_;
  std::optional<std::filesystem::path> settingsFile_;
  StarSettings settings_;
  std::string errorText_;
  int state_ = kNoChart;
  StarChart chart_;
  StarFlow flow_;
};

}  // namespace lumora
