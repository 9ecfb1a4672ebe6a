// lumora-cli chart ziwei: text, JSON and SVG, and the flow year.
#include <gtest/gtest.h>

#include "support/CliRunner.h"
#include "support/TempDir.h"

namespace {

using lumora::test::CliRun;
using lumora::test::RunCli;

class ZiweiCliTest : public ::testing::Test {
 protected:
  CliRun Chart(const std::string& options) {
    return RunCli("--data-dir " + dir.Path().string() +
                  " chart ziwei --date 1984-2-2 --time 0:30 " + options);
  }
  lumora::test::TempDir dir;
};

TEST_F(ZiweiCliTest, TextHasTheSummaryThenOnePalacePerLine) {
  const CliRun run = Chart("--name 张三");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find("兄弟")),
            "★Lumora紫斗推命★\n"
            "【先天命盘】Lumora软件-lumora.example\n"
            "姓名:张三,出生地:经纬度未知.\n"
            "公历:1984年2月2日0时30分(北京时间)\n"
            "农历:甲子年正月初一日子时\n"
            "命局:阳男(甲子)  火六局\n"
            "命宫：寅     命主：禄存\n"
            "身宫：寅     身主：火星\n"
            "子年斗君：子\n"
            "命宫(身) 丙寅 6-15: 禄存庙 火星庙 封诰 阴煞 孤辰 天才 天寿\n");
  EXPECT_NE(run.out.find("\n兄弟 丁丑 116-125: 廉贞旺化禄 七杀庙"), std::string::npos);
  EXPECT_NE(run.out.find("\n田宅 己巳 36-45: 武曲平化科 破军闲化权"), std::string::npos);
  EXPECT_EQ(run.out.find("流年"), std::string::npos);
}

TEST_F(ZiweiCliTest, JsonAndFlowYear) {
  const CliRun run = Chart("--format json --flow-age 20");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out.rfind(R"({"lunar":{"year":1984,"month":1,"leap":false,"day":1},)"
                          R"("pillars":["甲子","丙寅","丙寅","戊子"],"bureau":"火六局",)"
                          R"("life":"寅","body":"寅","palaces":[{"slot":0,"name":"命宫",)"
                          R"("ganzhi":"丙寅","branch":"寅","decadeStart":6,"stars":[)"
                          R"({"number":15,"name":"禄存","brightness":"庙","hua":""},)",
                          0),
            0U)
      << run.out;
  EXPECT_NE(run.out.find(R"({"number":6,"name":"廉贞","brightness":"旺","hua":"禄"})"),
            std::string::npos);
  EXPECT_NE(run.out.find(R"("flow":{"age":20,"year":2003,"ganzhi":"癸未",)"
                         R"("decade":{"slot":11,"branch":"卯","ganzhi":"丁卯"},)"
                         R"("xiaoxian":"巳","doujun":"未","palaces":[{"position":0,"name":"命宫",)"
                         R"("branch":"未","decadeName":"官禄","month":"正月","stars":["运羊"],)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"({"number":8,"name":"太阴","flow":"科","decade":"禄"})"),
            std::string::npos);
  EXPECT_EQ(Chart("--format json").out.find("\"flow\""), std::string::npos);

  const CliRun text = Chart("--flow-age 20");
  EXPECT_NE(text.out.find("【20岁流年命盘】"), std::string::npos);
  EXPECT_NE(text.out.find("\n流年命宫 未 大限官禄 正月: 运羊\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\n流年田宅 戌 大限疾厄 四月: 巨门流权 巨门运忌\n"), std::string::npos);
}

TEST_F(ZiweiCliTest, SvgIsThePicture) {
  const CliRun run = Chart("--format svg --flow-age 1");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out.rfind("<?xml", 0), 0U);
  EXPECT_NE(run.out.find(R"(width="545" height="393")"), std::string::npos);
  EXPECT_NE(run.out.find("★Lumora紫斗推命★</text>"), std::string::npos);
  EXPECT_NE(run.out.find("【1岁流年命盘】"), std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.size() - 7), "</svg>\n");
}

TEST_F(ZiweiCliTest, RefusalsAndMalformedOptions) {
  EXPECT_EQ(Chart("--flow-age 121").code, 1);
  EXPECT_EQ(Chart("--flow-age 121").err, "输入年龄在1-120岁,输入流年在出生年起120年间\n");
  EXPECT_EQ(Chart("--flow-age x").code, 2);
  EXPECT_EQ(Chart("--format pdf").code, 2);
  const CliRun bad =
      RunCli("--data-dir " + dir.Path().string() + " chart ziwei --date 2001-2-29 --time 0:00");
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.err, "不存在这个日期\n");
}

}  // namespace
