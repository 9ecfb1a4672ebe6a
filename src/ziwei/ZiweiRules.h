#pragma once
// The placement rules of the Ziwei chart as small pure functions over stem,
// branch and GanZhi numbers (branch numbers: 子 1 … 戌 11, 亥 0; stem numbers:
// 甲 1 … 壬 9, 癸 0). Every result is a branch number in 0..11 or an index into
// the tables of ZiweiTables.h.
#include <array>

#include "calendar/CalendarTypes.h"
#include "calendar/GanZhi.h"
#include "ziwei/ZiweiTables.h"

namespace lumora::ziwei {

// Branch numbers by name.
enum Branch : int { kHai = 0, kZi, kChou, kYin, kMao, kChen, kSi, kWu, kWei, kShen, kYou, kXu };

// A branch number counted n steps forward (n < 0: backward).
int Step(int branch, int n);

// The lunar month the rules use: a leap month counts as the next month (run 0),
// as its own number (run 1), or as the next month from its 16th day (run 2).
// A 13th month wraps to the first.
int RuleMonth(int lunarMonth, bool leap, int lunarDay, int run);
// Month pillar of rule month 1-12 in the year yearGz (month 1 is the 寅 month).
GanZhi MonthGanZhi(int month, GanZhi yearGz);
// Day pillar of a local moment given its Julian day; the 子 hour from 23:00
// belongs to the next day.
GanZhi DayGanZhi(double localJulianDay, int localHour);
GanZhi HourGanZhi(int localHour, GanZhi dayGz);

// Life palace: 寅 counts month 1, then backward by the hour (H: 子 1 … 亥 12).
int LifeBranch(int month, int hour12);
// Body palace: forward by the hour.
int BodyBranch(int month, int hour12);
// 五虎遁: the stem of a palace follows from the year stem.
GanZhi PalaceGanZhi(int yearStem, int branch);
// Index into kBureaus of the life palace's GanZhi (its 纳音 element).
int BureauIndex(GanZhi lifeGz);
// 紫微 by bureau number and lunar day.
int ZiweiBranch(int bureau, int day);
// 天府 mirrors 紫微 about the 寅-申 axis.
int TianfuBranch(int ziwei);

// 禄存 by a stem (yin stems one branch further).
int LucunBranch(int stem);
int KuiBranch(int stem);
int YueBranch(int stem);
// 天马 from the rule month (tm 0) or from the year branch (tm 1).
int TianmaBranch(int tm, int month, int yearBranch);

struct StarRuleInput {
  GanZhi yearGz = 1;
  int month = 1;      // rule month 1-12
  int day = 1;        // lunar day 1-30
  int hourIndex = 0;  // 子 0 … 亥 11
  int life = kYin;    // life branch
  int body = kYin;    // body branch
  int bureau = 2;     // bureau number
  int tm = 0;
};
// The branch of every star 1-61 (entry 0 unused).
std::array<int, kStarCount + 1> StarBranches(const StarRuleInput& in);

// 0 nothing, 1 庙 … 5 陷; stars outside 1-32 have none.
int BrightnessDigit(int star, int branch);

// The star numbers of 禄, 权, 科, 忌 of a stem, with the three settings that
// choose between the schools for 戊, 庚 and 壬.
std::array<int, 4> FourTransformations(int stem, int tg5, int tg7, int tg9);
// 1 禄 … 4 忌 when the star is one of `hua`, else 0.
int HuaKind(const std::array<int, 4>& hua, int star);

// Start of decades and stages run forward for 阳男阴女.
bool RunsForward(GanZhi yearGz, bool male);
// Twelve-stage index of a branch.
int StageIndex(int bureau, int branch, bool forward);
// Index into the three god rings of a branch, for the reference GanZhi t.
int BoshiIndex(GanZhi t, int branch, bool forward);
int JiangqianIndex(GanZhi t, int branch);
int SuiqianIndex(GanZhi t, int branch);

// 旬空 of a year.
int XunKongBranch(GanZhi yearGz);

// Flow stars of a reference GanZhi: branch of each code 1-9 (entry 0 unused).
// Codes 8 and 9 are placed only for a flow year.
std::array<int, 10> FlowStarBranches(GanZhi r);

// 童限: the decade palace's slot for ages below the bureau number.
int ChildDecadeSlot(int age);
// 小限 of an age.
int XiaoxianBranch(int yearBranch, int age, bool male);
// 斗君: the branch of the first month in a year with branch yb.
int DoujunBranch(int yearBranch, int month, int hourIndex);

}  // namespace lumora::ziwei
