#include "starfate/StarFateEngine.h"

#include <utility>

#include "starfate/StarDrawing.h"
#include "starfate/StarfateTexts.h"

namespace lumora {

CZxChina::CZxChina(Canvas* picture, std::filesystem::path programDir)
    : picture_(picture), programDir_(std::move(programDir)) {}

void CZxChina::ReadSettings() {
  settings_ = settingsFile_ ? ReadStarSettingsFile(*settingsFile_) : ReadStarSettings(programDir_);
}

bool CZxChina::MakeChart(std::string_view place) {
  errorText_.clear();
  ReadSettings();
  StarChart chart;
  if (!ComputeStarChart(input, settings_, chart, errorText_)) return false;
  chart.place = std::string(place);
  // The input keeps what the chart settled: the leap flag of the lunar date
  // and, for an unknown place, the standard coordinates.
  input.leap = chart.leap;
  input.longitude = chart.input.longitude;
  input.latitude = chart.input.latitude;
  chart_ = std::move(chart);
  flow_ = StarFlow{};
  state_ = kNatal;
  Draw();
  return true;
}

bool CZxChina::MakeFlowChart(std::string_view place, int zoneIndex, const YiDateTime& moment) {
  errorText_.clear();
  if (state_ == kNoChart) {
    errorText_ = kFlowNeedsChart;
    return false;
  }
  StarFlow flow;
  if (!ComputeStarFlow(chart_, moment, zoneIndex, flow, errorText_)) return false;
  chart_.place = std::string(place);
  flow_ = std::move(flow);
  state_ = kFlow;
  Draw();
  return true;
}

void CZxChina::Draw() {
  if (picture_ == nullptr) return;
  starfate::DrawStarChart(*picture_, chart_, state_ == kFlow ? &flow_ : nullptr);
}

std::string CZxChina::HintAt(int x, int y) const {
  if (state_ == kNoChart) return " ";
  return starfate::StarHintAt(chart_, x, y);
}

}  // namespace lumora
