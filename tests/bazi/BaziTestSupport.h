#pragma once
// Helpers shared by the Bazi tests: pillars by name and the text of a span.
#include <string>
#include <string_view>

#include "calendar/CalendarCore.h"
#include "calendar/GanZhiNames.h"
#include "common/ChartDocument.h"

namespace lumora::test {

// "甲子" -> its GanZhi number.
inline GanZhi PillarNamed(std::string_view name) {
  int stem = 0;
  int branch = 0;
  for (int i = 0; i < 10; ++i) {
    if (name.substr(0, 3) == kStemNames[i]) stem = i;
  }
  for (int i = 0; i < 12; ++i) {
    if (name.substr(3, 3) == kBranchNames[i]) branch = i;
  }
  return CYiDate::GanZhiOf(stem, branch);
}

// "庚午 辛巳 庚辰 癸未" -> year, month, day, hour.
inline PillarSet PillarsNamed(std::string_view names) {
  return {PillarNamed(names.substr(0, 6)), PillarNamed(names.substr(7, 6)),
          PillarNamed(names.substr(14, 6)), PillarNamed(names.substr(21, 6))};
}

inline std::string PillarNames(const PillarSet& p) {
  return GanZhiName(p.year) + ' ' + GanZhiName(p.month) + ' ' + GanZhiName(p.day) + ' ' +
         GanZhiName(p.hour);
}

// The UTF-8 text of GBK byte range [start, start + length) of a chart text.
inline std::string GbkSlice(const std::string& text, int start, int length) {
  std::string out;
  int gbk = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (gbk >= start && gbk < start + length) out.append(text, i, len);
    gbk += lead < 0x80 ? 1 : 2;
    i += len;
  }
  return out;
}

}  // namespace lumora::test
