#include "common/IniFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <random>

#include "../support/TempDir.h"
#include "common/FileIo.h"
#include "common/GbkText.h"

namespace lumora {
namespace {

using test::EntriesOf;
using test::TempDir;
using test::WriteBytes;

std::string Gbk(std::string_view utf8) { return *GbkText::ToGbk(utf8); }

// Comments, junk, blanks, duplicates, a key before any section, Chinese names.
const std::string kSample =
    Gbk("orphan=1\r\n"
        "; options\r\n"
        "[Bazi]\r\n"
        "  Zishi = 1 \r\n"
        "junk line without equals\r\n"
        "pai=0\r\n"
        "note = two  words \r\n"
        "\r\n"
        "[福建省]\r\n"
        "福州市=119:17*26:05\r\n"
        "厦门市=118:05*24:29\r\n"
        "[bazi]\r\n"
        "extra=9\r\n"
        "[ziwei]\r\n"
        "tg7=2\r\n"
        "TG7=1\r\n");

TEST(IniFileTest, LooksUpNamesLikeWindows) {
  const IniFile ini = IniFile::Parse(kSample);
  EXPECT_EQ(ini.ReadString("BAZI", "zishi", "-"), "1");          // ASCII case folded, trimmed
  EXPECT_EQ(ini.ReadString("bazi", "NOTE", "-"), "two  words");  // inner blanks kept
  EXPECT_EQ(ini.ReadString("福建省", "厦门市", "-"), "118:05*24:29");
  EXPECT_EQ(ini.ReadString("ZIWEI", "tg7", "-"), "2");  // first of duplicate keys
  // Only the first section of a name is read; junk, comments and keys before
  // the first section are not keys.
  EXPECT_EQ(ini.ReadString("bazi", "extra", "-"), "-");
  EXPECT_EQ(ini.ReadString("bazi", "junk line without equals", "-"), "-");
  EXPECT_EQ(ini.ReadString("", "orphan", "-"), "-");
  EXPECT_EQ(ini.ReadString("missing", "pai", "dflt"), "dflt");
  EXPECT_TRUE(ini.SectionExists("Ziwei"));
  EXPECT_FALSE(ini.SectionExists("福建"));
  EXPECT_TRUE(ini.ValueExists("bazi", "PAI"));
  EXPECT_FALSE(ini.ValueExists("ziwei", "pai"));
}

TEST(IniFileTest, KeepsTheOrderOfSectionsAndKeys) {
  const IniFile ini = IniFile::Parse(kSample);
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Bazi", "福建省", "ziwei"}));
  EXPECT_EQ(ini.ReadSection("bazi"), (std::vector<std::string>{"Zishi", "pai", "note"}));
  EXPECT_EQ(ini.ReadSection("ziwei"), (std::vector<std::string>{"tg7"}));
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(ini.ReadSectionValues("福建省"),
            (Pairs{{"福州市", "119:17*26:05"}, {"厦门市", "118:05*24:29"}}));
  EXPECT_TRUE(ini.ReadSection("none").empty());
}

TEST(IniFileTest, ReadsTheLeadingIntegerOrTheDefault) {
  const std::pair<std::string, int> cases[] = {
      {"12", 12},
      {"-7", -7},
      {"+5", 5},
      {"12abc", 12},
      {"3 4", 3},
      {"abc", 99},
      {"", 99},
      {"-", 99},
      {"0x10", 0},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", 99},
      {"99999999999999999999", 99},
  };
  for (const auto& [text, expected] : cases) {
    const IniFile ini = IniFile::Parse("[s]\r\nk=" + text + "\r\n");
    EXPECT_EQ(ini.ReadInteger("s", "k", 99), expected) << '"' << text << '"';
  }
  const IniFile ini = IniFile::Parse("[s]\r\nzero=0\r\ntwo=2\r\nword=yes\r\n");
  EXPECT_FALSE(ini.ReadBool("s", "zero", true));
  EXPECT_TRUE(ini.ReadBool("s", "two", false));
  EXPECT_TRUE(ini.ReadBool("s", "word", true));
  EXPECT_FALSE(ini.ReadBool("s", "missing", false));
}

TEST(IniFileTest, WritesChangeOnlyTheirLinesAndKeepTheRest) {
  TempDir dir;
  const auto path = dir / "set.ini";
  WriteBytes(path, kSample);
  IniFile ini(path);
  EXPECT_TRUE(ini.WriteString("BAZI", "zishi", "0"));     // keeps the file's spelling
  EXPECT_TRUE(ini.WriteInteger("bazi", "new", -3));       // after the section's last key
  EXPECT_TRUE(ini.WriteBool("global", "endinfo", true));  // new section at the end
  EXPECT_TRUE(ini.DeleteKey("ziwei", "tg7"));             // with its unread duplicate
  EXPECT_TRUE(ini.EraseSection("福建省"));
  const std::string expected =
      Gbk("orphan=1\r\n"
          "; options\r\n"
          "[Bazi]\r\n"
          "Zishi=0\r\n"
          "junk line without equals\r\n"
          "pai=0\r\n"
          "note = two  words \r\n"
          "new=-3\r\n"
          "\r\n"
          "[bazi]\r\n"
          "extra=9\r\n"
          "[ziwei]\r\n"
          "\r\n"
          "[global]\r\n"
          "endinfo=1\r\n");
  EXPECT_EQ(ReadFileBytes(path), expected);
  EXPECT_EQ(ini.ToGbk(), expected);
  EXPECT_EQ(IniFile(path).ReadInteger("bazi", "new", 0), -3);
  EXPECT_EQ(EntriesOf(dir.Path()), (std::set<std::string>{"set.ini"}));
}

TEST(IniFileTest, CreatesAMissingFileAndBatchesWrites) {
  TempDir dir;
  const auto path = dir / "new.ini";
  IniFile ini(path);
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_TRUE(ini.WriteValues({{"a", "x", "1"}, {"b", "名字", "张 三"}, {"a", "y", "2"}}));
  EXPECT_EQ(ReadFileBytes(path), Gbk("[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\n名字=张 三\r\n"));
}

TEST(IniFileTest, WritesKeepChangesMadeByOthersSinceTheLoad) {
  TempDir dir;
  const auto path = dir / "set.ini";
  WriteBytes(path, "[a]\r\nx=1\r\n");
  IniFile ini(path);
  WriteBytes(path, "[a]\r\nx=1\r\nother=5\r\n");
  EXPECT_TRUE(ini.WriteString("a", "x", "2"));
  EXPECT_EQ(ReadFileBytes(path), "[a]\r\nx=2\r\nother=5\r\n");
  EXPECT_EQ(ini.ReadInteger("a", "other", 0), 5);
}

TEST(IniFileTest, RefusedWritesLeaveFileAndObjectAlone) {
  TempDir dir;
  const auto path = dir / "set.ini";
  const std::string original = "[a]\r\nx=1\r\n";
  WriteBytes(path, original);
  IniFile ini(path);
  const std::vector<IniValue> refused[] = {
      {{"a", "x", "2"}, {"a", "y", "😀"}},  // one bad value refuses the whole batch
      {{"a", "x", "2\r\ny=3"}},
      {{"a", "k=v", "1"}},
      {{"a]", "x", "1"}},
      {{"a", "  ", "1"}},
      {{"", "x", "1"}},
  };
  for (const auto& values : refused) {
    EXPECT_FALSE(ini.WriteValues(values)) << values.back().key;
    EXPECT_EQ(ReadFileBytes(path), original);
    EXPECT_EQ(ini.ReadString("a", "x", ""), "1");
  }
}

TEST(IniFileTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  EXPECT_FALSE(IniFile(dir / "no-such-folder" / "set.ini").WriteString("a", "x", "1"));

  // A write that breaks off half-way (file size limit) must not touch the old file.
  const auto path = dir / "set.ini";
  const std::string original = "[a]\r\nx=1\r\n";
  WriteBytes(path, original);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    IniFile ini(path);
    ::_exit(ini.WriteString("a", "long", std::string(100, 'v')) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed";
  EXPECT_EQ(ReadFileBytes(path), original);
  EXPECT_EQ(EntriesOf(dir.Path()), (std::set<std::string>{"set.ini"}));
}

// A settings file that is a link is replaced by a file of its own; what the
// link names, possibly outside the data folder, stays as it was.
TEST(IniFileTest, SaveReplacesALinkInsteadOfWritingThroughIt) {
  TempDir dir;
  const auto outside = dir / "outside.ini";
  const std::string original = "[a]\r\nx=1\r\n";
  WriteBytes(outside, original);
  std::filesystem::create_directory(dir / "dat");
  const auto path = dir / "dat/set.ini";
  std::filesystem::create_symlink(outside, path);
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("a", "x", ""), "1");
  EXPECT_TRUE(ini.WriteString("a", "x", "2"));
  EXPECT_EQ(ReadFileBytes(outside), original);
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(IniFile(path).ReadString("a", "x", ""), "2");
}

TEST(IniFileTest, SaveIntoReadOnlyFolderFailsWithoutHarm) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "root may write into read-only folders";
  TempDir dir;
  const auto path = dir / "set.ini";
  const std::string original = "[a]\r\nx=1\r\n";
  WriteBytes(path, original);
  std::filesystem::permissions(
      dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  IniFile ini(path);
  EXPECT_FALSE(ini.WriteString("a", "x", "2"));
  EXPECT_EQ(ReadFileBytes(path), original);
  EXPECT_EQ(ini.ReadString("a", "x", ""), "1");
  EXPECT_EQ(EntriesOf(dir.Path()), (std::set<std::string>{"set.ini"}));
}

TEST(IniFileTest, SurvivesDamagedFilesAndKeepsTheirBytes) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 50; ++round) {
    std::string bytes(random() % 2000, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 256);
    if (round % 2 == 0) bytes = "[s]\r\n" + bytes;
    const IniFile ini = IniFile::Parse(bytes);
    for (const std::string& section : ini.ReadSections()) {
      for (const auto& [key, value] : ini.ReadSectionValues(section)) {
        ini.ReadInteger(section, key, 0);
      }
    }
    ini.ToGbk();
  }

  TempDir dir;
  const auto path = dir / "set.ini";
  const std::string hugeLine = "big=" + std::string(1 << 20, '7');
  const std::string damaged = "[s]\r\n\xFF\xFE\x81=\r\n" + std::string("n=a\0b", 5) + "\r\n" +
                              hugeLine + "\r\n\xD6\xD0\xD6=1\r\n";
  WriteBytes(path, damaged);
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("s", "n", ""), std::string("a\0b", 3));
  EXPECT_EQ(ini.ReadInteger("s", "big", 5), 5);  // overflows: default
  EXPECT_EQ(ini.ReadString("s", "中\xEF\xBF\xBD", ""), "1");
  ASSERT_TRUE(ini.WriteString("s", "k", "v"));
  EXPECT_EQ(ReadFileBytes(path), damaged + "k=v\r\n");
}

}  // namespace
}  // namespace lumora
