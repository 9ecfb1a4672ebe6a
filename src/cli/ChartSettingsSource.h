#pragma once
// Where the chart requests of one run take their settings and context: the
// archive's dat/set.ini, trailer and stroke table, or a --settings file, each
// read once however many requests of a batch use it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chart/ChartContext.h"
#include "chart/ChartSettings.h"
#include "liuyao/StrokeTable.h"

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
  // The archive's dat/hzlen.dat, or the built-in table (with a warning) when
  // that is missing or damaged.
  const liuyao::StrokeTable& Strokes();
  // Warnings for standard error gathered since the last call, each once a run.
  std::vector<std::string> TakeWarnings();

 private:
  std::filesystem::path programDir_;
  std::optional<ChartSettings> archive_;
  std::map<std::string, ChartSettings> files_;
  std::optional<ChartContext> context_;
  std::optional<liuyao::StrokeTable> strokes_;
  std::vector<std::string> warnings_;
};

}  // namespace lumora::cli
