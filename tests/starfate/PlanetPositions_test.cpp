// CXingPos: the day count, published worked examples, the nodes, and the
// accuracy of every body against an independent ephemeris over 1900-2100.
#include "starfate/PlanetPositions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "starfate/PlanetSeries.h"
#include "support/Tsv.h"

namespace {

using lumora::CXingPos;
using lumora::Norm360;

// Signed difference a - b of two longitudes, in (-180, 180].
double LonDiff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

TEST(PlanetPositions, DayCount) {
  struct Case {
    int y, m, d, h, min;
    double expected;
  };
  const Case cases[] = {
      {1900, 1, 1, 0, 0, 693932}, {2000, 1, 1, 12, 0, 730456.5},
      {1975, 1, 1, 0, 0, 721325}, {2000, 3, 1, 0, 0, 730516},  // 2000 is a leap year
      {1900, 3, 1, 0, 0, 693991}, {2100, 12, 31, 23, 59, 767345 + 1439.0 / 1440},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(CXingPos::DayCount(c.y, c.m, c.d, c.h, c.min), c.expected)
        << c.y << "-" << c.m << "-" << c.d;
  }
  // Consecutive days one apart across month and year ends, 1900-2100.
  double previous = CXingPos::DayCount(1900, 1, 1, 0, 0);
  for (int y = 1900; y <= 2100; ++y) {
    for (int m = 1; m <= 12; ++m) {
      const int length = m == 2 ? ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 29 : 28)
                                : (m == 4 || m == 6 || m == 9 || m == 11 ? 30 : 31);
      for (int d = 1; d <= length; ++d) {
        if (y == 1900 && m == 1 && d == 1) continue;
        const double now = CXingPos::DayCount(y, m, d, 0, 0);
        ASSERT_EQ(now - previous, 1) << y << "-" << m << "-" << d;
        previous = now;
      }
    }
  }
  // 2000-01-01 20:00 Beijing time is J2000.0 in Universal Time.
  EXPECT_NEAR(CXingPos(2000, 1, 1, 20, 0).DayNumber(), 730456.5, 1e-6);
}

// Worked examples of Meeus, Astronomical Algorithms (2nd ed.). The day count
// of the Beijing moment equals the book's dynamical time, so the series are
// compared at the book's own instant.
TEST(PlanetPositions, PublishedExamples) {
  // Example 47.a, the Moon, 1992 April 12 0h: λ 133.162655°, β -3.229126°
  // (the same series: agreement to the book's last digit).
  const CXingPos moon(1992, 4, 12, 8, 0);
  EXPECT_NEAR(moon.MoonPosition().longitude, 133.162655, 2e-6);
  EXPECT_NEAR(moon.MoonPosition().latitude, -3.229126, 2e-6);

  // Example 25.a, the Sun, 1992 October 13 0h: true longitude 199.90988°,
  // distance 0.99766 AU (a low-precision theory like ours: within 0.01°).
  const CXingPos sun(1992, 10, 13, 8, 0);
  EXPECT_NEAR(sun.SunPosition().longitude, 199.90988, 0.01);
  EXPECT_EQ(sun.SunPosition().latitude, 0);
  EXPECT_NEAR(sun.SunDistance(), 0.99766, 0.0002);

  // Example 37.a, Pluto, 1992 October 13 0h, ecliptic of J2000.0:
  // l 232.74071°, b 14.58782°, r 29.711111 AU (the book's own table).
  const auto pluto = lumora::starfate::PlutoHeliocentricJ2000(sun.DayNumber());
  EXPECT_NEAR(Norm360(pluto.l), 232.74071, 1e-5);
  EXPECT_NEAR(pluto.b, 14.58782, 1e-5);
  EXPECT_NEAR(pluto.r, 29.711111, 2e-6);

  // Example 33.a, Venus, 1992 December 20 0h, geocentric: λ 313.08102°,
  // β -2.08474° (full VSOP87 with light time; our short series: within 0.03°).
  const CXingPos venus(1992, 12, 20, 8, 0);
  EXPECT_NEAR(LonDiff(venus.PlanetPosition(1).longitude, 313.08102), 0, 0.03);
  EXPECT_NEAR(venus.PlanetPosition(1).latitude, -2.08474, 0.03);
}

TEST(PlanetPositions, NodesZiqiYuebeiAndUnknownKind) {
  for (int y = 1900; y <= 2100; y += 7) {
    const CXingPos pos(y, 1 + y % 12, 1 + y % 28, y % 24, y % 60);
    const auto [a1, a2] = pos.LuohouJidu(true);
    const auto [d1, d2] = pos.LuohouJidu(false);
    EXPECT_EQ(a1, d2);
    EXPECT_EQ(a2, d1);
    EXPECT_NEAR(std::fabs(LonDiff(a1, a2)), 180, 1e-9);
    EXPECT_EQ(pos.PlanetPosition(8).longitude, 0);
    EXPECT_EQ(pos.PlanetPosition(8).latitude, 0);
    EXPECT_EQ(pos.PlanetPosition(-1).longitude, 0);
  }
  // Whole days since 1900-01-01: on that day the node stands at 259.06°,
  // 紫气 at 343° + its daily step and 月孛 at 155° + its daily step.
  const CXingPos first(1900, 1, 1, 12, 0);
  EXPECT_NEAR(first.LuohouJidu(true).first, 259.06 - 0.052953924, 1e-9);
  EXPECT_NEAR(first.ZiqiYuebei().first, 343 + 0.035200938, 1e-9);
  EXPECT_NEAR(first.ZiqiYuebei().second, 155 + 0.111365843, 1e-9);
}

TEST(PlanetPositions, ChartOrderAndNodeSetting) {
  const CXingPos pos(1987, 6, 5, 14, 30);
  for (const bool ascending : {false, true}) {
    const lumora::BodyPositions bodies = lumora::ComputeBodies(pos, ascending);
    EXPECT_EQ(bodies[0].longitude, pos.SunPosition().longitude);
    EXPECT_EQ(bodies[1].longitude, pos.MoonPosition().longitude);
    const std::array<int, 8> planetBody{2, 3, 4, 5, 6, 11, 12, 13};
    for (int kind = 0; kind < 8; ++kind) {
      EXPECT_EQ(bodies[planetBody[kind]].longitude, pos.PlanetPosition(kind).longitude);
      EXPECT_EQ(bodies[planetBody[kind]].latitude, pos.PlanetPosition(kind).latitude);
    }
    // 罗南计北 (default): 罗喉 is the descending node, Ω + 180°.
    const double ascendingNode = pos.LuohouJidu(true).first;
    EXPECT_EQ(bodies[7].longitude, ascending ? ascendingNode : Norm360(ascendingNode + 180));
    EXPECT_EQ(bodies[9].longitude, pos.ZiqiYuebei().first);
    EXPECT_EQ(bodies[10].longitude, pos.ZiqiYuebei().second);
    for (int b = 7; b <= 10; ++b) EXPECT_EQ(bodies[b].latitude, 0);
  }
  EXPECT_EQ(lumora::BodyName(7), "罗喉");
  EXPECT_EQ(lumora::BodyShortName(13), "冥");
}

TEST(PlanetPositions, LongitudesStayInRange) {
  EXPECT_LT(Norm360(-1e-15), 360.0);
  EXPECT_GE(Norm360(-1e-15), 0.0);
  EXPECT_EQ(Norm360(360.0), 0.0);
  EXPECT_EQ(Norm360(-360.0), 0.0);
  EXPECT_DOUBLE_EQ(Norm360(-30.0), 330.0);
  // Every body, four moments a month through 1900-2100.
  for (int y = 1900; y <= 2100; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (const int d : {1, 9, 17, 25}) {
        const CXingPos pos(y, m, d, (y + m + d) % 24, (y * m + d) % 60);
        for (const auto& body : lumora::ComputeBodies(pos, (y + d) % 2 == 0)) {
          ASSERT_GE(body.longitude, 0.0) << y << "-" << m << "-" << d;
          ASSERT_LT(body.longitude, 360.0) << y << "-" << m << "-" << d;
          ASSERT_LE(std::fabs(body.latitude), 18.0) << y << "-" << m << "-" << d;
        }
      }
    }
  }
}

// Against astronomy-engine 2.1.19 (tests/data/starfate/ephemeris_sample.tsv,
// made by tools/make_starfate_ephemeris_sample.js): 500 random moments
// 1900-2100, mean ecliptic and equinox of date, geometric positions. The
// bounds are what the short series promise; the largest differences found
// are printed.
TEST(PlanetPositions, AccuracyAgainstEphemeris) {
  struct Body {
    const char* name;
    int kind;  // -2 Sun, -1 Moon, 0.. planets
    double lonBound;
    double latBound;
  };
  const Body bodies[] = {
      {"sun", -2, 0.01, 0.001},  {"moon", -1, 0.04, 0.01},  {"mercury", 0, 0.07, 0.02},
      {"venus", 1, 0.07, 0.02},  {"mars", 2, 0.07, 0.02},   {"jupiter", 3, 0.12, 0.03},
      {"saturn", 4, 0.35, 0.07}, {"uranus", 5, 0.02, 0.01}, {"neptune", 6, 0.02, 0.01},
      {"pluto", 7, 0.02, 0.01},
  };
  const auto rows =
      lumora::test::ReadTsv(std::string(LUMORA_TEST_DATA_DIR) + "/starfate/ephemeris_sample.tsv");
  ASSERT_EQ(rows.size(), 500u);
  double maxLon[std::size(bodies)] = {};
  double maxLat[std::size(bodies)] = {};
  for (const auto& row : rows) {
    const CXingPos pos(std::stoi(row[0]), std::stoi(row[1]), std::stoi(row[2]), std::stoi(row[3]),
                       std::stoi(row[4]));
    for (std::size_t i = 0; i < std::size(bodies); ++i) {
      const Body& b = bodies[i];
      const lumora::SkyPosition p = b.kind == -2   ? pos.SunPosition()
                                    : b.kind == -1 ? pos.MoonPosition()
                                                   : pos.PlanetPosition(b.kind);
      const double dLon = std::fabs(LonDiff(p.longitude, std::stod(row[5 + 2 * i])));
      const double dLat = std::fabs(p.latitude - std::stod(row[6 + 2 * i]));
      maxLon[i] = std::max(maxLon[i], dLon);
      maxLat[i] = std::max(maxLat[i], dLat);
      EXPECT_LE(dLon, b.lonBound) << b.name << " " << row[0] << "-" << row[1] << "-" << row[2];
      EXPECT_LE(dLat, b.latBound) << b.name << " " << row[0] << "-" << row[1] << "-" << row[2];
    }
  }
  for (std::size_t i = 0; i < std::size(bodies); ++i) {
    std::printf("  %-8s largest difference: longitude %.4f°, latitude %.4f°\n", bodies[i].name,
                maxLon[i], maxLat[i]);
  }
}

}  // namespace
