#include "liuyao/LiuyaoEngine.h"

#include <utility>

#include "liuyao/LiuyaoChartText.h"

namespace lumora {

CLiuYaomp::CLiuYaomp(RichTextSink* sink, ChartSettings settings, ChartContext context)
    : sink_(sink), settings_(settings), context_(std::move(context)) {}

bool CLiuYaomp::MakeChart(const DivinationInput& input) {
  errorText_.clear();
  ChartOutcome<LiuyaoChart> outcome = ComputeLiuyaoChart(input, settings_, options_);
  if (!outcome) {
    errorText_ = outcome.Refusal();
    return false;
  }
  chart_ = std::move(outcome).Value();
  document_ = LiuyaoChartText(chart_, context_);
  rowLines_ = LiuyaoRowLines(chart_);
  if (writeText_ && sink_ != nullptr) sink_->Show(document_);
  return true;
}

std::string CLiuYaomp::LineHint(int line) const {
  if (chart_.pillars.year < 0) return {};
  for (int r = 1; r <= 6; ++r) {
    if (rowLines_[r - 1] == line) return LiuyaoLineHint(chart_, 7 - r);
  }
  return {};
}

}  // namespace lumora
