#pragma once
// CLiuYaomp: the 八卦六爻 chart of one cast hexagram: pillars of the moment,
// palaces, 世 and 应, 纳甲, relatives, spirits, hidden spirits, void branches,
// the nuclear hexagram and the I Ching texts of the main hexagram. One engine
// lives as long as the main window; each chart replaces the kept lines that
// LineHint reads.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calendar/CalendarTypes.h"
#include "chart/DivinationInput.h"
#include "common/ChartDocument.h"
#include "liuyao/HexagramRules.h"

namespace lumora {

struct LiuyaoHexagram {
  std::string code;  // six line characters, top first (the main one keeps its moving marks)
  liuyao::PalacePlace place;
  int upper = 0;  // trigram indices
  int lower = 0;
  int element = 0;                 // palace element
  std::array<int, 6> branches{};   // from 初爻
  std::array<int, 6> relations{};  // from 初爻, against the MAIN palace element
  // The name from the I Ching strings, blanks trimmed.
  std::string_view Name() const;
};

// A 伏神: a relation missing from the main hexagram, found on a line of its
// palace's pure hexagram.
struct HiddenSpirit {
  int relation = 0;
  int branch = 0;
};

struct LiuyaoChart {
  DivinationInput input;
  MomentSet moment;
  PillarSet pillars{-1, 0, 0, 0};  // year −1 until a chart succeeded
  LiuyaoHexagram main;
  LiuyaoHexagram changed;
  LiuyaoHexagram nuclear;                               // static lines, no branches
  std::array<int, 6> spirits{};                         // from 初爻
  std::array<std::optional<HiddenSpirit>, 6> hidden{};  // by line index from 初爻
  std::array<int, 2> voids{};
  bool HasHidden() const;
};

// Checks a record's codes: six '1'..'4' and the changed code that belongs to them.
bool ValidHexagramCodes(const DivinationInput& input);
inline constexpr char kBadCodeError[] = "卦码无效";

class CLiuYaomp {
 public:
  // `sink` is not owned and may be null (compute only).
  CLiuYaomp(RichTextSink* sink, std::filesystem::path programDir);

  void SetTrueSolarTime(bool on) { trueSolarTime_ = on; }
  // Reads the trailer switch from this file instead of dat/set.ini (command line).
  void SetSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }

  // True when the chart was computed (and shown when showInEditor); false with
  // errorText set and the control untouched.
  bool MakeChart(const DivinationInput* input);

  // The one-line analysis of the line row on text line `line` (1-based, every
  // "\n" and "\r\n" one break) of the last chart; empty for other lines and
  // before the first chart.
  std::string LineHint(int line) const;
  // Text lines (1-based) of the six rows, top row first.
  const std::array<int, 6>& RowLines() const { return rowLines_; }

  const LiuyaoChart& Chart() const { return chart_; }
  const ChartDocument& Document() const { return document_; }

  std::string errorText;
  bool showInEditor = true;

 private:
  void ReadSettings();
  LiuyaoHexagram Place(const std::string& code) const;
  void Compute();
  void BuildText();
  void AppendHeader();
  void AppendRows();
  void AppendFigures();
  void AppendTexts();
  void AddSpans();

  RichTextSink* sink_;
  std::filesystem::path programDir_;
  std::optional<std::filesystem::path> settingsFile_;
  bool trueSolarTime_ = false;
  bool printEndInfo_ = false;
  CalendarMode calendar_ = CalendarMode::Computed;
  LiuyaoChart chart_;
  std::string text_;
  std::array<int, 6> rowLines_{};
  ChartDocument document_;
};

// Hexagram h's name padded to 8 GBK bytes, as the figure block prints it.
std::string PaddedHexagramName(int h);

}  // namespace lumora
