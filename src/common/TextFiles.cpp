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
