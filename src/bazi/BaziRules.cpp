/*
 * Holds the lookup tables and pure functions behind a chart's ten gods, growth stages, hidden
 * stems, 纳音, mansions, empty branches and stars. Stems and branches use GanZhi numbering (癸 and 亥
 * are 0). The public functions reduce free numbers with Mod before indexing. Each small star
 * helper takes a day stem d and a branch b and answers one rule. PillarStars runs the rules over
 * one pillar in a fixed sequence, so its result order is the order in which the stars are shown.
 */
#include "bazi/BaziRules.h"

#include <algorithm>
#include <initializer_list>

#include "calendar/GanZhiNames.h"

namespace lumora::bazi {

namespace {

// Branch of 长生 by stem number, 癸 first.
constexpr int kBirthBranch[10] = {4, 0, 7, 3, 10, 3, 10, 6, 1, 9};

// Rows are by branch number; rows written shorter are zero-filled by aggregate initialisation, so
// only the first kHiddenCount entries of a row are real.
constexpr int kHidden[12][3] = {{1, 9},    {0},    {0, 8, 6}, {1, 3, 5}, {2}, {2, 5, 0},
                                {7, 3, 5}, {6, 4}, {2, 6, 4}, {5, 7, 9}, {8}, {8, 4, 5}};
constexpr int kHiddenCount[12] = {2, 1, 3, 3, 1, 3, 3, 2, 3, 3, 1, 3};

constexpr std::string_view kNaYinNames[30] = {
    "大海水", "海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "洞下水",
    "城墙土", "白蜡金", "杨柳木", "泉中水", "屋上土", "霹雷火", "松柏木", "长流水",
    "沙中金", "山下火", "平地木", "壁上土", "金箔金", "佛灯火", "天河水", "大驿土",
    "钗钏金", "桑松木", "大溪水", "沙中土", "天上火", "古榴木"};

constexpr std::string_view kMansions = "轸角亢氐房心尾箕斗牛女虚危室壁奎娄胃昴毕觜参井鬼柳星张翼";

// Per day stem (癸 first): 国印, 禄 and 羊刃 branches, and the 词馆 pillar.
constexpr int kGuoYin[10] = {9, 11, 0, 2, 3, 2, 3, 5, 6, 8};
constexpr int kLu[10] = {1, 3, 4, 6, 7, 6, 7, 9, 10, 0};
constexpr int kYangRen[10] = {0, 4, 3, 7, 6, 7, 6, 10, 9, 1};
constexpr std::string_view kCiGuan[10] = {"壬戌", "庚寅", "辛卯", "乙巳", "戊午",
                                          "丁巳", "庚午", "壬申", "癸酉", "癸亥"};
// 天德 by month branch (亥 first): a stem or branch character.
constexpr std::string_view kTianDe[12] = {"乙", "巳", "庚", "丁", "申", "壬",
                                          "辛", "亥", "甲", "癸", "寅", "丙"};

bool In(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

std::string PillarName(int stem, int branch) {
  return std::string(StemName(stem)) + std::string(BranchName(branch));
}

// Each line pairs day stems with the branches that carry the star; the last return answers for
// every day stem not matched above.
bool TianYi(int d, int b) {
  if (In(d, {1, 5})) return In(b, {2, 8});
  if (In(d, {2, 6})) return In(b, {1, 9});
  if (In(d, {3, 4})) return In(b, {0, 10});
  if (In(d, {7, 8})) return In(b, {3, 7});
  return In(b, {4, 6});  // 壬 癸
}

bool TaiJi(int d, int b) {
  if (In(d, {1, 2})) return In(b, {1, 7});
  if (In(d, {3, 4})) return In(b, {4, 10});
  if (In(d, {5, 6})) return In(b, {5, 11, 2, 8});
  if (In(d, {7, 8})) return In(b, {3, 0});
  return In(b, {6, 9});
}

// The stem is chosen by the three-branch group of the month branch; the final return takes the
// group left over.
bool YueDe(int monthBranch, int s) {
  if (In(monthBranch, {3, 7, 11})) return s == 3;
  if (In(monthBranch, {9, 1, 5})) return s == 9;
  if (In(monthBranch, {0, 4, 8})) return s == 1;
  return s == 7;  // 巳酉丑
}

// The default case answers for 壬 (9), the only day stem number the cases above leave out.
bool FuXing(int d, int b) {
  switch (d) {
    case 1:
    case 3:
      return In(b, {1, 3});
    case 2:
    case 0:
      return In(b, {2, 4});
    case 4:
      return b == 0;
    case 5:
      return b == 9;
    case 6:
      return b == 8;
    case 7:
      return b == 7;
    case 8:
      return b == 6;
    default:
      return b == 5;  // 壬
  }
}

bool WenChang(int d, int b) {
  switch (d) {
    case 1:
    case 2:
      return In(b, {6, 7});
    case 3:
    case 5:
      return b == 9;
    case 4:
    case 6:
      return b == 10;
    case 7:
      return b == 0;
    case 8:
      return b == 1;
    case 9:
      return b == 3;
    default:
      return b == 4;  // 癸
  }
}

// 将星 驿马 华盖 劫煞 灾煞 桃花, by the three-branch group of the day branch.
std::string_view GroupStar(int dayBranch, int b) {
  struct Group {
    int jiang, yima, huagai, jiesha, zaisha, taohua;
  };
  // Groups by day branch mod 4: 亥卯未, 申子辰, 巳酉丑, 寅午戌.
  static constexpr Group kGroups[4] = {
      {4, 6, 8, 9, 10, 1}, {1, 3, 5, 6, 7, 10}, {10, 0, 2, 3, 4, 7}, {7, 9, 11, 0, 1, 4}};
  // Branches of one group are equal mod 4, so the day branch's remainder picks the row. The six
  // branches in each row differ, so at most one name comes back; an empty view means none.
  const Group& g = kGroups[Mod(dayBranch, 4)];
  if (b == g.jiang) return "将星";
  if (b == g.yima) return "驿马";
  if (b == g.huagai) return "华盖";
  if (b == g.jiesha) return "劫煞";
  if (b == g.zaisha) return "灾煞";
  if (b == g.taohua) return "桃花";
  return {};
}

// Compares the whole two-character pillar name, not just its branch.
bool XueTang(int d, const std::string& pillar) {
  if (In(d, {7, 8})) return pillar == "辛巳";
  if (In(d, {1, 2})) return pillar == "己亥";
  if (In(d, {9, 0})) return pillar == "甲申";
  if (In(d, {5, 6})) return pillar == "戊申";
  return pillar == "丙寅";
}

}  // namespace

int TenGod(int dayStem, int stem) {
  const int a = static_cast<int>(Mod(dayStem, 10));
  int b = static_cast<int>(Mod(stem, 10));
  // Forward distance from the day stem round the ten stems. Example: 甲 (1) to 丙 (3) gives 2, 食; 乙
  // (2) to 甲 (1) gives 11 − 2 = 9, the swap makes 11, and 11 % 10 = 1, 劫.
  if (b < a) b += 10;
  int k = b - a;
  // A yin day stem meets its own element's yang stem first: swap the pair.
  if (a % 2 == 0 && k % 2 == 1) k += 2;
  return k % 10;
}

int GrowthStage(int dayStem, int branch) {
  const int a = static_cast<int>(Mod(dayStem, 10));
  const int b = static_cast<int>(Mod(branch, 12));
  // c is the branch of stage 0 (长生). Each branch step away from it adds one stage, forward for odd
  // stem numbers and backward for even ones, wrapping at 12.
  const int c = kBirthBranch[a];
  // Yang stems go forward through the branches, yin stems backward.
  return static_cast<int>(Mod(a % 2 == 1 ? b - c : c - b, 12));
}

// The span points into a static table, so it stays valid after the call returns.
std::span<const int> HiddenStems(int branch) {
  const auto b = static_cast<int>(Mod(branch, 12));
  return {kHidden[b], static_cast<std::size_t>(kHiddenCount[b])};
}

std::string_view NaYinName(GanZhi g) {
  const auto v = static_cast<int>(Mod(g, 60));
  // Pillar numbers pair as (1,2), (3,4) .. (59,0) and each pair shares a name: 1 and 2 map to
  // index 1, while 59 and 0 map to index 0.
  const int paired = v % 2 == 0 ? v : static_cast<int>(Mod(v + 1, 60));
  return kNaYinNames[paired / 2];
}

std::string_view MansionName(int index) {
  // Every mansion character is three UTF-8 bytes.
  return kMansions.substr(static_cast<std::size_t>(Mod(index, 28)) * 3, 3);
}

std::array<int, 2> EmptyBranches(GanZhi day) {
  int g = static_cast<int>(Mod(day, 60));
  // g counts 1..60, so (g − 1) / 10 is the decade 0..5. Example: 甲子 (1) gives w = 11 and 0 (戌, 亥);
  // 癸亥 (0, taken as 60) gives decade 5, so 1 and 2 (子, 丑).
  if (g == 0) g = 60;
  const int w = 11 - 2 * ((g - 1) / 10);
  return {w, static_cast<int>(Mod(w + 1, 12))};
}

std::vector<std::string_view> PillarStars(const PillarSet& p, int index) {
  const GanZhi pillars[4] = {p.year, p.month, p.day, p.hour};
  const GanZhi g = pillars[Mod(index, 4)];
  const int s = StemOf(g);
  const int b = BranchOf(g);
  const int d = StemOf(p.day);
  const int monthBranch = BranchOf(p.month);
  const int yearSeason = BranchOf(p.year) / 3;  // 亥子丑 0, 寅卯辰 1, 巳午未 2, 申酉戌 3
  const std::string name = PillarName(s, b);
  const std::array<int, 2> empty = EmptyBranches(p.day);

  std::vector<std::string_view> stars;
  if (TianYi(d, b)) stars.push_back("天乙");
  if (TaiJi(d, b)) stars.push_back("太极");
  if (YueDe(monthBranch, s)) stars.push_back("月德");
  const std::string_view tianDe = kTianDe[monthBranch];
  // The name is split at its third byte, so its stem character and its branch character are each
  // compared with the month's one-character 天德 entry.
  if (name.substr(0, 3) == tianDe || name.substr(3) == tianDe) stars.push_back("天德");
  if (FuXing(d, b)) stars.push_back("福星");
  if (WenChang(d, b)) stars.push_back("文昌");
  if (b == kGuoYin[d]) stars.push_back("国印");
  // The day pillar skips the group stars, which are counted from its own branch.
  if (index != 2) {
    if (const std::string_view star = GroupStar(BranchOf(p.day), b); !star.empty()) {
      stars.push_back(star);
    }
  }
  if (In(d, {3, 4}) && In(b, {11, 0})) stars.push_back("天罗");
  if (In(d, {9, 0, 5, 6}) && In(b, {5, 6})) stars.push_back("地网");
  if (XueTang(d, name)) stars.push_back("学堂");
  if (name == kCiGuan[d]) stars.push_back("词馆");
  // Both wrap round the twelve branches (a 子 month gives 亥, 辛's 禄 酉 gives 亥).
  if (b == Mod(monthBranch - 1, 12)) stars.push_back("天医");
  if (b == kLu[d]) stars.push_back("禄神");
  if (b == Mod(kLu[d] + 2, 12)) stars.push_back("金舆");
  if (b == kYangRen[d]) stars.push_back("羊刃");
  static constexpr int kGuChen[4] = {3, 6, 9, 0};
  static constexpr int kGuaSu[4] = {11, 2, 5, 8};
  if (b == kGuChen[yearSeason]) stars.push_back("孤辰");
  if (b == kGuaSu[yearSeason]) stars.push_back("寡宿");
  if (b == empty[0] || b == empty[1]) stars.push_back("空亡");
  return stars;
}

std::vector<std::string_view> DayPillarStars(const PillarSet& p) {
  const auto day = static_cast<int>(Mod(p.day, 60));
  const int monthBranch = BranchOf(p.month);
  // The lambda rebuilds the day's two-character name on each call and matches it against the
  // literal list.
  const auto is = [day](std::initializer_list<const char*> names) {
    const std::string name = PillarName(StemOf(day), BranchOf(day));
    for (const char* n : names) {
      if (name == n) return true;
    }
    return false;
  };
  std::vector<std::string_view> stars;
  // 壬辰 is in both the 魁罡 and 阴阳差错 lists, so a day can get several stars, pushed in this order.
  if (is({"庚辰", "壬辰", "戊戌", "庚戌"})) stars.push_back("魁罡");
  if (is({"乙丑", "己巳", "癸酉"})) stars.push_back("金神");
  if (is({"丙子", "丁丑", "戊寅", "辛卯", "壬辰", "癸巳", "丙午", "丁未", "戊申", "辛酉", "壬戌",
          "癸亥"})) {
    stars.push_back("阴阳差错");
  }
  // Each season of month branches (寅卯辰 3..5, 巳午未, 申酉戌, 亥子丑 0..2) pairs with exactly one day
  // pillar.
  const bool tianShe = (In(monthBranch, {3, 4, 5}) && is({"戊寅"})) ||
                       (In(monthBranch, {6, 7, 8}) && is({"甲午"})) ||
                       (In(monthBranch, {9, 10, 11}) && is({"戊申"})) ||
                       (In(monthBranch, {0, 1, 2}) && is({"甲子"}));
  if (tianShe) stars.push_back("天赦");
  return stars;
}

std::string_view ThreeWonders(const PillarSet& p) {
  const int y = StemOf(p.year);
  const int m = StemOf(p.month);
  const int d = StemOf(p.day);
  const int h = StemOf(p.hour);
  // The three stems must follow in order, either in the year, month and day or in the month, day
  // and hour; the first set that matches wins.
  const auto either = [&](int a, int b, int c) {
    return (y == a && m == b && d == c) || (m == a && d == b && h == c);
  };
  if (either(1, 5, 7)) return "天上";
  if (either(2, 3, 4)) return "地下";
  if (either(9, 0, 8)) return "人中";
  return {};
}

}  // namespace lumora::bazi
