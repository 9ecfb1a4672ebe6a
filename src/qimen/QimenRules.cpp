#include "qimen/QimenRules.h"

#include <utility>

namespace lumora::qimen {

namespace {

// The nine stems in the order they are laid: 戊 己 庚 辛 壬 癸 丁 丙 乙.
constexpr std::array<int, 9> kLaidStems = {5, 6, 7, 8, 9, 0, 4, 3, 2};

// 拆补: the 上元 ju of the first term of each group of three, from 冬至.
constexpr std::array<int, 8> kGroupBase = {1, 8, 3, 4, 9, 2, 7, 6};

int WithStems(int plate, int first, int second) { return StarOf(plate) | first << 4 | second << 8; }

void AddStem(QimenCell& cell, int code) {
  if (FirstStemCode(cell.earth) == 0) {
    cell.earth = WithStems(cell.earth, code, 0);
  } else {
    cell.earth = WithStems(cell.earth, FirstStemCode(cell.earth), code);
  }
  cell.heaven = cell.earth;
}

// Moves one field of the ring cells `steps` cells clockwise.
void Turn(std::array<QimenCell, 9>& cells, int QimenCell::*field, int steps) {
  std::array<int, 8> before{};
  for (int p = 0; p < 8; ++p) before[p] = cells[kRing[p]].*field;
  for (int p = 0; p < 8; ++p) cells[kRing[Mod(p + steps, 8)]].*field = before[p];
}

// Steps clockwise from ring cell `fromGrid` to the first cell whose earth
// plate holds the stem code; 0 when `fromGrid` itself holds it.
int StepsToStem(const std::array<QimenCell, 9>& cells, int fromGrid, int code) {
  const int from = RingPosition(fromGrid);
  for (int s = 0; s < 8; ++s) {
    if (HoldsStem(cells[kRing[Mod(from + s, 8)]].earth, code)) return s;
  }
  return 0;  // every stem but 甲 lies on the ring, so this is never reached
}

std::array<QimenCell, 9> EarthPlate(bool yang, int ju) {
  std::array<QimenCell, 9> cells{};
  for (int g = 0; g < 9; ++g) cells[g] = QimenCell{g, g, g, g};
  bool kunServed = false;
  bool centreFirst = false;
  for (int i = 0; i < 9; ++i) {
    const int palace = WrapNine(yang ? ju + i : ju - i);
    if (palace == 5 && !kunServed) centreFirst = true;
    if (palace == 2) kunServed = true;
    // The centre's stem lodges in 坤 (中宫寄坤).
    AddStem(cells[palace == 5 ? kKun : kGridOfPalace[palace]], StemCode(kLaidStems[i]));
  }
  // 坤 shows its own stem first and the lodged one second.
  if (centreFirst) {
    QimenCell& kun = cells[kKun];
    kun.earth = WithStems(kun.earth, SecondStemCode(kun.earth), FirstStemCode(kun.earth));
    kun.heaven = kun.earth;
  }
  return cells;
}

}  // namespace

int RingPosition(int grid) {
  for (int p = 0; p < 8; ++p) {
    if (kRing[p] == grid) return p;
  }
  return -1;
}

int YuanOfDay(GanZhi day) {
  const auto g = Mod(day - 1, 60);  // 0 for 甲子
  return static_cast<int>(g / 5 % 3);
}

std::array<int, 2> VoidBranches(GanZhi g) {
  const auto v = static_cast<int>(11 - 2 * (Mod(g - 1, 60) / 10));
  return {v, static_cast<int>(Mod(v + 1, 12))};
}

DunJu SplitRuleJu(int term, int yuan) {
  const auto f = static_cast<int>(Mod(term, 24));
  const bool yang = f < 12;
  const int h = yang ? 1 : -1;
  return {yang, WrapNine(kGroupBase[f / 3] + h * (f % 3) + 6 * h * yuan)};
}

std::optional<DunJu> CustomItemJu(int item) {
  if (item >= 1 && item <= 9) return DunJu{false, item};
  if (item >= 11 && item <= 19) return DunJu{true, item - 10};
  return std::nullopt;
}

QimenLayout LayOut(bool yang, int ju, GanZhi hour) {
  QimenLayout out;
  out.cells = EarthPlate(yang, ju);
  std::array<QimenCell, 9>& cells = out.cells;

  // 旬首 and its 六仪 (戊 for 甲子, 己 for 甲戌 .. 癸 for 甲寅).
  const auto x = static_cast<int>(Mod(hour - 1, 60) / 10 * 10);
  out.xunShou = x + 1;
  out.liuYi = (x / 10 + 5) % 10;

  // The leading palace: the ring cell holding the 六仪, looked for from 坎.
  const int s1 = StepsToStem(cells, kRing[kRingKan], StemCode(out.liuYi));
  out.leadGrid = kRing[(kRingKan + s1) % 8];
  out.zhiFuStar = out.leadGrid;
  out.zhiShiDoor = out.leadGrid;
  int leadPalace = kPalaceOfGrid[out.leadGrid];
  Turn(cells, &QimenCell::god, s1);

  // A 六仪 laid in the centre leads with 禽 from palace 5 (the door stays 坤's).
  const int b = (out.xunShou - 1) / 10;
  if (WrapNine(yang ? ju + b : ju - b) == 5) {
    leadPalace = 5;
    out.zhiFuStar = kCentre;
  }

  const auto sinceXunShou = static_cast<int>(Mod(hour - out.xunShou, 60));
  if (sinceXunShou == 0) {
    // 伏吟: the hour is the 旬首; nothing turns.
    out.fuYin = true;
    out.zhiFuPalace = leadPalace == 5 ? 2 : leadPalace;
    out.zhiShiPalace = out.zhiFuPalace;
    return out;
  }

  // The leading star moves onto the hour stem; the plate and the gods follow.
  const int s2 = StepsToStem(cells, out.leadGrid, StemCode(static_cast<int>(Mod(hour, 10))));
  out.zhiFuPalace = kPalaceOfGrid[kRing[(RingPosition(out.leadGrid) + s2) % 8]];
  Turn(cells, &QimenCell::heaven, s2);
  Turn(cells, &QimenCell::god, s2);

  // The leading door walks one palace per hour since the 旬首.
  int doorPalace = WrapNine(yang ? leadPalace + sinceXunShou : leadPalace - sinceXunShou);
  if (doorPalace == 5) doorPalace = 2;
  const auto s3 = static_cast<int>(
      Mod(RingPosition(kGridOfPalace[doorPalace]) - RingPosition(out.leadGrid), 8));
  out.zhiShiPalace = doorPalace;
  Turn(cells, &QimenCell::door, s3);
  return out;
}

}  // namespace lumora::qimen
