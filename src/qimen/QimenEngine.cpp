#include "qimen/QimenEngine.h"

#include <utility>

#include "qimen/QimenChartText.h"

namespace lumora {

CQiMenmp::CQiMenmp(RichTextSink* sink, ChartSettings settings, ChartContext context)
    : sink_(sink), settings_(settings), context_(std::move(context)) {}

bool CQiMenmp::MakeChart(const DivinationInput& input) { return Run(input, options_); }

bool CQiMenmp::MakeChartWithJu(const DivinationInput& input, bool yang, int ju) {
  QimenOptions options = options_;
  options.handJu = qimen::DunJu{yang, ju};
  return Run(input, options);
}

bool CQiMenmp::Run(const DivinationInput& input, const QimenOptions& options) {
  errorText_.clear();
  ChartOutcome<QimenChart> outcome = ComputeQimenChart(input, settings_, options);
  if (!outcome) {
    errorText_ = outcome.Refusal();
    return false;
  }
  chart_ = std::move(outcome).Value();
  document_ = QimenChartText(chart_, context_);
  if (writeText_ && sink_ != nullptr) sink_->Show(document_);
  return true;
}

}  // namespace lumora
