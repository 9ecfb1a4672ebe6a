#pragma once
// The star-fate chart's options: section [xming] of the settings and the
// calendar.
#include "calendar/CalendarTypes.h"
#include "chart/ChartSettings.h"

namespace lumora {

struct StarSettings {
  int guidao = 0;          // 0 黄道制 (ecliptic), 1 赤道制 (equatorial)
  int bkcolor = 0xFFFFFF;  // chart background 0x00BBGGRR
  int luoji = 0;           // 0 罗南计北 (罗喉 the descending node), 1 罗北计南
  int mGong = 0;           // 命宫 0 按弧角计算 (from 浮), 1 按时支计算 (from the hour)
  CalendarMode calendar = CalendarMode::Computed;  // [global] lifa
};

// The star-fate options of the settings as read.
StarSettings StarSettingsOf(const ChartSettings& settings);

}  // namespace lumora
