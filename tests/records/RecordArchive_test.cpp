#include "records/RecordArchive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/TempDir.h"
#include "RecordFixture.h"
#include "chart/MethodRegistry.h"
#include "chart/ProgramDirectory.h"
#include "records/Database.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::SampleRecord;
using test::Snapshot;
using test::TempDir;
using test::WriteBytes;

// A program directory with records and notes in every method.
void Populate(const fs::path& dir, const std::string& prefix, int perMethod = 3) {
  ASSERT_TRUE(PrepareProgramDirectory(dir));
  MDataBase store;
  for (int m = 0; m < kMethodCount; ++m) {
    ASSERT_TRUE(store.Open(dir, m));
    for (int i = 0; i < perMethod; ++i) {
      ChartRecord r = SampleRecord(prefix + std::to_string(m) + std::to_string(i));
      const auto n = store.Add(r);
      WriteBytes(store.NoteFilePath(n), "{\\rtf1 " + r.name + "}");
    }
  }
}

std::string HeaderBytes(int method, int count, int deleted, int files) {
  RecordFileHeader h;
  h.method = static_cast<std::uint8_t>(method);
  h.count = count;
  h.deleted = deleted;
  h.files = static_cast<std::int16_t>(files);
  const auto b = EncodeRecordFileHeader(h);
  return std::string(b.data(), b.size());
}

class RecordsArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    Populate(program_.Path(), "own");
    Populate(source_.Path(), "src");
    exportDir_ = outside_ / "export";
    ASSERT_TRUE(ExportAllRecords(source_.Path(), exportDir_));
  }
  // Import must fail and leave the program's files exactly as they were.
  void ExpectRefused(const fs::path& from, const std::string& why) {
    const auto before = Snapshot(program_.Path());
    std::string error;
    EXPECT_FALSE(ImportAllRecords(program_.Path(), from, &error)) << why;
    EXPECT_FALSE(error.empty()) << why;
    EXPECT_EQ(Snapshot(program_.Path()), before) << why;
  }

  TempDir program_, source_, outside_;
  fs::path exportDir_;
};

TEST_F(RecordsArchive, ExportThenImportReplacesEveryMethod) {
  EXPECT_TRUE(fs::exists(exportDir_ / "liuren0.dat"));
  EXPECT_TRUE(fs::exists(exportDir_ / "liuren_f/2.rtf"));
  // A stale note of the program must not survive the import.
  WriteBytes(program_ / "bazi_f/99.rtf", "{\\rtf1 stale}");
  std::string error;
  ASSERT_TRUE(ImportAllRecords(program_.Path(), exportDir_, &error)) << error;
  MDataBase store;
  for (int m = 0; m < kMethodCount; ++m) {
    ASSERT_TRUE(store.Open(program_.Path(), m));
    ASSERT_EQ(store.Count(), 3);
    ChartRecord r;
    ASSERT_TRUE(store.Read(2, r));
    EXPECT_EQ(r.name, "src" + std::to_string(m) + "2");
    EXPECT_EQ(ReadFileBytes(store.NoteFilePath(2)), "{\\rtf1 " + r.name + "}");
  }
  EXPECT_FALSE(fs::exists(program_ / "bazi_f/99.rtf"));
}

TEST_F(RecordsArchive, FolderWithoutAMethodLeavesThatMethodEmpty) {
  fs::remove(exportDir_ / "jkj0.dat");
  ASSERT_TRUE(ImportAllRecords(program_.Path(), exportDir_));
  MDataBase store;
  ASSERT_TRUE(store.Open(program_.Path(), 5));
  EXPECT_EQ(store.Count(), 0);
  EXPECT_FALSE(fs::exists(program_ / "jkj_f/0.rtf"));
  ASSERT_TRUE(store.Open(program_.Path(), 6));
  EXPECT_EQ(store.Count(), 3);
}

TEST_F(RecordsArchive, AnyInvalidFileRefusesTheWholeImport) {
  struct Case {
    const char* why;
    const char* file;
    std::string bytes;
  } cases[] = {
      {"header shorter than 20 bytes", "liuren0.dat", std::string(19, '\0')},
      {"method of another store", "liuren0.dat", HeaderBytes(0, 0, 0, 1)},
      {"method outside the table", "liuren0.dat", HeaderBytes(200, 0, 0, 1)},
      {"more deleted than records", "liuren0.dat", HeaderBytes(6, 1, 2, 1) + std::string(1212, 0)},
      {"negative deleted", "liuren0.dat", HeaderBytes(6, 1, -1, 1) + std::string(1212, 0)},
      {"files disagree with count", "liuren0.dat", HeaderBytes(6, 1, 0, 2) + std::string(1212, 0)},
      {"data shorter than count", "liuren0.dat", HeaderBytes(6, 3, 0, 1) + std::string(1212, 0)},
      {"second file missing", "liuren0.dat",
       HeaderBytes(6, 50001, 0, 2) + std::string(50000 * 1212, 0)},
  };
  for (const Case& c : cases) {
    const auto original = ReadFileBytes(exportDir_ / c.file).value();
    WriteBytes(exportDir_ / c.file, c.bytes);
    ExpectRefused(exportDir_, c.why);
    WriteBytes(exportDir_ / c.file, original);
  }
}

TEST_F(RecordsArchive, LinksAreRefusedOrSkipped) {
  // A header that is a link to the program's own file is refused.
  fs::rename(exportDir_ / "xming0.dat", outside_ / "xming0.dat");
  fs::create_symlink(program_ / "dat/xming0.dat", exportDir_ / "xming0.dat");
  ExpectRefused(exportDir_, "linked header");
  fs::remove(exportDir_ / "xming0.dat");
  fs::rename(outside_ / "xming0.dat", exportDir_ / "xming0.dat");

  // A note folder that is a link is refused.
  fs::rename(exportDir_ / "qimen_f", outside_ / "qimen_f");
  fs::create_directory_symlink(program_ / "qimen_f", exportDir_ / "qimen_f");
  ExpectRefused(exportDir_, "linked note folder");
  fs::remove(exportDir_ / "qimen_f");
  fs::rename(outside_ / "qimen_f", exportDir_ / "qimen_f");

  // Linked or oddly named notes are left behind; the rest is imported.
  WriteBytes(outside_ / "secret.txt", "secret");
  fs::create_symlink(outside_ / "secret.txt", exportDir_ / "bazi_f/7.rtf");
  WriteBytes(exportDir_ / "bazi_f/notes.rtf", "x");
  WriteBytes(exportDir_ / "bazi_f/8.txt", "x");
  ASSERT_TRUE(ImportAllRecords(program_.Path(), exportDir_));
  EXPECT_EQ(test::EntriesOf(program_ / "bazi_f"),
            (std::set<std::string>{"0.rtf", "1.rtf", "2.rtf"}));
}

TEST_F(RecordsArchive, ProgramsOwnFoldersAreRefused) {
  for (const fs::path& own : {program_.Path(), program_ / "dat", program_ / "ziwei_f"}) {
    ExpectRefused(own, own.string());
    const auto before = Snapshot(program_.Path());
    std::string error;
    EXPECT_FALSE(ExportAllRecords(program_.Path(), own, &error)) << own;
    EXPECT_EQ(Snapshot(program_.Path()), before) << own;
  }
  // Through a link as well.
  fs::create_directory_symlink(program_ / "dat", outside_ / "alias");
  ExpectRefused(outside_ / "alias", "linked data folder");
}

TEST_F(RecordsArchive, SingleMethodImportChecksItsOwnHeader) {
  MDataBase store;
  ASSERT_TRUE(store.Open(program_.Path(), 1));
  const auto before = Snapshot(program_.Path());
  std::string error;
  // The file named for another method is refused, so ziwei never takes bazi's files.
  EXPECT_FALSE(store.ImportFrom(exportDir_ / "bazi0.dat", &error));
  WriteBytes(exportDir_ / "ziwei0.dat", HeaderBytes(0, 0, 0, 1));
  EXPECT_FALSE(store.ImportFrom(exportDir_ / "ziwei0.dat", &error));
  EXPECT_EQ(Snapshot(program_.Path()), before);
}

}  // namespace
}  // namespace lumora
