#include "records/RecordCategories.h"

#include <algorithm>

#include "common/IniFile.h"

namespace lumora {

namespace {
constexpr std::string_view kSection = "classes";
}

std::vector<std::string> ReadCategories(const IniFile& pinit, std::string_view missingDefault) {
  const int count = std::clamp(pinit.ReadInteger(kSection, "count", 0), 0, kMaxCategories);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    names.push_back(pinit.ReadString(kSection, std::to_string(i), missingDefault));
  }
  return names;
}

bool WriteCategories(const std::filesystem::path& pinitPath, const std::vector<std::string>& names,
                     std::string* error) {
  std::vector<IniValue> values;
  values.reserve(names.size() + 1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    values.push_back({std::string(kSection), std::to_string(i + 1), names[i]});
  }
  values.push_back({std::string(kSection), "count", std::to_string(names.size())});
  IniFile pinit(pinitPath);
  if (pinit.WriteValues(values)) return true;
  if (error != nullptr) *error = "无法写入" + pinitPath.filename().string();
  return false;
}

}  // namespace lumora
