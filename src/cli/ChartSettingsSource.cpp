#include "cli/ChartSettingsSource.h"

#include <utility>

#include "chart/ProgramDirectory.h"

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

const liuyao::StrokeTable& ChartSettingsSource::Strokes() {
  if (!strokes_) {
    liuyao::LoadedStrokeTable loaded = liuyao::LoadStrokeTable(DatPath(programDir_, "hzlen.dat"));
    if (loaded.damaged) {
      warnings_.push_back(
          "warning: dat/hzlen.dat is missing or damaged; using the built-in "
          "stroke counts");
    }
    strokes_ = std::move(loaded.table);
  }
  return *strokes_;
}

std::vector<std::string> ChartSettingsSource::TakeWarnings() {
  return std::exchange(warnings_, {});
}

}  // namespace lumora::cli
