#pragma once
// The computed Ziwei chart: twelve palaces with their stars and marks, the
// pillars, life and body palaces, bureau, decades and the flow-year layer.
// Branches are branch numbers (子 1 … 戌 11, 亥 0).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calendar/CalendarTypes.h"
#include "chart/ChartInput.h"
#include "common/MathUtil.h"
#include "ziwei/ZiweiTables.h"

namespace lumora {

// The transformation marks drawn in one palace: the star's column (its
// position in the palace's star list) and the kind (1 禄, 2 权, 3 科, 4 忌).
class HuaList {
 public:
  struct Entry {
    std::int16_t column = 0;
    std::int16_t kind = 0;
  };
  static constexpr int kCapacity = 3;

  void Clear() { count_ = 0; }
  // Kept only while fewer than three are held; no placement gives more.
  void Add(int column, int kind) {
    if (count_ >= kCapacity) return;
    entries_[count_++] = {static_cast<std::int16_t>(column), static_cast<std::int16_t>(kind)};
  }
  // The kind marked in `column`, 0 when none.
  int KindAt(int column) const {
    for (int i = 0; i < count_; ++i) {
      if (entries_[static_cast<std::size_t>(i)].column == column) {
        return entries_[static_cast<std::size_t>(i)].kind;
      }
    }
    return 0;
  }
  int Count() const { return count_; }
  const Entry& operator[](int i) const { return entries_.at(static_cast<std::size_t>(i)); }

 private:
  std::uint8_t count_ = 0;
  std::array<Entry, kCapacity> entries_{};
};

// The call's own choices, apart from the input and the settings.
struct ZiweiOptions {
  bool trueSolar = false;
  // A nominal age 1-120 lays that flow year over the natal chart.
  std::optional<int> flowAge;
};

struct ZwPalace {
  // The palace's GanZhi; -1 in slot 0 until the first chart.
  std::int16_t ganZhi = 0;
  std::int16_t decadeStart = 0;
  // Star numbers in the order placed, which is ascending.
  std::vector<std::uint8_t> stars;
  // The brightness digit of each star on this palace's branch (0 none).
  std::vector<std::uint8_t> brightness;
  // The transformations of the palace's own stem (宫干四化), 禄 权 科 忌.
  std::array<int, 4> ownHua{};
  int stage = 0;      // index of the growth stage on this branch
  int boshi = 0;      // the god rings of the ring year (the flow year's in a
  int jiangqian = 0;  // flow-year chart, else the birth year's)
  int suiqian = 0;
  HuaList natalHua;
  HuaList flowHua;
  HuaList decadeHua;
};

// The flow-year layer of one nominal age.
struct ZiweiFlow {
  int age = 0;
  GanZhi ganZhi = 0;  // of the flow year
  int year = 0;       // astronomical
  int branch = 0;     // the flow year's branch: the flow 命宫
  int decadeSlot = 0;
  int xiaoxian = 0;                // 小限 branch
  int doujun = 0;                  // 流年斗君 branch
  std::array<int, 4> flowHua{};    // transformations of the flow year's stem
  std::array<int, 4> decadeHua{};  // of the decade palace's stem
  // By position counted backward from the flow-year branch (0 = that branch):
  // flow-star codes 1-9, and decade-star codes 51-57.
  std::array<std::vector<std::uint8_t>, 12> flowStars;
  std::array<std::vector<std::uint8_t>, 12> decadeStars;
};

struct ZiweiChart {
  ChartInput input;
  bool trueSolar = false;
  bool hasFlow = false;      // the flow-year layer is computed
  std::string calendarNote;  // the centre block's calendar line, empty when none
  YiDateTime local;          // after the true-solar correction
  YiDateTime lunar;          // lunar date of local (of the next day from 23:00)
  bool leap = false;
  int month = 1;  // the rule month after the leap-month rule
  GanZhi yearGz = 0;
  GanZhi monthGz = 0;
  GanZhi dayGz = 0;
  GanZhi hourGz = 0;
  int hourIndex = 0;  // 子 0 … 亥 11
  int life = 0;       // life branch
  int body = 0;       // body branch
  GanZhi bodyGz = 0;
  int bureauIndex = 0;
  int bureau = 0;                 // 2..6
  bool forward = true;            // 阳男阴女: decades and stages run forward
  int ziDoujun = 0;               // 子年斗君 branch
  std::array<int, 4> natalHua{};  // transformations of the year stem
  std::array<int, ziwei::kStarCount + 1> starBranch{};
  std::array<ZwPalace, 12> palaces;
  ZiweiFlow flow;

  int SlotOf(int branch) const { return static_cast<int>(Mod(life - branch, 12)); }
  int BranchOfSlot(int slot) const { return static_cast<int>(Mod(life - slot, 12)); }
  const ZwPalace& PalaceOn(int branch) const {
    return palaces[static_cast<std::size_t>(SlotOf(branch))];
  }
};

}  // namespace lumora
