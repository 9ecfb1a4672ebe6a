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

namespace {

// The branch of each star, written by star name.
class StarPlaces {
 public:
  int& operator[](Star star) { return b_[static_cast<std::size_t>(StarNumber(star))]; }
  int operator[](Star star) const { return b_[static_cast<std::size_t>(StarNumber(star))]; }
  const std::array<int, kStarCount + 1>& Branches() const { return b_; }

 private:
  std::array<int, kStarCount + 1> b_{};
};

// What the star rules count with, taken once from the input.
struct StarCounts {
  int stem = 0;        // year stem number
  int yearBranch = 0;  // year branch number
  int y0 = 0;          // year branch counted from 子 = 0
  int h0 = 0;          // hour counted from 子 = 0
  int m0 = 0;          // month counted from the first = 0
  int d0 = 0;          // day counted from the first = 0
};

// 紫微 series, counted backward from 紫微:
// 紫微逆去天机星，隔一太阳武曲辰，连接天同空二位，廉贞居处方是真。
void PlaceZiweiSeries(int ziwei, StarPlaces& p) {
  p[Star::kZiwei] = ziwei;
  p[Star::kTianji] = Step(ziwei, -1);
  p[Star::kTaiyang] = Step(ziwei, -3);
  p[Star::kWuqu] = Step(ziwei, -4);
  p[Star::kTiantong] = Step(ziwei, -5);
  p[Star::kLianzhen] = Step(ziwei, -8);
}

// 天府 series, counted forward from 天府:
// 天府顺行有太阴，贪狼而后巨门临，随来天相天梁继，七杀空三是破军。
void PlaceTianfuSeries(int tianfu, StarPlaces& p) {
  p[Star::kTianfu] = tianfu;
  p[Star::kTaiyin] = Step(tianfu, 1);
  p[Star::kTanlang] = Step(tianfu, 2);
  p[Star::kJumen] = Step(tianfu, 3);
  p[Star::kTianxiang] = Step(tianfu, 4);
  p[Star::kTianliang] = Step(tianfu, 5);
  p[Star::kQisha] = Step(tianfu, 6);
  p[Star::kPojun] = Step(tianfu, 10);
}

// 禄存 by the year stem (甲禄到寅 … 癸禄居子); 擎羊 stands one branch before it
// and 陀罗 one behind. 天马 by the rule month or the year branch, as set.
void PlaceLucunAndTianma(const StarRuleInput& in, const StarCounts& n, StarPlaces& p) {
  const int lucun = LucunBranch(n.stem);
  p[Star::kLucun] = lucun;
  p[Star::kQingyang] = Step(lucun, 1);
  p[Star::kTuoluo] = Step(lucun, -1);
  p[Star::kTianma] = TianmaBranch(in.tm, in.month, n.yearBranch);
}

// 六吉: 左辅 from 辰 forward and 右弼 from 戌 backward by the month; 文昌 from 戌
// backward and 文曲 from 辰 forward by the hour; 天魁 and 天钺 by the year stem
// (甲戊庚牛羊，乙己鼠猴乡，丙丁猪鸡位，壬癸兔蛇藏，六辛逢马虎).
void PlaceSixHelpers(const StarCounts& n, StarPlaces& p) {
  p[Star::kZuofu] = Step(kChen, n.m0);
  p[Star::kYoubi] = Step(kXu, -n.m0);
  p[Star::kWenchang] = Step(kXu, -n.h0);
  p[Star::kWenqu] = Step(kChen, n.h0);
  p[Star::kTiankui] = KuiBranch(n.stem);
  p[Star::kTianyue] = YueBranch(n.stem);
}

// 火星 and 铃星 count forward by the hour from a start set by the year's triple:
// 申子辰人寅戌扬，寅午戌人丑卯方，巳酉丑人卯戌位，亥卯未人酉戌房 (火 first,
// 铃 second). 地劫 and 地空 start at 亥 on the 子 hour, 劫 forward and 空 backward.
void PlaceFireBellAndVoids(const StarCounts& n, StarPlaces& p) {
  // Triples in TripleOf order: 申子辰, 亥卯未, 寅午戌, 巳酉丑.
  static constexpr int kFireStart[4] = {kYin, kYou, kChou, kMao};
  static constexpr int kBellStart[4] = {kXu, kXu, kMao, kXu};
  p[Star::kHuoxing] = Step(kFireStart[TripleOf(n.yearBranch)], n.h0);
  p[Star::kLingxing] = Step(kBellStart[TripleOf(n.yearBranch)], n.h0);
  p[Star::kDijie] = Step(kHai, n.h0);
  p[Star::kDikong] = Step(kHai, -n.h0);
}

// Stars by the year branch (子 year first):
// 红鸾 from 卯 backward, 天喜 opposite it; 天哭 from 午 backward and 天虚 from 午
// forward; 龙池 from 辰 forward and 凤阁 from 戌 backward; 孤辰 and 寡宿 by the
// season of the year (亥子丑 寅戌, 寅卯辰 巳丑, 巳午未 申辰, 申酉戌 亥未); 蜚廉
// and 破碎 (子午卯酉 巳, 寅申巳亥 酉, 辰戌丑未 丑) by table; 大耗 by table
// (for 亥 years it stands on 亥, where the common rule gives 辰); 天空 one branch
// after the year branch.
void PlaceYearBranchStars(const StarCounts& n, StarPlaces& p) {
  const int yb = n.yearBranch;
  p[Star::kHongluan] = Step(kMao, -n.y0);
  p[Star::kTianxi] = Step(p[Star::kHongluan], 6);
  p[Star::kTianku] = Step(kWu, -n.y0);
  p[Star::kTianxu] = Step(kWu, n.y0);
  p[Star::kLongchi] = Step(kChen, n.y0);
  p[Star::kFengge] = Step(kXu, -n.y0);

  const int seasonIndex = yb / 3;  // 亥子丑 0, 寅卯辰 1, 巳午未 2, 申酉戌 3
  static constexpr int kGuchen[4] = {kYin, kSi, kShen, kHai};
  static constexpr int kGuasu[4] = {kXu, kChou, kChen, kWei};
  p[Star::kGuchen] = kGuchen[seasonIndex];
  p[Star::kGuasu] = kGuasu[seasonIndex];

  // By year branch, index = branch number (亥 0, 子 1 … 戌 11).
  static constexpr int kFeilian[12] = {kChou, kShen, kYou, kXu,   kSi,  kWu,
                                       kWei,  kYin,  kMao, kChen, kHai, kZi};
  p[Star::kFeilian] = kFeilian[yb];
  static constexpr int kPosui[3] = {kSi, kChou, kYou};  // 子午卯酉, 丑未辰戌, 寅申巳亥
  p[Star::kPosui] = kPosui[M12(yb - 1) % 3];
  static constexpr int kDahao[12] = {kHai, kWei,  kWu, kYou, kShen, kHai,
                                     kXu,  kChou, kZi, kMao, kYin,  kSi};
  p[Star::kDahao] = kDahao[yb];
  p[Star::kTiankong] = Step(yb, 1);
}

// Stars by the month (first month first): 天姚 from 丑 and 天刑 from 酉, forward;
// 解神 by pairs of months (正二 申, 三四 戌, 五六 子, 七八 寅, 九十 辰, 冬腊 午);
// 天巫 (正五九 巳, 二六十 申, 三七冬 寅, 四八腊 亥); 天月 一犬二蛇三在龙，四虎
// 五羊六兔宫，七猪八羊九在虎，十马冬犬腊寅中; 阴煞 (正七 寅, 二八 子, 三九 戌,
// 四十 申, 五冬 午, 六腊 辰).
void PlaceMonthStars(const StarCounts& n, StarPlaces& p) {
  const int mi = n.m0;
  p[Star::kTianyao] = Step(kChou, mi);
  p[Star::kTianxing] = Step(kYou, mi);
  static constexpr int kJieshen[6] = {kShen, kXu, kZi, kYin, kChen, kWu};
  static constexpr int kTianwu[4] = {kSi, kShen, kYin, kHai};
  static constexpr int kTianyue[12] = {kXu,  kSi,  kChen, kYin, kWei, kMao,
                                       kHai, kWei, kYin,  kWu,  kXu,  kYin};
  static constexpr int kYinsha[6] = {kYin, kZi, kXu, kShen, kWu, kChen};
  p[Star::kJieshen] = kJieshen[mi / 2];
  p[Star::kTianwu] = kTianwu[mi % 4];
  p[Star::kTianyueMonth] = kTianyue[mi];
  p[Star::kYinsha] = kYinsha[mi % 6];
}

// Stars by the hour (子 hour first): 台辅 from 午 and 封诰 from 寅, forward.
void PlaceHourStars(const StarCounts& n, StarPlaces& p) {
  p[Star::kTaifu] = Step(kWu, n.h0);
  p[Star::kFenggao] = Step(kYin, n.h0);
}

// Stars by the day, from where the month and hour stars stand: 三台 from 左辅
// forward and 八座 from 右弼 backward, the first day on the star itself; 恩光
// from 文昌 and 天贵 from 文曲 forward, the first day one branch behind it.
void PlaceDayStars(const StarCounts& n, StarPlaces& p) {
  p[Star::kSantai] = Step(p[Star::kZuofu], n.d0);
  p[Star::kBazuo] = Step(p[Star::kYoubi], -n.d0);
  p[Star::kEnguang] = Step(p[Star::kWenchang], n.d0 - 1);
  p[Star::kTiangui] = Step(p[Star::kWenqu], n.d0 - 1);
}

// Stars by the year stem, by table: 天官 (甲未 乙辰 丙巳 丁寅 戊卯 己酉 庚亥 辛酉
// 壬戌 癸午); 天福 (甲酉 乙申 丙子 丁亥 戊卯 己寅 庚午 辛巳 壬午 癸巳); 截空 on
// the 截路空亡 pair of the stem (甲己 申酉, 乙庚 午未, 丙辛 辰巳, 丁壬 寅卯, 戊癸
// 子丑), the yang branch for a yang stem and the yin branch for a yin one; 天厨
// (甲巳 乙午 丙子 丁巳 戊午 己申 庚寅 辛午 壬酉 癸亥).
void PlaceYearStemStars(const StarCounts& n, StarPlaces& p) {
  // Index = stem number (癸 0, 甲 1 … 壬 9).
  static constexpr int kTianguan[10] = {kWu, kWei, kChen, kSi, kYin, kMao, kYou, kHai, kYou, kXu};
  static constexpr int kTianfu[10] = {kSi, kYou, kShen, kZi, kHai, kMao, kYin, kWu, kSi, kWu};
  static constexpr int kJiekong[10] = {kChou, kShen, kWu, kChen, kYin, kZi, kYou, kWei, kSi, kMao};
  static constexpr int kTianchu[10] = {kHai, kSi, kWu, kZi, kSi, kWu, kShen, kYin, kWu, kYou};
  p[Star::kTianguan] = kTianguan[n.stem];
  p[Star::kTianfuBlessing] = kTianfu[n.stem];
  p[Star::kJiekong] = kJiekong[n.stem];
  p[Star::kTianchu] = kTianchu[n.stem];
}

// Stars by the palaces: 天才 counts the year branch forward from the life
// palace and 天寿 from the body palace (子 year on the palace itself); 天伤 sits
// in the 仆役 palace and 天使 in the 疾厄 palace.
void PlacePalaceStars(const StarRuleInput& in, const StarCounts& n, StarPlaces& p) {
  p[Star::kTiancai] = Step(in.life, n.y0);
  p[Star::kTianshou] = Step(in.body, n.y0);
  p[Star::kTianshang] = Step(in.life, 5);
  p[Star::kTianshi] = Step(in.life, 7);
}

}  // namespace

std::array<int, kStarCount + 1> StarBranches(const StarRuleInput& in) {
  StarCounts n;
  n.stem = StemOf(in.yearGz);
  n.yearBranch = BranchOf(in.yearGz);
  n.y0 = M12(n.yearBranch - 1);
  n.h0 = in.hourIndex;
  n.m0 = M12(in.month - 1);
  n.d0 = in.day - 1;

  StarPlaces p;
  const int ziwei = ZiweiBranch(in.bureau, in.day);
  PlaceZiweiSeries(ziwei, p);
  PlaceTianfuSeries(TianfuBranch(ziwei), p);
  PlaceLucunAndTianma(in, n, p);
  PlaceSixHelpers(n, p);
  PlaceFireBellAndVoids(n, p);
  PlaceYearBranchStars(n, p);
  PlaceMonthStars(n, p);
  PlaceHourStars(n, p);
  PlaceDayStars(n, p);  // after the month and hour helpers it counts from
  PlaceYearStemStars(n, p);
  PlacePalaceStars(in, n, p);
  p[Star::kXunkong] = XunKongBranch(in.yearGz);
  return p.Branches();
}

int BrightnessDigit(int star, int branch) {
  if (star < 1 || star > kBrightStars) return 0;
  // The digits run 子 … 亥: 子 is the first.
  return kBrightness[static_cast<std::size_t>(star)][static_cast<std::size_t>(M12(branch - 1))] -
         '0';
}

// 禄, 权, 科, 忌 of a stem, the stars named in that order.
std::array<int, 4> FourTransformations(int stem, int tg5, int tg7, int tg9) {
  const auto hua = [](Star lu, Star quan, Star ke, Star ji) {
    return std::array<int, 4>{StarNumber(lu), StarNumber(quan), StarNumber(ke), StarNumber(ji)};
  };
  using S = Star;
  switch (M10(stem)) {
    case 1:  // 甲廉破武阳
      return hua(S::kLianzhen, S::kPojun, S::kWuqu, S::kTaiyang);
    case 2:  // 乙机梁紫阴
      return hua(S::kTianji, S::kTianliang, S::kZiwei, S::kTaiyin);
    case 3:  // 丙同机昌廉
      return hua(S::kTiantong, S::kTianji, S::kWenchang, S::kLianzhen);
    case 4:  // 丁阴同机巨
      return hua(S::kTaiyin, S::kTiantong, S::kTianji, S::kJumen);
    case 5:  // 戊贪阴弼机; tg5 1: 太阳 化科 for 右弼
      return hua(S::kTanlang, S::kTaiyin, tg5 == 0 ? S::kYoubi : S::kTaiyang, S::kTianji);
    case 6:  // 己武贪梁曲
      return hua(S::kWuqu, S::kTanlang, S::kTianliang, S::kWenqu);
    case 7:  // 庚日武, then 科 and 忌 by school: 同阴 (tg7 0), 阴同 (1), 府同 (2)
      if (tg7 == 0) return hua(S::kTaiyang, S::kWuqu, S::kTiantong, S::kTaiyin);
      if (tg7 == 1) return hua(S::kTaiyang, S::kWuqu, S::kTaiyin, S::kTiantong);
      return hua(S::kTaiyang, S::kWuqu, S::kTianfu, S::kTiantong);
    case 8:  // 辛巨日曲昌
      return hua(S::kJumen, S::kTaiyang, S::kWenqu, S::kWenchang);
    case 9:  // 壬梁紫辅武; tg9 1: 天府 化科 for 左辅
      return hua(S::kTianliang, S::kZiwei, tg9 == 0 ? S::kZuofu : S::kTianfu, S::kWuqu);
    default:  // 癸破巨阴贪
      return hua(S::kPojun, S::kJumen, S::kTaiyin, S::kTanlang);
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
