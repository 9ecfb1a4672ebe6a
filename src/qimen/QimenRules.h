#pragma once
// The rules of the Qimen Dunjia chart as pure functions: the palace grid and its
// ring, the ju of the 拆补 rule, the earth plate, the leading star and door, and
// the turning of heaven plate, doors and gods.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calendar/CalendarTypes.h"
#include "common/MathUtil.h"
#include "qimen/QimenChart.h"

namespace lumora::qimen {

// Grid index 0..8 in reading order, south at the top.
inline constexpr std::array<std::string_view, 9> kPalaceNames = {"巽", "离", "坤", "震", "中",
                                                                 "兑", "艮", "坎", "乾"};
inline constexpr std::array<int, 9> kPalaceOfGrid = {4, 9, 2, 3, 5, 7, 8, 1, 6};  // 洛书 numbers
inline constexpr std::array<int, 10> kGridOfPalace = {-1, 7, 2, 3, 0, 4, 8, 5, 6, 1};
inline constexpr std::array<std::string_view, 9> kStarNames = {"辅", "英", "芮", "冲", "禽",
                                                               "柱", "任", "蓬", "心"};
inline constexpr std::array<std::string_view, 9> kDoorNames = {"杜", "景", "死", "伤", "",
                                                               "惊", "生", "休", "开"};
// Gods by the grid index of their starting cell; the centre has none.
inline constexpr std::array<std::string_view, 9> kYangGodNames = {
    "六合", "白虎", "玄武", "太阴", "空空", "九地", "螣蛇", "直符", "九天"};
inline constexpr std::array<std::string_view, 9> kYinGodNames = {
    "玄武", "白虎", "六合", "九地", "空空", "太阴", "九天", "直符", "螣蛇"};

// The eight outer cells clockwise from the top left: 巽 离 坤 兑 乾 坎 艮 震.
// Every turning of a plate is a clockwise shift along it; the centre never moves.
inline constexpr std::array<int, 8> kRing = {0, 1, 2, 5, 8, 7, 6, 3};
inline constexpr int kRingKan = 5;
inline constexpr int kCentre = 4;
inline constexpr int kKun = 2;

inline constexpr std::array<std::string_view, 24> kTermNames = {
    "冬至", "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种",
    "夏至", "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪"};
inline constexpr std::array<std::string_view, 3> kYuanNames = {"上元", "中元", "下元"};
inline constexpr std::array<std::string_view, 10> kJuNumerals = {"",   "一", "二", "三", "四",
                                                                 "五", "六", "七", "八", "九"};

// n brought into 1..9 cyclically (…, 0 → 9, 10 → 1, −1 → 8): palace numbers and
// ju counted backwards in yin dun go below 1.
constexpr int WrapNine(std::int64_t n) { return static_cast<int>(Mod(n - 1, 9)) + 1; }

// Ring position 0..7 of a grid index; −1 for the centre.
int RingPosition(int grid);

// Stem codes and the packed plates.
constexpr int StemCode(int stem) { return static_cast<int>(Mod(stem, 10)) + 1; }
constexpr int StemOfCode(int code) { return code - 1; }
constexpr int StarOf(int plate) { return plate & 0xF; }
constexpr int FirstStemCode(int plate) { return (plate >> 4) & 0xF; }
constexpr int SecondStemCode(int plate) { return (plate >> 8) & 0xF; }
constexpr bool HoldsStem(int plate, int code) {
  return FirstStemCode(plate) == code || SecondStemCode(plate) == code;
}

// 元 of a day: 0 上元, 1 中元, 2 下元, five days each from the 甲子 day.
int YuanOfDay(GanZhi day);

// The two void branches (空亡) of a pillar's 旬: the two branches its ten
// stems do not reach.
std::array<int, 2> VoidBranches(GanZhi g);

// 拆补无闰法: the ju of a term (0 冬至 .. 23 大雪) and 元.
DunJu SplitRuleJu(int term, int yuan);

// The hand choice of the 手工定局 list: "" then 阴遁一局 .. 阴遁九局 (items
// 1..9), "" (item 10), 阳遁一局 .. 阳遁九局 (items 11..19). The empty items
// and anything outside the list choose nothing.
std::optional<DunJu> CustomItemJu(int item);

// Steps 5 to 10: the earth plate of the dun and ju, the 旬首 of the hour and its
// 六仪, the leading star and door, and the heaven plate, doors and gods turned
// to the hour (not turned in 伏吟).
QimenLayout LayOut(bool yang, int ju, GanZhi hour);

}  // namespace lumora::qimen
