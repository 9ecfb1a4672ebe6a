// lumora-cli chart bazi, run as users run it. Skipped while the command is not
// part of the program yet.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

CliRun RunCli(const std::string& args) {
  const std::string base = ::testing::TempDir() + "lumora_chart_cli_" + std::to_string(::getpid());
  const std::string command =
      std::string(LUMORA_CLI_PATH) + " " + args + " > " + base + ".out 2> " + base + ".err";
  const int raw = std::system(command.c_str());
  const auto slurp = [](const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  CliRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(base + ".out"), slurp(base + ".err")};
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return run;
}

TEST(ChartCli, BaziTextJsonAndErrors) {
  lumora::test::TempDir dir;
  const std::string data = "--data-dir " + dir.Path().string() + " ";
  const CliRun probe = RunCli(data + "chart");
  if (probe.err.find("unknown command") != std::string::npos) GTEST_SKIP() << "not wired yet";

  const CliRun text = RunCli(data + "chart bazi --date 1990-5-15 --time 14:30 --name 张三");
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("乾造  庚午        辛巳        庚辰        癸未"), std::string::npos);

  const CliRun json =
      RunCli(data + "chart bazi --date -119-3-1 --time 12:00 --female --format json");
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find(R"("pillar":"year","ganzhi":"辛酉")"), std::string::npos) << json.out;

  // Options from another settings file: layout 1.
  std::ofstream(dir / "other.ini") << "[bazi]\npai=1\n";
  const CliRun other = RunCli(data + "chart bazi --date 1990-5-15 --time 14:30 --settings " +
                              (dir / "other.ini").string());
  EXPECT_NE(other.out.find("\n      午          巳          辰          未\n"), std::string::npos);

  const CliRun bad = RunCli(data + "chart bazi --date 2101-1-1 --time 0:00");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("年份必须在-850到2100年之间"), std::string::npos);
  EXPECT_EQ(RunCli(data + "chart bazi --date 1990-5 --time 14:30").status, 2);
  EXPECT_EQ(RunCli(data + "chart bazi --date 1990-5-15 --time 14:30 --format rtf").status, 2);
}

}  // namespace
