#pragma once
// The rules of a 金口诀 lesson as small pure functions over stem, branch and
// GanZhi numbers (stem 0 = 癸, branch 0 = 亥, GanZhi 1 = 甲子 … 0 = 癸亥).
#include <array>
#include <string_view>
#include <vector>

#include "calendar/CalendarTypes.h"

namespace lumora::jkj {

// 将神 names by branch 亥 .. 戌.
inline constexpr std::string_view kGeneralNames[12] = {
    "登明", "神后", "大吉", "功曹", "太冲", "天罡", "太乙", "胜光", "小吉", "传送", "从魁", "河魁"};

// The twelve noble gods in their order, each with its home branch.
struct NobleGod {
  std::string_view name;
  int home;
};
inline constexpr NobleGod kNobleGods[12] = {{"贵人", 2}, {"螣蛇", 6}, {"朱雀", 7},  {"六合", 4},
                                            {"勾陈", 5}, {"青龙", 3}, {"天空", 11}, {"白虎", 9},
                                            {"太常", 8}, {"玄武", 1}, {"太阴", 10}, {"天后", 0}};

inline constexpr std::string_view kStrengthWords[5] = {"旺", "相", "死", "囚", "休"};
inline constexpr std::string_view kPositionNames[4] = {"人元", "贵神", "将神", "地分"};

// Month general by table index 0..11: 寅 丑 子 亥 … 卯.
int MonthGeneralAt(int index);

// GanZhi of the 子 hour on a day of stem `dayStem` (五鼠遁): 甲己 甲子, 乙庚 丙子,
// 丙辛 戊子, 丁壬 庚子, 戊癸 壬子.
GanZhi FiveRatZi(int dayStem);
// The GanZhi the day's hours give to `branch`.
GanZhi BranchGanZhi(GanZhi zi, int branch);

// 人元: the stem of the place branch's GanZhi.
int RenYuan(GanZhi zi, int place);
// Branch of the 将神: the month general set on the hour, read at the place.
int JiangShenBranch(int monthGeneral, int place, int hourBranch);

// Whether the noble one of the day is taken: mode 1 day, 2 night, 0 by the
// hour (卯 .. 申 day).
bool IsDaytime(int mode, int hourBranch);
// The noble branch of a day stem, by day or by night.
int NobleBranch(int dayStem, bool daytime);
// Index in kNobleGods of the god that the place receives.
int GuishenGod(int dayStem, bool daytime, int place);

// The dominant element of the four positions' elements (人元, 贵神, 将神, 地分).
int DominantElement(const std::array<int, 4>& elements);
// The used position (0 人元 .. 3 地分) from the numbers whose parity counts:
// 人元's stem, 贵神's and 将神's GanZhi, 地分's branch.
int UsedPosition(const std::array<int, 4>& numbers);
// Strength index into kStrengthWords of an element against the dominant one.
int Strength(int element, int dominant);

// What the marks of a position are judged by.
struct MarkContext {
  int monthBranch = 0;
  int dayStem = 0;
  int dayBranch = 0;
  int yearBranch = 0;
};
// The marks (神煞) of one position in their written order. `stem`, `branch`
// and `ganzhi` are -1 where the position has none.
std::vector<std::string_view> Marks(const MarkContext& context, int stem, int branch,
                                    GanZhi ganzhi);

// The two void branches of a day and its 四大空亡 element text: "(水)" for the
// 甲子 and 甲午 weeks, "(金)" for 甲申 and 甲寅, "(无)" otherwise.
std::array<int, 2> VoidBranches(GanZhi day);
std::string_view FourGreatVoid(GanZhi day);

}  // namespace lumora::jkj
