#pragma once
// The category list offered when a record is saved, edited or searched: keys
// "1".."count" of section "classes" in dat/pinit.ini.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

class IniFile;

// A damaged or hostile "count" never makes a dialog read more than this.
constexpr int kMaxCategories = 1000;
// A name written through the category editor: six Chinese characters.
constexpr int kCategoryNameMaxBytes = 12;

// "count" (capped at kMaxCategories, negative as 0) and keys "1".."count";
// a missing key reads as `missingDefault`.
std::vector<std::string> ReadCategories(const IniFile& pinit, std::string_view missingDefault);

// Writes keys "1".."k" and "count" = k of section "classes" only; every other
// key of the file stays (keys above k that a longer list left are no longer
// read). False with a message when the file could not be written.
bool WriteCategories(const std::filesystem::path& pinitPath, const std::vector<std::string>& names,
                     std::string* error = nullptr);

}  // namespace lumora
