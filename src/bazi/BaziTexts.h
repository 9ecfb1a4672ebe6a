#pragma once
// The two reading texts of the Bazi chart, embedded in the program (UTF-8):
// 三命通会 (texts/sanming.txt, one reading per line) and 穷通宝鉴
// (texts/qiongtong.txt, sections opened by a key line "[stem month]" and closed
// by "[end]").
#include <string>
#include <string_view>
#include <vector>

namespace lumora::bazi {

struct SanmingReading {
  std::string general;  // the reading of the day stem at that hour
  std::string day;      // the reading of the very day pillar at that hour
};

// Stem, branch numbers as GanZhi numbers give them (癸 = 0, 亥 = 0).
SanmingReading SanmingReadings(int dayStem, int hourBranch, int dayBranch);

// Line `index` (from 0) of the 三命通会 text; empty past its end.
std::string SanmingLine(int index);

// The lines of the 穷通宝鉴 section of a day stem and month branch (key
// "[%d%d]"); empty when there is no such section.
std::vector<std::string> QiongTongSection(int dayStem, int monthBranch);

}  // namespace lumora::bazi
