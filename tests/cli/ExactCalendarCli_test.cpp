// The exact calendar from the command line: calendar --exact and the charts
// with lifa=1 in their settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "calendar/CalendarCore.h"
#include "support/CliRunner.h"
#include "support/TempDir.h"

namespace {

using lumora::CalendarMode;
using lumora::CYiDate;
using lumora::TermKind;
using lumora::YiDateTime;
using lumora::test::CliRun;
using lumora::test::RunCli;

TEST(ExactCalendarCli, CalendarAnswers) {
  struct Case {
    const char* args;
    const char* out;
  } cases[] = {
      // The 丑 month opened the year under Wang Mang; the 子 month of 23 was
      // his twelfth, labelled leap 11.
      {"calendar lunar 9 1 15 --exact", "9 1 0 1\n"},
      {"calendar solar 23 11 1 --leap --exact", "23 12 2\n"},
      {"calendar lunar 237 4 12 --exact", "237 4 0 1\n"},
      // Inside 1900-2050 the option changes nothing.
      {"calendar lunar 2020 5 23 --exact", "2020 4 1 1\n"},
      {"calendar pillars 2000 2 10 0 0 --exact", "庚辰 戊寅 戊戌 壬子\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.code, 0) << c.args << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args;
  }
  const CliRun terms = RunCli("calendar terms -800 --exact");
  EXPECT_EQ(terms.out.substr(0, 7), "1 -0800");
  EXPECT_NE(terms.out, RunCli("calendar terms -800").out);
  const CliRun missing = RunCli("calendar solar 237 3 1 --exact");
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "不存在这个日期\n");
  EXPECT_EQ(RunCli("calendar month 9 1 --exact").code, 0);
}

// A birth between the computed and the exact 立春 of -800: the month pillar
// (and the year pillar) depend on the option, and the charts say which
// calendar they used.
TEST(ExactCalendarCli, ChartsFollowTheSetting) {
  const CYiDate computed;
  const CYiDate exact(CalendarMode::Exact);
  YiDateTime a;
  YiDateTime b;
  computed.FindMonthTerm(-800, 2, TermKind::Jie, a);
  exact.FindMonthTerm(-800, 2, TermKind::Jie, b);
  const double gap = exact.JulianDay(b) - computed.JulianDay(a);
  ASSERT_GT(std::abs(gap), 1.0 / 24) << "the two 立春 should lie hours apart";
  YiDateTime between;
  computed.FromJulianDay((exact.JulianDay(b) + computed.JulianDay(a)) / 2, between);
  const std::string date = std::to_string(between.year) + "-" + std::to_string(between.month) +
                           "-" + std::to_string(between.day);
  const std::string time = std::to_string(between.hour) + ":" + std::to_string(between.minute);

  const std::string pillars = "calendar pillars " + std::to_string(between.year) + " " +
                              std::to_string(between.month) + " " + std::to_string(between.day) +
                              " " + std::to_string(between.hour) + " " +
                              std::to_string(between.minute);
  const CliRun computedPillars = RunCli(pillars);
  const CliRun exactPillars = RunCli(pillars + " --exact");
  ASSERT_EQ(exactPillars.code, 0) << exactPillars.err;
  EXPECT_NE(computedPillars.out.substr(0, 13), exactPillars.out.substr(0, 13));

  lumora::test::TempDir dir;
  const auto exactIni = dir.Path() / "exact.ini";
  const auto plainIni = dir.Path() / "plain.ini";
  std::ofstream(exactIni) << "[global]\r\nlifa=1\r\n";
  std::ofstream(plainIni) << "[global]\r\nlifa=0\r\n";
  const std::string data = "--data-dir " + dir.Path().string() + " ";
  const std::string moment = " --date " + date + " --time " + time;
  struct Method {
    std::string args;
  } methods[] = {
      {"chart bazi" + moment},
      {"chart ziwei --format svg" + moment},
      {"chart liuren" + moment},
      {"chart jkj" + moment},
      {"chart liuyao --hexagram 111111 --question 问" + moment},
      {"chart qimen --question 问" + moment},
      {"chart xming --date 2080-6-1 --time 12:00"},
  };
  for (const Method& m : methods) {
    const CliRun on = RunCli(data + m.args + " --settings " + exactIni.string());
    const CliRun off = RunCli(data + m.args + " --settings " + plainIni.string());
    ASSERT_EQ(on.code, 0) << m.args << ": " << on.err;
    ASSERT_EQ(off.code, 0) << m.args << ": " << off.err;
    EXPECT_NE(on.out.find("历法：历史历书"), std::string::npos) << m.args;
    EXPECT_EQ(off.out.find("历法"), std::string::npos) << m.args;
  }
  // The Bazi chart's month pillar is the one of the exact 立春.
  const CliRun bazi =
      RunCli(data + "chart bazi --format json" + moment + " --settings " + exactIni.string());
  EXPECT_NE(bazi.out.find(exactPillars.out.substr(7, 6)), std::string::npos) << bazi.out;

  // Inside 1900-2050 the charts carry no note and do not change.
  const std::string modern = "chart bazi --date 1990-5-15 --time 14:30 --settings ";
  EXPECT_EQ(RunCli(data + modern + exactIni.string()).out,
            RunCli(data + modern + plainIni.string()).out);
}

}  // namespace
