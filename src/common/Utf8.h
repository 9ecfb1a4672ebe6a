#pragma once
// Decoding of single UTF-8 characters, strict: overlong forms, surrogates and
// values past U+10FFFF are malformed.
#include <cstddef>
#include <string_view>

namespace lumora {

// Length of the well-formed UTF-8 character at `pos` (with its code point in
// `codePoint` when given), 0 when the bytes there are malformed.
std::size_t Utf8CharLength(std::string_view s, std::size_t pos, char32_t* codePoint = nullptr);

}  // namespace lumora
