#pragma once
// What an engine needs of the program besides its input and its settings:
// the text a chart may end with. The caller reads it from the program
// directory (ReadChartContext) once and hands it to every chart, so engines
// read no file and a test can give them any context.
#include <filesystem>
#include <optional>
#include <string>

namespace lumora {

struct ChartContext {
  // The chart trailer (dat/EndInfo.txt) as UTF-8, every line followed by
  // "\n"; nullopt when there is no trailer file. Text charts end with it
  // while the settings' endinfo is on.
  std::optional<std::string> trailer;

  bool operator==(const ChartContext&) const = default;
};

// The context of a program directory.
ChartContext ReadChartContext(const std::filesystem::path& programDir);

// Appends the trailer to a chart text when `endinfo` is on and there is one.
void AppendTrailer(const ChartContext& context, bool endinfo, std::string& chartText);

}  // namespace lumora
