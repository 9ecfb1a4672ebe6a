#pragma once
// lumora-cli calendar: the calendar core from the command line.
#include <iosfwd>
#include <string>
#include <vector>

namespace lumora::cli {

// Runs `calendar <subcommand> ...`; returns the process exit code.
int RunCalendarCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err);

}  // namespace lumora::cli
