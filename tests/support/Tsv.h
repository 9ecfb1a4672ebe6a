#pragma once
// Reads the tab-separated reference files of data/ (a header line, '#' comments).
#include <fstream>
#include <string>
#include <vector>

#include "calendar/CalendarTypes.h"

namespace lumora::test {

inline std::vector<std::vector<std::string>> ReadTsv(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path);
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    rows.push_back(std::move(fields));
  }
  return rows;
}

inline std::string SourceData(const std::string& relative) {
  return std::string(LUMORA_SOURCE_DATA_DIR) + "/" + relative;
}

// "YYYY-MM-DD" or "-YYYY-MM-DD" (astronomical years).
inline YiDateTime ParseIsoDate(const std::string& text) {
  const bool negative = text[0] == '-';
  const std::string s = negative ? text.substr(1) : text;
  const int year = std::stoi(s.substr(0, s.size() - 6));
  return YiDateTime{static_cast<std::int16_t>(negative ? -year : year),
                    static_cast<std::int16_t>(std::stoi(s.substr(s.size() - 5, 2))),
                    static_cast<std::int16_t>(std::stoi(s.substr(s.size() - 2))), 0, 0};
}

}  // namespace lumora::test
