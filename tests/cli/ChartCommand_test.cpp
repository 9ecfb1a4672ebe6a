// lumora-cli chart: the method table, --help and --batch, and the shell-word
// splitting of batch lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ShellWords.h"
#include "support/CliRunner.h"
#include "support/TempDir.h"

namespace {

using lumora::test::CliRun;
using lumora::test::RunCli;

TEST(ChartCommand, SplitsBatchLinesAsAShellDoes) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      {"--name 张三 --date 1990-5-15", {"--name", "张三", "--date", "1990-5-15"}},
      {"  --name '张 三'  ", {"--name", "张 三"}},
      {R"(--place "北京-\"东城\"" x)", {"--place", R"(北京-"东城")", "x"}},
      {R"(a\ b 'c'"d" '')", {"a b", "cd", ""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto words = lumora::SplitShellWords(c.line, error);
    ASSERT_TRUE(words.has_value()) << c.line << ": " << error;
    EXPECT_EQ(*words, c.words) << c.line;
  }
  for (const char* bad : {"--name '张三", R"(--name "张三)"}) {
    std::string error;
    EXPECT_FALSE(lumora::SplitShellWords(bad, error).has_value()) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(ChartCommand, HelpListsEveryMethodAndUnknownOnesAreUsageErrors) {
  lumora::test::TempDir dir;
  const std::string data = "--data-dir " + dir.Path().string() + " ";
  const CliRun help = RunCli(data + "chart --help");
  EXPECT_EQ(help.code, 0);
  // Every method of the main window's tabs, in tab order, its formats aligned.
  std::size_t at = 0;
  for (const char* line :
       {"bazi    子平八字  (", "ziwei   紫微斗数  (", "xming   中国星命  (", "liuyao  八卦六爻  (",
        "qimen   奇门遁甲  (", "jkj     金口诀    (", "liuren  大六壬    ("}) {
    const std::size_t found = help.out.find(line, at);
    EXPECT_NE(found, std::string::npos) << line << "\n" << help.out;
    at = found == std::string::npos ? at : found;
  }
  EXPECT_EQ(RunCli(data + "chart").code, 2);
  EXPECT_EQ(RunCli(data + "chart tarot --date 1990-5-15 --time 1:00").code, 2);
  EXPECT_EQ(RunCli(data + "chart bazi --help").code, 0);
}

TEST(ChartCommand, BatchAnswersEveryRequestInOrder) {
  lumora::test::TempDir dir;
  const std::string data = "--data-dir " + dir.Path().string() + " ";
  const std::string requests =
      "--date 1990-5-15 --time 14:30 --name '张 三'\n"
      "\n"
      "--date 2101-1-1 --time 0:00\n"
      "--date 1990-5 --time 1:00\n"
      "--date 1990-5-15 --time 14:30 --name '未完\n"
      "--date -119-3-1 --time 12:00 --female\n";
  const CliRun json = RunCli(data + "chart bazi --format json --batch", requests);
  EXPECT_EQ(json.code, 1);  // some requests were refused
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < json.out.size();) {
    const std::size_t end = json.out.find('\n', at);
    lines.push_back(json.out.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 5U) << json.out;
  EXPECT_TRUE(lines[0].starts_with(R"({"name":"张 三")")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("ERR 年份必须在-850到2100年之间")) << lines[1];
  EXPECT_EQ(lines[2], "ERR bad --date: 1990-5");
  EXPECT_TRUE(lines[3].starts_with("ERR unterminated")) << lines[3];
  EXPECT_NE(lines[4].find(R"("pillar":"year","ganzhi":"辛酉")"), std::string::npos);

  // Text charts come separated by a form feed line, each as the single
  // request prints it.
  const CliRun single = RunCli(data + "chart bazi --date 1990-5-15 --time 14:30");
  const CliRun text = RunCli(data + "chart bazi --batch",
                             "--date 1990-5-15 --time 14:30\n--date 1990-5-15 --time 14:30\n");
  EXPECT_EQ(text.code, 0) << text.err;
  EXPECT_EQ(text.out, single.out + "\f\n" + single.out);
}

}  // namespace
