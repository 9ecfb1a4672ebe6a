#pragma once
// lumora-cli chart: the birth charts without a window.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace lumora::cli {

// Runs `chart <method> ...` (method: bazi) with `programDir` as the program
// directory (settings, trailer); returns the exit code (0 done, 1 the chart
// failed, 2 usage error).
int RunChartCommand(const std::vector<std::string>& args, const std::filesystem::path& programDir,
                    std::ostream& out, std::ostream& err);

}  // namespace lumora::cli
