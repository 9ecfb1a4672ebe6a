#pragma once
// Search criteria over saved records and their matching against raw records.
#include <cstdint>
#include <string>
#include <string_view>

namespace lumora {

enum class TextMatch : std::uint8_t { Ignore, Contains, Equals };

struct RecordSearch {
  std::string name;  // UTF-8
  std::string category;
  std::string question;
  TextMatch nameMode = TextMatch::Ignore;
  TextMatch categoryMode = TextMatch::Ignore;
  TextMatch questionMode = TextMatch::Ignore;
  bool useSex = false;
  bool male = false;
  bool useYears = false;
  std::int16_t yearFrom = 0;  // inclusive, astronomical
  std::int16_t yearTo = 0;
  std::int16_t province = -1;  // -1 = any
};

// Whether `needle` occurs in the GBK text `haystack` starting at a character
// boundary, so that the trail byte of one character and the lead byte of the
// next never make a match. An empty needle always occurs.
bool GbkContains(std::string_view haystack, std::string_view needle);

// The criteria prepared once (texts in GBK) and tested against the 1212 bytes
// of each stored record.
class RecordMatcher {
 public:
  // Birth-chart methods have no question, so `useQuestion` is false for them.
  RecordMatcher(const RecordSearch& criteria, bool useQuestion);
  bool Matches(const char* recordBytes) const;

 private:
  struct TextRule {
    TextMatch mode = TextMatch::Ignore;
    bool encodable = true;  // false: the text has characters GBK cannot hold
    std::string gbk;
  };
  static TextRule MakeRule(TextMatch mode, std::string_view utf8);
  static bool Check(const TextRule& rule, const char* field, int width);

  RecordSearch criteria_;
  TextRule name_, category_, question_;
};

}  // namespace lumora
