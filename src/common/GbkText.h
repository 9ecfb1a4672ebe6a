#pragma once
// Text is UTF-8 in memory and GBK in every file. GbkText converts between the
// two (glibc iconv, errors reported, never silently replaced) and measures text
// the way chart layouts count it: in GBK bytes, a Chinese character counting 2.
#include <optional>
#include <string>
#include <string_view>

namespace lumora {

class GbkText {
 public:
  // Whole-text conversions. nullopt when the input holds a byte sequence that is
  // not valid in the source encoding or a character the target cannot hold; the
  // optional error receives a short description with the byte offset.
  static std::optional<std::string> ToGbk(std::string_view utf8, std::string* error = nullptr);
  static std::optional<std::string> ToUtf8(std::string_view gbk, std::string* error = nullptr);

  // Lenient decoding for files that may be damaged: undecodable bytes become
  // U+FFFD so the rest of the text stays readable.
  static std::string ToUtf8Lenient(std::string_view gbk);

  // Width of a UTF-8 text in GBK bytes: ASCII 1, every other character 2.
  static int Width(std::string_view utf8);
  // Pads with blanks on the right (or left) to `width` GBK bytes; never cuts.
  static std::string PadRight(std::string_view utf8, int width);
  static std::string PadLeft(std::string_view utf8, int width);

  // The longest prefix of a UTF-8 text whose GBK encoding fits in maxBytes,
  // cut at a character boundary.
  static std::string CutToWidth(std::string_view utf8, int maxBytes);

  // GBK encoding of `utf8` cut to at most maxBytes at a character boundary
  // (characters GBK cannot hold are dropped). For fixed-size fields in files:
  // `field` receives the bytes and is NUL-padded to fieldSize, keeping at least
  // one NUL, so the stored text is at most fieldSize - 1 bytes.
  static std::string ToGbkCut(std::string_view utf8, int maxBytes);
  static void ToGbkField(std::string_view utf8, char* field, int fieldSize);
  // Reads a NUL-terminated GBK field of at most fieldSize bytes (leniently).
  static std::string FromGbkField(const char* field, int fieldSize);

  // GBK byte classes: a lead byte starts a double-byte character (0x81-0xFE);
  // a trail byte may follow one (0x40-0x7E, 0x80-0xFE).
  static bool IsLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
  static bool IsTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
  }
};

}  // namespace lumora
