#pragma once
// The 20-byte header at the start of a method's first record file.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lumora {

constexpr int kRecordHeaderSize = 20;
constexpr std::int32_t kRecordsPerFile = 50000;

struct RecordFileHeader {
  std::uint8_t method = 0;
  std::int32_t count = 0;    // slots in use, deleted ones included
  std::int32_t deleted = 0;  // deleted slots not yet reused
  bool reuse = false;        // new records go into deleted slots
  std::int16_t files = 1;    // number of data files

  bool operator==(const RecordFileHeader&) const = default;
};

std::array<char, kRecordHeaderSize> EncodeRecordFileHeader(const RecordFileHeader& header);
// nullopt when fewer than 20 bytes are given.
std::optional<RecordFileHeader> DecodeRecordFileHeader(std::string_view bytes);

// Number of data files that `count` records occupy (a store without records
// still has its first file).
int DataFilesFor(std::int64_t count);

// Whether a header can describe a store of `method`: the method matches,
// 0 ≤ deleted ≤ count, and the file count agrees with the record count.
bool IsConsistentHeader(const RecordFileHeader& header, int method);

}  // namespace lumora
