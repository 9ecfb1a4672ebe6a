#pragma once
// Where the chart requests of one run take their settings and context: the
// archive's dat/set.ini and trailer, or a --settings file, each read once
// however many requests of a batch use it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "chart/ChartContext.h"
#include "chart/ChartSettings.h"

namespace lumora::cli {

class ChartSettingsSource {
 public:
  explicit ChartSettingsSource(std::filesystem::path programDir);

  const std::filesystem::path& ProgramDir() const { return programDir_; }
  // The settings of `file`, or of the archive's dat/set.ini without one.
  const ChartSettings& Settings(const std::optional<std::string>& file);
  const ChartContext& Context();

 private:
  std::filesystem::path programDir_;
  std::optional<ChartSettings> archive_;
  std::map<std::string, ChartSettings> files_;
  std::optional<ChartContext> context_;
};

}  // namespace lumora::cli
