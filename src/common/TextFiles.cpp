#include "common/TextFiles.h"

#include <algorithm>

#include "common/FileIo.h"
#include "common/GbkText.h"
#include "common/RtfReader.h"

namespace lumora {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Length of the well-formed UTF-8 character at `pos`, 0 when malformed.
std::size_t Utf8Length(std::string_view s, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(pos);
  std::size_t len = 0;
  char32_t cp = 0;
  if (b0 < 0x80) return 1;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (pos + len > s.size()) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
      (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
    return 0;
  }
  return len;
}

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

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t len = Utf8Length(text, pos);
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
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  if (HasBinaryBytes(bytes)) return ImportRefusal::kNotText;
  if (IsValidUtf8(bytes)) return WithLfLineEnds(bytes);
  if (std::optional<std::string> utf8 = GbkText::ToUtf8(bytes)) return WithLfLineEnds(*utf8);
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
      const std::size_t len = std::max<std::size_t>(Utf8Length(text, pos), 1);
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
