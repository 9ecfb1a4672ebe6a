#pragma once
// The request lines of --batch: read one at a time in bounded memory, and the
// ERR line that answers a refused one.
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace lumora::cli {

// Far above any real request (a chart request is a few hundred bytes), low
// enough that a binary file piped in cannot exhaust memory.
inline constexpr std::size_t kMaxRequestLine = 64 * 1024;

enum class LineRead { kLine, kTooLong, kEnd };

// Reads the next line without its "\n". A line longer than kMaxRequestLine is
// read past to its end without being kept, and answers kTooLong.
LineRead ReadRequestLine(std::istream& in, std::string& line);

inline constexpr char kLineTooLong[] = "request line too long";

// "ERR message\n" on one line: line breaks become spaces and other control
// bytes are written as \xHH, so a request's bytes never break the answer.
std::string ErrorLine(std::string_view message);

}  // namespace lumora::cli
