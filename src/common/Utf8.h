#pragma once
// Single UTF-8 characters. Decoding is strict: overlong forms, surrogates and
// values past U+10FFFF are malformed.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace lumora {

// Length of the well-formed UTF-8 character at `pos` (with its code point in
// `codePoint` when given), 0 when the bytes there are malformed.
std::size_t Utf8CharLength(std::string_view s, std::size_t pos, char32_t* codePoint = nullptr);

// Appends the UTF-8 form of `codePoint` (at most U+10FFFF; the caller keeps
// surrogates out).
void AppendUtf8(std::string& out, char32_t codePoint);

// Byte length of the UTF-8 character that `lead` starts, read from the lead
// byte alone (a stray continuation byte counts 1): the fast walk over text
// this program wrote itself.
constexpr int Utf8LeadLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// GBK width of the character that `lead` starts: ASCII 1, any other 2.
constexpr int GbkWidthOfLead(unsigned char lead) { return lead < 0x80 ? 1 : 2; }

// Walks text this program wrote itself character by character, each as long
// as its lead byte says (one cut short by the end of the text ends there):
// visit(position, length) for each; the walk stops when visit returns false.
template <typename Visit>
void ForEachLeadChar(std::string_view text, Visit visit) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length =
        std::min<std::size_t>(static_cast<std::size_t>(Utf8LeadLength(lead)), text.size() - at);
    if (!visit(at, length)) return;
    at += length;
  }
}

}  // namespace lumora
