#pragma once
// CJinKouJuemp: the 金口诀 tab's engine over ComputeJinkoujueChart and its
// text. One engine per chart; the text is handed to the sink while writing
// text.
#include <string>

#include "chart/ChartContext.h"
#include "chart/ChartSettings.h"
#include "chart/DivinationInput.h"
#include "common/ChartDocument.h"
#include "jinkoujue/JinkoujueChart.h"

namespace lumora {

class CJinKouJuemp {
 public:
  // `sink` is not owned and may be null (compute only).
  CJinKouJuemp(RichTextSink* sink, ChartSettings settings, ChartContext context);

  void SetTrueSolar(bool on) { options_.trueSolar = on; }
  // Off: the chart and its text are made but not shown.
  void SetWriteText(bool on) { writeText_ = on; }

  // True when the chart was computed (and shown while writing text); false
  // with ErrorText set, nothing shown and the last chart kept.
  bool MakeChart(const JinKouJueInput& input);
  const std::string& ErrorText() const { return errorText_; }

  const JinkoujueChart& Chart() const { return chart_; }
  const ChartDocument& Document() const { return document_; }

  // The description of one position (0 人元 .. 3 地分) of the last chart:
  // element, sign, strength and marks, ending in "\n".
  std::string DescribePosition(int position) const;

 private:
  RichTextSink* sink_;
  ChartSettings settings_;
  ChartContext context_;
  JinkoujueOptions options_;
  bool writeText_ = true;
  std::string errorText_;
  JinkoujueChart chart_;
  ChartDocument document_;
};

}  // namespace lumora
