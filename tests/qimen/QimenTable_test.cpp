// The embedded ju table of the 超接置闰 rule, checked against the calendar
// core's own solar terms: every fifteen-day block from a 上元 符头 holds one
// term's three ju in term order, leaps repeat only 芒种 or 大雪 and happen
// exactly when that term's 超神 exceeds nine days, and the dun follows the
// solstices up to the 超神 and 接气 around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/CalendarCore.h"
#include "common/EmbeddedResources.h"
#include "common/MathUtil.h"

namespace lumora {
namespace {

constexpr int kRecords = 18340;
constexpr int kMangZhong = 11;
constexpr int kDaXue = 23;

// The classical ju of each term's 上元, 中元, 下元; terms from 冬至 (0) to 大雪
// (23), 冬至 to 芒种 yang dun.
constexpr std::array<std::array<int, 3>, 24> kTermJu = {{
    {1, 7, 4}, {2, 8, 5}, {3, 9, 6}, {8, 5, 2}, {9, 6, 3}, {1, 7, 4},  // 冬至 .. 惊蛰
    {3, 9, 6}, {4, 1, 7}, {5, 2, 8}, {4, 1, 7}, {5, 2, 8}, {6, 3, 9},  // 春分 .. 芒种
    {9, 3, 6}, {8, 2, 5}, {7, 1, 4}, {2, 5, 8}, {1, 4, 7}, {9, 3, 6},  // 夏至 .. 白露
    {7, 1, 4}, {6, 9, 3}, {5, 8, 2}, {6, 9, 3}, {5, 8, 2}, {4, 7, 1},  // 秋分 .. 大雪
}};

bool YangTerm(int term) { return term < 12; }

struct Term {
  long day;  // CYiDate::FixedDay of the term's date (Beijing time)
  int index;
};

const CYiDate cal;

long DayOf(const YiDateTime& d) { return cal.FixedDay(d.year, d.month, d.day); }

// The core's terms of 1899-2051 in order.
std::vector<Term> CoreTerms() {
  std::vector<Term> terms;
  for (int year = 1899; year <= 2051; ++year) {
    for (int n = 1; n <= 24; ++n) {
      YiDateTime t;
      cal.FindMonthTerm(year, (n + 1) / 2, n % 2 == 1 ? TermKind::Jie : TermKind::ZhongQi, t);
      terms.push_back({DayOf(t), n % 24});
    }
  }
  return terms;
}

std::string_view Table() { return EmbeddedResource("tables/qimenli.dat"); }

bool RecordIs(std::string_view table, int k, int term, int yuan) {
  const std::string expected =
      std::string(YangTerm(term) ? "1" : "0") + static_cast<char>('0' + kTermJu[term][yuan]);
  return table.substr(2 * static_cast<std::size_t>(k), 2) == expected;
}

TEST(QimenTable, RecordsAreDunAndJuDigits) {
  const std::string_view table = Table();
  ASSERT_EQ(table.size(), 2u * kRecords);
  for (int k = 0; k < kRecords; ++k) {
    ASSERT_TRUE(table[2 * k] == '0' || table[2 * k] == '1') << "record " << k;
    ASSERT_TRUE(table[2 * k + 1] >= '1' && table[2 * k + 1] <= '9') << "record " << k;
  }
  // 1900-01-01 is 甲戌, the 下元 of 冬至 1899: yang dun, ju 4.
  EXPECT_EQ(table.substr(0, 2), "14");
}

TEST(QimenTable, BlocksFollowTheTermsWithLeapsAtMangZhongAndDaXue) {
  const std::string_view table = Table();
  ASSERT_EQ(table.size(), 2u * kRecords);
  const std::vector<Term> terms = CoreTerms();
  const long first = cal.FixedDay(1900, 1, 1);
  const long last = cal.FixedDay(2050, 12, 31);

  // Record 1 (1900-01-06, 己卯) is the first 上元; its block belongs to the
  // nearer of the two terms around it.
  std::size_t j = 0;
  while (terms[j + 1].day <= first + 5) ++j;
  if (!RecordIs(table, 1, terms[j].index, 0)) ++j;

  std::vector<std::string> leaps;
  int previous = -1;
  bool previousLeap = false;
  long previousChao = 0;
  int maxChao = -99;
  int minChao = 99;
  for (int k = 1; first + 5L * k <= last; k += 3) {
    const long start = first + 5L * k;
    ASSERT_EQ(Mod(11 + 5L * k, 15), 1) << "record " << k << " is not a 上元";
    const bool repeats = previous >= 0 && !previousLeap && RecordIs(table, k, previous, 0) &&
                         RecordIs(table, k + 1, previous, 1) && RecordIs(table, k + 2, previous, 2);
    if (repeats) {
      YiDateTime date;
      cal.FromJulianDay(cal.JulianDay(YiDateTime{1900, 1, 1, 0, 0}) + 5.0 * k, date);
      char text[48];
      std::snprintf(text, sizeof text, "%d-%02d-%02d %s", date.year, date.month, date.day,
                    previous == kMangZhong ? "芒种" : "大雪");
      leaps.emplace_back(text);
      EXPECT_TRUE(previous == kMangZhong || previous == kDaXue) << "leap of term " << previous;
      EXPECT_GT(previousChao, 9) << "leap after a 超神 of nine days or less: " << text;
      previousLeap = true;
      continue;
    }
    // Otherwise the block is the next term's, whole.
    ASSERT_LT(j, terms.size());
    const Term& term = terms[j];
    for (int yuan = 0; yuan < 3; ++yuan) {
      ASSERT_TRUE(RecordIs(table, k + yuan, term.index, yuan))
          << "record " << k + yuan << " is not 元 " << yuan << " of term " << term.index;
    }
    if (previous == kMangZhong || previous == kDaXue) {
      EXPECT_TRUE(previousLeap || previousChao <= 9)
          << "no leap after a 超神 of " << previousChao << " days, record " << k - 3;
    }
    const long chao = term.day - start;
    maxChao = std::max(maxChao, static_cast<int>(chao));
    minChao = std::min(minChao, static_cast<int>(chao));
    if (term.index == 0 || term.index == 12) {
      EXPECT_LE(chao, 10) << "solstice block of record " << k;
      EXPECT_GE(chao, -7) << "solstice block of record " << k;
    }
    previous = term.index;
    previousLeap = false;
    previousChao = chao;
    ++j;
  }
  std::printf("QIMENLI 1900-2050: %zu leaps, 超神 %d .. %d days\n", leaps.size(), minChao, maxChao);
  for (const std::string& leap : leaps) std::printf("  leap %s\n", leap.c_str());
  EXPECT_EQ(leaps.size(), 53u);
  EXPECT_LE(maxChao, 14);
}

// Yang dun from 冬至 to 夏至 and yin dun from 夏至 to 冬至, except on the days
// between a solstice and the 上元 of its block: at most ten days of 超神 before
// it and seven of 接气 (after a leap) behind it.
TEST(QimenTable, DunFollowsTheSolsticesUpToTheirChaoShen) {
  const std::string_view table = Table();
  ASSERT_EQ(table.size(), 2u * kRecords);
  const std::vector<Term> terms = CoreTerms();
  const long first = cal.FixedDay(1900, 1, 1);
  const long last = cal.FixedDay(2050, 12, 31);
  std::size_t inForce = 0;
  int away = 0;
  for (long day = first; day <= last; ++day) {
    while (terms[inForce + 1].day <= day) ++inForce;
    const bool yang = table[2 * static_cast<std::size_t>((day - first) / 5)] == '1';
    if (yang == YangTerm(terms[inForce].index)) continue;
    ++away;
    // The solstice nearest to the day.
    long nearest = 1 << 30;
    for (std::size_t i = inForce - 1; i <= inForce + 1; ++i) {
      if (terms[i].index % 12 == 0 && std::abs(day - terms[i].day) < std::abs(day - nearest)) {
        nearest = terms[i].day;
      }
    }
    EXPECT_TRUE(day >= nearest - 10 && day < nearest + 7)
        << "day " << day - first << " after 1900-01-01 has the other dun";
  }
  std::printf("%d days of 1900-2050 carry the dun of the coming or the past half year\n", away);
}

}  // namespace
}  // namespace lumora
