#include "ziwei/ZiweiRules.h"

#include <algorithm>

#include "calendar/CalendarCore.h"
#include "common/MathUtil.h"

namespace lumora::ziwei {

namespace {

int M12(int n) { return static_cast<int>(Mod(n, 12)); }
int M10(int n) { return static_cast<int>(Mod(n, 10)); }

// Stem number with 癸 as 10, as the counting formulas want it.
int Stem10(int stem) {
  const int s = M10(stem);
  return s == 0 ? 10 : s;
}

// Branch groups of three (三合): 申子辰, 亥卯未, 寅午戌, 巳酉丑 → 0..3.
int TripleOf(int branch) {
  switch (M12(branch)) {
    case kShen:
    case kZi:
    case kChen:
      return 0;
    case kHai:
    case kMao:
    case kWei:
      return 1;
    case kYin:
    case kWu:
    case kXu:
      return 2;
    default:
      return 3;
  }
}

}  // namespace

int Step(int branch, int n) { return M12(branch + n); }

int RuleMonth(int lunarMonth, bool leap, int lunarDay, int run) {
  int m = lunarMonth;
  if (leap && (run == 0 || (run == 2 && lunarDay > 15))) ++m;
  return m == 13 ? 1 : m;
}

GanZhi MonthGanZhi(int month, GanZhi yearGz) {
  int c = M12(month + 1);
  if (c <= 1) c += 12;
  return CYiDate::GanZhiOf(M10(c + 2 * StemOf(yearGz) - 1), M12(c + 1));
}

GanZhi DayGanZhi(double localJulianDay, int localHour) {
  // -849-01-01 is day 51 of the cycle.
  const auto day = FloorInt(localJulianDay - 1410960.5) + 51 + (localHour == 23 ? 1 : 0);
  return static_cast<GanZhi>(Mod(day, 60));
}

GanZhi HourGanZhi(int localHour, GanZhi dayGz) {
  int h = localHour;
  if (Mod(h, 2) == 1) h = static_cast<int>(Mod(h + 1, 24));
  int s = StemOf(dayGz);
  if (s == 0) s = 5;
  return CYiDate::GanZhiOf(M10(h / 2 + 2 * s - 1), M12(h / 2 + 1));
}

int LifeBranch(int month, int hour12) { return M12(month + 3 - hour12); }
int BodyBranch(int month, int hour12) { return M12(month + hour12 + 1); }

GanZhi PalaceGanZhi(int yearStem, int branch) {
  int s = Stem10(yearStem);
  if (s > 5) s -= 5;
  const int stem = M10(M10(2 * s + 1) + M12(branch - 3));
  return CYiDate::GanZhiOf(stem, M12(branch));
}

int BureauIndex(GanZhi lifeGz) {
  // Stem pairs 甲乙 … 壬癸 0..4; branch pairs 子丑午未 0, 寅卯申酉 1, 辰巳戌亥 2.
  const int p = (Stem10(StemOf(lifeGz)) + 1) / 2 - 1;
  int b = BranchOf(lifeGz);
  if (b == 0) b = 12;
  if (b > 6) b -= 6;
  if (b % 2 == 1) b += 1;
  const int q = b / 2 - 1;
  return static_cast<int>(Mod(p + q, 5));
}

int ZiweiBranch(int bureau, int day) {
  // Count k from 寅 = 1: the quotient rounded up, corrected by the shortfall r,
  // backward when r is odd and forward when it is even.
  int k = 0;
  if (day % bureau == 0) {
    k = day / bureau;
  } else {
    const int q = day / bureau + 1;
    const int r = bureau * q - day;
    k = r % 2 == 1 ? q - r : q + r;
  }
  return M12(k + 14);
}

int TianfuBranch(int ziwei) { return M12(6 - ziwei); }

int LucunBranch(int stem) {
  int x = Stem10(stem);
  if (x % 2 == 0) --x;
  if (x > 4) x -= 2;
  const int r = M12((x - 1) / 2 * 3 + 3);
  return M10(stem) % 2 == 0 ? M12(r + 1) : r;
}

int KuiBranch(int stem) {
  static constexpr int kKui[10] = {kMao, kChou, kZi, kHai, kHai, kChou, kZi, kChou, kWu, kMao};
  return kKui[M10(stem)];
}

int YueBranch(int stem) {
  static constexpr int kYue[10] = {kSi, kWei, kShen, kYou, kYou, kWei, kShen, kWei, kYin, kSi};
  return kYue[M10(stem)];
}

int TianmaBranch(int tm, int month, int yearBranch) {
  int t = month;
  if (tm == 1) {
    const int y = M12(yearBranch);
    t = y > 2 ? y - 2 : y + 10;
  }
  // The branch of month t; 天马 stands on the branch that clashes with the
  // first of its triple: 申子辰 → 寅, 亥卯未 → 巳, 寅午戌 → 申, 巳酉丑 → 亥.
  static constexpr int kHorse[4] = {kYin, kSi, kShen, kHai};
  return kHorse[TripleOf(M12(t + 2))];
}

std::array<int, kStarCount + 1> StarBranches(const StarRuleInput& in) {
  std::array<int, kStarCount + 1> b{};
  const int stem = StemOf(in.yearGz);
  const int yb = BranchOf(in.yearGz);
  const int y0 = M12(yb - 1);
  const int h0 = in.hourIndex;
  const int m = in.month;
  const int d = in.day;

  const int z = ZiweiBranch(in.bureau, d);
  const int f = TianfuBranch(z);
  b[1] = z;
  b[2] = Step(z, -1);
  b[3] = Step(z, -3);
  b[4] = Step(z, -4);
  b[5] = Step(z, -5);
  b[6] = Step(z, -8);
  b[7] = f;
  b[8] = Step(f, 1);
  b[9] = Step(f, 2);
  b[10] = Step(f, 3);
  b[11] = Step(f, 4);
  b[12] = Step(f, 5);
  b[13] = Step(f, 6);
  b[14] = Step(f, 10);

  const int r = LucunBranch(stem);
  b[15] = r;
  b[16] = Step(r, 1);
  b[17] = Step(r, -1);
  // 火星 and 铃星 start by the year's triple: 申子辰, 亥卯未, 寅午戌, 巳酉丑.
  static constexpr int kFireStart[4] = {kYin, kYou, kChou, kMao};
  static constexpr int kBellStart[4] = {kXu, kXu, kMao, kXu};
  b[18] = Step(kFireStart[TripleOf(yb)], h0);
  b[19] = Step(kBellStart[TripleOf(yb)], h0);
  b[20] = Step(kChen, m - 1);
  b[21] = Step(kXu, -(m - 1));
  b[22] = Step(kXu, -h0);
  b[23] = Step(kChen, h0);
  b[24] = KuiBranch(stem);
  b[25] = YueBranch(stem);
  b[26] = TianmaBranch(in.tm, m, yb);
  b[27] = Step(kHai, h0);
  b[28] = Step(kHai, -h0);
  b[29] = Step(kMao, -y0);
  b[30] = Step(kChou, m - 1);
  b[31] = Step(kWu, -y0);
  b[32] = Step(kWu, y0);
  b[33] = Step(b[29], 6);
  b[34] = Step(kWu, h0);
  b[35] = Step(kYin, h0);

  const int mi = M12(m - 1);  // month index, first month 0
  static constexpr int kJieshen[6] = {kShen, kXu, kZi, kYin, kChen, kWu};
  static constexpr int kTianwu[4] = {kSi, kShen, kYin, kHai};
  static constexpr int kTianyue[12] = {kXu,  kSi,  kChen, kYin, kWei, kMao,
                                       kHai, kWei, kYin,  kWu,  kXu,  kYin};
  static constexpr int kYinsha[6] = {kYin, kZi, kXu, kShen, kWu, kChen};
  b[36] = kJieshen[mi / 2];
  b[37] = kTianwu[mi % 4];
  b[38] = kTianyue[mi];
  b[39] = kYinsha[mi % 6];
  b[40] = Step(b[20], d - 1);
  b[41] = Step(b[21], -(d - 1));
  b[42] = Step(b[22], d - 2);
  b[43] = Step(b[23], d - 2);

  // By year stem, index = stem number (癸 0, 甲 1 … 壬 9).
  static constexpr int kTianguan[10] = {kWu, kWei, kChen, kSi, kYin, kMao, kYou, kHai, kYou, kXu};
  static constexpr int kTianfu[10] = {kSi, kYou, kShen, kZi, kHai, kMao, kYin, kWu, kSi, kWu};
  b[44] = kTianguan[stem];
  b[45] = kTianfu[stem];
  b[46] = Step(kChen, y0);
  b[47] = Step(kXu, -y0);

  // 孤辰 and 寡宿 by the year's season: 亥子丑, 寅卯辰, 巳午未, 申酉戌.
  const int seasonIndex = yb / 3;  // 亥子丑 0, 寅卯辰 1, 巳午未 2, 申酉戌 3
  static constexpr int kGuchen[4] = {kYin, kSi, kShen, kHai};
  static constexpr int kGuasu[4] = {kXu, kChou, kChen, kWei};
  b[48] = kGuchen[seasonIndex];
  b[49] = kGuasu[seasonIndex];
  // By year branch, index = branch number (亥 0, 子 1 … 戌 11).
  static constexpr int kFeilian[12] = {kChou, kShen, kYou, kXu,   kSi,  kWu,
                                       kWei,  kYin,  kMao, kChen, kHai, kZi};
  b[50] = kFeilian[yb];
  // 破碎: 子午卯酉 巳, 寅申巳亥 酉, 辰戌丑未 丑.
  static constexpr int kPosui[3] = {kSi, kChou, kYou};
  b[51] = kPosui[M12(yb - 1) % 3];
  b[52] = Step(in.life, y0);
  b[53] = Step(in.body, y0);
  static constexpr int kJiekong[10] = {kChou, kShen, kWu, kChen, kYin, kZi, kYou, kWei, kSi, kMao};
  b[54] = kJiekong[stem];
  b[55] = Step(in.life, 5);
  b[56] = Step(in.life, 7);
  b[57] = XunKongBranch(in.yearGz);
  b[58] = Step(kYou, m - 1);
  static constexpr int kDahao[12] = {kHai, kWei,  kWu, kYou, kShen, kHai,
                                     kXu,  kChou, kZi, kMao, kYin,  kSi};
  b[59] = kDahao[yb];
  b[60] = Step(yb, 1);
  static constexpr int kTianchu[10] = {kHai, kSi, kWu, kZi, kSi, kWu, kShen, kYin, kWu, kYou};
  b[61] = kTianchu[stem];
  return b;
}

int BrightnessDigit(int star, int branch) {
  if (star < 1 || star > kBrightStars) return 0;
  // The digits run 子 … 亥: 子 is the first.
  return kBrightness[static_cast<std::size_t>(star)][static_cast<std::size_t>(M12(branch - 1))] -
         '0';
}

std::array<int, 4> FourTransformations(int stem, int tg5, int tg7, int tg9) {
  switch (M10(stem)) {
    case 1:
      return {6, 14, 4, 3};
    case 2:
      return {2, 12, 1, 8};
    case 3:
      return {5, 2, 22, 6};
    case 4:
      return {8, 5, 2, 10};
    case 5:
      return {9, 8, tg5 == 0 ? 21 : 3, 2};
    case 6:
      return {4, 9, 12, 23};
    case 7:
      if (tg7 == 0) return {3, 4, 5, 8};
      if (tg7 == 1) return {3, 4, 8, 5};
      return {3, 4, 7, 5};
    case 8:
      return {10, 3, 23, 22};
    case 9:
      return {12, 1, tg9 == 0 ? 20 : 7, 4};
    default:
      return {14, 10, 8, 9};
  }
}

int HuaKind(const std::array<int, 4>& hua, int star) {
  for (int k = 0; k < 4; ++k) {
    if (hua[static_cast<std::size_t>(k)] == star) return k + 1;
  }
  return 0;
}

bool RunsForward(GanZhi yearGz, bool male) { return (Mod(yearGz, 2) == 1) == male; }

int StageIndex(int bureau, int branch, bool forward) {
  int start = kShen;  // 水二局, 土五局
  if (bureau == 3) start = kHai;
  if (bureau == 4) start = kSi;
  if (bureau == 6) start = kYin;
  return forward ? M12(branch - start) : M12(start - branch);
}

int BoshiIndex(GanZhi t, int branch, bool forward) {
  const int rt = LucunBranch(StemOf(t));
  return forward ? M12(branch - rt) : M12(rt - branch);
}

int JiangqianIndex(GanZhi t, int branch) {
  // 将星 on the middle branch of the triple: 申子辰 子, 亥卯未 卯, 寅午戌 午, 巳酉丑 酉.
  static constexpr int kGeneral[4] = {kZi, kMao, kWu, kYou};
  return M12(branch - kGeneral[TripleOf(BranchOf(t))]);
}

int SuiqianIndex(GanZhi t, int branch) { return M12(branch - BranchOf(t)); }

int XunKongBranch(GanZhi yearGz) {
  int g = static_cast<int>(Mod(yearGz, 60));
  if (g == 0) g = 60;
  const int t = 11 - 2 * ((g - 1) / 10);
  return M12(g % 2 == 1 ? t : t + 1);
}

std::array<int, 10> FlowStarBranches(GanZhi r) {
  std::array<int, 10> b{};
  const int c = StemOf(r);
  const int s0 = M10(c - 1);  // 甲 0 … 癸 9
  b[1] = KuiBranch(c);
  b[2] = YueBranch(c);
  b[3] = LucunBranch(c);
  b[4] = Step(b[3], 1);
  b[5] = Step(b[3], -1);
  int p = M12(s0 + 6);
  if (Mod(p - 2, 3) == 0) p = M12(p + 1);
  b[6] = p;
  p = 10 - s0;
  if (Mod(p - 2, 3) == 0) p -= 1;
  b[7] = M12(p);
  b[8] = Step(kMao, -M12(BranchOf(r) - 1));
  b[9] = Step(b[8], 6);
  return b;
}

int ChildDecadeSlot(int age) {
  static constexpr int kSlots[6] = {0, 4, 5, 2, 10, 8};
  return kSlots[std::clamp(age, 1, 6) - 1];
}

int XiaoxianBranch(int yearBranch, int age, bool male) {
  // Starts: 申子辰 戌, 亥卯未 丑, 寅午戌 辰, 巳酉丑 未.
  static constexpr int kStart[4] = {kXu, kChou, kChen, kWei};
  const int start = kStart[TripleOf(yearBranch)];
  const int steps = M12(age - 1);
  return male ? Step(start, steps) : Step(start, -steps);
}

int DoujunBranch(int yearBranch, int month, int hourIndex) {
  return M12(yearBranch - (month - 1) + hourIndex);
}

}  // namespace lumora::ziwei
