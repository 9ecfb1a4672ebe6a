#include <gtest/gtest.h>

#include <string>

#include "chart/InputRules.h"

namespace lumora {
namespace {

// A coordinate written for a record re-opens as the same value, west and
// south of the zero lines included, down to the first degree.
TEST(Coordinates, FormattedValuesReadBackWithTheirSign) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{-117.8, "-117:48"}, {117.8, "117:48"}, {-0.5, "-0:30"},
                        {0.5, "0:30"},       {-0.25, "-0:15"},  {0.0, "0:0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatDegrees(c.value), c.text);
    float lon = 0;
    float lat = 0;
    ASSERT_FALSE(ParseLongLat(c.text, "30:00", lon, lat).has_value());
    EXPECT_NEAR(lon, c.value, 1e-4);
    if (c.value > -90 && c.value < 90) {
      ASSERT_FALSE(ParseLongLat("120:00", c.text, lon, lat).has_value());
      EXPECT_NEAR(lat, c.value, 1e-4);
    }
  }
}

}  // namespace
}  // namespace lumora
