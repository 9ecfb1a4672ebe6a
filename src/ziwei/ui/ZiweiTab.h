#pragma once
// The 紫微斗数 tab: the drawn Ziwei chart, where a click on a palace shows a
// star's or a transformation's reading; the flow-year field; the colour
// legend of the marks; and the user's notes under the picture.
#include <qnamespace.h>

#include <QPoint>
#include <memory>
#include <optional>

#include "chart/ui/ChartTab.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;

namespace lumora {

class CZiDoump;
class PictureMenu;

class ZiweiTab : public ChartTab {
 public:
  explicit ZiweiTab(ChartTabHost& host);
  ~ZiweiTab() override;

  QWidget* BuildToolBar(QWidget* parent) override;
  QWidget* BuildOutput(QWidget* parent) override;
  RichTextView* TextControl() const override { return Redtziwei; }
  PictureView* Picture() const override { return Imgziwei; }
  bool DrawPicture(Canvas& canvas) const override;
  bool Compute(const ChartRun& run, std::string& error) override;

  // A mouse button pressed on the picture at (x, y): the left button shows
  // the reading of what lies there, or redraws the natal chart around it.
  void ImgziweiMouseDown(Qt::MouseButton button, int x, int y);
  // A key in the flow-year field: Enter draws the flow-year chart of the age
  // (or year) typed there.
  void LedtLiuKeyPress(int key);

  // The engine of the picture's chart, made anew for each natal chart; null
  // before BuildOutput.
  CZiDoump* Engine() const { return engine_.get(); }

  QLabel* LegendNatal = nullptr;
  QLabel* LegendDecade = nullptr;
  QLabel* LegendFlow = nullptr;
  QLineEdit* LedtLiu = nullptr;
  QRadioButton* Rdo_zw_arg = nullptr;
  QRadioButton* Rdo_zw_year = nullptr;
  QScrollArea* ScrBoxZiWei = nullptr;
  PictureView* Imgziwei = nullptr;
  RichTextView* Redtziwei = nullptr;
  // 复制, 另存为..., 打印 and 导出PDF of the picture.
  PictureMenu* popimg = nullptr;

 private:
  // What the picture shows, to draw it again: the natal chart of `input`,
  // then the flow year of `flowAge` or the natal redraw around the palace
  // clicked at `click`.
  struct Drawn {
    ChartInput input;
    bool trueSolar = false;
    std::optional<int> flowAge;
    std::optional<QPoint> click;
  };

  // An engine on the picture with the window's settings of now.
  std::unique_ptr<CZiDoump> NewEngine();

  ChartTabHost& host_;
  std::unique_ptr<CZiDoump> engine_;
  // A natal chart of this tab's last 排盘 is on the picture.
  bool valid_ = false;
  std::optional<Drawn> drawn_;
  // Drawings of the engine on the picture so far: tells a click that
  // redrew the chart from one that only brought up a reading.
  int drawings_ = 0;
};

}  // namespace lumora
