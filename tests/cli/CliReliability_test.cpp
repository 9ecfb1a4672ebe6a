// lumora-cli when its output or its input misbehaves: output that cannot be
// written is a failure for every command, an unreadable --settings path is a
// refusal (also inside a batch), and batch lines are bounded and echoed safely.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/CliRunner.h"
#include "support/TempDir.h"

namespace {

using lumora::test::CliRun;
using lumora::test::RunCli;

// Runs lumora-cli with its standard output on /dev/full.
CliRun RunIntoFullDevice(const std::string& args, const std::string& input) {
  const std::string base = ::testing::TempDir() + "lumora_full_" + std::to_string(::getpid());
  std::ofstream(base + ".in") << input;
  const std::string command = std::string("'") + LUMORA_CLI_PATH + "' " + args + " < '" + base +
                              ".in' > /dev/full 2> '" + base + ".err'";
  const int status = std::system(command.c_str());
  std::ifstream err(base + ".err", std::ios::binary);
  CliRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
             {},
             std::string(std::istreambuf_iterator<char>(err), {})};
  std::filesystem::remove(base + ".in");
  std::filesystem::remove(base + ".err");
  return run;
}

TEST(CliReliability, OutputThatCannotBeWrittenFailsEveryCommand) {
  lumora::test::TempDir dir;
  const std::string data = "--data-dir '" + dir.Path().string() + "' ";
  const std::string birth = "--date 1990-5-15 --time 10:30";
  struct Case {
    std::string args;
    std::string input;
  };
  const std::vector<Case> cases = {
      {"--help", ""},
      {"calendar lunar 2020 5 23", ""},
      {"calendar terms 2020", ""},
      {"calendar lunar --batch", "2020 5 23\n2020 5 24\n"},
      {"iching --list", ""},
      {"liuren lessons --general 子", ""},
      {data + "planets 2000 1 1 12 0", ""},
      {data + "chart --help", ""},
      {data + "chart bazi " + birth, ""},
      {data + "chart ziwei " + birth + " --format svg", ""},
      {data + "chart bazi --format json --batch", birth + "\n" + birth + "\n"},
      {data + "bazi flow " + birth, ""},
      {data + "bazi reverse 庚午 辛巳 庚辰 辛巳 --first", ""},
  };
  for (const Case& c : cases) {
    const CliRun run = RunIntoFullDevice(c.args, c.input);
    EXPECT_EQ(run.code, 1) << c.args;
    EXPECT_NE(run.err.find("cannot write the output"), std::string::npos) << c.args << run.err;
  }
}

TEST(CliReliability, SettingsPathsWhoseStatusCannotBeReadAreRefused) {
  lumora::test::TempDir dir;
  const std::filesystem::path loop = dir.Path() / "loop.ini";
  std::filesystem::create_symlink(loop, loop);
  const std::string overlong = (dir.Path() / std::string(300, 'x')).string();
  const std::string data = "--data-dir '" + dir.Path().string() + "' chart bazi ";
  const std::string birth = "--date 1990-5-15 --time 10:30";
  const std::string missing = (dir.Path() / "missing.ini").string();
  for (const std::string& path : {loop.string(), overlong, missing}) {
    const CliRun one = RunCli(data + birth + " --settings '" + path + "'");
    EXPECT_EQ(one.code, 2) << path;
    EXPECT_NE(one.err.find("--settings is not a readable file"), std::string::npos) << one.err;
    const CliRun planets = RunCli("--data-dir '" + dir.Path().string() +
                                  "' planets 2000 1 1 12 0 --settings '" + path + "'");
    EXPECT_EQ(planets.code, 2) << path;
    EXPECT_TRUE(planets.out.empty());

    // In a batch the bad request is answered ERR and the others are answered.
    const CliRun batch =
        RunCli(data + "--format json --batch",
               birth + "\n" + birth + " --settings '" + path + "'\n" + birth + "\n");
    EXPECT_EQ(batch.code, 1);
    std::vector<std::string> lines;
    for (std::size_t at = 0, next; at < batch.out.size(); at = next + 1) {
      next = batch.out.find('\n', at);
      if (next == std::string::npos) next = batch.out.size();
      lines.push_back(batch.out.substr(at, next - at));
    }
    ASSERT_EQ(lines.size(), 3U) << batch.out;
    EXPECT_EQ(lines[0].front(), '{');
    EXPECT_TRUE(lines[1].starts_with("ERR --settings is not a readable file")) << lines[1];
    EXPECT_EQ(lines[2], lines[0]);
  }
}

TEST(CliReliability, BatchLinesAreBoundedAndEchoedWithoutControlBytes) {
  lumora::test::TempDir dir;
  const std::string data = "--data-dir '" + dir.Path().string() + "' ";
  const std::string huge(200 * 1024, 'a');
  const CliRun chart = RunCli(
      data + "chart bazi --format json --batch",
      "--date 1990-5-15 --time 10:30\n" + huge + "\n--date 1990-5-15 --time 10:30 --name \x01\n");
  EXPECT_EQ(chart.code, 1);
  EXPECT_NE(chart.out.find("\nERR request line too long\n"), std::string::npos);
  EXPECT_EQ(chart.out.find(huge.substr(0, 1000)), std::string::npos);

  constexpr char kWithNul[] = "--date 1990-5-15 --time 10:30 --settings /x\0y\n";
  const CliRun nul =
      RunCli(data + "chart bazi --batch", std::string(kWithNul, sizeof kWithNul - 1));
  EXPECT_EQ(nul.out, "ERR --settings is not a readable file: /x\\x00y\n");

  const CliRun calendar =
      RunCli("calendar lunar --batch", "2020 5 23\n" + huge + "\n2020 5 24\n1582 10 10\n");
  EXPECT_EQ(calendar.out,
            "2020 4 1 1\nERR request line too long\n2020 4 1 2\n"
            "ERR 不存在1582-10-5到1582-10-14这10天时间。\n");
}

}  // namespace
