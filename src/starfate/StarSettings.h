#pragma once
// The star-fate chart's options, section [xming] of dat/set.ini, read afresh
// at every chart.
#include <filesystem>

#include "calendar/CalendarTypes.h"

namespace lumora {

struct StarSettings {
  int guidao = 0;          // 0 黄道制 (ecliptic), 1 赤道制 (equatorial)
  int bkcolor = 0xFFFFFF;  // chart background 0x00BBGGRR
  int luoji = 0;           // 0 罗南计北 (罗喉 the descending node), 1 罗北计南
  int mGong = 0;           // 命宫 0 按弧角计算 (from 浮), 1 按时支计算 (from the hour)
  CalendarMode calendar = CalendarMode::Computed;  // [global] lifa
};

StarSettings ReadStarSettings(const std::filesystem::path& programDir);
// The same keys from any INI file (command line --settings); out-of-range
// values are clamped as the program's own settings are.
StarSettings ReadStarSettingsFile(const std::filesystem::path& iniFile);

}  // namespace lumora
