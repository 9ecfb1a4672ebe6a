#pragma once
// The round star-fate chart on a Canvas (577 × 509): from the centre out the
// branch names, the twelve palaces of the person with the limit ages, the
// bodies on leader lines, the 28 mansions, the limit year ticks and the god
// ring; the text panel around the circle; in a flow-year chart an inner ring
// with the bodies of the flow moment, the flow year's gods and the current
// limit. Also the hover hint of a picture position.
#include <string>
#include <vector>

#include "chart/ProductInfo.h"
#include "common/Canvas.h"
#include "starfate/StarChart.h"

namespace lumora::starfate {

inline constexpr int kChartWidth = 577;
inline constexpr int kChartHeight = 509;
inline constexpr int kCentreX = 227;
inline constexpr int kCentreY = 227;
inline constexpr double kUnitRadius = 225;

// One text of the panel around the circle.
struct PanelText {
  int x = 0;
  int y = 0;
  Rgb colour;
  int pointSize = 9;
  std::string text;
  bool vertical = false;  // written one character a line, downwards
};
// The texts of the panel in drawing order, for a font whose "字" measures
// cw × ch, on a picture `height` pixels high; with the chart's flow year, its lines.
std::vector<PanelText> TextPanel(const StarChart& chart, int cw, int ch, int height);

// Draws the natal chart, or the flow-year chart when the chart has its flow year.
void DrawStarChart(const StarChart& chart, Canvas& canvas);

// The hint for picture position (x, y) of a chart; " " where there is none
// (outside the branch, palace and mansion rings, and at the centre).
std::string StarHintAt(const StarChart& chart, int x, int y);

// "轸12戌05": mansion and degree in it, branch of the palace and degree in it.
std::string PlaceText(const StarChart& chart, double lon);

// The label slot nearest a body `offset` degrees into its palace sector, on a
// layer of `slots` slots (whole degrees, integer division by 30 div slots).
int SlotIndex(double offset, int slots);

// The screen angle of a longitude: 0° (the start of 戌) lies at 30°, and
// longitude grows counter-clockwise.
double ScreenAngle(double lon);

}  // namespace lumora::starfate
