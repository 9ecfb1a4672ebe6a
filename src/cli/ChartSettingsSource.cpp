#include "cli/ChartSettingsSource.h"

#include <utility>

namespace lumora::cli {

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
