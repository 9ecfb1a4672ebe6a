#include "common/IniFile.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <unordered_set>

#include "common/FileIo.h"
#include "common/GbkText.h"

namespace lumora {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// UTF-8 bytes of non-ASCII characters are all >= 0x80, so folding bytes only
// ever touches ASCII letters.
std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = FoldAscii(c);
  return folded;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

std::optional<int> LeadingInteger(std::string_view s) {
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  std::int64_t magnitude = 0;
  std::size_t digits = 0;
  for (; digits < s.size() && s[digits] >= '0' && s[digits] <= '9'; ++digits) {
    magnitude = magnitude * 10 + (s[digits] - '0');
    if (magnitude > static_cast<std::int64_t>(INT_MAX) + 1) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<int>(value);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
  LoadBytes(ReadFileBytes(path_).value_or(std::string()));
}

IniFile IniFile::Parse(std::string_view gbk) {
  IniFile ini;
  ini.LoadBytes(gbk);
  return ini;
}

void IniFile::LoadBytes(std::string_view gbk) {
  lines_.clear();
  bool inSection = false;
  for (std::string_view raw : SplitLines(gbk)) {
    Line line;
    line.gbk = raw;
    // Decoded per line: CR and LF are never part of a GBK character, but '['
    // and ']' can be its second byte, so brackets are looked for in UTF-8.
    const std::string text = GbkText::ToUtf8Lenient(raw);
    const std::string_view s = Trim(text);
    const std::size_t close = s.rfind(']');
    const std::size_t equals = s.find('=');
    if (!s.empty() && s.front() == '[' && close != std::string_view::npos) {
      line.kind = LineKind::kSection;
      line.name = Trim(s.substr(1, close - 1));
      inSection = true;
    } else if (inSection && !s.empty() && s.front() != ';' && equals != std::string_view::npos &&
               !Trim(s.substr(0, equals)).empty()) {
      line.kind = LineKind::kKey;
      line.name = Trim(s.substr(0, equals));
      line.value = Trim(s.substr(equals + 1));
    }
    lines_.push_back(std::move(line));
  }
}

std::ptrdiff_t IniFile::FindSection(std::string_view section) const {
  section = Trim(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == LineKind::kSection && SameName(lines_[i].name, section)) {
      return static_cast<std::ptrdiff_t>(i);
    }
  }
  return -1;
}

std::size_t IniFile::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != LineKind::kSection) ++i;
  return i;
}

std::ptrdiff_t IniFile::FindKey(std::size_t header, std::string_view key) const {
  key = Trim(key);
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == LineKind::kKey && SameName(lines_[i].name, key)) {
      return static_cast<std::ptrdiff_t>(i);
    }
  }
  return -1;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  const std::ptrdiff_t header = FindSection(section);
  if (header < 0) return std::string(defaultValue);
  const std::ptrdiff_t at = FindKey(static_cast<std::size_t>(header), key);
  return at < 0 ? std::string(defaultValue) : lines_[at].value;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
  const std::ptrdiff_t header = FindSection(section);
  if (header < 0) return defaultValue;
  const std::ptrdiff_t at = FindKey(static_cast<std::size_t>(header), key);
  if (at < 0) return defaultValue;
  return LeadingInteger(lines_[at].value).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::SectionExists(std::string_view section) const { return FindSection(section) >= 0; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  const std::ptrdiff_t header = FindSection(section);
  return header >= 0 && FindKey(static_cast<std::size_t>(header), key) >= 0;
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const Line& line : lines_) {
    if (line.kind == LineKind::kSection && seen.insert(Folded(line.name)).second) {
      names.push_back(line.name);
    }
  }
  return names;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  for (auto& [key, value] : ReadSectionValues(section)) keys.push_back(std::move(key));
  return keys;
}

std::vector<std::pair<std::string, std::string>> IniFile::ReadSectionValues(
    std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> values;
  const std::ptrdiff_t header = FindSection(section);
  if (header < 0) return values;
  std::unordered_set<std::string> seen;
  const std::size_t end = SectionEnd(static_cast<std::size_t>(header));
  for (std::size_t i = static_cast<std::size_t>(header) + 1; i < end; ++i) {
    if (lines_[i].kind == LineKind::kKey && seen.insert(Folded(lines_[i].name)).second) {
      values.emplace_back(lines_[i].name, lines_[i].value);
    }
  }
  return values;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  return Apply({Change{std::string(section), std::string(key), std::string(value)}});
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteValues(const std::vector<IniValue>& values) {
  std::vector<Change> changes;
  changes.reserve(values.size());
  for (const IniValue& v : values) changes.push_back(Change{v.section, v.key, v.value});
  return Apply(changes);
}

bool IniFile::EraseSection(std::string_view section) {
  return Apply({Change{std::string(section), std::string(), std::string(), true}});
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (Trim(key).empty()) return false;
  return Apply({Change{std::string(section), std::string(key), std::string(), true}});
}

bool IniFile::Apply(const std::vector<Change>& changes) {
  // Everything is checked before anything changes, so a refused write leaves
  // both the file and this object as they were.
  for (const Change& c : changes) {
    const std::string_view section = Trim(c.section);
    const std::string_view key = Trim(c.key);
    if (section.empty() || section.find(']') != std::string_view::npos || HasLineBreak(section) ||
        !GbkText::ToGbk(section)) {
      return false;
    }
    if (c.erase) continue;
    if (key.empty() || key.front() == '[' || key.front() == ';' ||
        key.find('=') != std::string_view::npos || HasLineBreak(key) || !GbkText::ToGbk(key) ||
        HasLineBreak(c.value) || !GbkText::ToGbk(c.value)) {
      return false;
    }
  }

  IniFile updated;
  if (!path_.empty()) {
    const std::optional<std::string> current = ReadFileBytes(path_);
    std::error_code ec;
    if (!current && std::filesystem::exists(path_, ec)) return false;  // there but unreadable
    updated.LoadBytes(current.value_or(std::string()));
  } else {
    updated.lines_ = lines_;
  }
  for (const Change& c : changes) updated.ApplyOne(c);

  if (!path_.empty() && !WriteFileAtomically(path_, updated.ToGbk())) {
    // Show the file as it is on disk rather than the refused change.
    LoadBytes(ReadFileBytes(path_).value_or(std::string()));
    return false;
  }
  lines_ = std::move(updated.lines_);
  return true;
}

void IniFile::ApplyOne(const Change& c) {
  const std::string section(Trim(c.section));
  const std::string key(Trim(c.key));
  if (c.erase && key.empty()) {
    for (std::ptrdiff_t h = FindSection(section); h >= 0; h = FindSection(section)) {
      const auto header = static_cast<std::size_t>(h);
      lines_.erase(lines_.begin() + h, lines_.begin() + SectionEnd(header));
    }
    return;
  }
  std::ptrdiff_t header = FindSection(section);
  if (c.erase) {
    if (header < 0) return;
    const auto first = static_cast<std::size_t>(header);
    for (std::ptrdiff_t at = FindKey(first, key); at >= 0; at = FindKey(first, key)) {
      lines_.erase(lines_.begin() + at);
    }
    return;
  }

  const std::string valueGbk = *GbkText::ToGbk(Trim(c.value));
  if (header < 0) {
    if (!lines_.empty() && !Trim(lines_.back().gbk).empty()) lines_.push_back(Line{});
    lines_.push_back(Line{LineKind::kSection, "[" + *GbkText::ToGbk(section) + "]", section, {}});
    header = static_cast<std::ptrdiff_t>(lines_.size()) - 1;
  }
  const std::ptrdiff_t at = FindKey(static_cast<std::size_t>(header), key);
  if (at >= 0) {
    // The key keeps its spelling in the file ('=' is never part of a GBK character).
    Line& line = lines_[at];
    line.gbk = std::string(Trim(std::string_view(line.gbk).substr(0, line.gbk.find('=')))) + "=" +
               valueGbk;
    line.value = Trim(c.value);
    return;
  }
  std::size_t insertAt = static_cast<std::size_t>(header) + 1;
  const std::size_t end = SectionEnd(static_cast<std::size_t>(header));
  for (std::size_t i = insertAt; i < end; ++i) {
    if (lines_[i].kind == LineKind::kKey) insertAt = i + 1;
  }
  lines_.insert(
      lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
      Line{LineKind::kKey, *GbkText::ToGbk(key) + "=" + valueGbk, key, std::string(Trim(c.value))});
}

std::string IniFile::ToGbk() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.gbk;
    out += "\r\n";
  }
  return out;
}

}  // namespace lumora
