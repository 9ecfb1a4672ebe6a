#pragma once
// CQiMenmp: the 奇门遁甲 chart of the moment of a question: pillars, yang or yin
// dun and the ju (拆补无闰法, 超接置闰法 from the embedded table, or chosen by
// hand), the earth plate, 旬首, the leading star and door, the heaven plate,
// doors and gods, written as a header and a 3 × 3 box of the nine palaces. One
// engine per chart; the chart is built as a ChartDocument and handed to the
// sink when showInEditor is set.
#include <filesystem>
#include <optional>
#include <string>

#include "chart/DivinationInput.h"
#include "common/ChartDocument.h"
#include "qimen/QimenChart.h"
#include "qimen/QimenRules.h"

namespace lumora {

class CQiMenmp {
 public:
  // `sink` is not owned and may be null (compute only).
  CQiMenmp(RichTextSink* sink, std::filesystem::path programDir);

  void SetTrueSolarTime(bool on) { trueSolarTime_ = on; }
  // Reads the options from this file instead of dat/set.ini (command line).
  void SetSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }
  // Uses this ju rule in place of the settings' (command line): 0 拆补无闰法,
  // any other value 超接置闰法.
  void SetRule(int qiju) { ruleOverride_ = qiju; }

  // The ju by the rule of the settings. True when the chart was computed (and
  // shown when showInEditor); false with errorText set, and nothing shown.
  bool MakeChart(const DivinationInput* input);
  // The ju chosen by hand: yang or yin dun, ju 1..9.
  bool MakeChartWithJu(const DivinationInput* input, bool yang, int ju);

  const QimenChart& Chart() const { return chart_; }
  const ChartDocument& Document() const { return document_; }

  std::string errorText;
  bool showInEditor = true;

 private:
  bool Run(const DivinationInput* input, std::optional<qimen::DunJu> manual);
  void ReadSettings();
  bool FindJu(std::optional<qimen::DunJu> manual);
  void FindSplitRuleJu();
  void BuildText();
  void AppendHeader(std::string& text) const;
  void AppendBox(std::string& text) const;
  void AddSpans();

  RichTextSink* sink_;
  std::filesystem::path programDir_;
  std::optional<std::filesystem::path> settingsFile_;
  std::optional<int> ruleOverride_;
  bool trueSolarTime_ = false;
  bool printEndInfo_ = false;
  CalendarMode calendar_ = CalendarMode::Computed;

  QimenChart chart_;
  ChartDocument document_;
};

}  // namespace lumora
