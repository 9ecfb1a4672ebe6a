#pragma once
// TextConverter: one glibc iconv conversion, for GbkText and for the code
// pages an RTF file may name.
#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace lumora {

class TextConverter {
 public:
  // Encodings by their iconv names ("UTF-8", "GBK", "CP1252", …).
  TextConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~TextConverter() {
    if (Ok()) iconv_close(cd_);
  }
  TextConverter(const TextConverter&) = delete;
  TextConverter& operator=(const TextConverter&) = delete;

  // False when iconv does not know one of the encodings.
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `in` and appends to `out`. Returns 0, or the errno of the first
  // failure (EILSEQ, EINVAL) with *failedAt set to its byte offset in `in`.
  int Convert(std::string_view in, std::string& out, std::size_t* failedAt);

  // Converts into UTF-8 for files that may be damaged: each undecodable
  // character becomes one U+FFFD. In a double-byte encoding a lead byte takes
  // a high trail byte with it, never an ASCII one, so line ends and '=' survive.
  void ConvertLenient(std::string_view in, std::string& out, bool doubleByte);

 private:
  iconv_t cd_;
};

}  // namespace lumora
