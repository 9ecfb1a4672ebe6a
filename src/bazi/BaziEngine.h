#pragma once
// The four-pillars (子平八字) chart of a birth moment: pillars, ten gods, hidden
// stems, growth stages, 纳音, luck pillars and flow years, minor luck, 胎元 and
// 命宫, stars, and two readings from the embedded texts.
//
// ComputeBaziChart computes the chart from values; BaziChartText (BaziText.h)
// and BaziChartJson (BaziJson.h) render it. CBaZimp is the window's engine
// over the two: it keeps the last chart and hands its text to a sink.
#include <cstdint>
#include <string>

#include "bazi/BaziChart.h"
#include "calendar/CalendarTypes.h"
#include "chart/ChartContext.h"
#include "chart/ChartInput.h"
#include "chart/ChartOutcome.h"
#include "chart/ChartSettings.h"
#include "common/ChartDocument.h"

namespace lumora {

// The chart of `input`, or the refusal ("年份必须在…", "不存在…").
ChartOutcome<BaziChart> ComputeBaziChart(const ChartInput& input, const ChartSettings& settings,
                                         const BaziOptions& options);

class CBaZimp {
 public:
  // `sink` is not owned and may be null (compute only).
  CBaZimp(RichTextSink* sink, ChartSettings settings, ChartContext context);

  void SetTrueSolar(bool on) { options_.trueSolar = on; }
  // Whether MakeChart hands the text to the sink (the text is built either way).
  void SetWriteText(bool on) { writeText_ = on; }

  // True when the chart was computed (and shown when writing text); false
  // with ErrorText set, and nothing shown.
  bool MakeChart(const ChartInput& input);

  // Year, month, day and hour pillar numbers.
  void GetPillars(std::uint8_t out[4]) const;
  // The birth year (astronomical, local time) and the age at the luck start.
  void GetLuckStart(int& year, int& age) const;
  // The calendar of the settings (lifa), for the flow view.
  CalendarMode Calendar() const { return settings_.Calendar(); }

  const BaziChart& Chart() const { return chart_; }
  const ChartDocument& Document() const { return document_; }
  const std::string& ErrorText() const { return errorText_; }

 private:
  RichTextSink* sink_;
  ChartSettings settings_;
  ChartContext context_;
  BaziOptions options_;
  bool writeText_ = true;

  BaziChart chart_;
  ChartDocument document_;
  std::string errorText_;
};

}  // namespace lumora
