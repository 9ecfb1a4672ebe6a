#pragma once
// The ju table of the 超接置闰 rule (resources/tables/qimenli.dat): one record
// of two ASCII digits per five-day block from 1900-01-01, yang ('1') or yin
// dun and the ju '1'..'9'. tools/gen_qimenli.py makes it from the calendar
// core's solar terms and documents the rule.
#include <optional>

#include "calendar/CalendarTypes.h"
#include "qimen/QimenRules.h"

namespace lumora::qimen {

inline constexpr int kLeapTableFirstYear = 1900;
inline constexpr int kLeapTableLastYear = 2050;

struct LeapTableJu {
  DunJu dunJu;
  int term = -1;  // 0 冬至 .. 23 大雪: the term the date's block is given to
  int yuan = 0;   // 0 上元, 1 中元, 2 下元
};

// The record of the calendar date of `date` (the hour is ignored); nullopt for
// a year outside 1900..2050.
std::optional<LeapTableJu> LeapRuleJu(const YiDateTime& date);

}  // namespace lumora::qimen
