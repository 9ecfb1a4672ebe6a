#include "chart/ChartSettings.h"

#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "chart/ProgramDirectory.h"
#include "chart/Trailer.h"
#include "common/FileIo.h"
#include "common/GbkText.h"
#include "common/IniFile.h"

namespace lumora {
namespace {

using test::TempDir;
using test::WriteBytes;

std::string Gbk(std::string_view utf8) { return *GbkText::ToGbk(utf8); }

TEST(ChartSettingsTest, FreshFolderReadsTheDefaults) {
  TempDir dir;
  const ChartSettings settings = ReadChartSettings(dir.Path());
  EXPECT_EQ(settings, ChartSettings{});
  EXPECT_EQ(settings.bkcolor, 16777215);
  EXPECT_EQ(settings.pai, 0);
  EXPECT_FALSE(settings.endinfo);
}

TEST(ChartSettingsTest, HandEditedValuesReadByEachKeysRule) {
  TempDir dir;
  WriteBytes(DatPath(dir.Path(), "set.ini"),
             "[BAZI]\r\nzishi=-1\r\npai=7\r\n"
             "[ziwei]\r\ntg5=3\r\ntg7=5\r\nrun=-1\r\ntm=yes\r\ntg9=1x\r\n"
             "[xming]\r\nMGONG=1\r\nbkcolor=-2147483643\r\nluoji=2\r\n"
             "[dlr]\r\nyuejiang=-4\r\ngui157=2\r\n"
             "[qimen]\r\nqiju=-1\r\n"
             "[global]\r\nendinfo=5\r\nlifa=3\r\n");
  ChartSettings expected;
  expected.zishi = 1;  // a rule of "not zero": any other value is the second item
  expected.pai = 0;    // a value outside the items is the default
  expected.tg5 = 1;
  expected.tg7 = 0;
  expected.run = 0;
  expected.tm = 0;   // not a number: default
  expected.tg9 = 1;  // leading number
  expected.mGong = 1;
  expected.luoji = 0;
  expected.bkcolor = ChartSettings::kWhite;  // a system colour, not RGB
  expected.dlrYuejiang = 1;
  expected.gui157 = 0;
  expected.jkjYuejiang = 0;  // same key, other section
  expected.qiju = 1;
  expected.endinfo = 1;
  expected.lifa = 1;
  EXPECT_EQ(ReadChartSettings(dir.Path()), expected);

  WriteBytes(DatPath(dir.Path(), "set.ini"), "[xming]\r\nbkcolor=255\r\n[global]\r\nlifa=-1\r\n");
  EXPECT_EQ(ReadChartSettings(dir.Path()).bkcolor, 255);
  EXPECT_EQ(ReadChartSettings(dir.Path()).lifa, 0);
}

TEST(ChartSettingsTest, WritesTheSixteenDialogValuesInOrderAndLeavesEndinfo) {
  TempDir dir;
  const auto path = DatPath(dir.Path(), "set.ini");
  WriteBytes(path, "[global]\r\nendinfo=1\r\n");
  ChartSettings settings;
  settings.zishi = 1;
  settings.tg7 = 2;
  settings.run = 1;
  settings.bkcolor = 0x123456;
  settings.mGong = 1;
  settings.jkjYuejiang = 1;
  settings.qiju = 1;
  settings.lifa = 1;
  settings.endinfo = false;  // ignored: the dialog never writes it
  ASSERT_TRUE(WriteChartSettings(dir.Path(), settings));
  EXPECT_EQ(ReadFileBytes(path),
            "[global]\r\nendinfo=1\r\nlifa=1\r\n\r\n"
            "[bazi]\r\nzishi=1\r\npai=0\r\n\r\n"
            "[ziwei]\r\ntg5=0\r\ntg7=2\r\ntg9=0\r\ntm=0\r\nrun=1\r\n\r\n"
            "[xming]\r\nguidao=0\r\nbkcolor=1193046\r\nluoji=0\r\nmGong=1\r\n\r\n"
            "[jkj]\r\nyuejiang=1\r\n\r\n"
            "[dlr]\r\ngui157=0\r\nyuejiang=0\r\n\r\n"
            "[qimen]\r\nqiju=1\r\n");
  settings.endinfo = true;
  EXPECT_EQ(ReadChartSettings(dir.Path()), settings);

  // Rewriting updates in place.
  settings.pai = 1;
  ASSERT_TRUE(WriteChartSettings(dir.Path(), settings));
  EXPECT_EQ(ReadChartSettings(dir.Path()), settings);
  EXPECT_EQ(IniFile(path).ReadSections().size(), 7u);
}

TEST(ChartSettingsTest, WriteWithoutDatFolderFailsQuietly) {
  TempDir dir;
  EXPECT_FALSE(WriteChartSettings(dir.Path(), ChartSettings{}));
  EXPECT_FALSE(WriteEndInfo(dir.Path(), true));
  EXPECT_TRUE(test::EntriesOf(dir.Path()).empty());
}

TEST(ChartSettingsTest, EndInfoSwitchIsWrittenAlone) {
  TempDir dir;
  std::filesystem::create_directories(dir / "dat");
  ChartSettings settings;
  settings.luoji = 1;
  ASSERT_TRUE(WriteChartSettings(dir.Path(), settings));
  ASSERT_TRUE(WriteEndInfo(dir.Path(), true));
  EXPECT_TRUE(ReadEndInfo(dir.Path()));
  EXPECT_EQ(ReadChartSettings(dir.Path()).luoji, 1);
  ASSERT_TRUE(WriteEndInfo(dir.Path(), false));
  EXPECT_EQ(IniFile(DatPath(dir.Path(), "set.ini")).ReadString("global", "endinfo", ""), "0");
}

TEST(TrailerTest, AppendsTheFileOnlyWhenSwitchedOnAndPresent) {
  const std::string trailerFile = Gbk("第一行\r\n\r\n第三行 end");  // no line end at the end
  struct Case {
    const char* name;
    const char* settings;  // nullptr: no set.ini
    bool trailerExists;
    std::string appended;
  };
  const Case cases[] = {
      {"on", "[global]\r\nendinfo=1\r\n", true, "第一行\n\n第三行 end\n"},
      {"off", "[global]\r\nendinfo=0\r\n", true, ""},
      {"no settings", nullptr, true, ""},
      {"on without file", "[GLOBAL]\r\nEndInfo=1\r\n", false, ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::filesystem::create_directories(dir / "dat");
    if (c.settings != nullptr) WriteBytes(DatPath(dir.Path(), "set.ini"), c.settings);
    if (c.trailerExists) WriteBytes(TrailerPath(dir.Path()), trailerFile);
    std::string chart = "盘\n";
    AppendTrailer(dir.Path(), chart);
    EXPECT_EQ(chart, "盘\n" + c.appended) << c.name;
  }
}

TEST(TrailerTest, ReadsDamagedFilesAndWritesGbkWithCrLf) {
  TempDir dir;
  std::filesystem::create_directories(dir / "dat");
  EXPECT_FALSE(ReadTrailerText(dir.Path()).has_value());

  WriteBytes(TrailerPath(dir.Path()), "a\xFF\r\n\xD6\xD0\nb\rc");
  EXPECT_EQ(ReadTrailerText(dir.Path()), "a\xEF\xBF\xBD\n中\nb\nc\n");

  ASSERT_TRUE(WriteTrailerText(dir.Path(), "乾隆\n\r\n末行\n"));
  EXPECT_EQ(ReadFileBytes(TrailerPath(dir.Path())), Gbk("乾隆\r\n\r\n末行\r\n"));
  EXPECT_EQ(ReadTrailerText(dir.Path()), "乾隆\n\n末行\n");

  std::string error;
  EXPECT_FALSE(WriteTrailerText(dir.Path(), "😀", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadTrailerText(dir.Path()), "乾隆\n\n末行\n");
}

}  // namespace
}  // namespace lumora
