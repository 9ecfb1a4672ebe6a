#include "bazi/BaziTexts.h"

#include "common/EmbeddedResources.h"
#include "common/MathUtil.h"

namespace lumora::bazi {

namespace {

// Calls visit(line) for each line of a text, without its line end; stops when
// visit returns false.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!visit(line) || end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

std::string SanmingLine(int index) {
  std::string found;
  int n = 0;
  ForEachLine(EmbeddedResource("texts/sanming.txt"), [&](std::string_view line) {
    if (n++ != index) return true;
    found = line;
    return false;
  });
  return found;
}

SanmingReading SanmingReadings(int dayStem, int hourBranch, int dayBranch) {
  // Blocks of seven lines per day stem (甲 first) and hour (子 first): the
  // general reading, then one per day branch pair in branch order.
  int s = static_cast<int>(Mod(dayStem, 10));
  if (s == 0) s = 10;
  int h = static_cast<int>(Mod(hourBranch, 12));
  if (h == 0) h = 12;
  int b = static_cast<int>(Mod(dayBranch, 12));
  if (b % 2 == 1) b = (b + 1) % 12;
  if (b == 0) b = 12;
  const int a = (s - 1) * 84 + (h - 1) * 7;
  return {SanmingLine(a), SanmingLine(a + b / 2)};
}

std::vector<std::string> QiongTongSection(int dayStem, int monthBranch) {
  const std::string key =
      "[" + std::to_string(Mod(dayStem, 10)) + std::to_string(Mod(monthBranch, 12)) + "]";
  std::vector<std::string> lines;
  bool inside = false;
  ForEachLine(EmbeddedResource("texts/qiongtong.txt"), [&](std::string_view line) {
    if (!inside) {
      inside = line == key;
      return true;
    }
    if (line == "[end]") return false;
    lines.emplace_back(line);
    return true;
  });
  return lines;
}

}  // namespace lumora::bazi
