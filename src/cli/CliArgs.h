#pragma once
// Small argument helpers shared by the lumora-cli commands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::cli {

// A command's arguments split into positional words and --flags (a flag that
// takes a value is given in `valued`, and its value follows it).
struct ParsedArgs {
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, std::string>> flags;  // name (without --), value

  bool Has(std::string_view flag) const;
  std::optional<std::string> Value(std::string_view flag) const;
};

// nullopt with `error` set on an unknown flag or a missing value.
std::optional<ParsedArgs> ParseArgs(const std::vector<std::string>& words,
                                    const std::vector<std::string_view>& switches,
                                    const std::vector<std::string_view>& valued,
                                    std::string& error);

std::vector<std::string> SplitWords(std::string_view line);
std::optional<long> ParseInteger(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);

}  // namespace lumora::cli
