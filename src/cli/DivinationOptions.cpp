#include "cli/DivinationOptions.h"

#include "calendar/CalendarCore.h"
#include "calendar/GanZhiNames.h"

namespace lumora::cli {

namespace {

std::string_view WithoutSuffix(std::string_view text, std::string_view suffix) {
  if (text.size() > suffix.size() && text.ends_with(suffix)) text.remove_suffix(suffix.size());
  return text;
}

}  // namespace

std::optional<int> ParseBranchName(std::string_view text) {
  text = WithoutSuffix(text, "时");
  for (int b = 0; b < 12; ++b) {
    if (text == kBranchNames[b]) return b;
  }
  return std::nullopt;
}

std::optional<int> ParseGanZhiName(std::string_view text) {
  text = WithoutSuffix(text, "日");
  for (int g = 0; g < 60; ++g) {
    if (text == GanZhiName(g)) return g;
  }
  return std::nullopt;
}

bool ReadBranchOption(const ParsedArgs& args, std::string_view name, int& out, std::string& error) {
  const std::optional<std::string> value = args.Value(name);
  if (!value) return true;
  const std::optional<int> branch = ParseBranchName(*value);
  if (!branch) {
    error = "bad --" + std::string(name) + ": " + *value + " (a branch: 子 丑 … 亥)";
    return false;
  }
  out = *branch;
  return true;
}

bool ReadGuishenOption(const ParsedArgs& args, std::uint8_t& out, std::string& error) {
  const std::optional<std::string> value = args.Value("guishen");
  if (!value) return true;
  const std::optional<long> mode = ParseInteger(*value);
  if (!mode || *mode < 0 || *mode > 2) {
    error = "bad --guishen: " + *value + " (0 by the hour, 1 day, 2 night)";
    return false;
  }
  out = static_cast<std::uint8_t>(*mode);
  return true;
}

}  // namespace lumora::cli
