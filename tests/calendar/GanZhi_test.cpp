// The sexagenary pair: its number, stem and branch agree both ways over the
// whole cycle, mixed-parity pairs are refused, and the year pillar.
#include "calendar/GanZhi.h"

#include <gtest/gtest.h>

#include "calendar/CalendarCore.h"

namespace lumora {
namespace {

static_assert(StemBranch::OfYear(1984).Number() == 1);
static_assert(StemBranch::FromNumber(-1).Number() == 59);
static_assert(!StemBranch::FromStemAndBranch(1, 2).has_value());

TEST(GanZhiCycle, NumberStemAndBranchRoundTrip) {
  int pairs = 0;
  for (int stem = 0; stem < 10; ++stem) {
    for (int branch = 0; branch < 12; ++branch) {
      const auto gz = StemBranch::FromStemAndBranch(stem, branch);
      if ((stem - branch) % 2 != 0) {
        EXPECT_FALSE(gz.has_value()) << stem << " " << branch;
        continue;
      }
      ++pairs;
      ASSERT_TRUE(gz.has_value()) << stem << " " << branch;
      EXPECT_EQ(gz->Stem(), stem);
      EXPECT_EQ(gz->Branch(), branch);
      EXPECT_EQ(gz->Number(), CYiDate::GanZhiOf(stem, branch));
      EXPECT_EQ(StemBranch::FromNumber(gz->Number()), *gz);
      EXPECT_EQ(StemOf(gz->Number()), stem);
      EXPECT_EQ(BranchOf(gz->Number()), branch);
    }
  }
  EXPECT_EQ(pairs, 60);
  // Numbers outside 0..59 wrap in both directions.
  EXPECT_EQ(StemBranch::FromNumber(61), StemBranch::FromNumber(1));
  EXPECT_EQ(StemBranch::FromNumber(-59), StemBranch::FromNumber(1));
  EXPECT_EQ(StemBranch::FromNumber(1).Next(-1), StemBranch::FromNumber(0));
  EXPECT_EQ(StemBranch::FromNumber(59).Next(), StemBranch::FromNumber(0));
  EXPECT_EQ(StemOf(-1), 9);
  EXPECT_EQ(BranchOf(-1), 11);
}

TEST(GanZhiCycle, NamesAndYearPillars) {
  EXPECT_EQ(StemBranch::FromNumber(1).Name(), "甲子");
  EXPECT_EQ(StemBranch::FromNumber(0).Name(), "癸亥");
  EXPECT_EQ(StemBranch::FromNumber(0).StemText(), "癸");
  EXPECT_EQ(StemBranch::FromNumber(0).BranchText(), "亥");

  // Astronomical years: 0 is 1 BC.
  const struct {
    int year;
    const char* pillar;
  } kYears[] = {{1984, "甲子"}, {2024, "甲辰"}, {1911, "辛亥"}, {2000, "庚辰"},  {4, "甲子"},
                {1, "辛酉"},    {0, "庚申"},    {-1, "己未"},   {-2696, "甲子"}, {-840, "庚申"}};
  for (const auto& k : kYears) {
    EXPECT_EQ(StemBranch::OfYear(k.year).Name(), k.pillar) << k.year;
    EXPECT_EQ(GanZhiName(YearGanZhi(k.year)), k.pillar) << k.year;
  }
}

}  // namespace
}  // namespace lumora
