#pragma once
// IniFile: a Windows-style INI file in GBK ("[section]" lines followed by
// "key=value" lines). Names are UTF-8 in the interface.
//
// Reading follows the Windows profile functions:
// - sections and keys are found case-insensitively (ASCII letters only; other
//   characters compare exactly); the first section of a name and the first key
//   of a name in it count, later duplicates stay in the file unread;
// - blanks around keys and values are dropped, blanks inside values kept;
// - lines starting with ';', lines without '=', key lines before the first
//   section and damaged lines are not read, but are written back unchanged;
// - a missing or unreadable file reads as empty; bytes that are not GBK are
//   decoded leniently (as U+FFFD) and never stop the reading.
//
// Writing: every write re-reads the file, applies its change and replaces the
// file atomically (GBK, CR LF line ends), so changes made by others since the
// load are kept and a crash never leaves a half-written file. Unchanged lines
// keep their original bytes. A write returns false when it could not save, or
// when a name or value cannot be stored (not encodable in GBK, a line break, a
// key with '=', a section with ']'); the file is then left as it was.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora {

struct IniValue {
  std::string section;
  std::string key;
  std::string value;
};

class IniFile {
 public:
  // Loads `path`; the object stays bound to it for writing.
  explicit IniFile(std::filesystem::path path);
  // An INI text held in memory (GBK bytes); its writes change memory only.
  static IniFile Parse(std::string_view gbk);

  const std::filesystem::path& Path() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // The leading decimal number of the value (blanks, an optional sign, digits),
  // so "12abc" reads 12; the default when there is no number or it overflows.
  int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
  // An integer other than 0 is true.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // Section names, keys of a section, and key/value pairs of a section, in
  // file order.
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(std::string_view section) const;
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(
      std::string_view section) const;

  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, int value);
  bool WriteBool(std::string_view section, std::string_view key, bool value);  // 1 or 0
  // Several keys in one save, applied in the given order.
  bool WriteValues(const std::vector<IniValue>& values);
  // Removes every section of that name with all its lines.
  bool EraseSection(std::string_view section);
  bool DeleteKey(std::string_view section, std::string_view key);

  // The file's bytes as they are (or would be) saved.
  std::string ToGbk() const;

 private:
  enum class LineKind { kOther, kSection, kKey };
  struct Line {
    LineKind kind = LineKind::kOther;
    std::string gbk;    // the line as it stands in the file, without its line end
    std::string name;   // section or key, trimmed
    std::string value;  // key lines: the trimmed value
  };
  // A pending change: a value to set, or (erase) a key or a whole section to remove.
  struct Change {
    std::string section;
    std::string key;  // empty with erase: the whole section
    std::string value;
    bool erase = false;
  };

  IniFile() = default;
  void LoadBytes(std::string_view gbk);
  bool Apply(const std::vector<Change>& changes);
  void ApplyOne(const Change& change);

  // Index of the header of the first section named `section`, or -1.
  std::ptrdiff_t FindSection(std::string_view section) const;
  // One past the last line of the section whose header is at `header`.
  std::size_t SectionEnd(std::size_t header) const;
  std::ptrdiff_t FindKey(std::size_t header, std::string_view key) const;

  std::filesystem::path path_;
  std::vector<Line> lines_;
};

}  // namespace lumora
