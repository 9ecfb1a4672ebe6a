#pragma once
// The casting methods that need no window: coins, time and lifetime hexagram,
// numbers, Chinese characters, trigrams by hand. Each gives a main code (moving
// lines marked) and its changed code; the dialogs only gather the input.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "calendar/CalendarTypes.h"
#include "liuyao/StrokeTable.h"

namespace lumora::liuyao {

struct CastCodes {
  std::string main;
  std::string changed;
  friend bool operator==(const CastCodes&, const CastCodes&) = default;
};

// A refused input: the message and its box's title.
struct CastError {
  std::string text;
  std::string title;
  friend bool operator==(const CastError&, const CastError&) = default;
};

// Upper and lower trigram with one moving line (1 = 初爻 .. 6 = 上爻).
CastCodes CastOfTrigrams(int upper, int lower, int movingLine);
// Trigrams with any set of moving lines: bit k of `moving` moves line k + 1.
CastCodes CastOfTrigramsAndLines(int upper, int lower, unsigned moving);

// --- coins ---
// The four items of a line's group, top line first: 0 一个背 → '1', 1 两个背
// → '2', 2 三个背 → '3', 3 三个面 → '4'.
CastCodes CastOfCoinItems(const std::array<int, 6>& itemsTopFirst);
// The item of one toss by the number of coins showing the plain side (背);
// none plain is 三个面.
int CoinItemOfPlainCount(int plainCount);

// Three coins per toss from a seeded generator, so a casting can be replayed.
class CoinTosser {
 public:
  explicit CoinTosser(std::uint32_t seed) : engine_(seed) {}
  // 1 for the plain side, 0 for the inscribed side.
  std::array<int, 3> Toss();

 private:
  std::mt19937 engine_;
};
// Six tosses, 初爻 first, as the coin dialog's timer would make them.
CastCodes CastByCoins(CoinTosser& tosser);

// --- time ---
// The numbers a time casting counts with: Y the year GanZhi by 立春, M the
// month by the 节 (寅 = 1 .. 丑 = 12), D the lunar day and H the hour number
// (子 = 1 .. 亥 = 12), the last two of the next day from 23:00 on.
struct TimeNumbers {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
};
// From the solar moment S; an error when S (or the next day at 23:00) lies
// outside 1900..2100. The calendar mode is the charts' (it matters for 2051 on).
std::optional<TimeNumbers> TimeNumbersOf(const YiDateTime& solar, CastError& error,
                                         CalendarMode mode = CalendarMode::Computed);
// 时间起卦: year branch + M + D over; + H + extra under and moving.
CastCodes CastByTime(const TimeNumbers& t, std::int64_t extra);
// 终身卦: the year stem (甲 = 1 .. 癸 = 10) or branch (子 = 1 .. 亥 = 12) + M + D
// over; + H under and moving.
CastCodes CastLifetime(const TimeNumbers& t, bool byBranch);
// The solar moment a time dialog holds: a lunar date converted, the year
// range and the date checked.
std::optional<YiDateTime> TimeCastingMoment(const YiDateTime& entered, bool lunar, bool leap,
                                            CastError& error,
                                            CalendarMode mode = CalendarMode::Computed);

// --- numbers ---
// 2 to 20 digits; nullopt when acceptable.
std::optional<CastError> CheckNumberText(std::string_view text);
// The first half of the digits (rounded down) over, the rest under, the total moving.
CastCodes CastByNumber(std::string_view digits);

// --- Chinese characters ---
// Strokes of one character given in UTF-8 (traditional form); 0 when it has no
// entry.
int StrokeCountOf(std::string_view utf8Character, const StrokeTable& strokes);
// 2 to 10 double-byte characters; nullopt when acceptable.
std::optional<CastError> CheckCharacterText(std::string_view utf8);
// The first half of the characters' strokes over, the rest under, the total
// moving; an error naming the first character without a stroke count.
std::optional<CastCodes> CastByCharacters(std::string_view utf8, const StrokeTable& strokes,
                                          CastError& error);

}  // namespace lumora::liuyao
