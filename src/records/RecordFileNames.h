#pragma once
// Names and sizes of a method's files, shared by the store and the archive.
#include <algorithm>
#include <cstdint>
#include <string>

#include "chart/MethodRegistry.h"
#include "chart/ProgramDirectory.h"
#include "records/RecordEncoding.h"
#include "records/RecordFileHeader.h"

namespace lumora {

// <stem><k>.dat
inline std::string DataFileName(int method, std::int64_t k) {
  return std::string(MethodFileName(method)) + std::to_string(k) + ".dat";
}

// Whether `name` is <stem><digits>.dat of `method`.
inline bool IsDataFileNameOf(const std::string& name, int method) {
  const std::string stem(MethodFileName(method));
  if (stem.empty() || name.size() <= stem.size() + 4 || !name.starts_with(stem) ||
      !name.ends_with(".dat")) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end() - 4,
                     [](char c) { return c >= '0' && c <= '9'; });
}

// A note file name as the store writes it: decimal digits and ".rtf".
inline bool IsNoteFileName(const std::string& name) {
  if (name.size() < 5 || name.size() > 14 || !name.ends_with(".rtf")) return false;
  return std::all_of(name.begin(), name.end() - 4, [](char c) { return c >= '0' && c <= '9'; });
}

// Bytes file `k` must hold for a store of `count` records.
inline std::uintmax_t NeededFileSize(std::int64_t count, int k) {
  const std::int64_t first = static_cast<std::int64_t>(k) * kRecordsPerFile;
  const std::int64_t records = std::clamp<std::int64_t>(count - first, 0, kRecordsPerFile);
  return static_cast<std::uintmax_t>(records * record_layout::kSize +
                                     (k == 0 ? kRecordHeaderSize : 0));
}

// What a data file may hold beyond its records before an import refuses it.
constexpr std::uintmax_t kDataFileSlack = 64 * 1024;

}  // namespace lumora
