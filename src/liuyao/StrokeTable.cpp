#include "liuyao/StrokeTable.h"

#include <cstdint>

#include "common/EmbeddedResources.h"
#include "common/FileIo.h"

namespace lumora::liuyao {

namespace {

constexpr std::size_t kRecords = (0xF7 - 0xB0 + 1) * 94;

int RecordCount(std::string_view bytes, std::size_t index) {
  const auto lo = static_cast<unsigned char>(bytes[index * 4 + 2]);
  const auto hi = static_cast<unsigned char>(bytes[index * 4 + 3]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

}  // namespace

StrokeTable StrokeTable::BuiltIn() {
  return StrokeTable(std::string(EmbeddedResource("strokes/hzlen.dat")));
}

std::optional<StrokeTable> StrokeTable::FromBytes(std::string_view bytes) {
  if (bytes.size() != kRecords * 4) return std::nullopt;
  for (std::size_t i = 0; i < kRecords; ++i) {
    const int count = RecordCount(bytes, i);
    if (bytes[i * 4] != 0 || bytes[i * 4 + 1] != 0 || count < 0 || count > kMaxStrokes) {
      return std::nullopt;
    }
  }
  return StrokeTable(std::string(bytes));
}

int StrokeTable::Count(std::string_view gbk) const {
  if (gbk.size() != 2) return 0;
  const auto lead = static_cast<unsigned char>(gbk[0]);
  const auto trail = static_cast<unsigned char>(gbk[1]);
  // Only the GB2312 hanzi rows have records; a GBK extension character would
  // otherwise land on another character's record.
  if (lead < 0xB0 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return 0;
  const std::size_t index = static_cast<std::size_t>((lead - 0xB0) * 94 + (trail - 0xA1));
  if (bytes_.size() < (index + 1) * 4) return 0;
  const int count = RecordCount(bytes_, index);
  return count > 0 ? count : 0;
}

LoadedStrokeTable LoadStrokeTable(const std::filesystem::path& path) {
  if (const std::optional<std::string> bytes = ReadFileBytes(path)) {
    if (std::optional<StrokeTable> table = StrokeTable::FromBytes(*bytes)) {
      return {std::move(*table), false};
    }
  }
  return {StrokeTable::BuiltIn(), true};
}

}  // namespace lumora::liuyao
