// Charts of random births 1900-2050 compared, fact by fact, with an independent
// Ziwei library, iztro 2.6.1 (tools/make_ziwei_sample.js): lunar date, year
// pillar, life and body palaces, bureau, the year stem's transformations, the
// decades, the rings of twelve and the branch of all 61 stars, under both
// leap-month rules the library knows.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "support/Tsv.h"
#include "ziwei/ZiweiRules.h"
#include "ziwei/ZiweiTestSupport.h"

namespace lumora {
namespace {

using namespace ziwei;

constexpr std::size_t kFirstStarColumn = 18;

std::string LunarText(const ZiweiChart& c) {
  return std::to_string(c.lunar.year) + "-" + (c.leap ? "L" : "") + std::to_string(c.lunar.month) +
         "-" + std::to_string(c.lunar.day);
}

std::string HuaText(const ZiweiChart& c) {
  std::string out;
  for (const int star : c.natalHua) {
    if (!out.empty()) out += ' ';
    out += ziwei::kStarNames[static_cast<std::size_t>(star)];
  }
  return out;
}

template <std::size_t N>
std::string At(const std::array<std::string_view, N>& names, int index) {
  return std::string(names.at(static_cast<std::size_t>(index)));
}

// One value per branch 子 … 亥, separated by blanks.
template <typename ValueOf>
std::string ByBranch(ValueOf value) {
  std::string out;
  for (int i = 0; i < 12; ++i) {
    if (i > 0) out += ' ';
    out += value(i + 1);  // branch number: 子 1 … 戌 11, 亥 12 ≡ 0
  }
  return out;
}

TEST(ZiweiSampleTest, ChartsAgreeWithAnIndependentLibrary) {
  const auto rows = test::ReadTsv(std::string(LUMORA_TEST_DATA_DIR) + "/ziwei/star_sample.tsv");
  ASSERT_GE(rows.size(), 300u);
  // The library's transformation table and its 天马 by the year branch; the
  // row says which leap-month rule it was computed with.

  std::map<std::string, int> differing;
  int facts = 0;
  int leapRows = 0;
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), kFirstStarColumn + ziwei::kStarCount);
    std::ostringstream where;
    where << r[0] << '-' << r[1] << '-' << r[2] << ' ' << r[3] << ':' << r[4]
          << (r[5] == "1" ? " male" : " female") << " run " << r[6] << " lunar " << r[7];
    SCOPED_TRACE(where.str());
    CZiDoump engine(nullptr, test::ZiweiSettings(0, 1, 0, 1, std::stoi(r[6])), {});
    ASSERT_TRUE(engine.MakeChart(test::ZiweiBirth(std::stoi(r[0]), std::stoi(r[1]), std::stoi(r[2]),
                                                  std::stoi(r[3]), std::stoi(r[4]), r[5] == "1")))
        << engine.ErrorText();
    const ZiweiChart& c = engine.Chart();
    leapRows += c.leap ? 1 : 0;

    const auto check = [&](const std::string& fact, const std::string& ours,
                           const std::string& theirs) {
      if (theirs == "-") return;
      ++facts;
      if (ours != theirs) ++differing[fact];
      EXPECT_EQ(ours, theirs) << fact;
    };
    check("lunar", LunarText(c), r[7]);
    check("year_gz", GanZhiName(c.yearGz), r[8]);
    check("life", std::string(BranchName(c.life)), r[9]);
    check("body", std::string(BranchName(c.body)), r[10]);
    check("bureau", std::string(ziwei::kBureaus[static_cast<std::size_t>(c.bureauIndex)].name),
          r[11]);
    check("year_hua", HuaText(c), r[12]);
    check("decades", ByBranch([&](int b) { return std::to_string(c.PalaceOn(b).decadeStart); }),
          r[13]);
    check("stages",
          ByBranch([&](int b) { return At(kStageNames, StageIndex(c.bureau, b, c.forward)); }),
          r[14]);
    check("boshi",
          ByBranch([&](int b) { return At(kBoshiRing, BoshiIndex(c.yearGz, b, c.forward)); }),
          r[15]);
    check("jiangqian",
          ByBranch([&](int b) { return At(kJiangqianRing, JiangqianIndex(c.yearGz, b)); }), r[16]);
    check("suiqian", ByBranch([&](int b) { return At(kSuiqianRing, SuiqianIndex(c.yearGz, b)); }),
          r[17]);
    for (int star = 1; star <= ziwei::kStarCount; ++star) {
      check(std::string(ziwei::kStarNames[static_cast<std::size_t>(star)]),
            std::string(BranchName(c.starBranch[static_cast<std::size_t>(star)])),
            r[kFirstStarColumn + static_cast<std::size_t>(star) - 1]);
    }
  }
  EXPECT_GE(leapRows, 30);
  std::string summary;
  for (const auto& [fact, charts] : differing) {
    summary += fact + " in " + std::to_string(charts) + " charts; ";
  }
  EXPECT_EQ(summary, "") << "of " << facts << " facts compared";
  RecordProperty("facts_compared", facts);
}

}  // namespace
}  // namespace lumora
