#pragma once
// CBaZimp: the four-pillars (子平八字) chart of a birth moment: pillars, ten
// gods, hidden stems, growth stages, 纳音, luck pillars and flow years, minor
// luck, 胎元 and 命宫, stars, and two readings from the embedded texts. One
// engine per chart; the chart is built as a ChartDocument and handed to the
// sink when WriteText is set.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "chart/ChartInput.h"
#include "bazi/BaziChart.h"
#include "calendar/CalendarTypes.h"
#include "common/ChartDocument.h"

namespace lumora {

class CBaZimp {
 public:
  // `sink` is not owned and may be null (compute only).
  CBaZimp(RichTextSink* sink, std::filesystem::path programDir);

  void SetTrueSolar(bool on) { trueSolar_ = on; }
  // Reads the options from this file instead of dat/set.ini (command line).
  void SetSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }

  // True when the chart was computed (and shown when WriteText); false with
  // ErrorText set, and nothing shown.
  bool MakeChart(const ChartInput* input);

  // Year, month, day and hour pillar numbers.
  void GetPillars(std::uint8_t out[4]) const;
  // The birth year (astronomical, local time) and the age at the luck start.
  void GetLuckStart(int& year, int& age) const;
  // The calendar of the last chart (the settings' lifa), for the flow view.
  CalendarMode Calendar() const { return calendar_; }

  const BaziChart& Chart() const { return chart_; }
  const ChartDocument& Document() const { return document_; }

  std::string ErrorText;
  bool WriteText = true;

 private:
  void ReadSettings();
  void FindJie();
  bool FindJieAround(int firstMonth, int lastMonth);
  void ComputeChart();
  void BuildText();
  void AppendHeader();
  void AppendPillars();
  void AppendLuck();
  void AppendStars();
  void AppendYearRows(bool minor);
  void AppendReadings();
  void AppendEndInfo();
  void AddSpans();
  void WriteChart();

  RichTextSink* sink_;
  std::filesystem::path programDir_;
  std::optional<std::filesystem::path> settingsFile_;

  BaziChart chart_;
  double prevJD_ = 0;
  double nextJD_ = 0;
  std::string text_;
  bool lateZi_ = false;
  CalendarMode calendar_ = CalendarMode::Computed;
  int layout_ = 0;
  bool endInfo_ = false;
  bool trueSolar_ = false;
  ChartDocument document_;
};

}  // namespace lumora
