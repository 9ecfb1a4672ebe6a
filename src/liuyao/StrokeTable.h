#pragma once
// The stroke counts of the GB2312 hanzi that casting by characters adds up:
// the user's dat/hzlen.dat when it is sound, else the program's own copy.
// 6768 records of 4 bytes, one per cell of GBK B0A1..F7FE in code order; bytes
// 0..1 zero, bytes 2..3 the count as a little-endian 16-bit integer.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumora::liuyao {

class StrokeTable {
 public:
  // The table built into the program.
  static StrokeTable BuiltIn();
  // The table in `bytes`; nullopt when they are not one (wrong size, a record
  // with non-zero leading bytes or a count outside 0..kMaxStrokes).
  static std::optional<StrokeTable> FromBytes(std::string_view bytes);

  // Strokes of one GB2312 hanzi given as its two GBK bytes; 0 when it has no
  // entry.
  int Count(std::string_view gbk) const;

 private:
  explicit StrokeTable(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string bytes_;
};

// No hanzi has more strokes; a larger count marks a damaged file.
inline constexpr int kMaxStrokes = 64;

// The table of the file at `path`, read once by its caller. A missing or
// damaged file gives the built-in table and `damaged` set.
struct LoadedStrokeTable {
  StrokeTable table;
  bool damaged = false;
};
LoadedStrokeTable LoadStrokeTable(const std::filesystem::path& path);

}  // namespace lumora::liuyao
