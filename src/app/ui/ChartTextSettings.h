#pragma once
// The chart text defaults of the "命稿设置" menu: one font and one background
// colour shared by all seven text controls.
#include <QColor>
#include <QFont>
#include <vector>

namespace lumora {

struct OutputContext;
class RichTextView;

QFont DefaultChartFont();         // 宋体, 12 points
QColor DefaultChartBackground();  // red 208, green 204, blue 192

// "默认": every control gets the default font and background; then "设置完成".
void ResetChartText(const std::vector<RichTextView*>& controls, const OutputContext& context);
// "字体设置": the font dialog starts with the first control's font; the chosen
// family and size (not style or colour) go to every control; then "设置完成".
bool ChooseChartFont(const std::vector<RichTextView*>& controls, const OutputContext& context);
// "背景色设置": the colour dialog starts with the first control's background;
// the chosen colour goes to every control; then "设置完成".
bool ChooseChartBackground(const std::vector<RichTextView*>& controls,
                           const OutputContext& context);

}  // namespace lumora
