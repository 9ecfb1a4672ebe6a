// UTF-8 characters: the encoder and the strict decoder agree at every length
// boundary, and the decoder refuses what is not well-formed.
#include "common/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace lumora {
namespace {

TEST(Utf8Test, EncodesEveryLengthAndDecodesItBack) {
  const struct {
    char32_t codePoint;
    std::string bytes;
  } cases[] = {
      {U'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {U'中', "\xE4\xB8\xAD"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    AppendUtf8(out, c.codePoint);
    const auto value = static_cast<unsigned>(c.codePoint);
    EXPECT_EQ(out, "x" + c.bytes) << std::hex << value;
    char32_t decoded = 0;
    EXPECT_EQ(Utf8CharLength(c.bytes, 0, &decoded), c.bytes.size()) << std::hex << value;
    EXPECT_EQ(static_cast<unsigned>(decoded), value);
  }
}

TEST(Utf8Test, MalformedCharactersHaveNoLength) {
  for (const std::string bytes : {
           "\x80",              // a continuation byte alone
           "\xC0\x80",          // overlong NUL
           "\xE0\x9F\xBF",      // overlong U+07FF
           "\xED\xA0\x80",      // a surrogate
           "\xF4\x90\x80\x80",  // past U+10FFFF
           "\xE4\xB8",          // cut short
       }) {
    EXPECT_EQ(Utf8CharLength(bytes, 0), 0u) << bytes.size();
  }
}

}  // namespace
}  // namespace lumora
