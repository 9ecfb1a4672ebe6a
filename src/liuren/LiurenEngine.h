#pragma once
// MLiuRenEx: the 大六壬 chart of a question's moment: the month general over
// the reading hour turns the heaven plate, the twelve generals are seated from
// the noble one, and the four lessons give the three transmissions. Besides
// the moment, a lesson may start from a chosen day, hour and month general
// (日、时起课) or from a chosen day, month general and god over the day stem
// (干上神起课). One engine per chart; the chart is built as a ChartDocument and
// handed to the sink when showInEditor is set.
#include <filesystem>
#include <optional>
#include <string>

#include "chart/DivinationInput.h"
#include "common/ChartDocument.h"
#include "liuren/LiurenChart.h"

namespace lumora {

class MLiuRenEx {
 public:
  // `sink` is not owned and may be null (compute only).
  MLiuRenEx(RichTextSink* sink, std::filesystem::path programDir);
  virtual ~MLiuRenEx() = default;

  void SetTrueSolarTime(bool on) { trueSolarTime_ = on; }
  // Reads the options from this file instead of dat/set.ini (command line).
  void SetSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }

  // True when the chart was computed (and shown when showInEditor); false with
  // errorText set, and nothing shown.
  bool MakeChart(const LiurenInput* input);

  const LiurenChart& Chart() const { return chart_; }
  const ChartDocument& Document() const { return document_; }

  std::string errorText;
  bool showInEditor = true;

 private:
  bool CheckInput(const LiurenInput& input);
  void ReadSettings();
  void TakeReading();
  void MakePlate();
  void MakeLessons();
  void MakeTransmissions();
  void FindLifeAndWalk();
  void BuildText();
  void AddSpans();

  RichTextSink* sink_;
  std::filesystem::path programDir_;
  std::optional<std::filesystem::path> settingsFile_;
  bool trueSolarTime_ = false;
  bool printEndInfo_ = false;
  CalendarMode calendar_ = CalendarMode::Computed;

  LiurenChart chart_;
  ChartDocument document_;
};

}  // namespace lumora
