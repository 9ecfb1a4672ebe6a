#include "liuren/LiurenEngine.h"

#include <utility>

#include "liuren/LiurenChartText.h"

namespace lumora {

MLiuRenEx::MLiuRenEx(RichTextSink* sink, ChartSettings settings, ChartContext context)
    : sink_(sink), settings_(settings), context_(std::move(context)) {}

bool MLiuRenEx::MakeChart(const LiurenInput& input) {
  errorText_.clear();
  ChartOutcome<LiurenChart> outcome = ComputeLiurenChart(input, settings_, options_);
  if (!outcome) {
    errorText_ = outcome.Refusal();
    return false;
  }
  chart_ = std::move(outcome).Value();
  document_ = LiurenChartText(chart_, context_);
  if (writeText_ && sink_ != nullptr) sink_->Show(document_);
  return true;
}

}  // namespace lumora
