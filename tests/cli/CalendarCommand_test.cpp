// lumora-cli calendar, run as users run it.
#include <gtest/gtest.h>

#include <string>

#include "support/CliRunner.h"

namespace {

using lumora::test::CliRun;
using lumora::test::RunCli;

TEST(CalendarCli, Answers) {
  struct Case {
    const char* args;
    const char* out;
  } cases[] = {
      {"calendar lunar 2020 5 23", "2020 4 1 1\n"},
      {"calendar solar 2020 4 1 --leap", "2020 5 23\n"},
      {"calendar solar 1938 1 30", "1938 3 1\n"},
      {"calendar pillars 2000 2 10 0 0", "庚辰 戊寅 戊戌 壬子\n"},
      {"calendar pillars 2000 1 1 23 30 --late-zi", "己卯 丙子 戊午 甲子\n"},
      // Lunar 1999-12-26 is 2000-02-01; at 23:10 the day is already 2 February.
      {"calendar pillars 1999 12 26 23 10 --lunar", "己卯 丁丑 庚寅 丙子\n"},
      // Local time 1999-12-31 23:27: year and month stay with the clock, the day
      // and hour are those of the 子 hour starting 1 January.
      {"calendar pillars 2000 1 1 0 30 --true-solar 105", "己卯 丙子 戊午 壬子\n"},
      {"calendar jd 2000 1 1 12 0", "2451545.000000\n"},
      {"calendar jd -849 1 1 0 0", "1410960.500000\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.code, 0) << c.args << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args;
  }
  const CliRun terms = RunCli("calendar terms 2000");
  EXPECT_EQ(terms.code, 0);
  EXPECT_EQ(terms.out.substr(0, 36), "1 2000-01-06 09:01 2000-01-21 02:23\n");
  EXPECT_NE(terms.out.find("\n12 2000-12-07 "), std::string::npos);
  const CliRun bc = RunCli("calendar terms -500");
  EXPECT_EQ(bc.code, 0);
  EXPECT_EQ(bc.out.substr(0, 7), "1 -0500");
}

TEST(CalendarCli, ErrorsAndBatch) {
  struct Case {
    const char* args;
    int code;
    const char* err;
  } cases[] = {
      {"calendar lunar 2001 2 29", 1, "不存在这个日期\n"},
      {"calendar lunar 2101 1 1", 1, "公、农历正常转换年份在-850到2100之间\n"},
      {"calendar solar 2000 5 1 --leap", 1, "此年没有闰5月,请重新确定月份！\n"},
      {"calendar pillars 2100 12 5 0 0 --lunar", 1, "时间越界，年份在-850到2100之间\n"},
      // The days the Gregorian reform skipped do not exist.
      {"calendar lunar 1582 10 5", 1, "不存在1582-10-5到1582-10-14这10天时间。\n"},
      {"calendar lunar 1582 10 14", 1, "不存在1582-10-5到1582-10-14这10天时间。\n"},
      {"calendar jd 1582 10 10 12 0", 1, "不存在1582-10-5到1582-10-14这10天时间。\n"},
      {"calendar pillars 1582 10 5 12 0", 1, "不存在1582-10-5到1582-10-14这10天时间。\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.code, c.code) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(RunCli("calendar lunar 2000 1").code, 2);
  EXPECT_EQ(RunCli("calendar lunar 1582 10 4").code, 0);
  EXPECT_EQ(RunCli("calendar lunar 1582 10 15").code, 0);
  // Numbers are an optional sign and decimal digits, nothing else.
  for (const char* args :
       {"calendar lunar +-5 1 1", "calendar lunar 0x10 1 1", "calendar lunar ' 2000' 1 1",
        "calendar lunar 2000 1 '1 '", "calendar pillars 2000 1 1 0 0 --true-solar 0x10",
        "calendar pillars 2000 1 1 0 0 --true-solar ' 100'",
        "calendar pillars 2000 1 1 0 0 --true-solar 1e2"}) {
    EXPECT_EQ(RunCli(args).code, 2) << args;
  }
  EXPECT_EQ(RunCli("calendar lunar +2000 -1 1").code, 1);
  EXPECT_EQ(RunCli("calendar pillars 2000 1 1 0 0 --true-solar -100.5").code, 0);
  EXPECT_EQ(RunCli("calendar nonsense").code, 2);

  const CliRun batch = RunCli("calendar lunar --batch", "2000 2 4\n2001 2 29\n\n2000 2 5\n");
  EXPECT_EQ(batch.code, 0);
  EXPECT_EQ(batch.out, "1999 12 0 29\nERR 不存在这个日期\n2000 1 0 1\n");
  // Flags on the command line apply to every line; a line may add its own.
  const CliRun pillars = RunCli("calendar pillars --batch --late-zi",
                                "2000 1 1 23 30\n2020 4 1 12 0 --lunar --leap\n");
  EXPECT_EQ(pillars.out, "己卯 丙子 戊午 甲子\n庚子 辛巳 丙寅 甲午\n");
}

}  // namespace
