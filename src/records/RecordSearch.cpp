#include "records/RecordSearch.h"

#include <cstring>

#include "common/GbkText.h"
#include "records/LittleEndian.h"
#include "records/RecordEncoding.h"

namespace lumora {

namespace L = record_layout;

bool GbkContains(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return true;
  std::size_t i = 0;
  while (i + needle.size() <= haystack.size()) {
    if (haystack.compare(i, needle.size(), needle) == 0) return true;
    const bool pair = GbkText::IsLeadByte(static_cast<unsigned char>(haystack[i])) &&
                      i + 1 < haystack.size() &&
                      GbkText::IsTrailByte(static_cast<unsigned char>(haystack[i + 1]));
    i += pair ? 2 : 1;
  }
  return false;
}

RecordMatcher::TextRule RecordMatcher::MakeRule(TextMatch mode, std::string_view utf8) {
  TextRule rule;
  rule.mode = mode;
  if (mode == TextMatch::Ignore) return rule;
  if (auto gbk = GbkText::ToGbk(utf8)) {
    rule.gbk = std::move(*gbk);
  } else {
    rule.encodable = false;
  }
  return rule;
}

RecordMatcher::RecordMatcher(const RecordSearch& criteria, bool useQuestion)
    : criteria_(criteria),
      name_(MakeRule(criteria.nameMode, criteria.name)),
      category_(MakeRule(criteria.categoryMode, criteria.category)),
      question_(
          MakeRule(useQuestion ? criteria.questionMode : TextMatch::Ignore, criteria.question)) {}

bool RecordMatcher::Check(const TextRule& rule, const char* field, int width) {
  if (rule.mode == TextMatch::Ignore) return true;
  if (!rule.encodable) return false;
  const std::string_view text(field, strnlen(field, static_cast<std::size_t>(width)));
  return rule.mode == TextMatch::Equals ? text == rule.gbk : GbkContains(text, rule.gbk);
}

bool RecordMatcher::Matches(const char* b) const {
  if (LoadU8(b + L::kDeleted) != 0) return false;
  if (criteria_.useSex && (LoadU8(b + L::kMale) != 0) != criteria_.male) return false;
  if (criteria_.useYears) {
    const int year = LoadI16(b + L::kYear);
    if (year < criteria_.yearFrom || year > criteria_.yearTo) return false;
  }
  if (criteria_.province != -1 && LoadI16(b + L::kProvince) != criteria_.province) return false;
  return Check(name_, b + L::kName, L::kNameWidth) &&
         Check(category_, b + L::kCategory, L::kCategoryWidth) &&
         Check(question_, b + L::kQuestion, L::kQuestionWidth);
}

}  // namespace lumora
