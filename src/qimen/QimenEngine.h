#pragma once
// CQiMenmp: the 奇门遁甲 tab's engine over ComputeQimenChart and its text. One
// engine per chart; the text is handed to the sink while writing text.
#include <string>

#include "chart/ChartContext.h"
#include "chart/ChartSettings.h"
#include "chart/DivinationInput.h"
#include "common/ChartDocument.h"
#include "qimen/QimenChart.h"

namespace lumora {

class CQiMenmp {
 public:
  // `sink` is not owned and may be null (compute only).
  CQiMenmp(RichTextSink* sink, ChartSettings settings, ChartContext context);

  void SetTrueSolar(bool on) { options_.trueSolar = on; }
  // Off: the chart and its text are made but not shown.
  void SetWriteText(bool on) { writeText_ = on; }

  // The ju by the rule of the settings. True when the chart was computed (and
  // shown while writing text); false with ErrorText set, nothing shown and the
  // last chart kept.
  bool MakeChart(const DivinationInput& input);
  // The ju chosen by hand: yang or yin dun, ju 1..9.
  bool MakeChartWithJu(const DivinationInput& input, bool yang, int ju);
  const std::string& ErrorText() const { return errorText_; }

  const QimenChart& Chart() const { return chart_; }
  const ChartDocument& Document() const { return document_; }

 private:
  bool Run(const DivinationInput& input, const QimenOptions& options);

  RichTextSink* sink_;
  ChartSettings settings_;
  ChartContext context_;
  QimenOptions options_;
  bool writeText_ = true;
  std::string errorText_;
  QimenChart chart_;
  ChartDocument document_;
};

}  // namespace lumora
