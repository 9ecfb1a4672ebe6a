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

// How a stored value becomes an option. Each key keeps the reading of the
// rule that uses it: rules that test "value ≠ 0" take any non-zero value as
// the second item; rules that name each value take a value outside the items
// as the first item, the default, so the dialog shows what the chart uses.
enum class Reading {
  kItems,       // 0..maxValue; anything else is the default 0
  kNonZero,     // 0 is the first item, any other value the second (1)
  kColour,      // plain RGB 0..0xFFFFFF; anything else is the default (white)
  kAtLeastOne,  // 1 or more is the second item (1), anything less the first
};

struct Option {
  const char* section;
  const char* key;
  int ChartSettings::*member;
  int maxValue;  // the last item index, or the largest colour
  Reading reading;
};

// Every key of set.ini, in the dialog's write order; endinfo, which the
// trailer dialog writes, comes last.
constexpr std::array<Option, 17> kOptions{{
    {"bazi", "zishi", &ChartSettings::zishi, 1, Reading::kNonZero},
    {"bazi", "pai", &ChartSettings::pai, 1, Reading::kItems},
    {"ziwei", "tg5", &ChartSettings::tg5, 1, Reading::kNonZero},
    {"ziwei", "tg7", &ChartSettings::tg7, 2, Reading::kItems},
    {"ziwei", "tg9", &ChartSettings::tg9, 1, Reading::kNonZero},
    {"ziwei", "tm", &ChartSettings::tm, 1, Reading::kItems},
    {"ziwei", "run", &ChartSettings::run, 2, Reading::kItems},
    {"xming", "guidao", &ChartSettings::guidao, 1, Reading::kItems},
    {"xming", "bkcolor", &ChartSettings::bkcolor, ChartSettings::kWhite, Reading::kColour},
    {"xming", "luoji", &ChartSettings::luoji, 1, Reading::kItems},
    {"xming", "mGong", &ChartSettings::mGong, 1, Reading::kItems},
    {"jkj", "yuejiang", &ChartSettings::jkjYuejiang, 1, Reading::kNonZero},
    {"dlr", "gui157", &ChartSettings::gui157, 1, Reading::kItems},
    {"dlr", "yuejiang", &ChartSettings::dlrYuejiang, 1, Reading::kNonZero},
    {"qimen", "qiju", &ChartSettings::qiju, 1, Reading::kNonZero},
    {"global", "lifa", &ChartSettings::lifa, 1, Reading::kAtLeastOne},
    {"global", "endinfo", &ChartSettings::endinfo, 1, Reading::kNonZero},
}};

// The dialog writes every option but endinfo.
constexpr std::size_t kDialogOptions = kOptions.size() - 1;

constexpr const char* kGlobal = "global";
constexpr const char* kEndInfo = "endinfo";

int Interpret(const Option& option, int value, int defaultValue) {
  switch (option.reading) {
    case Reading::kItems:
    case Reading::kColour:
      return value >= 0 && value <= option.maxValue ? value : defaultValue;
    case Reading::kNonZero:
      return value != 0 ? 1 : 0;
    case Reading::kAtLeastOne:
      return value >= 1 ? 1 : 0;
  }
  return defaultValue;
}

}  // namespace

ChartSettings ReadChartSettings(const std::filesystem::path& programDir) {
  return ReadChartSettingsFile(DatPath(programDir, kSettingsFile));
}

ChartSettings ReadChartSettingsFile(const std::filesystem::path& iniFile) {
  return ReadChartSettings(IniFile(iniFile));
}

ChartSettings ReadChartSettings(const IniFile& ini) {
  ChartSettings settings;
  for (const Option& option : kOptions) {
    const int defaultValue = settings.*option.member;
    settings.*option.member =
        Interpret(option, ini.ReadInteger(option.section, option.key, defaultValue), defaultValue);
  }
  return settings;
}

bool WriteChartSettings(const std::filesystem::path& programDir, const ChartSettings& settings) {
  std::vector<IniValue> values;
  for (std::size_t i = 0; i < kDialogOptions; ++i) {
    const Option& option = kOptions[i];
    values.push_back({option.section, option.key, std::to_string(settings.*option.member)});
  }
  IniFile ini(DatPath(programDir, kSettingsFile));
  return ini.WriteValues(values);
}

bool ReadEndInfo(const std::filesystem::path& programDir) {
  return ReadChartSettings(programDir).endinfo != 0;
}

bool WriteEndInfo(const std::filesystem::path& programDir, bool on) {
  IniFile ini(DatPath(programDir, kSettingsFile));
  return ini.WriteBool(kGlobal, kEndInfo, on);
}

}  // namespace lumora
