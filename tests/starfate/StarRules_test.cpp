// The star-fate rules: palaces, mansions, the rising and culminating points,
// limits, 纳音, dignities, the derived stars and the year's gods.
#include "starfate/StarRules.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "calendar/GanZhiNames.h"
#include "starfate/PlanetPositions.h"
#include "starfate/StarTables.h"

namespace {

using namespace lumora::starfate;
using lumora::BodyShortName;
using lumora::BranchName;

// Palace indices by branch name.
constexpr int H = 0, Zi = 1, Ch = 2, Yi = 3, Ma = 4, Che = 5, Si = 6, Wu = 7, We = 8, Sh = 9,
              Yo = 10, Xu = 11;

TEST(StarRules, PalacesOfLongitudes) {
  const std::pair<double, int> cases[] = {
      {0, Xu},    {29.999, Xu}, {30, Yo},     {59.9, Yo}, {60, Sh},
      {180, Che}, {330, H},     {359.999, H}, {-0.0, Xu}, {360.0, H},  // 360 cannot reach sector 12
  };
  for (const auto& [lon, palace] : cases) EXPECT_EQ(PalaceOf(lon), palace) << lon;
  for (int p = 0; p < 12; ++p) {
    EXPECT_EQ(PalaceOf(PalaceStart(p)), p);
    EXPECT_EQ(PalaceOf(PalaceStart(p) + 29.99), p);
  }
  EXPECT_EQ(PalaceStart(Xu), 0);
  EXPECT_EQ(PalaceStart(H), 330);
  EXPECT_EQ(SignDegree(59.99), 29);
  EXPECT_EQ(SignDegree(60), 0);
}

TEST(StarRules, MansionsAndGovernors) {
  double total = 0;
  for (const Mansion& m : kMansions) total += static_cast<double>(m.width);
  EXPECT_NEAR(total, 360, 1e-4);

  const double origin = MansionOrigin(1990);
  EXPECT_NEAR(origin, 189.37 + 90 * 50.27 / 3600, 1e-12);
  EXPECT_EQ(MansionOf(origin, origin).mansion, 0);  // exactly at O: 轸 0°
  EXPECT_EQ(MansionOf(origin, origin).degree, 0);
  EXPECT_EQ(MansionOf(origin + 12.9, origin).mansion, 1);  // 角
  EXPECT_EQ(MansionOf(origin + 12.9, origin).degree, 0);
  EXPECT_EQ(MansionOf(origin - 0.5, origin).mansion, 27);  // 翼, wrapping past 360
  EXPECT_EQ(MansionOf(origin - 0.5, origin).degree, 17);
  // Every longitude finds its mansion, with a degree inside the mansion's width.
  for (double lon = 0; lon < 360; lon += 0.37) {
    const MansionPlace m = MansionOf(lon, origin);
    EXPECT_GE(m.degree, 0);
    EXPECT_LT(m.degree, std::ceil(kMansions[static_cast<std::size_t>(m.mansion)].width)) << lon;
  }

  // 度主: 角 木, 亢 金, 氐 土, 房 日, 心 月, 尾 火, 箕 水, 斗 木 … 轸 水.
  const std::string cycle = "水木金土日月火水木";
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(BodyShortName(MansionGovernor(i)), cycle.substr(static_cast<std::size_t>(i) * 3, 3));
  }
  // 宫主 by palace index 亥 … 戌.
  const std::string governors = "木土土木火金水日月水金火";
  for (int p = 0; p < 12; ++p) {
    EXPECT_EQ(BodyShortName(PalaceGovernor(p)),
              governors.substr(static_cast<std::size_t>(p) * 3, 3));
  }
}

TEST(StarRules, RisingCulminatingAndEquatorial) {
  // 顶 and the equatorial conversion are fixed at the cardinal points.
  for (const double a : {0.0, 90.0, 180.0, 270.0}) {
    EXPECT_NEAR(TopPoint(a), a, 1e-5);
    EXPECT_NEAR(ToEquatorial(a, 0), a, 1e-5);
    EXPECT_NEAR(SiderealAngle(a, 12, 0, 120), a, 1e-5);
  }
  EXPECT_NEAR(ToEquatorial(45, 0), 42.536, 0.001);  // atan(tan 45° · cos 23.44°)
  // Over every sidereal angle and latitude to the polar circles: results in
  // [0, 360), never NaN, even where rounding carries the asin argument past 1
  // (R = 90° and 270°).
  for (double R = 0; R < 360; R += 0.25) {
    for (double lat = -66; lat <= 66; lat += 3) {
      const double fu = RisingPoint(R, lat);
      ASSERT_FALSE(std::isnan(fu)) << R << " " << lat;
      ASSERT_GE(fu, 0);
      ASSERT_LT(fu, 360);
    }
    ASSERT_LT(TopPoint(R), 360);
  }
  for (const double R : {90.0, 270.0, 89.99999999, 270.00000001}) {
    EXPECT_FALSE(std::isnan(RisingPoint(R, 0.0)));
    EXPECT_FALSE(std::isnan(RisingPoint(R, 40.0)));
  }
  // At the equator with the equinox or a solstice on the meridian, the
  // rising point is the next cardinal point.
  EXPECT_NEAR(RisingPoint(0, 0), 90, 1e-4);
  EXPECT_NEAR(RisingPoint(90, 0), 180, 1e-4);
  EXPECT_NEAR(RisingPoint(180, 0), 270, 1e-4);
  EXPECT_NEAR(std::fmod(RisingPoint(270, 0) + 180, 360), 180, 1e-4);  // 0°, either side
  // The sidereal angle: the Sun on the meridian at local noon gives R = λ☉'s
  // right ascension + 180° + 180°, i.e. the Sun's right ascension.
  EXPECT_NEAR(SiderealAngle(0, 12, 0, 120), 0, 1e-9);
  EXPECT_NEAR(SiderealAngle(90, 12, 0, 120), 90, 1e-6);
  EXPECT_NEAR(SiderealAngle(0, 0, 0, 120), 180, 1e-9);  // t ≤ 0 wraps to 360
}

TEST(StarRules, LifePalaceAndLimits) {
  // L from the sign degree v of the life longitude: ((v - 1) mod 30) div 3 + 11.
  const std::pair<double, int> starts[] = {{0, 20},    {1, 11},  {3.5, 11}, {4, 12},
                                           {29.9, 20}, {30, 20}, {31, 11},  {58, 20}};
  for (const auto& [lon, L] : starts) EXPECT_EQ(LimitStart(lon), L) << lon;
  EXPECT_EQ(LimitAge(0, 15), 1);
  EXPECT_EQ(LimitAge(11, 15), 15);
  EXPECT_EQ(LimitAge(10, 15), 25);
  EXPECT_EQ(LimitAge(3, 15), 85);
  EXPECT_EQ(LimitAge(1, 15), 94);

  EXPECT_EQ(LifeLongitude(95.5, Wu), 125.5);  // 5.5° into the Sun's palace, carried to 午
  EXPECT_EQ(LifeLongitude(355, Xu), 25);
  // By the hour: the Sun's palace moved by 4 - hour branch.
  EXPECT_EQ(LifePalaceByHour(Yi, 1), Ma + 2);  // 甲子 hour (branch 子 = 1)
  EXPECT_EQ(LifePalaceByHour(Yi, 4), Yi);      // 卯 hour

  // Ages 1 … L - 1 in the life palace; with L = 20, age 93 is the tenth step
  // (田宅) and age 94 = L + 74 lies beyond the limits.
  const int life = Yo;
  for (int L = 11; L <= 20; ++L) {
    for (int age = 1; age < L; ++age) EXPECT_EQ(FindCurrentLimit(age, L, life)->step, 0);
    EXPECT_EQ(FindCurrentLimit(L, L, life)->step, 1);
    EXPECT_EQ(FindCurrentLimit(L + 73, L, life)->step, 9);
    EXPECT_FALSE(FindCurrentLimit(L + 74, L, life).has_value());
    for (int age = 1; age <= L + 73; ++age) {
      const auto limit = FindCurrentLimit(age, L, life);
      ASSERT_TRUE(limit.has_value());
      // The step's palace holds the year's mark, the start and the end.
      EXPECT_EQ(limit->palace, (limit->step + life) % 12);
      EXPECT_EQ(PalaceOf(limit->middle), limit->palace) << L << " " << age;
      EXPECT_EQ(PalaceOf(limit->end), limit->palace) << L << " " << age;
    }
  }
  const auto tenth = FindCurrentLimit(93, 20, life);
  EXPECT_EQ(tenth->palace, (life - 3 + 12) % 12);  // person palace 3, 田宅
  EXPECT_EQ(PersonPalaceFullName(3), "田宅");
  // A flow moment before the 立春 of the birth year counts as age 1.
  EXPECT_EQ(FindCurrentLimit(0, 15, life)->yearInStep, 0);
}

TEST(StarRules, NayinKongWangAndDignities) {
  const std::pair<lumora::GanZhi, int> nayin[] = {
      {1, 1},   // 甲子 海中金
      {3, 4},   // 丙寅 炉中火
      {5, 3},   // 戊辰 大林木
      {7, 0},   // 庚午 路旁土
      {13, 2},  // 丙子 涧下水
      {0, 2},   // 癸亥 (taken as 60) 大海水
      {59, 2},  // 壬戌 大海水
  };
  for (const auto& [g, element] : nayin) EXPECT_EQ(NayinElement(g), element) << g;
  std::map<int, int> perElement;
  for (int g = 0; g < 60; ++g) ++perElement[NayinElement(g)];
  for (int e = 0; e < 5; ++e) EXPECT_EQ(perElement[e], 12);

  // 空亡: 甲子旬 戌亥, 甲寅旬 子丑; yang pillars take the first, yin the second.
  EXPECT_EQ(KongWang(1), Xu);
  EXPECT_EQ(KongWang(2), H);
  EXPECT_EQ(KongWang(51), Zi);
  EXPECT_EQ(KongWang(0), Ch);
  EXPECT_EQ(KongWang(11), Sh);  // 甲戌旬 申酉

  const int fang = 4, jiao = 1;  // 房 (governed by 日), 角 (木)
  EXPECT_EQ(DignityMarks(kSun, Wu, fang), "垣殿庙乐");
  EXPECT_EQ(DignityMarks(kMercury, Sh, jiao), "垣旺乐");  // 水 in 申 is 旺
  EXPECT_EQ(DignityMarks(kJidu, Xu, jiao), "旺");         // 计都 in 戌 as well
  EXPECT_EQ(DignityMarks(kJidu, Ma, jiao), "旺乐");
  EXPECT_EQ(DignityMarks(kZiqi, Yo, jiao), "");
  EXPECT_EQ(DignityMarks(11, Wu, fang), "");  // Uranus has none
}

TEST(StarRules, DerivedNamesOfTheYear) {
  // The life palace's 度主 gives 恩 用 仇 难; 日 and 月 have their own texts.
  EXPECT_EQ(EnYongChouNan(kSun), "恩:金 用:火 仇:土 难:木");
  EXPECT_EQ(EnYongChouNan(kMoon), "恩:金 用:木 仇:火 难:土");
  EXPECT_EQ(EnYongChouNan(kMercury), "恩:金 用:木 仇:火 难:土");
  EXPECT_EQ(EnYongChouNan(kVenus), "恩:土 用:水 仇:木 难:火");
  EXPECT_EQ(EnYongChouNan(kMars), "恩:木 用:土 仇:金 难:水");
  EXPECT_EQ(EnYongChouNan(kJupiter), "恩:水 用:火 仇:土 难:金");
  EXPECT_EQ(EnYongChouNan(kSaturn), "恩:火 用:金 仇:水 难:木");
  EXPECT_EQ(BodyShortName(ShouYuan(2)), "水");
  EXPECT_EQ(BodyShortName(KeJia(Zi)), "日");
  EXPECT_EQ(BodyShortName(SheWen(Wu)), "木");

  // 甲子 year: 天禄 火, 伤官 金, 马元 木 (子), 爵星 土, 产星 金.
  const auto stars = YearStars(1);
  ASSERT_EQ(stars.size(), 20u);
  const std::pair<const char*, const char*> expected[] = {
      {"天禄", "火"}, {"天贵", "月"}, {"天印", "气"}, {"天权", "罗"}, {"天暗", "孛"},
      {"天耗", "金"}, {"天刑", "水"}, {"天囚", "计"}, {"伤官", "金"}, {"禄元", "木"},
      {"催官", "金"}, {"禄神", "木"}, {"喜神", "罗"}, {"马元", "木"}, {"爵星", "土"},
      {"天马", "火"}, {"地驿", "木"}, {"血支", "木"}, {"血忌", "日"}, {"产星", "金"}};
  for (std::size_t i = 0; i < stars.size(); ++i) {
    EXPECT_EQ(stars[i].name, expected[i].first);
    EXPECT_EQ(BodyShortName(stars[i].body), expected[i].second) << expected[i].first;
  }
  // 马元 by branch pairs from 子: 子丑 木, 寅卯 水, 辰巳 木 …; 亥 水.
  EXPECT_EQ(BodyShortName(YearStars(3)[13].body), "水");   // 丙寅
  EXPECT_EQ(BodyShortName(YearStars(5)[13].body), "木");   // 戊辰
  EXPECT_EQ(BodyShortName(YearStars(12)[13].body), "水");  // 乙亥
}

TEST(StarRules, YearGodsInTheGodRing) {
  for (int g = 0; g < 60; ++g) {
    const auto labels = PlaceYearGods(g, NayinElement(g));
    std::array<int, 12> count{};
    for (const GodLabel& l : labels) {
      ASSERT_GE(l.palace, 0);
      ASSERT_LT(l.palace, 12);
      EXPECT_EQ(l.slot, count[static_cast<std::size_t>(l.palace)]++);  // slots in order
    }
    for (int c : count) EXPECT_LE(c, 6);
    // Each palace has its growth stage first and its 太岁-ring god second.
    for (const GodLabel& l : labels) {
      EXPECT_EQ(l.growthRing, l.slot == 0);
    }
  }
  // 甲子 year, 纳音 金: 长生 in 巳, 太岁 in 子, 岁破 in 午; 禄勋 in 寅, 天乙 in 未.
  const auto labels = PlaceYearGods(1, 1);
  const auto where = [&](std::string_view name) {
    for (const GodLabel& l : labels) {
      if (l.name == name) return l.palace;
    }
    return -1;
  };
  EXPECT_EQ(where("长生"), Si);
  EXPECT_EQ(where("太岁"), Zi);
  EXPECT_EQ(where("岁破"), Wu);
  EXPECT_EQ(where("禄勋"), Yi);
  EXPECT_EQ(where("天乙"), We);
  EXPECT_EQ(where("红鸾"), Ma);      // (5 - 1) mod 12
  EXPECT_EQ(where("血刃"), H + 11);  // (-1) mod 12 = 戌
  // 12 growth stages, 12 太岁-ring gods and 25 single gods are due each year;
  // a palace stops at six, so in some years gods are left out.
  std::size_t fewest = 49;
  for (int g = 0; g < 60; ++g) fewest = std::min(fewest, PlaceYearGods(g, NayinElement(g)).size());
  EXPECT_LT(fewest, 49u);
}

}  // namespace
