#include "common/TextConverter.h"

#include <cerrno>

#include "common/GbkText.h"

namespace lumora {

int TextConverter::Convert(std::string_view in, std::string& out, std::size_t* failedAt) {
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char buffer[4096];
  while (true) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t rc = iconv(cd_, inLeft > 0 ? &inPtr : nullptr, &inLeft, &outPtr, &outLeft);
    const int err = rc == static_cast<std::size_t>(-1) ? errno : 0;
    out.append(buffer, outPtr - buffer);
    if (err == E2BIG) continue;
    if (err != 0) {
      *failedAt = in.size() - inLeft;
      return err;
    }
    if (inLeft == 0) return 0;
  }
}

void TextConverter::ConvertLenient(std::string_view in, std::string& out, bool doubleByte) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  while (!in.empty()) {
    std::size_t at = 0;
    if (Convert(in, out, &at) == 0) return;
    const auto b1 = static_cast<unsigned char>(in[at]);
    const bool pair = doubleByte && GbkText::IsLeadByte(b1) && at + 1 < in.size() &&
                      static_cast<unsigned char>(in[at + 1]) >= 0x80 &&
                      GbkText::IsTrailByte(static_cast<unsigned char>(in[at + 1]));
    out.append(kReplacement);
    in.remove_prefix(at + (pair ? 2 : 1));
  }
}

}  // namespace lumora
