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

// False with `error` set when --settings names no regular file. A missing file
// would silently mean the defaults; the status is asked without exceptions, so
// a link loop, an overlong name or a folder without search permission is a
// refusal, not a crash.
bool CheckSettingsFile(const std::optional<std::string>& file, std::string& error);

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
