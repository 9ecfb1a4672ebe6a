#include "chart/DivinationHeader.h"

#include <cmath>
#include <cstdio>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhiNames.h"
#include "chart/InputRules.h"
#include "common/MathUtil.h"

namespace lumora {

std::string DegreesMinutes(float value) {
  const double whole = std::floor(static_cast<double>(value));
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%d度%d分", static_cast<int>(whole),
                CYiDate::RoundNear((static_cast<double>(value) - whole) * 60));
  return buffer;
}

std::string PlaceAndCoordinates(const std::string& place, bool trueSolar, float longitude,
                                float latitude) {
  if (!trueSolar) return place + "。\n";
  return place + ",经度:" + DegreesMinutes(longitude) + ",纬度:" + DegreesMinutes(latitude) +
         "。\n";
}

std::string ClockLine(const YiDateTime& local, bool trueSolar) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%d年%d月%d日%d时%d分", DisplayYear(local.year), local.month,
                local.day, local.hour, local.minute);
  return std::string(buffer) + (trueSolar ? "(真太阳时)。\n" : "(北京时间)。\n");
}

std::string LunarLine(GanZhi yearPillar, const MomentSet& moment) {
  const YiDateTime& lunar = moment.lunar;
  const std::string month =
      lunar.month == 1 ? "正月 " : CYiDate::ChineseNumber(lunar.month) + "月 ";
  std::string text = GanZhiName(yearPillar) + "年" + (moment.leap ? " 闰" : " ") + month;
  text += (lunar.day <= 10 ? "初" : "") + CYiDate::ChineseNumber(lunar.day) + "日";
  int hour = lunar.hour;
  if (Mod(hour, 2) == 1) hour = static_cast<int>(Mod(hour + 1, 24));
  return text + " " + std::string(BranchName(hour / 2 + 1)) + "时。";
}

}  // namespace lumora
