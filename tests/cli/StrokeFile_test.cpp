// lumora-cli casts by characters with the archive's dat/hzlen.dat: a changed
// count changes the hexagram; a damaged or missing file gives the built-in
// counts and one warning on standard error.
#include <gtest/gtest.h>

#include <string>

#include "common/EmbeddedResources.h"
#include "support/CliRunner.h"
#include "support/TempDir.h"

namespace {

using lumora::test::RunCli;

// 天 4 strokes over 地 6: 震 over 坎.
const char kCast[] =
    "chart liuyao --date 2024-3-11 --time 14:00 --question 问 --format json --cast characters 天地";

std::string Strokes(int tian) {
  std::string file(lumora::EmbeddedResource("strokes/hzlen.dat"));
  const std::size_t index = (0xCC - 0xB0) * 94 + (0xEC - 0xA1);  // 天, GBK CC EC
  file[index * 4 + 2] = static_cast<char>(tian);
  return file;
}

TEST(StrokeFile, CharacterCastingReadsTheArchivesStrokeTable) {
  lumora::test::TempDir builtIn;
  const auto reference = RunCli("--data-dir " + builtIn.Path().string() + " " + kCast);
  ASSERT_EQ(reference.code, 0) << reference.err;
  EXPECT_EQ(reference.err, "");

  lumora::test::TempDir changed;
  lumora::test::WriteBytes(changed.Path() / "dat" / "hzlen.dat", Strokes(5));
  const auto five = RunCli("--data-dir " + changed.Path().string() + " " + kCast);
  ASSERT_EQ(five.code, 0) << five.err;
  EXPECT_EQ(five.err, "");
  EXPECT_NE(five.out, reference.out);

  const std::string warning =
      "warning: dat/hzlen.dat is missing or damaged; using the built-in stroke counts\n";
  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"random bytes", std::string(27072, '\x5A')},
      {"a count past any hanzi", Strokes(99)},
      {"cut short", Strokes(4).substr(0, 27068)},
  };
  for (const auto& c : damaged) {
    lumora::test::TempDir dir;
    lumora::test::WriteBytes(dir.Path() / "dat" / "hzlen.dat", c.bytes);
    const auto run = RunCli("--data-dir " + dir.Path().string() + " " + kCast);
    EXPECT_EQ(run.code, 0) << c.what;
    EXPECT_EQ(run.out, reference.out) << c.what;
    EXPECT_EQ(run.err, warning) << c.what;
  }

  // A batch warns once however many requests use the table.
  lumora::test::TempDir dir;
  lumora::test::WriteBytes(dir.Path() / "dat" / "hzlen.dat", "damaged");
  const auto batch =
      RunCli("--data-dir " + dir.Path().string() +
                 " chart liuyao --batch --date 2024-3-11 --time 14:00 --question 问",
             "--cast characters 天地\n--cast characters 地天\n--cast time --add 天\n");
  EXPECT_EQ(batch.code, 0) << batch.out;
  EXPECT_EQ(batch.err, warning);
}

}  // namespace
