#include "common/GbkText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace lumora {
namespace {

TEST(GbkTextTest, RoundTripsTextGbkCanHold) {
  for (const std::string& utf8 :
       std::initializer_list<std::string>{"", "abc 123", "子平八字", "Lumora周易排盘V2.5",
                                          "甲子·乙丑《易》", std::string("a\0b", 3)}) {
    const auto gbk = GbkText::ToGbk(utf8);
    ASSERT_TRUE(gbk.has_value()) << utf8;
    EXPECT_EQ(GbkText::ToUtf8(*gbk), utf8);
  }
  EXPECT_EQ(GbkText::ToGbk("中a"),
            "\xD6\xD0"
            "a");
}

TEST(GbkTextTest, ToGbkReportsInvalidUtf8AndUnencodableCharacters) {
  struct Case {
    std::string utf8;
    std::string errorPart;
  };
  const Case cases[] = {
      {"ab\xFF", "invalid UTF-8 at byte 2"},
      {"甲\xE4\xB8", "invalid UTF-8 at byte 3"},    // cut inside a character
      {"\xC0\x80", "invalid UTF-8 at byte 0"},      // overlong NUL
      {"\xED\xA0\x80", "invalid UTF-8 at byte 0"},  // surrogate
      {"甲😀", "U+1F600 at byte 3"},
      {"x\xEF\xBF\xBD", "U+FFFD at byte 1"},  // the replacement character itself
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(GbkText::ToGbk(c.utf8, &error).has_value()) << c.utf8;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
}

TEST(GbkTextTest, ToUtf8ReportsDamagedGbk) {
  std::string error;
  EXPECT_FALSE(GbkText::ToUtf8("ab\xFF", &error).has_value());
  EXPECT_NE(error.find("0xFF at byte 2"), std::string::npos) << error;
  EXPECT_FALSE(GbkText::ToUtf8("\xD6\xD0\xD6", &error).has_value());
  EXPECT_NE(error.find("incomplete GBK character at byte 2"), std::string::npos) << error;
}

TEST(GbkTextTest, LenientDecodingReplacesOnlyTheDamagedCharacter) {
  const std::string r = "\xEF\xBF\xBD";
  EXPECT_EQ(GbkText::ToUtf8Lenient("\xD6\xD0\xFF[x]"), "中" + r + "[x]");
  // A lead byte before ASCII must not swallow it: '=' keeps an INI line intact.
  EXPECT_EQ(GbkText::ToUtf8Lenient("\x81=1"), r + "=1");
  EXPECT_EQ(GbkText::ToUtf8Lenient("a\xD6"), "a" + r);
  EXPECT_EQ(GbkText::ToUtf8Lenient(std::string("\0\xD6\xD0", 3)), std::string("\0中", 4));
}

TEST(GbkTextTest, WidthCountsAsciiOneAndEverythingElseTwo) {
  const std::pair<std::string, int> cases[] = {
      {"", 0}, {"abc", 3}, {"甲子", 4}, {"a甲 b", 5}, {"é", 2}, {"😀", 2}, {"\xFF", 2},
  };
  for (const auto& [text, width] : cases) EXPECT_EQ(GbkText::Width(text), width) << text;
}

TEST(GbkTextTest, PaddingFillsToWidthAndNeverCuts) {
  EXPECT_EQ(GbkText::PadRight("甲", 5), "甲   ");
  EXPECT_EQ(GbkText::PadLeft("a乙", 6), "   a乙");
  EXPECT_EQ(GbkText::PadRight("甲子丙", 4), "甲子丙");
  EXPECT_EQ(GbkText::PadLeft("甲子丙", -1), "甲子丙");
}

TEST(GbkTextTest, CutToWidthKeepsWholeCharacters) {
  const std::string name = "欧阳长孙上官司马诸葛";  // 10 characters, 20 bytes
  EXPECT_EQ(GbkText::CutToWidth(name, 10), "欧阳长孙上");
  EXPECT_EQ(GbkText::CutToWidth(name, 9), "欧阳长孙");
  EXPECT_EQ(GbkText::CutToWidth(name, 0), "");
  EXPECT_EQ(GbkText::CutToWidth(name, -3), "");
  EXPECT_EQ(GbkText::CutToWidth(name, 99), name);

  const std::string mixed = "a甲bc乙😀d";
  for (int width = 0; width <= GbkText::Width(mixed) + 1; ++width) {
    const std::string cut = GbkText::CutToWidth(mixed, width);
    EXPECT_EQ(mixed.substr(0, cut.size()), cut);
    EXPECT_LE(GbkText::Width(cut), width);
    // Cutting stops only where the next character would not fit.
    if (cut.size() < mixed.size()) {
      const auto lead = static_cast<unsigned char>(mixed[cut.size()]);
      const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      EXPECT_GT(GbkText::Width(mixed.substr(0, cut.size() + len)), width);
    }
  }
}

TEST(GbkTextTest, FixedFieldsAreCutAtCharactersAndNulTerminated) {
  const std::string name = "欧阳长孙上官司马诸葛";
  std::array<char, 11> field;
  field.fill('#');
  GbkText::ToGbkField(name, field.data(), static_cast<int>(field.size()));
  EXPECT_EQ(std::string(field.data()), *GbkText::ToGbk("欧阳长孙上"));
  EXPECT_EQ(field[10], '\0');

  std::array<char, 10> even;
  even.fill('#');
  GbkText::ToGbkField(name, even.data(), static_cast<int>(even.size()));
  EXPECT_EQ(GbkText::FromGbkField(even.data(), static_cast<int>(even.size())), "欧阳长孙");
  for (std::size_t i = 8; i < even.size(); ++i) EXPECT_EQ(even[i], '\0') << i;

  // Characters GBK cannot hold are dropped instead of failing the record.
  EXPECT_EQ(GbkText::ToGbkCut("甲😀乙", 10), *GbkText::ToGbk("甲乙"));

  // A full field written elsewhere (no NUL, cut inside a character) still reads.
  const char full[5] = {'a', '\xD6', '\xD0', 'b', '\xD6'};
  EXPECT_EQ(GbkText::FromGbkField(full, 5), "a中b\xEF\xBF\xBD");
  EXPECT_EQ(GbkText::FromGbkField(full, 0), "");
}

}  // namespace
}  // namespace lumora
