// The same settings give the same chart however they arrive: through the
// archive's dat/set.ini or through --settings, for every method, in text and
// JSON, with every key at its items' ends, outside them and not a number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CliRunner.h"
#include "support/TempDir.h"

namespace {

using lumora::test::RunCli;

struct Method {
  const char* name;
  const char* requests;  // batch lines
};

// Moments where the options show: the late 子 hour, a leap lunar month, a day
// pillar whose noble one moves with gui157, a Qimen ju by either rule, BC.
const std::vector<Method> kMethods = {
    {"bazi", "--date 1990-5-15 --time 23:30\n--date -500-3-1 --time 10:00 --female\n"},
    {"ziwei",
     "--date 1990-5-15 --time 23:30\n--date 2023-2-10 --time 8:00 --lunar --leap\n"
     "--date 1966-7-20 --time 4:00 --flow-age 30\n"},
    {"xming",
     "--date 1990-5-15 --time 23:30\n--date 2024-3-11 --time 14:00 --flow '2030-1-1 12:00'\n"},
    {"liuyao", "--date 2024-3-11 --time 14:00 --question 问 --cast time --add 7\n"},
    {"qimen",
     "--date 2024-3-11 --time 14:00 --question 问\n--date 1990-5-15 --time 23:30 --question 问\n"},
    {"jkj", "--date 2024-3-11 --time 14:00 --difen 午\n--date 2024-1-3 --time 9:00\n"},
    {"liuren", "--date 2024-3-11 --time 14:00\n--date 2024-1-3 --time 9:00 --guishen 1\n"},
};

// Settings files: each key below, above and beside its items, and at its last item.
const std::vector<std::string> kSettings = {
    "[bazi]\r\nzishi=-1\r\npai=5\r\n[ziwei]\r\ntg5=-1\r\ntg7=3\r\ntg9=-1\r\ntm=2\r\nrun=-1\r\n"
    "[xming]\r\nguidao=2\r\nbkcolor=-5\r\nluoji=-1\r\nmGong=2\r\n[jkj]\r\nyuejiang=-1\r\n"
    "[dlr]\r\ngui157=2\r\nyuejiang=-1\r\n[qimen]\r\nqiju=-1\r\n[global]\r\nlifa=-1\r\nendinfo=-"
    "1\r\n",
    "[bazi]\r\nzishi=7\r\npai=-1\r\n[ziwei]\r\ntg5=7\r\ntg7=-1\r\ntg9=7\r\ntm=-1\r\nrun=3\r\n"
    "[xming]\r\nguidao=-1\r\nbkcolor=33554432\r\nluoji=2\r\nmGong=-1\r\n[jkj]\r\nyuejiang=7\r\n"
    "[dlr]\r\ngui157=-1\r\nyuejiang=7\r\n[qimen]\r\nqiju=7\r\n[global]\r\nlifa=3\r\nendinfo=7\r\n",
    "[bazi]\r\nzishi=x\r\npai=y\r\n[ziwei]\r\ntg5=a\r\ntg7=b\r\ntg9=c\r\ntm=d\r\nrun=e\r\n"
    "[xming]\r\nguidao=f\r\nbkcolor=g\r\nluoji=h\r\nmGong=i\r\n[jkj]\r\nyuejiang=j\r\n"
    "[dlr]\r\ngui157=k\r\nyuejiang=l\r\n[qimen]\r\nqiju=m\r\n[global]\r\nlifa=n\r\nendinfo=o\r\n",
    "[bazi]\r\nzishi=1\r\npai=1\r\n[ziwei]\r\ntg5=1\r\ntg7=2\r\ntg9=1\r\ntm=1\r\nrun=2\r\n"
    "[xming]\r\nguidao=1\r\nbkcolor=0\r\nluoji=1\r\nmGong=1\r\n[jkj]\r\nyuejiang=1\r\n"
    "[dlr]\r\ngui157=1\r\nyuejiang=1\r\n[qimen]\r\nqiju=1\r\n[global]\r\nlifa=1\r\nendinfo=1\r\n",
};

TEST(SettingsPaths, DataFolderAndSettingsOptionGiveTheSameCharts) {
  for (std::size_t s = 0; s < kSettings.size(); ++s) {
    lumora::test::TempDir archive;
    lumora::test::TempDir elsewhere;
    const std::string& ini = kSettings[s];  // ASCII, so GBK as it stands
    lumora::test::WriteBytes(archive.Path() / "dat" / "set.ini", ini);
    lumora::test::WriteBytes(archive.Path() / "dat" / "EndInfo.txt", "trailer line\r\n");
    const std::string file = (elsewhere.Path() / "chart.ini").string();
    lumora::test::WriteBytes(file, ini);
    const std::string data = "--data-dir '" + archive.Path().string() + "' chart ";
    for (const Method& m : kMethods) {
      for (const char* format : {"text", "json"}) {
        const std::string args = data + m.name + " --format " + format + " --batch";
        const auto fromFolder = RunCli(args, m.requests);
        const auto fromOption = RunCli(args + " --settings '" + file + "'", m.requests);
        EXPECT_EQ(fromFolder.code, 0) << m.name << ' ' << format << ' ' << fromFolder.out;
        EXPECT_EQ(fromFolder.out, fromOption.out)
            << "settings file " << s << ", " << m.name << ' ' << format;
      }
    }
  }
}

}  // namespace
