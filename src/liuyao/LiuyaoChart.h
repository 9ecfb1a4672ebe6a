#pragma once
// The computed 八卦六爻 chart of one cast hexagram: pillars of the moment,
// palaces, 世 and 应, 纳甲, relatives, spirits, hidden spirits, void branches
// and the nuclear hexagram. The text, the JSON and the line hints are all
// written from it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/CalendarTypes.h"
#include "chart/ChartOutcome.h"
#include "chart/ChartSettings.h"
#include "chart/DivinationInput.h"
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
  // What the text shows of the call and the settings.
  bool trueSolar = false;  // the clock line and the coordinates
  CalendarMode calendar = CalendarMode::Computed;
  bool endinfo = false;  // the text ends with the trailer
  bool HasHidden() const;
};

// The call's own choices.
struct LiuyaoOptions {
  bool trueSolar = false;
};

// Checks a record's codes: six '1'..'4' and the changed code that belongs to them.
bool ValidHexagramCodes(const DivinationInput& input);
inline constexpr char kBadCodeError[] = "卦码无效";

// The chart of the input's hexagram codes at its moment; refused for codes
// that do not form a hexagram and its change, and for a moment the calendar
// refuses.
ChartOutcome<LiuyaoChart> ComputeLiuyaoChart(const DivinationInput& input,
                                             const ChartSettings& settings,
                                             const LiuyaoOptions& options);

// The one-line analysis of line k (1 = 初爻 .. 6 = 上爻) against the month and
// the day: strength, change, void, clashes, harmonies and punishments.
std::string LiuyaoLineHint(const LiuyaoChart& chart, int k);

}  // namespace lumora
