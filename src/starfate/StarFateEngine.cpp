/*
 * Runs the star-fate tab's chart life cycle. MakeChart computes a natal chart from the stored
 * settings. MakeFlowChart derives a flow-year chart from the kept chart. On success, each replaces
 * chart_, sets state_ and redraws. On failure, each clears and then sets errorText_, leaving
 * chart_ and state_ as they were.
 */
#include "starfate/StarFateEngine.h"

#include <utility>

#include "starfate/StarDrawing.h"
#include "starfate/StarfateTexts.h"

namespace lumora {

CZxChina::CZxChina(Canvas* picture, ChartSettings settings, ChartContext context)
    : picture_(picture), settings_(settings), context_(std::move(context)) {}

bool CZxChina::MakeChart(const ChartInput& input) {
  errorText_.clear();
  ChartOutcome<StarChart> outcome = ComputeStarChart(input, settings_);
  if (!outcome) {
    errorText_ = outcome.Refusal();
    return false;
  }
  chart_ = std::move(outcome).Value();
  state_ = kNatal;
  Draw();
  return true;
}

bool CZxChina::MakeFlowChart(int zoneIndex, const YiDateTime& moment) {
  errorText_.clear();
  if (state_ == kNoChart) {
    errorText_ = kFlowNeedsChart;
    return false;
  }
  // The flow is computed from chart_, the last chart kept, and chart_ is then replaced by the
  // result that carries the flow.
  ChartOutcome<StarChart> outcome = ComputeStarFlow(chart_, {moment, zoneIndex});
  if (!outcome) {
    errorText_ = outcome.Refusal();
    return false;
  }
  chart_ = std::move(outcome).Value();
  state_ = kFlow;
  Draw();
  return true;
}

void CZxChina::Draw() {
  if (picture_ != nullptr) starfate::DrawStarChart(chart_, *picture_);
}

const StarFlow& CZxChina::Flow() const {
  static const StarFlow kNone;
  // A single default StarFlow stands in when the chart has no flow year, so a reference can be
  // returned either way.
  return chart_.flow ? *chart_.flow : kNone;
}

std::string CZxChina::HintAt(int x, int y) const {
  if (state_ == kNoChart) return " ";
  return starfate::StarHintAt(chart_, x, y);
}

}  // namespace lumora
