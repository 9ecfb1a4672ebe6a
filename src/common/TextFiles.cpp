#include "common/TextFiles.h"

#include <algorithm>

#include "common/FileIo.h"
#include "common/GbkText.h"
#include "common/RtfReader.h"
#include "common/Utf8.h"

namespace lumora {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Text files hold printable characters, tabs, line and page breaks; NUL and
// the other C0 controls mark a binary file (UTF-16 text among them).
bool HasBinaryBytes(std::string_view bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') || b == 0x7F) return true;
  }
  return false;
}

bool StartsAsRtf(std::string_view bytes) {
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && bytes.substr(first).starts_with("{\\rtf");
}

std::string WithLfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Whether valid UTF-8 `text` reads as Chinese text: every non-ASCII character
// a CJK ideograph or a punctuation mark Chinese text uses, and at least one
// ideograph. GBK pairs that happen to form UTF-8 read as Latin, Greek or
// Cyrillic letters ("统一" in GBK reads "ͳһ"), or as lone signs ("路" reads "·").
bool IsPlausibleChineseUtf8(std::string_view text) {
  bool ideograph = false;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = 0;
    const std::size_t len = Utf8CharLength(text, pos, &c);
    if (len == 0) return false;
    pos += len;
    if (c < 0x80) continue;
    const bool isIdeograph = (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
                             (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
    const bool isPunctuation = c == 0xB7 || (c >= 0x2000 && c <= 0x206F) ||
                               (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
    if (!isIdeograph && !isPunctuation) return false;
    ideograph = ideograph || isIdeograph;
  }
  return ideograph;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t len = Utf8CharLength(text, pos);
    if (len == 0) return false;
    pos += len;
  }
  return true;
}

ImportedText DecodeImportedFile(std::string_view bytes, bool namedRtf) {
  if (bytes.size() > kMaxImportBytes) return ImportRefusal::kTooLarge;
  if (StartsAsRtf(bytes)) {
    if (std::optional<StyledDocument> styled = ReadRtf(bytes)) return std::move(*styled);
    return ImportRefusal::kNotRtf;
  }
  if (namedRtf) return ImportRefusal::kNotRtf;
  const bool markedUtf8 = bytes.starts_with(kUtf8Bom);
  if (markedUtf8) bytes.remove_prefix(kUtf8Bom.size());
  if (HasBinaryBytes(bytes)) return ImportRefusal::kNotText;
  // Saved text is GBK without a marker (GBK has none that other programs would
  // accept), and some GBK bytes are valid UTF-8 as well. Such bytes are read as
  // UTF-8 only when that reading is plausible Chinese text; otherwise as GBK,
  // so a file the program saved comes back unchanged.
  std::optional<std::string> gbk;
  if (IsValidUtf8(bytes)) {
    const bool pureAscii = std::ranges::all_of(bytes, [](char c) { return (c & 0x80) == 0; });
    if (markedUtf8 || pureAscii || IsPlausibleChineseUtf8(bytes)) return WithLfLineEnds(bytes);
    gbk = GbkText::ToUtf8(bytes);
    if (!gbk) return WithLfLineEnds(bytes);
  } else {
    gbk = GbkText::ToUtf8(bytes);
  }
  if (gbk) return WithLfLineEnds(*gbk);
  return ImportRefusal::kNotText;
}

std::optional<std::string> EncodePlainTextFile(std::string_view utf8, std::string* unencodable) {
  std::string text;
  text.reserve(utf8.size() + utf8.size() / 16);
  for (const std::string_view line : SplitLines(utf8)) {
    text += line;
    text += "\r\n";
  }
  if (std::optional<std::string> gbk = GbkText::ToGbk(text)) return gbk;
  if (unencodable != nullptr) {
    unencodable->clear();
    for (std::size_t pos = 0; pos < text.size();) {
      const std::size_t len = std::max<std::size_t>(Utf8CharLength(text, pos), 1);
      const std::string_view ch = std::string_view(text).substr(pos, len);
      if (!GbkText::ToGbk(ch)) {
        *unencodable = ch;
        break;
      }
      pos += len;
    }
  }
  return std::nullopt;
}

}  // namespace lumora
