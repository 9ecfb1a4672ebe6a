#include "cli/ChartSettingsSource.h"

#include <utility>

namespace lumora::cli {

bool CheckSettingsFile(const std::optional<std::string>& file, std::string& error) {
  std::error_code statusError;
  if (file && !std::filesystem::is_regular_file(*file, statusError)) {
    error = "--settings is not a readable file: " + *file;
    return false;
  }
  return true;
}

ChartSettingsSource::ChartSettingsSource(std::filesystem::path programDir)
    : programDir_(std::move(programDir)) {}

const ChartSettings& ChartSettingsSource::Settings(const std::optional<std::string>& file) {
  if (!file) {
    if (!archive_) archive_ = ReadChartSettings(programDir_);
    return *archive_;
  }
  auto found = files_.find(*file);
  if (found == files_.end()) found = files_.emplace(*file, ReadChartSettingsFile(*file)).first;
  return found->second;
}

const ChartContext& ChartSettingsSource::Context() {
  if (!context_) context_ = ReadChartContext(programDir_);
  return *context_;
}

}  // namespace lumora::cli
