#pragma once
// Program directories with records and notes in every method, and the state of
// an archive as the user sees it (data files and notes only).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "../support/TempDir.h"
#include "RecordFixture.h"
#include "chart/MethodRegistry.h"
#include "chart/ProgramDirectory.h"
#include "records/Database.h"
#include "records/RecordFileHeader.h"

namespace lumora::test {

// `perMethod` records with a note each in every method, named after `prefix`.
inline void PopulateArchive(const std::filesystem::path& dir, const std::string& prefix,
                            int perMethod = 3) {
  ASSERT_TRUE(PrepareProgramDirectory(dir));
  MDataBase store;
  for (int m = 0; m < kMethodCount; ++m) {
    ASSERT_TRUE(store.Open(dir, m));
    for (int i = 0; i < perMethod; ++i) {
      ChartRecord r = SampleRecord(prefix + std::to_string(m) + std::to_string(i));
      const auto n = store.Add(r);
      ASSERT_GE(n, 0);
      WriteBytes(store.NoteFilePath(n), "{\\rtf1 " + r.name + "}");
    }
  }
}

// The record files of dat/ and the note folders' files, by relative path.
inline std::map<std::string, std::string> ArchiveState(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& [path, bytes] : Snapshot(dir)) {
    const std::filesystem::path p(path);
    const std::string folder = p.parent_path().string();
    if ((folder == "dat" && p.extension() == ".dat" && p.filename() != "hzlen.dat") ||
        folder.ends_with("_f")) {
      files[path] = bytes;
    }
  }
  return files;
}

inline std::string HeaderBytes(int method, std::int32_t count, std::int32_t deleted, int files) {
  RecordFileHeader h;
  h.method = static_cast<std::uint8_t>(method);
  h.count = count;
  h.deleted = deleted;
  h.files = static_cast<std::int16_t>(files);
  const auto b = EncodeRecordFileHeader(h);
  return std::string(b.data(), b.size());
}

}  // namespace lumora::test
