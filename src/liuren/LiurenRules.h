#pragma once
// The rules of a 大六壬 lesson as pure functions: the heaven plate, the twelve
// generals, the four lessons and the three transmissions by the nine methods.
// Numbering: branch 0 = 亥, 1 = 子 … 11 = 戌; stem 0 = 癸, 1 = 甲 … 9 = 壬;
// GanZhi 1 = 甲子 … 59 = 壬戌, 0 = 癸亥 (odd = a yang day).
#include <array>
#include <string_view>

#include "calendar/CalendarTypes.h"

namespace lumora::liuren {

// The twelve generals, 贵人 first, by one character.
inline constexpr std::string_view kGeneralNames[12] = {"贵", "蛇", "雀", "合", "勾", "龙",
                                                       "空", "虎", "常", "玄", "阴", "后"};
// Relation of a branch to the day stem: 比 子 财 官 父.
inline constexpr std::string_view kRelationNames[5] = {"比", "子", "财", "官", "父"};

// 寄宫: the branch that lodges a day stem.
int LodgingBranch(int stem);
// The noble branch of a day stem by day or night; `nobleRule` 1 gives 甲 the
// 未 by day and the 丑 by night.
int NobleBranch(int stem, bool daytime, int nobleRule);
// Whether the noble one of the day is taken: mode 1 day, 2 night, 0 by the
// reading hour (卯 .. 申 day).
bool IsDaytime(int mode, int readingHour);
// 刑 partner; a self-punishing branch (辰 午 酉 亥) gives itself.
int PunishmentPartner(int branch);
// 驿马 of a branch's triple harmony: 寅午戌 申, 申子辰 寅, 巳酉丑 亥, 亥卯未 巳.
int PostHorse(int branch);

// The heaven plate: the heaven branch above each earth branch, and the general
// seated at each earth branch.
struct Plate {
  std::array<int, 12> above{};
  std::array<int, 12> general{};

  // Earth branch below heaven branch `heaven`.
  int Below(int heaven) const;
  // How far the plate is turned: heaven above earth i is offset + i.
  int Offset() const;
};

// Heaven branch above earth i = offset + i (mod 12): the month general over
// the reading hour gives offset = general - hour.
Plate TurnPlate(int offset);
// Seats the generals from the noble one: 贵人 on the earth below the noble
// branch, then onward clockwise when that earth is 亥 .. 辰, backward otherwise.
void SeatGenerals(Plate& plate, int nobleBranch);

// Between the upper and the lower of a lesson.
enum class Clash { kNone, kUpperOvercomes /* 上克下 */, kLowerOvercomes /* 下克上 */ };
// Between the upper and the day stem (遥克).
enum class Remote { kNone, kStemOvercomes /* 日克神 */, kGodOvercomes /* 神克日 */ };

struct Lesson {
  int upper = 0;  // branch
  int lower = 0;  // branch; for lesson 1 the day stem's lodging branch
  int general = 0;
  Clash clash = Clash::kNone;
  Remote remote = Remote::kNone;
};

// Lessons 1..4 (index 0..3) of a reading day on a plate. Lesson 1's lower is
// the day stem itself, judged by the stem's element.
std::array<Lesson, 4> MakeLessons(const Plate& plate, GanZhi day);

// The rule that decided the transmissions.
enum class Method {
  kFanYin,   // 返吟
  kFuYin,    // 伏吟
  kBaZhuan,  // 八专
  kBieZe,    // 别责
  kMaoXing,  // 昴星
  kZeiKe,    // 贼克
  kBiYong,   // 比用
  kSheHai,   // 涉害
  kYaoKe,    // 遥克
  kHai,      // no rule found one: 亥
};
std::string_view MethodName(Method method);

struct TransmissionBranches {
  std::array<int, 3> branch{};
  Method method = Method::kZeiKe;
};

// The three transmissions (branches) of a lesson on a plate.
TransmissionBranches MakeTransmissions(const Plate& plate, const std::array<Lesson, 4>& lessons,
                                       GanZhi day);

// The first transmission by 贼克, 比用, 涉害 and then 遥克; nullopt-free: 亥 when
// nothing decides. `method` receives the rule that decided it.
int FindFirstTransmission(const Plate& plate, const std::array<Lesson, 4>& lessons, GanZhi day,
                          Method& method);

// A transmission as the chart shows it.
struct Transmission {
  int branch = 0;
  int hiddenStem = -1;  // 遁干; -1 when the branch is void in the day's week
  int general = 0;
  int relation = 0;  // to the day stem, 0 比 .. 4 父
  bool isVoid = false;
};
Transmission Decorate(const Plate& plate, int branch, GanZhi day);

// The day's two void branches (空亡): v = 11 - 2·week and v + 1, wrapped.
std::array<int, 2> VoidBranches(GanZhi day);

}  // namespace lumora::liuren
