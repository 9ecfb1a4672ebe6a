#pragma once
// Flow months and days of a Bazi chart: for every year of the luck pillars,
// the twelve solar months (from one 节 to the next) with their pillars, and
// every day of each month with its day pillar.
#include <optional>
#include <string>
#include <vector>

#include "calendar/CalendarTypes.h"

namespace lumora {

// The rows of the year list: `luckAge` + 79 years from the birth year, each
// "%d年-" with its year pillar and "(%d岁)" with the age from 1.
std::vector<std::string> FlowYearRows(int birthYear, int luckAge);

struct FlowMonth {
  int number = 0;  // 1 = 寅 month .. 12 = 丑 month
  GanZhi pillar = 0;
  YiDateTime start;  // its 节
  YiDateTime end;    // the next 节
  std::string title;
  std::vector<std::string> days;  // "%d月%d日-" with the day pillar
};

// Years the month tree covers: the terms of the year and the 立春 after it.
inline constexpr int kFlowFirstYear = 1900;
inline constexpr int kFlowLastYear = 2099;
inline constexpr char kFlowYearMessage[] = "流月、流日查看的年份在1900-2100年之间";

// The twelve months of the solar year that starts at 立春 of `year`;
// nullopt outside kFlowFirstYear..kFlowLastYear. The terms follow the chart's
// calendar mode (it matters for 2051 on).
std::optional<std::vector<FlowMonth>> FlowMonths(int year,
                                                 CalendarMode mode = CalendarMode::Computed);

}  // namespace lumora
