#pragma once
// CJinKouJuemp: the 金口诀 chart of a question's moment and the place (地分)
// the user counted: 人元, 贵神, 将神 and 地分, the used position, the dominant
// element, and each position's element, sign, strength and marks. One engine
// per chart; the chart is built as a ChartDocument and handed to the sink
// when showInEditor is set.
#include <filesystem>
#include <optional>
#include <string>

#include "chart/DivinationInput.h"
#include "common/ChartDocument.h"
#include "jinkoujue/JinkoujueChart.h"

namespace lumora {

class CJinKouJuemp {
 public:
  // `sink` is not owned and may be null (compute only).
  CJinKouJuemp(RichTextSink* sink, std::filesystem::path programDir);

  void SetTrueSolarTime(bool on) { trueSolarTime_ = on; }
  // Reads the options from this file instead of dat/set.ini (command line).
  void SetSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }

  // True when the chart was computed (and shown when showInEditor); false with
  // errorText set, and nothing shown.
  bool MakeChart(const JinKouJueInput* input);

  const JinkoujueChart& Chart() const { return chart_; }
  const ChartDocument& Document() const { return document_; }

  // The description of one position (0 人元 .. 3 地分): element, sign,
  // strength and marks, ending in "\n".
  std::string DescribePosition(int position) const;

  std::string errorText;
  bool showInEditor = true;

 private:
  void ReadSettings();
  void ComputeChart();
  int MonthGeneral() const;
  void BuildText();
  void AddSpans();

  RichTextSink* sink_;
  std::filesystem::path programDir_;
  std::optional<std::filesystem::path> settingsFile_;
  bool trueSolarTime_ = false;
  bool printEndInfo_ = false;
  CalendarMode calendar_ = CalendarMode::Computed;

  JinkoujueChart chart_;
  ChartDocument document_;
};

}  // namespace lumora
