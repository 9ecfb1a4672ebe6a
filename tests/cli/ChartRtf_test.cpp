// lumora-cli chart METHOD --format rtf: every method writes its chart text as
// RTF that reads back to the same text, with the text method's colours, in the
// chart font of dat/pinit.ini.
#include <gtest/gtest.h>

#include <string>

#include "common/RtfReader.h"
#include "common/StyledRuns.h"
#include "support/CliRunner.h"
#include "support/TempDir.h"

namespace {

using lumora::test::CliRun;
using lumora::test::RunCli;

TEST(ChartRtf, EveryMethodReadsBackToItsTextWithItsColours) {
  lumora::test::TempDir dir;
  const std::string data = "--data-dir " + dir.Path().string() + " chart ";
  struct Case {
    const char* method;
    const char* options;
    bool coloured;  // the text methods colour their charts; the picture methods' text is plain
  };
  const Case cases[] = {
      {"bazi", "--date 1990-5-15 --time 14:30 --name 张三", true},
      {"ziwei", "--date 1984-2-2 --time 0:30", false},
      {"xming", "--date 1984-2-2 --time 0:30", false},
      {"liuyao", "--date 2000-1-1 --time 10:30 --question 问事", true},
      {"qimen", "--date 2024-3-15 --time 10:30 --question 出行", true},
      {"jkj", "--date 2024-3-15 --time 10:30 --question 出行", true},
      {"liuren", "--date 2024-3-15 --time 10:30", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const std::string args = data + c.method + " " + c.options;
    const CliRun text = RunCli(args);
    const CliRun rtf = RunCli(args + " --format rtf");
    ASSERT_EQ(rtf.code, 0) << rtf.err;
    EXPECT_EQ(rtf.out.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0U) << rtf.out.substr(0, 80);
    // Chinese text goes as code page 936 escapes: the output is plain ASCII.
    EXPECT_EQ(rtf.out.find_first_of("\x80\xff"), std::string::npos);
    std::string error;
    const auto styled = lumora::ReadRtf(rtf.out, &error);
    ASSERT_TRUE(styled.has_value()) << error;
    // Line ends (some charts use CR LF) come back as paragraphs, "\n".
    std::string expected;
    for (std::size_t i = 0; i < text.out.size(); ++i) {
      if (text.out[i] == '\r' && i + 1 < text.out.size() && text.out[i + 1] == '\n') continue;
      expected += text.out[i] == '\r' ? '\n' : text.out[i];
    }
    EXPECT_EQ(styled->document.Text(), expected);
    bool red = false;
    for (const lumora::StyledRun& run : lumora::ResolveRuns(*styled)) {
      red = red || run.style.color != lumora::kBlack;
    }
    EXPECT_EQ(red, c.coloured);
  }
}

TEST(ChartRtf, TakesTheChartFontOfTheWindowSettings) {
  lumora::test::TempDir dir;
  // 黑体 in GBK: BA DA CC E5.
  lumora::test::WriteBytes(dir / "dat" / "pinit.ini",
                           "[minggao]\r\nfname=\xBA\xDA\xCC\xE5\r\nfsize=15\r\n");
  const CliRun rtf = RunCli("--data-dir " + dir.Path().string() +
                            " chart bazi --date 1990-5-15 --time 14:30 --format rtf");
  ASSERT_EQ(rtf.code, 0) << rtf.err;
  EXPECT_NE(rtf.out.find("\\'ba\\'da\\'cc\\'e5"), std::string::npos) << rtf.out.substr(0, 200);
  EXPECT_NE(rtf.out.find("\\fs30"), std::string::npos);
  EXPECT_EQ(lumora::ReadRtf(rtf.out)->pointSize, 15);
}

}  // namespace
