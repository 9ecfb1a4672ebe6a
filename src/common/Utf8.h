#pragma once
// Decoding of single UTF-8 characters, strict: overlong forms, surrogates and
// values past U+10FFFF are malformed.
#include <cstddef>
#include <string_view>

namespace lumora {

// Length of the well-formed UTF-8 character at `pos` (with its code point in
// `codePoint` when given), 0 when the bytes there are malformed.
std::size_t Utf8CharLength(std::string_view s, std::size_t pos, char32_t* codePoint = nullptr);

// Byte length of the UTF-8 character that `lead` starts, read from the lead
// byte alone (a stray continuation byte counts 1): the fast walk over text
// this program wrote itself.
constexpr int Utf8LeadLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace lumora
