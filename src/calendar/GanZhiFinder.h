#pragma once
// The stem-branch finder: year, month and day pillars and the weekday of any
// date from 4713 BC to AD 1582 by plain day counting, with fixed approximate
// boundaries for the year (6 February) and the months (the 6th, from August
// the 8th) instead of the solar terms.
#include <string>
#include <variant>

#include "calendar/CalendarTypes.h"

namespace lumora {

struct GanZhiFinderResult {
  GanZhi year = 0;
  GanZhi month = 0;
  GanZhi day = 0;
  int weekday = 0;  // 0 = Sunday
};

enum class GanZhiFinderError {
  kYear,  // year 0, a BC year above 4713 or an AD year above 1582
  kDate,  // no such day in that month
};

// `year` is the positive year number, BC when `bc`.
std::variant<GanZhiFinderResult, GanZhiFinderError> FindGanZhi(bool bc, int year, int month,
                                                               int day);

// "甲子年  丙寅月  甲子日  星期一".
std::string GanZhiFinderText(const GanZhiFinderResult& result);

inline constexpr char kFinderYearMessage[] = "计算年份在公元前 4713至 1582年且没有公元0年";
inline constexpr char kFinderYearCaption[] = "年份错误";
inline constexpr char kFinderDateMessage[] = "不存在这个日期！";
inline constexpr char kFinderDateCaption[] = "日子错误";

}  // namespace lumora
