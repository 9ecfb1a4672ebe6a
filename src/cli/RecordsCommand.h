#pragma once
// lumora-cli records: list, search, export and import the saved charts.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace lumora::cli {

// Runs `records <subcommand> ...` on the archive of `programDir`; returns the
// process exit code (0 done, 1 refused or failed, 2 usage error).
int RunRecordsCommand(const std::vector<std::string>& args, const std::filesystem::path& programDir,
                      std::ostream& out, std::ostream& err);

}  // namespace lumora::cli
