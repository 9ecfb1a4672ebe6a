#pragma once
// Helpers shared by the Ziwei tests: births, settings and stars by name.
#include <string>

#include "calendar/GanZhiNames.h"
#include "chart/ChartInput.h"
#include "chart/ChartSettings.h"
#include "ziwei/ZiweiEngine.h"
#include "ziwei/ZiweiTables.h"

namespace lumora::test {

inline ChartInput ZiweiBirth(int y, int m, int d, int h, int mi = 0, bool male = true,
                             bool lunar = false, bool leap = false) {
  ChartInput input;
  input.name = "张三";
  input.place = "北京-北京";
  input.year = static_cast<std::int16_t>(y);
  input.month = static_cast<std::int16_t>(m);
  input.day = static_cast<std::int16_t>(d);
  input.hour = static_cast<std::int16_t>(h);
  input.minute = static_cast<std::int16_t>(mi);
  input.male = male;
  input.lunar = lunar;
  input.leap = leap;
  return input;
}

inline ChartSettings ZiweiSettings(int tg5, int tg7, int tg9, int tm, int run) {
  ChartSettings settings;
  settings.tg5 = tg5;
  settings.tg7 = tg7;
  settings.tg9 = tg9;
  settings.tm = tm;
  settings.run = run;
  return settings;
}

// The names of the stars of a palace, in list order, separated by blanks.
inline std::string StarNames(const ZwPalace& palace) {
  std::string out;
  for (const int star : palace.stars) {
    if (!out.empty()) out += ' ';
    out += ziwei::kStarNames[static_cast<std::size_t>(star)];
  }
  return out;
}

// Branch number by name (子 1 … 戌 11, 亥 0).
inline int BranchNamed(std::string_view name) {
  for (int b = 0; b < 12; ++b) {
    if (kBranchNames[b] == name) return b;
  }
  return -1;
}

}  // namespace lumora::test
