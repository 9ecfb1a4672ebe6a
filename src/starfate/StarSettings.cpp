#include "starfate/StarSettings.h"

#include "chart/ChartSettings.h"

namespace lumora {

StarSettings ReadStarSettings(const std::filesystem::path& programDir) {
  const ChartSettings s = ReadChartSettings(programDir);
  return {s.guidao, s.bkcolor, s.luoji, s.mGong, s.Calendar()};
}

StarSettings ReadStarSettingsFile(const std::filesystem::path& iniFile) {
  const ChartSettings s = ReadChartSettingsFile(iniFile);
  return {s.guidao, s.bkcolor, s.luoji, s.mGong, s.Calendar()};
}

}  // namespace lumora
