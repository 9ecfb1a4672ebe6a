#include "records/RecordFileHeader.h"

#include "records/LittleEndian.h"

namespace lumora {

std::array<char, kRecordHeaderSize> EncodeRecordFileHeader(const RecordFileHeader& h) {
  std::array<char, kRecordHeaderSize> bytes{};
  StoreU8(bytes.data() + 0, h.method);
  StoreI32(bytes.data() + 4, h.count);
  StoreI32(bytes.data() + 8, h.deleted);
  StoreU8(bytes.data() + 12, h.reuse ? 1 : 0);
  StoreI16(bytes.data() + 14, h.files);
  return bytes;
}

std::optional<RecordFileHeader> DecodeRecordFileHeader(std::string_view bytes) {
  if (bytes.size() < static_cast<std::size_t>(kRecordHeaderSize)) return std::nullopt;
  RecordFileHeader h;
  h.method = LoadU8(bytes.data() + 0);
  h.count = LoadI32(bytes.data() + 4);
  h.deleted = LoadI32(bytes.data() + 8);
  h.reuse = LoadU8(bytes.data() + 12) != 0;
  h.files = LoadI16(bytes.data() + 14);
  return h;
}

int DataFilesFor(std::int64_t count) {
  return count <= 0 ? 1 : static_cast<int>((count - 1) / kRecordsPerFile + 1);
}

bool IsConsistentHeader(const RecordFileHeader& h, int method) {
  return h.method == method && h.count >= 0 && h.deleted >= 0 && h.deleted <= h.count &&
         h.files == DataFilesFor(h.count);
}

}  // namespace lumora
