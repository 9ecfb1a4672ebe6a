#include "liuren/LiurenRules.h"

#include <algorithm>
#include <vector>

#include "calendar/GanZhi.h"
#include "chart/FiveElements.h"
#include "common/MathUtil.h"

namespace lumora::liuren {

namespace {

int M12(std::int64_t a) { return static_cast<int>(Mod(a, 12)); }
bool IsYang(int number) { return Mod(number, 2) == 1; }

// By stem 癸 甲 乙 丙 丁 戊 己 庚 辛 壬.
constexpr int kLodging[10] = {2, 3, 5, 6, 8, 6, 8, 9, 11, 0};
constexpr int kNobleDay[10] = {6, 2, 1, 0, 0, 2, 1, 2, 7, 6};
constexpr int kNobleNight[10] = {4, 8, 9, 10, 10, 8, 9, 8, 3, 4};
// By branch 亥 子 丑 寅 卯 辰 巳 午 未 申 酉 戌.
constexpr int kPunishment[12] = {0, 4, 11, 6, 1, 5, 9, 7, 2, 3, 10, 8};

// A lesson's part in the choice of the first transmission: the 下克上 kind
// (or 神克日 in the remote pass) and the 上克下 kind (or 日克神).
enum class Role { kNone, kLower, kUpper };

struct Candidate {
  int branch;
  Role role;
};

bool IsMeng(int earth) { return earth == 3 || earth == 9 || earth == 6 || earth == 0; }
bool IsZhong(int earth) { return earth == 1 || earth == 7 || earth == 4 || earth == 10; }

// The more frequent role in a group, 下克上 on a tie.
Role Prevailing(const std::vector<Candidate>& group) {
  int lower = 0;
  int upper = 0;
  for (const Candidate& c : group) (c.role == Role::kLower ? lower : upper) += 1;
  return upper > lower ? Role::kUpper : Role::kLower;
}

int CountRole(const std::vector<Candidate>& group, Role role) {
  return static_cast<int>(std::count_if(group.begin(), group.end(),
                                        [role](const Candidate& c) { return c.role == role; }));
}

// 贼克, 比用 and 涉害 over one kind of relation; -1 when no lesson has one.
int Decide(const Plate& plate, const std::array<Lesson, 4>& lessons,
           const std::array<Role, 4>& roles, GanZhi day, bool& byRelationAlone, bool& byKind) {
  byRelationAlone = false;
  byKind = false;
  // Two lessons with the same upper are one god and count once.
  std::vector<int> lowerGods;
  std::vector<int> upperGods;
  for (int i = 0; i < 4; ++i) {
    std::vector<int>* gods = roles[i] == Role::kLower   ? &lowerGods
                             : roles[i] == Role::kUpper ? &upperGods
                                                        : nullptr;
    if (gods != nullptr && std::find(gods->begin(), gods->end(), lessons[i].upper) == gods->end()) {
      gods->push_back(lessons[i].upper);
    }
  }
  byRelationAlone = true;
  if (lowerGods.size() == 1) return lowerGods.front();
  if (lowerGods.empty() && upperGods.size() == 1) return upperGods.front();
  byRelationAlone = false;

  std::vector<Candidate> candidates;
  for (int i = 0; i < 4; ++i) {
    if (roles[i] == Role::kNone) continue;
    const int branch = lessons[i].upper;
    const bool seen = std::any_of(candidates.begin(), candidates.end(),
                                  [branch](const Candidate& c) { return c.branch == branch; });
    if (!seen) candidates.push_back({branch, roles[i]});
  }
  if (candidates.empty()) return -1;

  // 比用: a candidate of the day's kind (yang or yin like the day).
  const bool yangDay = IsYang(day);
  std::vector<Candidate> same;
  std::vector<Candidate> others;
  for (const Candidate& c : candidates) (IsYang(c.branch) == yangDay ? same : others).push_back(c);
  const int a2 = CountRole(same, Role::kUpper);
  const int a3 = CountRole(same, Role::kLower);
  if (a2 == 1 || a3 == 1) {
    byKind = true;
    if (a2 + a3 == 1) return same.front().branch;
    if (a2 + a3 == 2) {
      for (const Candidate& c : same) {
        if (c.role == Role::kLower) return c.branch;
      }
    }
    byKind = false;
  }

  // 涉害: pick a group, then the one standing on a 孟, or on a 仲.
  const int a = CountRole(same, Prevailing(others));
  const int b = CountRole(others, Prevailing(same));
  const std::vector<Candidate>& group = b <= a ? same : others;
  int mengCount = 0;
  int zhongCount = 0;
  int meng = -1;
  int zhong = -1;
  for (const Candidate& c : group) {
    const int earth = plate.Below(c.branch);
    if (IsMeng(earth)) {
      ++mengCount;
      meng = c.branch;
    } else if (IsZhong(earth)) {
      ++zhongCount;
      zhong = c.branch;
    }
  }
  if (mengCount == 1) return meng;
  if (zhongCount == 1) return zhong;
  if (mengCount == 0 && zhongCount == 0) {
    const int stemGod = plate.above[LodgingBranch(StemOf(day))];
    const int branchGod = plate.above[BranchOf(day)];
    return yangDay ? stemGod : branchGod;
  }
  return group.front().branch;
}

}  // namespace

int LodgingBranch(int stem) { return kLodging[Mod(stem, 10)]; }

int NobleBranch(int stem, bool daytime, int nobleRule) {
  const auto s = static_cast<int>(Mod(stem, 10));
  if (nobleRule == 1 && s == 1) return daytime ? 8 : 2;
  return daytime ? kNobleDay[s] : kNobleNight[s];
}

bool IsDaytime(int mode, int readingHour) {
  if (mode == 1) return true;
  if (mode == 2) return false;
  const int h = M12(readingHour);
  return h >= 4 && h <= 9;
}

int PunishmentPartner(int branch) { return kPunishment[M12(branch)]; }

int PostHorse(int branch) {
  switch (M12(branch)) {
    case 3:
    case 7:
    case 11:
      return 9;
    case 9:
    case 1:
    case 5:
      return 3;
    case 6:
    case 10:
    case 2:
      return 0;
    default:
      return 6;
  }
}

int Plate::Below(int heaven) const { return M12(heaven - Offset()); }
int Plate::Offset() const { return above[0]; }

Plate TurnPlate(int offset) {
  Plate plate;
  for (int i = 0; i < 12; ++i) plate.above[i] = M12(offset + i);
  return plate;
}

void SeatGenerals(Plate& plate, int nobleBranch) {
  const int c = plate.Below(nobleBranch);
  const int d = c <= 5 ? 1 : -1;
  for (int i = 0; i < 12; ++i) plate.general[i] = M12((i - c) * d);
}

std::array<Lesson, 4> MakeLessons(const Plate& plate, GanZhi day) {
  const int s = StemOf(day);
  const int stemElement = StemElement(s);
  const int lowers[4] = {LodgingBranch(s), -1, BranchOf(day), -1};
  std::array<Lesson, 4> lessons;
  for (int i = 0; i < 4; ++i) {
    Lesson& l = lessons[i];
    l.lower = lowers[i] >= 0 ? lowers[i] : lessons[i - 1].upper;
    l.upper = plate.above[l.lower];
    l.general = plate.general[l.lower];
    const int lowerElement = i == 0 ? stemElement : BranchElement(l.lower);
    const int upperElement = BranchElement(l.upper);
    switch (Mod(lowerElement - upperElement, 5)) {
      case 2:
        l.clash = Clash::kUpperOvercomes;
        break;
      case 3:
        l.clash = Clash::kLowerOvercomes;
        break;
      default:
        break;
    }
    switch (Mod(upperElement - stemElement, 5)) {
      case 2:
        l.remote = Remote::kStemOvercomes;
        break;
      case 3:
        l.remote = Remote::kGodOvercomes;
        break;
      default:
        break;
    }
  }
  return lessons;
}

std::string_view MethodName(Method method) {
  static constexpr std::string_view kNames[] = {"返吟", "伏吟", "八专", "别责", "昴星",
                                                "贼克", "比用", "涉害", "遥克", "取亥"};
  return kNames[static_cast<int>(method)];
}

int FindFirstTransmission(const Plate& plate, const std::array<Lesson, 4>& lessons, GanZhi day,
                          Method& method) {
  std::array<Role, 4> roles{};
  for (int i = 0; i < 4; ++i) {
    roles[i] = lessons[i].clash == Clash::kLowerOvercomes   ? Role::kLower
               : lessons[i].clash == Clash::kUpperOvercomes ? Role::kUpper
                                                            : Role::kNone;
  }
  bool alone = false;
  bool byKind = false;
  if (const int first = Decide(plate, lessons, roles, day, alone, byKind); first >= 0) {
    method = alone ? Method::kZeiKe : byKind ? Method::kBiYong : Method::kSheHai;
    return first;
  }
  // 遥克: 神克日 stands for 下克上, 日克神 for 上克下.
  for (int i = 0; i < 4; ++i) {
    roles[i] = lessons[i].remote == Remote::kGodOvercomes    ? Role::kLower
               : lessons[i].remote == Remote::kStemOvercomes ? Role::kUpper
                                                             : Role::kNone;
  }
  if (const int first = Decide(plate, lessons, roles, day, alone, byKind); first >= 0) {
    method = Method::kYaoKe;
    return first;
  }
  method = Method::kHai;
  return 0;
}

TransmissionBranches MakeTransmissions(const Plate& plate, const std::array<Lesson, 4>& lessons,
                                       GanZhi day) {
  const int s = StemOf(day);
  const int b = BranchOf(day);
  const int stemGod = plate.above[LodgingBranch(s)];  // 干上神
  const int branchGod = plate.above[b];               // 支上神
  const bool yangDay = IsYang(day);
  const bool anyClash = std::any_of(lessons.begin(), lessons.end(),
                                    [](const Lesson& l) { return l.clash != Clash::kNone; });
  const bool anyRemote = std::any_of(lessons.begin(), lessons.end(),
                                     [](const Lesson& l) { return l.remote != Remote::kNone; });
  int uppers[4];
  for (int i = 0; i < 4; ++i) uppers[i] = lessons[i].upper;
  std::sort(uppers, uppers + 4);
  const auto distinct = static_cast<int>(std::unique(uppers, uppers + 4) - uppers);

  TransmissionBranches t;
  int first = -1;
  int second = -1;
  int third = -1;
  Method found = Method::kZeiKe;
  const int offset = plate.Offset();
  if (offset == 6) {
    t.method = Method::kFanYin;
    if (anyClash) {
      first = FindFirstTransmission(plate, lessons, day, found);
    } else {  // 井栏射
      first = PostHorse(b);
      second = branchGod;
      third = stemGod;
    }
  } else if (offset == 0) {
    t.method = Method::kFuYin;
    first = anyClash ? FindFirstTransmission(plate, lessons, day, found)
                     : (yangDay ? stemGod : branchGod);
    second = PunishmentPartner(first);
    if (second == first) second = (anyClash || yangDay) ? branchGod : stemGod;
    third = PunishmentPartner(second);
    if (third == second) third = M12(second + 6);
  } else if (distinct == 2 && !anyClash) {
    t.method = Method::kBaZhuan;
    first = yangDay ? M12(stemGod + 2) : M12(lessons[3].upper - 2);
    second = third = stemGod;
  } else if (distinct == 3 && !anyClash && !anyRemote) {
    t.method = Method::kBieZe;
    // Yang day: the god above the stem that combines with the day stem; yin
    // day: the next member of the day branch's triple harmony.
    first = yangDay ? plate.above[LodgingBranch(s + 5)] : M12(b + 4);
    second = third = stemGod;
  } else if (distinct == 4 && !anyClash && !anyRemote) {
    t.method = Method::kMaoXing;
    if (yangDay) {
      first = plate.above[10];
      second = branchGod;
      third = stemGod;
    } else {
      first = plate.Below(10);
      second = stemGod;
      third = branchGod;
    }
  } else {
    first = FindFirstTransmission(plate, lessons, day, found);
    t.method = found;
  }
  if (second < 0) {
    second = plate.above[first];
    third = plate.above[second];
  }
  t.branch = {first, second, third};
  return t;
}

Transmission Decorate(const Plate& plate, int branch, GanZhi day) {
  Transmission t;
  t.branch = branch;
  t.general = plate.general[plate.Below(branch)];
  t.relation = static_cast<int>(Mod(BranchElement(branch) - StemElement(StemOf(day)), 5));
  int g = static_cast<int>(Mod(day, 60));
  if (g == 0) g = 60;
  const int q = g - 1;
  const int weekStart = M12(13 - 2 * (q / 10));
  const int p = M12(branch - weekStart);
  if (p < 10) {
    t.hiddenStem = (p + 1) % 10;
  } else {
    t.isVoid = true;
  }
  return t;
}

std::array<int, 2> VoidBranches(GanZhi day) {
  int g = static_cast<int>(Mod(day, 60));
  if (g == 0) g = 60;
  const int v = 11 - 2 * ((g - 1) / 10);
  return {v, M12(v + 1)};
}

}  // namespace lumora::liuren
