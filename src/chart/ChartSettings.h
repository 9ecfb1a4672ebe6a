#pragma once
// The chart options of all methods, kept in dat/set.ini. One reader turns the
// file into these values; the window reads it again whenever the settings
// dialog or the trailer dialog changed it, the command line once per file, and
// engines take the values as they are (they read no file).
#include <filesystem>

#include "common/IniFile.h"

#include "calendar/CalendarTypes.h"

namespace lumora {

// Options are item indices of the settings dialog's choices, 0 = the first
// item and the default. A hand-edited value outside the items is read once,
// here, by the key's own rule (ChartSettings.cpp), so the chart, the dialog
// and every caller see the same option.
struct ChartSettings {
  static constexpr int kWhite = 0xFFFFFF;

  // [bazi]
  int zishi = 0;  // 0..1: the late 子 hour 不区分 / 区分 (1 keeps the day pillar at 23:00)
  int pai = 0;    // 0..1: pillars 八字横排 / 八字竖排
  // [ziwei]
  int tg5 = 0;  // 0..1: transformations of 戊 贪阴弼机 / 贪阴阳机
  int tg7 = 0;  // 0..2: of 庚 阳武同阴 / 阳武阴同 / 阳武府同
  int tg9 = 0;  // 0..1: of 壬 梁紫左武 / 梁紫府武
  int tm = 0;   // 0..1: 天马 按生月起 / 按生年起
  int run = 0;  // 0..2: a leap month 当做下月 / 当做上月 / 月中分界
  // [xming]
  int guidao = 0;        // 0..1: 黄道制 / 赤道制
  int bkcolor = kWhite;  // chart background 0x00BBGGRR; anything else reads as white
  int luoji = 0;         // 0..1: 罗南计北 / 罗北计南
  int mGong = 0;         // 0..1: 命宫 按弧角计算 / 按时支计算
  // [qimen]
  int qiju = 0;  // 0..1: 拆补法 / 超接置闰法
  // [jkj] yuejiang
  int jkjYuejiang = 0;  // 0..1: 月将 以节入定 / 以中气定
  // [dlr]
  int gui157 = 0;       // 0..1: 贵人 甲戊庚牛羊 / 甲羊戊庚牛
  int dlrYuejiang = 0;  // 0..1: 月将 以中气定 / 以节入定 (the reverse of [jkj])
  // [global]
  int endinfo = 0;  // 0..1: append the chart trailer to text charts
  int lifa = 0;     // 0..1: calendar outside 1900-2050 内置公式 / 历史历书与精确节气

  CalendarMode Calendar() const;

  bool operator==(const ChartSettings&) const = default;
};

// [global] lifa as read from a file: 1, or a larger value clamped to it, is the
// exact calendar.
inline CalendarMode CalendarModeOf(int lifa) {
  return lifa >= 1 ? CalendarMode::Exact : CalendarMode::Computed;
}
inline CalendarMode ChartSettings::Calendar() const { return CalendarModeOf(lifa); }

// Reads dat/set.ini of the program directory; a missing file, section or key
// and a value that is not a number give the default.
ChartSettings ReadChartSettings(const std::filesystem::path& programDir);
// The same from another settings file (the command line's --settings).
ChartSettings ReadChartSettingsFile(const std::filesystem::path& iniFile);
// The same from a settings file already read.
ChartSettings ReadChartSettings(const IniFile& ini);

// Writes the sixteen dialog options in the dialog's order (zishi, pai, tg5, tg7,
// tg9, tm, run, guidao, bkcolor, luoji, mGong, jkj yuejiang, gui157, dlr
// yuejiang, qiju, global lifa) in one atomic save; endinfo is left as it is. False when the
// file could not be written (e.g. no dat/ folder).
bool WriteChartSettings(const std::filesystem::path& programDir, const ChartSettings& settings);

// The trailer switch ([global] endinfo) alone, for the trailer dialog.
bool ReadEndInfo(const std::filesystem::path& programDir);
bool WriteEndInfo(const std::filesystem::path& programDir, bool on);

}  // namespace lumora
