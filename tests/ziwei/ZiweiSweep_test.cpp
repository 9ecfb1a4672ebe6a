// Charts for every day of two years around 1900, 2000 and 2100, both sexes,
// every hour, checked against what holds for any birth: each star placed once
// in ascending lists, 紫微 and 天府 mirrored about the 寅-申 axis with the main
// stars in their fixed spacing, contiguous decades, every value in range, and
// every drawn text inside its block of the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "calendar/CalendarCore.h"
#include "common/SvgCanvas.h"
#include "ziwei/ZiweiRules.h"
#include "ziwei/ZiweiTestSupport.h"

namespace lumora {
namespace {

using namespace ziwei;
using test::ZiweiBirth;

// Measures like the Song font and records any text that leaves the picture or
// crosses into the centre block from a palace (or out of it).
class BoundsCanvas : public Canvas {
 public:
  int Width() const override { return 545; }
  int Height() const override { return 393; }
  void SetFont(std::string_view, int pointSize, bool) override { pointSize_ = pointSize; }
  void SetTextColor(Rgb) override {}
  void SetPen(Rgb, int, PenStyle) override {}
  void SetBrush(Rgb, BrushStyle) override {}
  TextExtent TextSize(std::string_view text) override { return SongTextExtent(text, pointSize_); }
  void TextOut(int x, int y, std::string_view text) override {
    const TextExtent e = TextSize(text);
    const bool inCentre = x >= 136 && x < 408 && y >= 98 && y < 294;
    const bool fits = inCentre ? x + e.width <= 408 && y + e.height <= 294
                               : x >= 0 && y >= 0 && x + e.width <= 545 && y + e.height <= 393;
    if (!fits && bad.empty())
      bad = std::string(text) + " at " + std::to_string(x) + "," + std::to_string(y);
  }
  void Line(int x1, int y1, int x2, int y2) override { Point(x1, y1), Point(x2, y2); }
  void Rectangle(int x1, int y1, int x2, int y2) override { Point(x1, y1), Point(x2 - 1, y2 - 1); }
  void Ellipse(int, int, int, int) override {}
  void Polyline(const std::vector<CanvasPoint>& points) override {
    for (const CanvasPoint& p : points) Point(p.x, p.y);
  }
  void Clear(Rgb) override {}

  std::string bad;

 private:
  void Point(int x, int y) {
    if ((x < 0 || y < 0 || x > 545 || y > 393) && bad.empty()) {
      bad = "point " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  int pointSize_ = 9;
};

void CheckChart(const ZiweiChart& c, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_GE(c.month, 1);
  ASSERT_LE(c.month, 12);
  ASSERT_TRUE(c.bureau >= 2 && c.bureau <= 6);
  ASSERT_EQ(c.palaces[0].ganZhi, PalaceGanZhi(StemOf(c.yearGz), c.life));
  ASSERT_EQ(c.bodyGz, PalaceGanZhi(StemOf(c.yearGz), c.body));

  int placed[kStarCount + 1] = {};
  std::vector<int> starts;
  for (int slot = 0; slot < 12; ++slot) {
    const ZwPalace& p = c.palaces[static_cast<std::size_t>(slot)];
    const int branch = c.BranchOfSlot(slot);
    ASSERT_EQ(BranchOf(p.ganZhi), branch);
    ASSERT_TRUE(std::is_sorted(p.stars.begin(), p.stars.end()));
    for (const int star : p.stars) {
      ASSERT_TRUE(star >= 1 && star <= kStarCount);
      ASSERT_EQ(c.starBranch[static_cast<std::size_t>(star)], branch) << star;
      ++placed[star];
    }
    // A stem's transformations never put more than three marks in one palace.
    int marks = 0;
    for (std::size_t j = 0; j < std::min<std::size_t>(p.stars.size(), 10); ++j) {
      marks += HuaKind(c.natalHua, p.stars[j]) != 0 ? 1 : 0;
    }
    ASSERT_LE(marks, 3);
    ASSERT_EQ(p.natalHua.Count(), marks);
    starts.push_back(p.decadeStart);
  }
  for (int star = 1; star <= kStarCount; ++star) ASSERT_EQ(placed[star], 1) << star;

  const auto& b = c.starBranch;
  const int z = b[1];
  const int f = b[7];
  ASSERT_EQ(Step(z + f, 0), kChen + 1);  // Z + F ≡ 寅 + 寅 (mod 12)
  const int fromZiwei[] = {0, -1, -3, -4, -5, -8};
  for (int i = 0; i < 6; ++i) ASSERT_EQ(b[1 + i], Step(z, fromZiwei[i])) << 1 + i;
  const int fromTianfu[] = {0, 1, 2, 3, 4, 5, 6, 10};
  for (int i = 0; i < 8; ++i) ASSERT_EQ(b[7 + i], Step(f, fromTianfu[i])) << 7 + i;

  // Decades: the life palace starts at the bureau, each next one (in the
  // palace order of the direction) ten years later.
  ASSERT_EQ(c.palaces[0].decadeStart, c.bureau);
  for (int j = 1; j < 12; ++j) {
    const int slot = c.forward ? 12 - j : j;
    ASSERT_EQ(c.palaces[static_cast<std::size_t>(slot)].decadeStart, c.bureau + 10 * j);
  }
}

void CheckFlow(const ZiweiChart& c) {
  const ZiweiFlow& f = c.flow;
  ASSERT_TRUE(f.decadeSlot >= 0 && f.decadeSlot < 12);
  const int start = c.palaces[static_cast<std::size_t>(f.decadeSlot)].decadeStart;
  ASSERT_TRUE(f.age < c.bureau || (start <= f.age && f.age < start + 10)) << f.age;
  std::size_t flowCodes = 0;
  std::size_t decadeCodes = 0;
  for (int j = 0; j < 12; ++j) {
    flowCodes += f.flowStars[static_cast<std::size_t>(j)].size();
    decadeCodes += f.decadeStars[static_cast<std::size_t>(j)].size();
    for (const int code : f.decadeStars[static_cast<std::size_t>(j)]) {
      ASSERT_TRUE(code >= 51 && code <= 57);
    }
  }
  ASSERT_EQ(flowCodes, 9U);
  ASSERT_EQ(decadeCodes, 7U);
}

TEST(ZiweiSweepTest, EveryDayEveryHourBothSexes) {
  // The leap rule and 天马 settings change from year to year.
  int settingsIndex = 0;
  long charts = 0;
  for (const int first : {1899, 1999, 2099}) {
    for (int year = first; year < first + 2; ++year, ++settingsIndex) {
      const ChartSettings settings =
          test::ZiweiSettings(settingsIndex % 2, settingsIndex % 3, settingsIndex % 2,
                              settingsIndex % 2, settingsIndex % 3);
      BoundsCanvas bounds;
      CZiDoump drawn(&bounds, settings, {});
      CZiDoump engine(nullptr, settings, {});
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= CYiDate::MonthLength(year, month); ++day) {
          for (int hour = 0; hour < 24; ++hour) {
            for (const bool male : {true, false}) {
              const std::string where = std::to_string(year) + "-" + std::to_string(month) + "-" +
                                        std::to_string(day) + " " + std::to_string(hour) +
                                        (male ? " male" : " female");
              const ChartInput input = ZiweiBirth(year, month, day, hour, 30, male);
              // The 子 hour of 2100-12-31 belongs to a day past the calendar.
              if (year == 2100 && month == 12 && day == 31 && hour == 23) {
                ASSERT_FALSE(engine.MakeChart(input));
                continue;
              }
              ASSERT_TRUE(engine.MakeChart(input)) << where << engine.ErrorText();
              CheckChart(engine.Chart(), where);
              if (HasFatalFailure()) return;
              ++charts;
            }
          }
          // Once a day: the picture with a flow year of a changing age.
          ASSERT_TRUE(drawn.MakeChart(ZiweiBirth(year, month, day, day % 24, 0, day % 2 == 0)));
          ASSERT_EQ(bounds.bad, "") << year << "-" << month << "-" << day;
          const int age = 1 + (month * 31 + day) % CZiDoump::kMaxFlowAge;
          ASSERT_TRUE(drawn.MakeFlowChart(age)) << drawn.ErrorText();
          CheckFlow(drawn.Chart());
          ASSERT_EQ(bounds.bad, "") << year << "-" << month << "-" << day << " age " << age;
        }
      }
    }
  }
  EXPECT_GT(charts, 6 * 365 * 48);
}

}  // namespace
}  // namespace lumora
