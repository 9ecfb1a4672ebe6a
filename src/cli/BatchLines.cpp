#include "cli/BatchLines.h"

#include <cstdio>

namespace lumora::cli {

LineRead ReadRequestLine(std::istream& in, std::string& line) {
  line.clear();
  bool tooLong = false;
  bool any = false;
  std::streambuf* buffer = in.rdbuf();
  while (true) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      if (!any) return LineRead::kEnd;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (tooLong) continue;
    if (line.size() == kMaxRequestLine) {
      tooLong = true;
      line.clear();
      line.shrink_to_fit();
      continue;
    }
    line.push_back(static_cast<char>(c));
  }
  return tooLong ? LineRead::kTooLong : LineRead::kLine;
}

std::string ErrorLine(std::string_view message) {
  std::string line = "ERR ";
  for (const char ch : message) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\n' || ch == '\r') {
      line += ' ';
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      line += escaped;
    } else {
      line += ch;
    }
  }
  line += '\n';
  return line;
}

}  // namespace lumora::cli
