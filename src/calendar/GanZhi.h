#pragma once
// The sexagenary cycle: the rules that take a stem-branch number apart and the
// year pillar, as functions over the stored numbers (GanZhi), and StemBranch, a
// value that always holds one of the sixty pairs.
//
// Numbering: 1 = 甲子, 2 = 乙丑, ..., 59 = 壬戌, 0 = 癸亥. The stem is the number
// mod 10 (甲 1 … 壬 9, 癸 0) and the branch the number mod 12 (子 1 … 戌 11, 亥 0),
// so both index the name lists of GanZhiNames.h directly.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/CalendarTypes.h"
#include "calendar/GanZhiNames.h"
#include "common/MathUtil.h"

namespace lumora {

constexpr int StemOf(GanZhi g) { return static_cast<int>(Mod(g, 10)); }
constexpr int BranchOf(GanZhi g) { return static_cast<int>(Mod(g, 12)); }

// Year pillar of an astronomical year, counted from AD 4 (and so 1984), a 甲子
// year: (year - 3) mod 60, written + 897 as the tables have it. The pillar
// changes at 立春, so a date before it belongs to the previous year.
constexpr GanZhi YearGanZhi(std::int64_t year) { return static_cast<GanZhi>(Mod(year + 897, 60)); }

class StemBranch {
 public:
  // Any integer, taken mod 60.
  static constexpr StemBranch FromNumber(std::int64_t number) {
    return StemBranch(static_cast<int>(Mod(number, 60)));
  }
  // A stem and a branch make a pair only when both are yang or both yin
  // (their numbers share parity); 甲丑 is no pair.
  static constexpr std::optional<StemBranch> FromStemAndBranch(int stem, int branch) {
    if (Mod(stem - branch, 2) != 0) return std::nullopt;
    // The number n ≡ stem (mod 10) and ≡ branch (mod 12): 6·stem − 5·branch.
    return FromNumber(6 * Mod(stem, 10) - 5 * Mod(branch, 12));
  }
  static constexpr StemBranch OfYear(std::int64_t year) { return StemBranch(YearGanZhi(year)); }

  constexpr int Number() const { return number_; }
  constexpr int Stem() const { return StemOf(number_); }
  constexpr int Branch() const { return BranchOf(number_); }
  std::string_view StemText() const { return StemName(Stem()); }
  std::string_view BranchText() const { return BranchName(Branch()); }
  std::string Name() const { return GanZhiName(number_); }

  // The pair n places further on in the cycle (n < 0: back).
  constexpr StemBranch Next(int n = 1) const { return FromNumber(number_ + n); }

  friend constexpr bool operator==(StemBranch, StemBranch) = default;

 private:
  explicit constexpr StemBranch(int number) : number_(number) {}
  int number_;
};

}  // namespace lumora
