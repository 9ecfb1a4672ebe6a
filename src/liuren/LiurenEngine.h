#pragma once
// MLiuRenEx: the 大六壬 tab's engine over ComputeLiurenChart and its text. One
// engine per chart; the text is handed to the sink while writing text.
#include <string>

#include "chart/ChartContext.h"
#include "chart/ChartSettings.h"
#include "chart/DivinationInput.h"
#include "common/ChartDocument.h"
#include "liuren/LiurenChart.h"

namespace lumora {

class MLiuRenEx {
 public:
  // `sink` is not owned and may be null (compute only).
  MLiuRenEx(RichTextSink* sink, ChartSettings settings, ChartContext context);

  void SetTrueSolar(bool on) { options_.trueSolar = on; }
  // Off: the chart and its text are made but not shown.
  void SetWriteText(bool on) { writeText_ = on; }

  // True when the chart was computed (and shown while writing text); false
  // with ErrorText set, nothing shown and the last chart kept.
  bool MakeChart(const LiurenInput& input);
  const std::string& ErrorText() const { return errorText_; }

  const LiurenChart& Chart() const { return chart_; }
  const ChartDocument& Document() const { return document_; }

 private:
  RichTextSink* sink_;
  ChartSettings settings_;
  ChartContext context_;
  LiurenOptions options_;
  bool writeText_ = true;
  std::string errorText_;
  LiurenChart chart_;
  ChartDocument document_;
};

}  // namespace lumora
