// Imported text files sorted into RTF, UTF-8 or GBK text, or refused; plain
// text saved as GBK with CR LF.
#include "common/TextFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "common/GbkText.h"

namespace {

using lumora::DecodeImportedFile;
using lumora::ImportRefusal;
using lumora::StyledDocument;

TEST(TextFiles, ImportSortsFilesByContent) {
  struct Case {
    const char* what;
    std::string bytes;
    bool namedRtf;
    std::string text;  // the plain text; empty when refused or RTF
  };
  const Case plain[] = {
      {"utf-8", "甲子\r\n乙丑\n丙寅\r丁卯", false, "甲子\n乙丑\n丙寅\n丁卯"},
      {"utf-8 with a byte-order mark", "\xEF\xBB\xBF命盘\r\n", false, "命盘\n"},
      {"gbk", "\xBC\xD7\xD7\xD3\r\n\xD2\xD2\xB3\xF3", false, "甲子\n乙丑"},
      {"ascii with tabs and a page break", "a\tb\f\r\n", false, "a\tb\f\n"},
      {"empty", "", false, ""},
  };
  for (const Case& c : plain) {
    const auto result = DecodeImportedFile(c.bytes, c.namedRtf);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.what;
    EXPECT_EQ(std::get<std::string>(result), c.text) << c.what;
  }

  const auto rtf = DecodeImportedFile("  {\\rtf1\\ansi\\ansicpg936 {\\b \\'bc\\'d7}x}", false);
  ASSERT_TRUE(std::holds_alternative<StyledDocument>(rtf));
  EXPECT_EQ(std::get<StyledDocument>(rtf).document.Text(), "甲x");

  const struct {
    const char* what;
    std::string bytes;
    bool namedRtf;
    ImportRefusal refusal;
  } refused[] = {
      {"a .rtf holding plain text", "甲子", true, ImportRefusal::kNotRtf},
      {"a NUL byte", std::string("ab\0cd", 5), false, ImportRefusal::kNotText},
      {"utf-16", std::string("\xFF\xFE\x32\x75", 4), false, ImportRefusal::kNotText},
      {"neither utf-8 nor gbk", "\xBC\xD7\xFF\xFF", false, ImportRefusal::kNotText},
      {"an escape control", "a\x1B[0m", false, ImportRefusal::kNotText},
      {"larger than 10 MB", std::string(lumora::kMaxImportBytes + 1, 'a'), false,
       ImportRefusal::kTooLarge},
  };
  for (const auto& c : refused) {
    const auto result = DecodeImportedFile(c.bytes, c.namedRtf);
    ASSERT_TRUE(std::holds_alternative<ImportRefusal>(result)) << c.what;
    EXPECT_EQ(std::get<ImportRefusal>(result), c.refusal) << c.what;
  }
  // Exactly 10 MB is still read.
  EXPECT_TRUE(std::holds_alternative<std::string>(
      DecodeImportedFile(std::string(lumora::kMaxImportBytes, 'a'), false)));
}

TEST(TextFiles, PlainTextIsSavedAsGbkWithCrLfAfterEveryLine) {
  EXPECT_EQ(lumora::EncodePlainTextFile("甲子\n乙\r\nb"), "\xBC\xD7\xD7\xD3\r\n\xD2\xD2\r\nb\r\n");
  EXPECT_EQ(lumora::EncodePlainTextFile(""), "");
  EXPECT_EQ(lumora::EncodePlainTextFile("a\n\n"), "a\r\n\r\n");
  std::string unencodable;
  EXPECT_FALSE(lumora::EncodePlainTextFile("甲😀乙", &unencodable).has_value());
  EXPECT_EQ(unencodable, "😀");
}

// GBK has no marker, and some GBK words are valid UTF-8 too ("统一" is
// CD B3 D2 BB, "ͳһ" in UTF-8): a saved file must come back as written, while
// UTF-8 Chinese that is also valid GBK stays UTF-8.
TEST(TextFiles, SavedPlainTextReimportsUnchanged) {
  const struct {
    const char* text;
  } saved[] = {{"统一"}, {"中国"}, {"你好"}, {"陈"}, {"路"}, {"abc 统一 123"}, {"统一\n统一"}};
  for (const auto& c : saved) {
    const std::optional<std::string> file = lumora::EncodePlainTextFile(c.text);
    ASSERT_TRUE(file.has_value()) << c.text;
    const auto result = DecodeImportedFile(*file, false);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.text;
    EXPECT_EQ(std::get<std::string>(result), std::string(c.text) + "\n") << c.text;
  }
  // UTF-8 bytes that are also valid GBK.
  const char* const utf8[] = {"统一", "张·三", "统一abc"};
  for (const char* text : utf8) {
    ASSERT_TRUE(lumora::GbkText::ToUtf8(text).has_value()) << text;
    const auto result = DecodeImportedFile(text, false);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << text;
    EXPECT_EQ(std::get<std::string>(result), text) << text;
  }
}

}  // namespace
