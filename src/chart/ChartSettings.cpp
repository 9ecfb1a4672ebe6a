#include "chart/ChartSettings.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "chart/ProgramDirectory.h"
#include "common/IniFile.h"

namespace lumora {
namespace {

constexpr const char* kSettingsFile = "set.ini";

struct Option {
  const char* section;
  const char* key;
  int ChartSettings::*member;
  int maxValue;  // item options: the last item index
  bool isColour;
};

// The dialog's write order.
constexpr std::array<Option, 16> kOptions{{
    {"bazi", "zishi", &ChartSettings::zishi, 1, false},
    {"bazi", "pai", &ChartSettings::pai, 1, false},
    {"ziwei", "tg5", &ChartSettings::tg5, 1, false},
    {"ziwei", "tg7", &ChartSettings::tg7, 2, false},
    {"ziwei", "tg9", &ChartSettings::tg9, 1, false},
    {"ziwei", "tm", &ChartSettings::tm, 1, false},
    {"ziwei", "run", &ChartSettings::run, 2, false},
    {"xming", "guidao", &ChartSettings::guidao, 1, false},
    {"xming", "bkcolor", &ChartSettings::bkcolor, ChartSettings::kWhite, true},
    {"xming", "luoji", &ChartSettings::luoji, 1, false},
    {"xming", "mGong", &ChartSettings::mGong, 1, false},
    {"jkj", "yuejiang", &ChartSettings::jkjYuejiang, 1, false},
    {"dlr", "gui157", &ChartSettings::gui157, 1, false},
    {"dlr", "yuejiang", &ChartSettings::dlrYuejiang, 1, false},
    {"qimen", "qiju", &ChartSettings::qiju, 1, false},
    {"global", "lifa", &ChartSettings::lifa, 1, false},
}};

constexpr const char* kGlobal = "global";
constexpr const char* kEndInfo = "endinfo";

// Out-of-range options are clamped to an item; a colour that is not plain RGB
// (negative, or a high byte set) cannot be shown and falls back to white.
int Sanitize(const Option& option, int value, int defaultValue) {
  if (option.isColour) return value >= 0 && value <= option.maxValue ? value : defaultValue;
  return std::clamp(value, 0, option.maxValue);
}

}  // namespace

ChartSettings ReadChartSettings(const std::filesystem::path& programDir) {
  return ReadChartSettingsFile(DatPath(programDir, kSettingsFile));
}

ChartSettings ReadChartSettingsFile(const std::filesystem::path& iniFile) {
  const IniFile ini(iniFile);
  ChartSettings settings;
  for (const Option& option : kOptions) {
    const int defaultValue = settings.*option.member;
    settings.*option.member =
        Sanitize(option, ini.ReadInteger(option.section, option.key, defaultValue), defaultValue);
  }
  settings.endinfo = ini.ReadBool(kGlobal, kEndInfo, false);
  return settings;
}

bool WriteChartSettings(const std::filesystem::path& programDir, const ChartSettings& settings) {
  std::vector<IniValue> values;
  for (const Option& option : kOptions) {
    values.push_back({option.section, option.key, std::to_string(settings.*option.member)});
  }
  IniFile ini(DatPath(programDir, kSettingsFile));
  return ini.WriteValues(values);
}

bool ReadEndInfo(const std::filesystem::path& programDir) {
  return IniFile(DatPath(programDir, kSettingsFile)).ReadBool(kGlobal, kEndInfo, false);
}

bool WriteEndInfo(const std::filesystem::path& programDir, bool on) {
  IniFile ini(DatPath(programDir, kSettingsFile));
  return ini.WriteBool(kGlobal, kEndInfo, on);
}

}  // namespace lumora
