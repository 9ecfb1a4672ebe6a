#include "jinkoujue/JinkoujueEngine.h"

#include <utility>

#include "jinkoujue/JinkoujueChartText.h"

namespace lumora {

CJinKouJuemp::CJinKouJuemp(RichTextSink* sink, ChartSettings settings, ChartContext context)
    : sink_(sink), settings_(settings), context_(std::move(context)) {}

bool CJinKouJuemp::MakeChart(const JinKouJueInput& input) {
  errorText_.clear();
  ChartOutcome<JinkoujueChart> outcome = ComputeJinkoujueChart(input, settings_, options_);
  if (!outcome) {
    errorText_ = outcome.Refusal();
    return false;
  }
  chart_ = std::move(outcome).Value();
  document_ = JinkoujueChartText(chart_, context_);
  if (writeText_ && sink_ != nullptr) sink_->Show(document_);
  return true;
}

std::string CJinKouJuemp::DescribePosition(int position) const {
  return JinkoujuePositionText(chart_, position);
}

}  // namespace lumora
