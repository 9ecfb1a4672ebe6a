// The star placement rules as a whole: every star's branch over a sweep of
// year pillars, months, days, hours, palaces, bureaus and 天马 rules matches a
// frozen table, so regrouping the rules cannot move a star unnoticed.
#include <gtest/gtest.h>

#include <string>

#include "calendar/GanZhiNames.h"
#include "support/Tsv.h"
#include "ziwei/ZiweiRules.h"
#include "ziwei/ZiweiTables.h"

namespace lumora {
namespace {

using namespace ziwei;

// The star names keep the stored numbers, through the names that differ only
// in tone.
static_assert(StarName(Star::kTianyue) == "天钺" && StarName(Star::kTianyueMonth) == "天月");
static_assert(StarName(Star::kTianfu) == "天府" && StarName(Star::kTianfuBlessing) == "天福");
static_assert(StarName(Star::kHongluan) == "红鸾" && StarName(Star::kJiekong) == "截空");

int BranchNumber(std::string_view name) {
  for (int b = 0; b < 12; ++b) {
    if (kBranchNames[b] == name) return b;
  }
  ADD_FAILURE() << "no branch " << name;
  return 0;
}

GanZhi GanZhiNumber(const std::string& name) {
  for (int g = 0; g < 60; ++g) {
    if (GanZhiName(g) == name) return g;
  }
  ADD_FAILURE() << "no stem-branch pair " << name;
  return 0;
}

TEST(ZiweiStarRulesTest, EveryStarMatchesTheFrozenTable) {
  const auto rows =
      test::ReadTsv(std::string(LUMORA_TEST_DATA_DIR) + "/ziwei/star_rules_frozen.tsv");
  ASSERT_EQ(rows.size(), 720u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 9u);
    StarRuleInput in;
    in.yearGz = GanZhiNumber(row[0]);
    in.month = std::stoi(row[1]);
    in.day = std::stoi(row[2]);
    in.hourIndex = BranchNumber(row[3]) == 0 ? 11 : BranchNumber(row[3]) - 1;
    in.life = BranchNumber(row[4]);
    in.body = BranchNumber(row[5]);
    in.bureau = std::stoi(row[6]);
    in.tm = std::stoi(row[7]);
    const std::string& expected = row[8];
    ASSERT_EQ(expected.size(), 3u * kStarCount);  // one three-byte branch name per star

    const auto b = StarBranches(in);
    std::string where = row[0];
    for (std::size_t k = 1; k < 8; ++k) where += ' ' + row[k];
    for (int star = 1; star <= kStarCount; ++star) {
      const std::string_view want =
          std::string_view(expected).substr(3 * static_cast<std::size_t>(star - 1), 3);
      EXPECT_EQ(BranchName(b[static_cast<std::size_t>(star)]), want)
          << kStarNames[static_cast<std::size_t>(star)] << " for " << where;
    }
  }
}

}  // namespace
}  // namespace lumora
