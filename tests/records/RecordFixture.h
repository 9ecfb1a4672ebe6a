#pragma once
// Shared helpers of the record store tests: sample records and file snapshots.
#include <filesystem>
#include <map>
#include <string>

#include "common/FileIo.h"
#include "records/RecordEncoding.h"

namespace lumora::test {

inline ChartRecord SampleRecord(const std::string& name, std::int16_t year = 1990,
                                bool male = true) {
  ChartRecord r;
  r.name = name;
  r.category = "朋友";
  r.year = year;
  r.month = 5;
  r.day = 12;
  r.hour = 8;
  r.minute = 30;
  r.male = male;
  r.province = 3;
  r.city = 2;
  r.longitude = 116.4f;
  r.latitude = 39.9f;
  r.place = "北京-北京";
  return r;
}

// Every regular file under `dir` with its bytes, to show that nothing changed.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      files[std::filesystem::relative(entry.path(), dir).string()] =
          ReadFileBytes(entry.path()).value_or("<unreadable>");
    }
  }
  return files;
}

}  // namespace lumora::test
