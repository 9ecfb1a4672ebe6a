// Wrong folders, hostile files and failing writes: the archive must refuse,
// report, and never hang, blow up or lose the user's history.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "../support/CliRunner.h"
#include "../support/TempDir.h"
#include "ArchiveFixture.h"
#include "common/FileIo.h"
#include "common/IniFile.h"
#include "records/RecordArchive.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::ArchiveState;
using test::HeaderBytes;
using test::TempDir;
using test::WriteBytes;

// Runs `work` in a child process; false when it has not finished in time
// (the child is then killed), so a hang fails the test instead of stalling it.
bool FinishesWithin(const std::function<bool()>& work, int seconds = 10) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(work() ? 0 : 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void MakeFifo(const fs::path& path) {
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

// A sparse file of `size` bytes starting with `head`.
void MakeSparse(const fs::path& path, const std::string& head, off_t size) {
  WriteBytes(path, head);
  ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

class ArchiveHostile : public ::testing::Test {
 protected:
  void SetUp() override {
    test::PopulateArchive(program_.Path(), "own");
    before_ = ArchiveState(program_.Path());
  }
  void ExpectImportRefused(const fs::path& from, const std::string& why) {
    std::string error;
    EXPECT_FALSE(ImportAllRecords(program_.Path(), from, &error)) << why;
    EXPECT_FALSE(error.empty()) << why;
    EXPECT_EQ(ArchiveState(program_.Path()), before_) << why;
  }
  test::CliRun RunCli(const std::string& args) {
    return test::RunCli("--data-dir '" + program_.Path().string() + "' " + args);
  }

  TempDir program_, outside_;
  std::map<std::string, std::string> before_;
};

TEST_F(ArchiveHostile, FolderWithoutAnyRecordFileIsRefusedUntouched) {
  const struct {
    const char* name;
    std::vector<const char*> files;
  } cases[] = {
      {"empty", {}},
      {"upper case", {"BAZI0.dat"}},
      {"no file number", {"bazi.dat"}},
      {"note folders only", {"bazi_f/0.rtf", "liuyao_f/1.rtf"}},
  };
  for (const auto& c : cases) {
    const fs::path dir = outside_ / c.name;
    fs::create_directories(dir);
    for (const char* file : c.files) WriteBytes(dir / file, HeaderBytes(0, 0, 0, 1));
    ExpectImportRefused(dir, c.name);
    const test::CliRun run = RunCli("records import '" + dir.string() + "'");
    EXPECT_EQ(run.code, 1) << c.name;
    EXPECT_NE(run.err.find("没有任何记录文件"), std::string::npos) << run.err;
  }
}

TEST_F(ArchiveHostile, ClearNeverFollowsALinkedNoteFolder) {
  const fs::path elsewhere = outside_ / "documents";
  WriteBytes(elsewhere / "0.rtf", "mine");
  WriteBytes(elsewhere / "12.rtf", "mine too");
  fs::remove_all(program_ / "liuyao_f");
  fs::create_directory_symlink(elsewhere, program_ / "liuyao_f");
  MDataBase store;
  ASSERT_TRUE(store.Open(program_.Path(), 3));
  EXPECT_TRUE(store.Clear());
  EXPECT_EQ(store.Count(), 0);
  EXPECT_TRUE(ClearAllRecords(program_.Path()));
  EXPECT_EQ(ReadFileBytes(elsewhere / "0.rtf"), "mine");
  EXPECT_EQ(ReadFileBytes(elsewhere / "12.rtf"), "mine too");
}

TEST_F(ArchiveHostile, AFifoInPlaceOfAFileNeverHangs) {
  MakeFifo(program_ / "dat/set.ini");
  MakeFifo(program_ / "dat/EndInfo.txt");
  MakeFifo(program_ / "dat/liuyao0.dat");
  EXPECT_TRUE(FinishesWithin([&] {
    MDataBase store;
    ChartRecord r = test::SampleRecord("x");
    return !ReadFileBytes(program_ / "dat/set.ini") &&
           !ReadFileBytes(program_ / "dat/EndInfo.txt") &&
           IniFile(program_ / "dat/set.ini").ReadString("global", "x", "d") == "d" &&
           store.Open(program_.Path(), 3) && store.Count() == 0 && store.Add(r) == -1;
  }));
  const test::CliRun run = RunCli("records list liuyao");
  EXPECT_EQ(run.code, 1);
  EXPECT_FALSE(run.err.empty());
}

TEST_F(ArchiveHostile, HeaderCountsAreBoundedByTheFiles) {
  MDataBase store;
  ASSERT_TRUE(store.Open(program_.Path(), 3));
  const fs::path header = store.DataFilePath(0);
  const std::string records = ReadFileBytes(header)->substr(kRecordHeaderSize);
  const auto withHeader = [&](std::int32_t count, std::int32_t deleted, int files) {
    WriteBytes(header, HeaderBytes(3, count, deleted, files) + records);
  };
  // A million promised, three there: the three are listed at once, then why
  // the rest is missing.
  withHeader(1000000, 0, 20);
  EXPECT_TRUE(FinishesWithin([&] {
    const test::CliRun run = RunCli("records list liuyao");
    return run.code == 1 && run.out.find("own32") != std::string::npos &&
           run.err.find("损坏") != std::string::npos;
  }));
  ChartRecord r = test::SampleRecord("x");
  // Appending after a count the files do not hold would create a far file.
  withHeader(1600000000, 0, 32000);
  EXPECT_EQ(store.Add(r), -1);
  EXPECT_FALSE(fs::exists(program_ / "dat/liuyao32000.dat"));
  EXPECT_TRUE(FinishesWithin([&] { return RunCli("records list liuyao").code == 1; }));
  // Deleted counts outside 0..count are damage, never arithmetic.
  for (const std::int32_t deleted : {INT32_MAX, -1, 4}) {
    withHeader(3, deleted, 1);
    EXPECT_FALSE(store.Delete(0)) << deleted;
    EXPECT_EQ(store.Add(r), -1) << deleted;
    EXPECT_EQ(RunCli("records list liuyao").code, 1) << deleted;
  }
  withHeader(-5, 0, 1);
  const test::CliRun negative = RunCli("records list liuyao");
  EXPECT_EQ(negative.code, 1);
  EXPECT_FALSE(negative.err.empty());
  // A truncated last record: the whole ones are listed, the damage reported.
  WriteBytes(header, HeaderBytes(3, 3, 0, 1) + records.substr(0, records.size() - 100));
  const test::CliRun truncated = RunCli("records search liuyao --name own");
  EXPECT_EQ(truncated.code, 1);
  EXPECT_NE(truncated.out.find("own31"), std::string::npos);
  EXPECT_EQ(truncated.out.find("own32"), std::string::npos);
}

TEST_F(ArchiveHostile, OversizedFilesAreNotRead) {
  MakeSparse(program_ / "dat/set.ini", "[global]\nendinfo=1\n", off_t{1} << 30);
  EXPECT_TRUE(FinishesWithin([&] {
    return !ReadFileBytes(program_ / "dat/set.ini") &&
           !IniFile(program_ / "dat/set.ini").ReadBool("global", "endinfo", false);
  }));
  // An import data file far longer than its records is refused before any
  // byte is copied.
  const fs::path source = outside_ / "big";
  ASSERT_TRUE(ExportAllRecords(program_.Path(), source));
  ASSERT_EQ(::truncate((source / "qimen0.dat").c_str(), off_t{1} << 32), 0);
  ExpectImportRefused(source, "sparse 4 GB data file");
}

TEST_F(ArchiveHostile, ExportReplacesLinksInsteadOfWritingThroughThem) {
  const fs::path target = outside_ / "export";
  const fs::path victim = outside_ / "victim.txt";
  WriteBytes(victim, "precious");
  fs::create_directories(target / "bazi_f");
  fs::create_symlink(victim, target / "bazi0.dat");
  fs::create_symlink(victim, target / "bazi_f/0.rtf");
  ASSERT_TRUE(ExportAllRecords(program_.Path(), target));
  EXPECT_EQ(ReadFileBytes(victim), "precious");
  EXPECT_FALSE(fs::is_symlink(target / "bazi0.dat"));
  EXPECT_EQ(ReadFileBytes(target / "bazi0.dat"), ReadFileBytes(program_ / "dat/bazi0.dat"));
  EXPECT_FALSE(fs::is_symlink(target / "bazi_f/0.rtf"));
}

TEST_F(ArchiveHostile, FailuresAreReportedWithAnExitCode) {
  const std::string data = "--data-dir '" + program_.Path().string() + "' ";
  const struct {
    const char* args;
    int code;
  } cases[] = {
      {"records export ''", 2},
      {"records import ''", 2},
      {"--data-dir '' records list bazi", 2},
      {"chart bazi --date 1990-5-15 --time 14:30 --settings /nonexistent/set.ini", 2},
  };
  for (const auto& c : cases) {
    const std::string args = std::string(c.args).starts_with("--data-dir") ? c.args : data + c.args;
    const test::CliRun run = test::RunCli(args);
    EXPECT_EQ(run.code, c.code) << c.args;
    EXPECT_FALSE(run.err.empty()) << c.args;
  }
  const test::CliRun folder = RunCli("chart bazi --date 1990-5-15 --time 14:30 --settings '" +
                                     outside_.Path().string() + "'");
  EXPECT_EQ(folder.code, 2);
  // Output that cannot be written is a failure, not a silent success.
  const std::string full =
      "'" + test::CliPath() + "' " + data + "records list bazi > /dev/full 2>/dev/null";
  const int status = std::system(full.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(ArchiveState(program_.Path()), before_);
}

TEST_F(ArchiveHostile, AReadOnlyDataFolderIsReported) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "root writes anywhere";
  fs::remove(program_ / "dat/jkj0.dat");
  fs::permissions(program_ / "dat", fs::perms::owner_write, fs::perm_options::remove);
  const test::CliRun run = RunCli("records list jkj");
  fs::permissions(program_ / "dat", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(run.code, 1);
  EXPECT_FALSE(run.err.empty());
}

// Reading needs no write access: a read-only archive lists and exports, with
// or without a lock file to share, and a seed file it cannot write costs a
// warning only.
TEST_F(ArchiveHostile, AReadOnlyArchiveListsAndExports) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "root writes anywhere";
  fs::remove(program_ / "dat/hzlen.dat");
  for (const bool withLockFile : {true, false}) {
    SCOPED_TRACE(withLockFile ? "lock file present" : "no lock file");
    if (!withLockFile) fs::remove(program_ / "dat/.lock");
    const fs::path target = outside_ / (withLockFile ? "with" : "without");
    fs::permissions(program_ / "dat", fs::perms::owner_write, fs::perm_options::remove);
    const test::CliRun list = RunCli("records list bazi");
    const test::CliRun exported = RunCli("records export '" + target.string() + "'");
    fs::permissions(program_ / "dat", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(list.code, 0) << list.err;
    EXPECT_NE(list.out.find("own00"), std::string::npos) << list.out;
    EXPECT_NE(list.err.find("hzlen.dat"), std::string::npos) << list.err;
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(ReadFileBytes(target / "bazi0.dat"), ReadFileBytes(program_ / "dat/bazi0.dat"));
  }
}

}  // namespace
}  // namespace lumora
