#include "common/GbkText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/TextConverter.h"
#include "common/Utf8.h"

namespace lumora {
namespace {

// Walks a UTF-8 text character by character; a malformed byte is a character
// of its own, so that measuring and cutting never stall on damaged input.
template <typename Visit>
void ForEachChar(std::string_view s, Visit visit) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    const std::size_t len = Utf8CharLength(s, pos);
    const std::size_t step = len == 0 ? 1 : len;
    if (!visit(s.substr(pos, step), len != 0)) return;
    pos += step;
  }
}

int CharWidth(std::string_view ch) { return GbkWidthOfLead(static_cast<unsigned char>(ch[0])); }

// Plain ASCII is the same in both encodings and needs no converter.
bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::string Hex(unsigned value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*X", digits, value);
  return buf;
}

}  // namespace

std::optional<std::string> GbkText::ToGbk(std::string_view utf8, std::string* error) {
  if (IsAscii(utf8)) return std::string(utf8);
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t len = Utf8CharLength(utf8, pos);
    if (len == 0) {
      if (error != nullptr) *error = "invalid UTF-8 at byte " + std::to_string(pos);
      return std::nullopt;
    }
    pos += len;
  }
  TextConverter conv("GBK", "UTF-8");
  if (!conv.Ok()) {
    if (error != nullptr) *error = "iconv cannot convert UTF-8 to GBK";
    return std::nullopt;
  }
  std::string out;
  std::size_t at = 0;
  if (conv.Convert(utf8, out, &at) != 0) {
    if (error != nullptr) {
      char32_t cp = 0;
      Utf8CharLength(utf8, at, &cp);
      *error = "character U+" + Hex(cp, 4) + " at byte " + std::to_string(at) +
               " cannot be encoded in GBK";
    }
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> GbkText::ToUtf8(std::string_view gbk, std::string* error) {
  if (IsAscii(gbk)) return std::string(gbk);
  TextConverter conv("UTF-8", "GBK");
  if (!conv.Ok()) {
    if (error != nullptr) *error = "iconv cannot convert GBK to UTF-8";
    return std::nullopt;
  }
  std::string out;
  std::size_t at = 0;
  const int err = conv.Convert(gbk, out, &at);
  if (err != 0) {
    if (error != nullptr) {
      const std::string where = " at byte " + std::to_string(at);
      *error = err == EINVAL
                   ? "incomplete GBK character" + where
                   : "invalid GBK byte 0x" + Hex(static_cast<unsigned char>(gbk[at]), 2) + where;
    }
    return std::nullopt;
  }
  return out;
}

std::string GbkText::ToUtf8Lenient(std::string_view gbk) {
  if (IsAscii(gbk)) return std::string(gbk);
  TextConverter conv("UTF-8", "GBK");
  std::string out;
  if (conv.Ok()) conv.ConvertLenient(gbk, out, /*doubleByte=*/true);
  return out;
}

int GbkText::Width(std::string_view utf8) {
  int width = 0;
  ForEachChar(utf8, [&](std::string_view ch, bool) {
    width += CharWidth(ch);
    return true;
  });
  return width;
}

std::string GbkText::PadRight(std::string_view utf8, int width) {
  std::string out(utf8);
  const int missing = width - Width(utf8);
  if (missing > 0) out.append(missing, ' ');
  return out;
}

std::string GbkText::PadLeft(std::string_view utf8, int width) {
  const int missing = width - Width(utf8);
  std::string out(missing > 0 ? missing : 0, ' ');
  out.append(utf8);
  return out;
}

std::string GbkText::CutToWidth(std::string_view utf8, int maxBytes) {
  std::size_t end = 0;
  int width = 0;
  ForEachChar(utf8, [&](std::string_view ch, bool) {
    width += CharWidth(ch);
    if (width > maxBytes) return false;
    end += ch.size();
    return true;
  });
  return std::string(utf8.substr(0, end));
}

std::string GbkText::ToGbkCut(std::string_view utf8, int maxBytes) {
  std::string out;
  if (maxBytes <= 0) return out;
  TextConverter conv("GBK", "UTF-8");
  if (!conv.Ok()) return out;
  const auto limit = static_cast<std::size_t>(maxBytes);
  ForEachChar(utf8, [&](std::string_view ch, bool valid) {
    if (!valid) return true;
    std::string encoded;
    std::size_t at = 0;
    if (static_cast<unsigned char>(ch[0]) < 0x80) {
      encoded = ch;
    } else if (conv.Convert(ch, encoded, &at) != 0) {
      return true;  // not in GBK: dropped
    }
    if (out.size() + encoded.size() > limit) return false;
    out += encoded;
    return true;
  });
  return out;
}

void GbkText::ToGbkField(std::string_view utf8, char* field, int fieldSize) {
  if (field == nullptr || fieldSize <= 0) return;
  const std::string gbk = ToGbkCut(utf8, fieldSize - 1);
  std::memset(field, 0, static_cast<std::size_t>(fieldSize));
  std::memcpy(field, gbk.data(), gbk.size());
}

std::string GbkText::FromGbkField(const char* field, int fieldSize) {
  if (field == nullptr || fieldSize <= 0) return {};
  return ToUtf8Lenient(
      std::string_view(field, strnlen(field, static_cast<std::size_t>(fieldSize))));
}

}  // namespace lumora
