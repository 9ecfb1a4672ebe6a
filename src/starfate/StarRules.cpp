#include "starfate/StarRules.h"

#include <algorithm>
#include <cmath>

#include "calendar/GanZhi.h"
#include "calendar/GanZhiNames.h"
#include "common/MathUtil.h"
#include "starfate/DegreeFactors.h"
#include "starfate/PlanetPositions.h"
#include "starfate/StarTables.h"

namespace lumora::starfate {

namespace {

// The i-th character of a table written as one-character names (UTF-8, three
// bytes each), so the tables below read as the rule books print them.
std::string_view Cell(std::string_view table, int i) {
  return table.substr(static_cast<std::size_t>(i) * 3, 3);
}

int PalaceOfBranchName(std::string_view name) {
  for (int i = 0; i < 12; ++i) {
    if (kBranchNames[i] == name) return i;
  }
  return 0;
}

int BranchCell(std::string_view table, int i) { return PalaceOfBranchName(Cell(table, i)); }
int BodyCell(std::string_view table, int i) { return BodyOfShortName(Cell(table, i)); }

int Mod12(std::int64_t a) { return static_cast<int>(Mod(a, 12)); }

bool Contains(const std::array<int, 3>& list, int palace) {
  return std::find(list.begin(), list.end(), palace) != list.end();
}

// atan(tangent) in degrees, in the half circle that the sign of the cosine
// names. Choosing the half by the angle's range instead (90°-270°, ≥ 270°)
// goes wrong by 180° at exactly 270°, where the single-precision π/180 gives
// tan a large positive value.
double QuadrantAtan(double tangent, double cosine) {
  double a = AtanD(tangent);
  if (cosine < 0) {
    a += 180;
  } else if (a < 0) {
    a += 360;
  }
  return Norm360(a);
}

// Ages at which the limits of person palaces k = 1 … 11 begin, after L.
constexpr int kLimitOffsets[11] = {79, 74, 70, 66, 62, 51, 44, 36, 21, 10, 0};

}  // namespace

int BodyOfShortName(std::string_view name) {
  for (int b = 0; b < kBodyCount; ++b) {
    if (BodyShortName(b) == name) return b;
  }
  return -1;
}

int PalaceOf(double lon) {
  const int sector = std::clamp(static_cast<int>(FloorInt(lon / 30)), 0, 11);
  return Mod12(11 - sector);
}

double PalaceStart(int palace) { return 30.0 * Mod12(11 - palace); }

int SignDegree(double lon) { return static_cast<int>(FloorInt(lon - 30 * std::floor(lon / 30))); }

MansionPlace MansionOf(double lon, double origin) {
  double a = origin;
  for (int i = 0; i < 28; ++i) {
    double b = lon - a;
    if (b < 0) b += 360;
    const auto width = static_cast<double>(kMansions[static_cast<std::size_t>(i)].width);
    if (b >= 0 && b < width) return {i, static_cast<int>(FloorInt(b))};
    a += width;
  }
  return {0, 0};
}

BodyPlace PlaceOf(double lon, double origin) {
  const MansionPlace m = MansionOf(lon, origin);
  return {PalaceOf(lon), m.mansion, m.degree};
}

double MansionOrigin(int localYear) { return 189.37 + (localYear - 1900) * 50.27 / 3600; }

double SiderealAngle(double sunLon, int hour, int minute, double longitude) {
  // The Sun's right ascension (cos ε = 0.9175).
  const double a = QuadrantAtan(TanD(sunLon) * 0.9175, CosD(sunLon));
  double t = (15.0 * hour + 0.25 * minute) - (120 - longitude);
  if (t <= 0) t += 360;
  return Norm360(a + 180 + t);
}

double RisingPoint(double R, double latitude) {
  const double se = std::sin(kObliquity);
  const double ce = std::cos(kObliquity);
  const double c = SinD(latitude) * ce - CosD(latitude) * SinD(R) * se;
  double arg = (CosD(latitude) * SinD(R) + se * c) / (ce * std::sqrt(std::max(0.0, 1 - c * c)));
  // Rounding can carry the argument a hair past ±1 near R = 90° or 270°.
  if (std::isnan(arg)) arg = 0;
  arg = std::clamp(arg, -1.0, 1.0);
  double u = AsinD(arg);
  if (CosD(R) > 0) {
    if (u < 0) u += 360;
  } else {
    u = 180 - u;
  }
  return Norm360(u + 90);
}

double TopPoint(double R) { return QuadrantAtan(TanD(R) * 1.0899182561307902118, CosD(R)); }

double ToEquatorial(double lon, double lat) {
  const double se = std::sin(kObliquity);
  const double ce = std::cos(kObliquity);
  double a = AtanD((SinD(lon) * CosD(lat) * ce - SinD(lat) * se) / (CosD(lat) * CosD(lon)));
  if (CosD(lon) < 0) {
    a += 180;
  } else if (a < 0) {
    a += 360;
  }
  return Norm360(a);
}

int LifePalaceByHour(int sunPalace, GanZhi hourGz) {
  return Mod12(sunPalace + Mod(4 - Mod(hourGz, 12), 12));
}

double LifeLongitude(double sunLon, int lifePalace) {
  double lon = (sunLon - 30 * std::floor(sunLon / 30)) + PalaceStart(lifePalace);
  if (lon >= 360) lon -= 360;
  return Norm360(lon);
}

int LimitStart(double lifeLon) {
  return static_cast<int>(Mod(SignDegree(lifeLon) - 1, 30) / 3 + 11);
}

int LimitAge(int k, int limitStart) {
  k = Mod12(k);
  return k == 0 ? 1 : limitStart + kLimitOffsets[k - 1];
}

int LimitSpan(int step, int limitStart) {
  static constexpr int kSpans[kLimitSteps] = {0, 10, 11, 15, 8, 7, 11, 4, 4, 4};
  return step == 0 ? limitStart - 1 : kSpans[step];
}

std::optional<CurrentLimit> FindCurrentLimit(int age, int limitStart, int lifePalace) {
  // The birth year counts 1; a flow moment before the 立春 of the birth year
  // would give 0, which belongs to the first year of the first limit too.
  age = std::max(age, 1);
  int first = 1;
  for (int j = 0; j < kLimitSteps; ++j) {
    const int span = LimitSpan(j, limitStart);
    if (age - first < span) {
      CurrentLimit limit;
      limit.step = j;
      limit.palace = Mod12(j + lifePalace);
      limit.yearInStep = age - first;
      const double o = span;
      double v = (o - limit.yearInStep) * 30 / o + PalaceStart(limit.palace);
      if (v >= 360) v -= 360;
      double end = v - 30 / o;
      if (end < 0) end += 360;
      limit.start = Norm360(v);
      limit.end = Norm360(end);
      limit.middle = Norm360(v - 15 / o);
      return limit;
    }
    first += span;
  }
  return std::nullopt;
}

int NayinElement(GanZhi g) {
  int n = static_cast<int>(Mod(g, 60));
  if (n == 0) n = 60;
  if (n % 2 == 0) n -= 1;
  static constexpr int kBase[5] = {37, 1, 13, 49, 25};
  for (int i = 0; i < 5; ++i) {
    const auto r = Mod(n - kBase[i], 60);
    if (r == 0 || r == 8 || r == 16 || r == 30 || r == 38 || r == 46) return i;
  }
  return 0;
}

std::string DignityMarks(int body, int palace, int mansion) {
  std::string marks;
  if (body < 0 || body > 10) return marks;
  if (body <= 6 && PalaceGovernor(palace) == body) marks += "垣";
  if (body <= 6 && MansionGovernor(mansion) == body) marks += "殿";
  const Dignities& d = kDignities[static_cast<std::size_t>(body)];
  if (Contains(d.miao, palace)) marks += "庙";
  if (Contains(d.wang, palace)) marks += "旺";
  if (Contains(d.xi, palace)) marks += "喜";
  if (Contains(d.le, palace)) marks += "乐";
  return marks;
}

int KongWang(GanZhi g) {
  const auto decade = Mod(g - 1, 60) / 10;
  const auto t = 11 - 2 * decade;
  return Mod12(Mod(g, 2) == 1 ? t : t + 1);
}

std::string EnYongChouNan(int governor) {
  if (governor == kSun) return "恩:金 用:火 仇:土 难:木";
  if (governor == kMoon) return "恩:金 用:木 仇:火 难:土";
  // The element of the governing planet (水 金 火 木 土), a map by body.
  int k = 0;
  switch (governor) {
    case kMercury:
      k = 2;
      break;
    case kVenus:
      k = 1;
      break;
    case kMars:
      k = 4;
      break;
    case kJupiter:
      k = 3;
      break;
    default:
      k = 0;
      break;  // 土
  }
  return std::string("恩:") + std::string(kElementNames[(k + 4) % 5]) +
         " 用:" + std::string(kElementNames[(k + 1) % 5]) +
         " 仇:" + std::string(kElementNames[(k + 2) % 5]) +
         " 难:" + std::string(kElementNames[(k + 3) % 5]);
}

int ShouYuan(int nayin) {
  static constexpr int kBodies[5] = {kSaturn, kVenus, kMercury, kJupiter, kMars};
  return kBodies[std::clamp(nayin, 0, 4)];
}

int KeJia(int lifePalace) { return BodyCell("水日月水金火木土土木火金", Mod12(lifePalace)); }

int SheWen(int lifePalace) { return BodyCell("水火火水木土金木水金土木", Mod12(lifePalace)); }

std::vector<YearStar> YearStars(GanZhi yearGz) {
  const int s = static_cast<int>(Mod(yearGz, 10));
  const int d = Mod12(yearGz);
  std::vector<YearStar> stars;
  // 化曜, by stem from 癸.
  constexpr std::string_view kTransform = "罗火孛木金土月水气计";
  const std::pair<std::string_view, int> transforms[8] = {{"天禄", 0}, {"天贵", 5}, {"天印", 7},
                                                          {"天权", 9}, {"天暗", 1}, {"天耗", 3},
                                                          {"天刑", 6}, {"天囚", 8}};
  for (const auto& [name, offset] : transforms) {
    stars.push_back({name, BodyCell(kTransform, (s + offset) % 10)});
  }
  // By stem (癸 甲 乙 丙 丁 戊 己 庚 辛 壬).
  const std::pair<std::string_view, std::string_view> byStem[5] = {
      {"伤官", "孛金木月土气水罗计火"},
      {"禄元", "土木火水日水日水金木"},
      {"催官", "计金水日罗木气孛土月"},
      {"禄神", "月木木计罗土火金气日"},
      {"喜神", "火罗计气水月土金木孛"}};
  for (const auto& [name, table] : byStem) stars.push_back({name, BodyCell(table, s)});
  // 马元: branches counted from 子 in pairs, even pairs 木, odd pairs 水.
  stars.push_back({"马元", (Mod(d - 1, 12) / 2) % 2 == 0 ? kJupiter : kMercury});
  // By branch (亥 子 丑 寅 卯 辰 巳 午 未 申 酉 戌).
  const std::pair<std::string_view, std::string_view> byBranch[6] = {
      {"爵星", "水土水木气孛木水火火金金"}, {"天马", "木火计水木火计水木火计水"},
      {"地驿", "火木水金火木水金火木水金"}, {"血支", "火木土土木火金水日月水金"},
      {"血忌", "木日土土月木水火金金火水"}, {"产星", "火金水木火金水木火金水木"}};
  for (const auto& [name, table] : byBranch) stars.push_back({name, BodyCell(table, d)});
  return stars;
}

std::vector<GodLabel> PlaceYearGods(GanZhi g, int nayin) {
  const int d = BranchOf(g);
  const int s = StemOf(g);
  std::array<int, 12> count;
  count.fill(-1);
  std::vector<GodLabel> labels;
  const auto place = [&](int palace, std::string_view name, bool growth) {
    palace = Mod12(palace);
    int& c = count[static_cast<std::size_t>(palace)];
    if (c == 5) return;  // a palace holds six labels at most
    ++c;
    labels.push_back({palace, c, name, growth});
  };

  // 长生 ring, from the palace of 长生 of the 纳音 element (土 金 水 木 火).
  const int start = BranchCell("申巳申亥寅", std::clamp(nayin, 0, 4));
  for (int p = 0; p < 12; ++p)
    place(p, kGrowthStages[static_cast<std::size_t>(Mod12(p - start))], true);
  // 太岁 ring, from the year branch.
  for (int i = 0; i < 12; ++i) place(d + i, kTaiSuiGods[static_cast<std::size_t>(i)], false);

  // Single gods: the left column of the rule table, then the right.
  const int d3 = d % 3;
  const int d4 = d % 4;
  place(10 - 4 * d3, "的杀", false);
  place(BranchCell("子酉午卯", d4), "咸池", false);
  place(BranchCell("丑申酉戌巳午未寅卯辰亥子", d), "飞廉", false);
  place(3 * (d / 3) + 3, "孤辰", false);
  place(3 * (d / 3) + 11, "寡宿", false);
  place(BranchCell("子寅卯巳午巳午申酉亥", s), "禄勋", false);
  place(BranchCell("丑卯辰午未午未酉戌子", s), "阳刃", false);
  place(BranchCell("未酉戌子丑子丑卯辰午", s), "飞刃", false);
  place(BranchCell("申戌亥丑寅丑寅辰巳未", s), "国印", false);
  place(BranchCell("巳未申酉亥丑子丑寅卯", s), "天乙", false);
  place(BranchCell("卯丑子亥酉未申未午巳", s), "玉堂", false);
  place(BranchCell("卯巳午申酉申酉亥戌寅", s), "文昌", false);
  place(BranchCell("亥巳午子巳午申寅午酉", s), "天厨", false);
  place(BranchCell("亥卯戌巳午辰申午丑寅酉未", d), "三刑", false);
  place(9 - d, "六害", false);
  place(9 - 3 * d4, "劫杀", false);
  place(3 - 3 * d4, "亡神", false);
  place(5 - d, "红鸾", false);
  place(11 - d, "天喜", false);
  place(-d, "血刃", false);
  place(Mod12(d - 11) / 2 + 7, "地解", false);
  place(8 - d, "天哭", false);
  place(6 - d, "披头", false);
  place(BranchCell("戌辰丑未", d4), "黄幡", false);
  place(BranchCell("丑戌未辰", d4), "豹尾", false);
  return labels;
}

}  // namespace lumora::starfate
