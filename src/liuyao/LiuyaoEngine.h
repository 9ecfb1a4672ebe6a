#pragma once
// CLiuYaomp: the 八卦六爻 tab's engine over ComputeLiuyaoChart and its text.
// One engine lives as long as the tab's chart; a failed chart keeps the last
// one, whose rows LineHint reads.
#include <array>
#include <string>

#include "chart/ChartContext.h"
#include "chart/ChartSettings.h"
#include "chart/DivinationInput.h"
#include "common/ChartDocument.h"
#include "liuyao/LiuyaoChart.h"

namespace lumora {

class CLiuYaomp {
 public:
  // `sink` is not owned and may be null (compute only).
  CLiuYaomp(RichTextSink* sink, ChartSettings settings, ChartContext context);

  void SetTrueSolar(bool on) { options_.trueSolar = on; }
  // Off: the chart and its text are made but not shown.
  void SetWriteText(bool on) { writeText_ = on; }

  // True when the chart was computed (and shown while writing text); false
  // with ErrorText set, the sink untouched and the last chart kept.
  bool MakeChart(const DivinationInput& input);
  const std::string& ErrorText() const { return errorText_; }

  // The one-line analysis of the line row on text line `line` (1-based, every
  // "\n" and "\r\n" one break) of the last chart; empty for other lines and
  // before the first chart.
  std::string LineHint(int line) const;
  // Text lines (1-based) of the six rows, top row first.
  const std::array<int, 6>& RowLines() const { return rowLines_; }

  const LiuyaoChart& Chart() const { return chart_; }
  const ChartDocument& Document() const { return document_; }

 private:
  RichTextSink* sink_;
  ChartSettings settings_;
  ChartContext context_;
  LiuyaoOptions options_;
  bool writeText_ = true;
  std::string errorText_;
  LiuyaoChart chart_;
  std::array<int, 6> rowLines_{};
  ChartDocument document_;
};

}  // namespace lumora
