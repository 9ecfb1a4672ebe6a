#include "chart/ProgramDirectory.h"
#include "chart/MethodRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "common/EmbeddedResources.h"
#include "common/FileIo.h"

namespace lumora {
namespace {

using test::TempDir;
using test::WriteBytes;
namespace fs = std::filesystem;

TEST(ProgramDirectoryTest, ResolvesOverrideThenPortableThenPerUserFolder) {
  TempDir tmp;
  const fs::path portable = tmp / "portable";  // holds dat/
  const fs::path installed = tmp / "usr" / "bin";
  fs::create_directories(portable / "dat");
  fs::create_directories(installed);
  const ProgramEnvironment both{tmp.Path().string() + "/xdg", "/home/u"};

  struct Case {
    const char* name;
    fs::path overrideDir;
    fs::path executable;
    ProgramEnvironment environment;
    fs::path expected;
  };
  const Case cases[] = {
      {"override wins", tmp / "mine" / "..", portable / "lumora", both, tmp.Path()},
      {"override trailing slash", tmp.Path().string() + "/x/", portable / "lumora", both,
       tmp / "x"},
      {"portable", "", portable / "lumora", both, portable},
      {"xdg", "", installed / "lumora", both, tmp / "xdg" / "lumora"},
      {"relative xdg ignored",
       "",
       installed / "lumora",
       {"rel/xdg", "/home/u"},
       "/home/u/.local/share/lumora"},
      {"empty xdg ignored",
       "",
       installed / "lumora",
       {"", "/home/u"},
       "/home/u/.local/share/lumora"},
      {"no variables", "", installed / "lumora", {}, installed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveProgramDirectory(c.overrideDir, c.executable, c.environment), c.expected)
        << c.name;
  }

  const fs::path relative = ResolveProgramDirectory("data/x", installed / "lumora", both);
  EXPECT_TRUE(relative.is_absolute());
  EXPECT_EQ(relative, (fs::current_path() / "data" / "x").lexically_normal());
}

TEST(ProgramDirectoryTest, ReadOnlyPortableFolderFallsBackToPerUserFolder) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "root may write into read-only folders";
  TempDir tmp;
  fs::create_directories(tmp / "portable" / "dat");
  fs::permissions(tmp / "portable" / "dat", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(ResolveProgramDirectory("", tmp / "portable" / "lumora", {"/xdg", "/home/u"}),
            fs::path("/xdg/lumora"));
}

TEST(ProgramDirectoryTest, PrepareCreatesFoldersAndSeedsWithoutOverwriting) {
  TempDir tmp;
  const fs::path dir = tmp / "new" / "lumora";  // missing, two levels deep
  std::string error;
  ASSERT_TRUE(PrepareProgramDirectory(dir, &error)) << error;
  EXPECT_TRUE(fs::is_directory(dir / "dat"));
  for (const char* folder :
       {"bazi_f", "ziwei_f", "xming_f", "liuyao_f", "qimen_f", "jkj_f", "liuren_f"}) {
    EXPECT_TRUE(fs::is_directory(dir / folder)) << folder;
  }
  const std::string_view dili = EmbeddedResource("places/dili.ini");
  ASSERT_FALSE(dili.empty());
  EXPECT_EQ(ReadFileBytes(DatPath(dir, "dili.ini")), dili);
  if (const std::string_view strokes = EmbeddedResource("strokes/hzlen.dat"); !strokes.empty()) {
    EXPECT_EQ(ReadFileBytes(DatPath(dir, "hzlen.dat")), strokes);
  }

  // The user's own data survive a second start.
  WriteBytes(DatPath(dir, "dili.ini"), "[mine]\r\n");
  WriteBytes(dir / "bazi_f" / "1.rtf", "note");
  ASSERT_TRUE(PrepareProgramDirectory(dir, &error)) << error;
  EXPECT_EQ(ReadFileBytes(DatPath(dir, "dili.ini")), "[mine]\r\n");
  EXPECT_EQ(ReadFileBytes(dir / "bazi_f" / "1.rtf"), "note");
}

TEST(ProgramDirectoryTest, InstalledDefaultDataSeedsNewFolders) {
  TempDir tmp;
  const fs::path prefix = tmp / "usr";
  fs::create_directories(prefix / "bin");
  EXPECT_TRUE(DefaultDataDirectory(prefix / "bin" / "lumora").empty());  // nothing installed
  fs::create_directories(prefix / "share" / "lumora");
  const fs::path shared = DefaultDataDirectory(prefix / "bin" / "lumora");
  EXPECT_EQ(shared, prefix / "share" / "lumora");
  // A build tree or a portable folder is no installation.
  fs::create_directories(tmp / "build" / "share" / "lumora");
  EXPECT_TRUE(DefaultDataDirectory(tmp / "build" / "lumora").empty());
  EXPECT_TRUE(DefaultDataDirectory("lumora").empty());

  // The installed place list is copied; the stroke counts, absent there, come from the program.
  WriteBytes(shared / "dili.ini", "[site]\r\n");
  std::string error;
  ASSERT_TRUE(PrepareProgramDirectory(tmp / "user", &error, shared)) << error;
  EXPECT_EQ(ReadFileBytes(DatPath(tmp / "user", "dili.ini")), "[site]\r\n");
  if (const std::string_view strokes = EmbeddedResource("strokes/hzlen.dat"); !strokes.empty()) {
    EXPECT_EQ(ReadFileBytes(DatPath(tmp / "user", "hzlen.dat")), strokes);
  }
  // A user's own file stays.
  WriteBytes(DatPath(tmp / "user", "dili.ini"), "[mine]\r\n");
  ASSERT_TRUE(PrepareProgramDirectory(tmp / "user", &error, shared)) << error;
  EXPECT_EQ(ReadFileBytes(DatPath(tmp / "user", "dili.ini")), "[mine]\r\n");
}

TEST(ProgramDirectoryTest, PrepareReportsWhatItCannotCreate) {
  TempDir tmp;
  WriteBytes(tmp / "file", "x");
  std::string error;
  EXPECT_FALSE(PrepareProgramDirectory(tmp / "file", &error));
  EXPECT_NE(error.find((tmp / "file").string()), std::string::npos) << error;
  EXPECT_FALSE(PrepareProgramDirectory("", &error));
}

TEST(ProgramDirectoryTest, NamesMethodsByTabIndex) {
  const char* stems[] = {"bazi", "ziwei", "xming", "liuyao", "qimen", "jkj", "liuren"};
  for (int method = 0; method < kMethodCount; ++method) {
    EXPECT_EQ(MethodFileName(method), stems[method]);
    EXPECT_EQ(NoteFolderPath("/p", method), fs::path("/p") / (std::string(stems[method]) + "_f"));
  }
  EXPECT_EQ(MethodFileName(-1), "");
  EXPECT_EQ(MethodFileName(7), "");
  EXPECT_TRUE(NoteFolderPath("/p", 7).empty());
  EXPECT_EQ(DatPath("/p", "set.ini"), fs::path("/p/dat/set.ini"));
}

// The window's --data-dir keeps the folder name's bytes, UTF-8 or not.
TEST(ProgramDirectoryTest, DataDirArgumentKeepsTheBytesOfTheName) {
  struct Case {
    std::vector<const char*> argv;
    std::string expected;
  };
  const Case cases[] = {
      {{"lumora", "--data-dir", "x\xff"}, "x\xff"},
      {{"lumora", "--data-dir", "/tmp/\xC0\xB5\xD7\xD3"}, "/tmp/\xC0\xB5\xD7\xD3"},
      {{"lumora", "-style", "fusion", "--data-dir", "数据"}, "数据"},
      {{"lumora", "--data-dir"}, ""},
      {{"lumora"}, ""},
      {{"lumora", "--data-dir", "a", "--data-dir", "b"}, "a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataDirArgument(static_cast<int>(c.argv.size()), c.argv.data()).native(), c.expected)
        << c.expected;
  }
}

}  // namespace
}  // namespace lumora
