#pragma once
// One `lumora-cli chart METHOD` request: the input panel's options read into
// a ChartInput, the shared switches, and every flag for the method's own
// options.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/ChartContext.h"
#include "chart/ChartInput.h"
#include "chart/ChartSettings.h"
#include "cli/ChartSettingsSource.h"
#include "cli/CliArgs.h"

namespace lumora::cli {

struct ChartRequest {
  ChartInput input;
  bool trueSolar = false;
  std::optional<std::string> settingsFile;  // in place of dat/set.ini
  ChartSettings settings;                   // of settingsFile, or of dat/set.ini
  ChartContext context;                     // the archive's trailer
  std::string format = "text";
  std::filesystem::path programDir;
  ParsedArgs args;  // all flags, for the method's own options
  // The run's data read once for all requests (the stroke table); never null.
  ChartSettingsSource* source = nullptr;
};

// The panel's options every method takes.
extern const std::vector<std::string_view> kPanelSwitches;
extern const std::vector<std::string_view> kPanelValued;
extern const char kPanelUsage[];

// Reads the panel's options from parsed arguments; nullopt with `error` set
// when one is missing or malformed.
std::optional<ChartRequest> ReadChartRequest(ParsedArgs args, ChartSettingsSource& settings,
                                             std::string& error);

}  // namespace lumora::cli
