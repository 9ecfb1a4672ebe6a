#pragma once
// Names of stems, branches, sexagenary pairs and weekdays. The stem list starts
// with 癸 and the branch list with 亥, so a stem number (value mod 10) or branch
// number (value mod 12) indexes them directly.
#include <string>
#include <string_view>

#include "calendar/CalendarTypes.h"
#include "common/MathUtil.h"

namespace lumora {

inline constexpr std::string_view kStemNames[10] = {"癸", "甲", "乙", "丙", "丁",
                                                    "戊", "己", "庚", "辛", "壬"};
inline constexpr std::string_view kBranchNames[12] = {"亥", "子", "丑", "寅", "卯", "辰",
                                                      "巳", "午", "未", "申", "酉", "戌"};
inline constexpr std::string_view kWeekdayNames[7] = {"日", "一", "二", "三", "四", "五", "六"};

inline std::string_view StemName(int stem) { return kStemNames[Mod(stem, 10)]; }
inline std::string_view BranchName(int branch) { return kBranchNames[Mod(branch, 12)]; }
inline std::string GanZhiName(GanZhi gz) {
  return std::string(StemName(static_cast<int>(Mod(gz, 10)))) +
         std::string(BranchName(static_cast<int>(Mod(gz, 12))));
}

}  // namespace lumora
