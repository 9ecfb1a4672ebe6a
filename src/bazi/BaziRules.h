#pragma once
// The fixed vocabulary and pure rules of a four-pillars chart: ten gods, hidden
// stems, growth stages, 纳音, empty branches and the stars of each pillar.
// Stems and branches are numbered as GanZhi numbers give them (癸 = 0, 甲 = 1 ..;
// 亥 = 0, 子 = 1 ..).
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/CalendarTypes.h"
#include "calendar/GanZhi.h"
#include "common/MathUtil.h"

namespace lumora::bazi {

// Each pair names the same-polarity god first (比肩, 食神, 偏财 才, 七杀, 偏印 枭).
inline constexpr std::string_view kTenGodNames[10] = {"比", "劫", "食", "伤", "才",
                                                      "财", "杀", "官", "枭", "印"};
inline constexpr std::string_view kStageNames[12] = {"长生", "沐浴", "冠带", "临官", "帝旺", "衰",
                                                     "病",   "死",   "墓",   "绝",   "胎",   "养"};
inline constexpr std::string_view kTermNames[24] = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
inline constexpr std::string_view kSignNames[12] = {"白羊", "金牛", "双子", "巨蟹", "狮子", "处女",
                                                    "天秤", "天蝎", "人马", "摩羯", "宝瓶", "双鱼"};
// By branch number, 亥 first.
inline constexpr std::string_view kAnimalNames[12] = {"猪", "鼠", "牛", "虎", "兔", "龙",
                                                      "蛇", "马", "羊", "猴", "鸡", "狗"};

// Index into kTenGodNames of `stem` seen from the day stem.
int TenGod(int dayStem, int stem);
// Index into kStageNames of `branch` for the day stem.
int GrowthStage(int dayStem, int branch);
// Stem numbers hidden in a branch, main stem first.
std::span<const int> HiddenStems(int branch);
std::string_view NaYinName(GanZhi g);
// The lunar mansion (one character) by index 0..27, 轸 first.
std::string_view MansionName(int index);
// The two empty branches (旬空) of the decade of a day pillar.
std::array<int, 2> EmptyBranches(GanZhi day);

// Stars of one pillar (index 0 year, 1 month, 2 day, 3 hour), in chart order.
std::vector<std::string_view> PillarStars(const PillarSet& pillars, int index);
// Stars only the day pillar itself carries (魁罡, 金神, 阴阳差错, 天赦).
std::vector<std::string_view> DayPillarStars(const PillarSet& pillars);
// "天上", "地下", "人中" when the chart holds that set of three wonders, else empty.
std::string_view ThreeWonders(const PillarSet& pillars);

}  // namespace lumora::bazi
