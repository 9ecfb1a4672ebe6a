// lumora-cli chart bazi, run as users run it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/CliRunner.h"
#include "support/TempDir.h"

namespace {

using lumora::test::CliRun;
using lumora::test::RunCli;

TEST(ChartCli, BaziTextJsonAndErrors) {
  lumora::test::TempDir dir;
  // Every run keeps its data in the temporary directory, and the trailing space lets the chart
  // command follow directly.
  const std::string data = "--data-dir " + dir.Path().string() + " ";
  const CliRun text = RunCli(data + "chart bazi --date 1990-5-15 --time 14:30 --name 张三");
  EXPECT_EQ(text.code, 0) << text.err;
  // A 1990-5-15 14:30 chart with no gender option is headed 乾造, with the pillars 庚午 辛巳 庚辰 癸未.
  EXPECT_NE(text.out.find("乾造  庚午        辛巳        庚辰        癸未"), std::string::npos);

  const CliRun json =
      RunCli(data + "chart bazi --date -119-3-1 --time 12:00 --female --format json");
  EXPECT_EQ(json.code, 0) << json.err;
  EXPECT_NE(json.out.find(R"("pillar":"year","ganzhi":"辛酉")"), std::string::npos) << json.out;

  // Options from another settings file: layout 1.
  std::ofstream(dir / "other.ini") << "[bazi]\npai=1\n";
  const CliRun other = RunCli(data + "chart bazi --date 1990-5-15 --time 14:30 --settings " +
                              (dir / "other.ini").string());
  // Layout 1 puts the branches on a line of their own.
  EXPECT_NE(other.out.find("\n      午          巳          辰          未\n"), std::string::npos);

  // A date outside -850 to 2100 exits with code 1 and a message on stderr. A malformed date or an
  // unknown format exits with code 2.
  const CliRun bad = RunCli(data + "chart bazi --date 2101-1-1 --time 0:00");
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("年份必须在-850到2100年之间"), std::string::npos);
  EXPECT_EQ(RunCli(data + "chart bazi --date 1990-5 --time 14:30").code, 2);
  EXPECT_EQ(RunCli(data + "chart bazi --date 1990-5-15 --time 14:30 --format pdf").code, 2);
}

}  // namespace
