#pragma once
// The 中国星命 tab: the drawn star-fate chart with its hover hints, the
// time-zone list that every birth chart's input takes, the flow-year chart
// (流年盘) and the user's notes under the picture.
#include <memory>
#include <optional>
#include <string>

#include "calendar/CalendarTypes.h"
#include "chart/ui/ChartTab.h"

class QComboBox;
class QObject;
class QScrollArea;
class QToolButton;

namespace lumora {

class CZxChina;
class PictureMenu;

class StarFateTab : public ChartTab {
 public:
  explicit StarFateTab(ChartTabHost& host);
  ~StarFateTab() override;

  QWidget* BuildToolBar(QWidget* parent) override;
  QWidget* BuildOutput(QWidget* parent) override;
  RichTextView* TextControl() const override { return Redtxingming; }
  PictureView* Picture() const override { return Imgzhanxing; }
  bool DrawPicture(Canvas& canvas) const override;
  void FormShow(int panelHour) override;
  void ContributeInput(ChartInput& input) const override;
  bool RestoreRecord(const ChartRecord& record, std::string& refusal) override;
  bool Compute(const ChartRun& run, std::string& error) override;

  // 流年盘: asks for the flow moment (TFrmLiu) and draws the flow-year chart.
  void SbtoZw_liuClick();
  // The flow-year chart of the natal chart for a moment and zone index, as
  // after the dialog's OK; false after showing the engine's message.
  bool ShowFlowChart(const YiDateTime& moment, int zoneIndex);
  // Sets the picture's hint for a pointer position.
  void ImgzhanxingMouseMove(int x, int y);

  const CZxChina& Engine() const { return *engine_; }
  const YiDateTime& FlowMoment() const { return flowMoment_; }
  int KeptZone() const { return keptZone_; }

  QComboBox* Cboshiqu = nullptr;
  QToolButton* SbtoZw_liu = nullptr;
  QScrollArea* ScrBoxpan = nullptr;
  PictureView* Imgzhanxing = nullptr;
  RichTextView* Redtxingming = nullptr;
  // 复制, 另存为..., 打印 and 导出PDF of the picture.
  PictureMenu* PopZhangX = nullptr;

 private:
  // What the picture shows, to draw it again: the natal chart of `input`,
  // with the flow year of `flowMoment` in `flowZone` over it.
  struct Drawn {
    ChartInput input;
    std::optional<YiDateTime> flowMoment;
    int flowZone = 8;
  };

  ChartTabHost& host_;
  std::unique_ptr<CZxChina> engine_;
  std::unique_ptr<QObject> pointerWatch_;
  bool valid_ = false;  // a natal chart of this tab is shown
  int keptZone_ = 8;
  YiDateTime flowMoment_;  // the last flow moment, first the time of start-up
  std::optional<Drawn> drawn_;
};

}  // namespace lumora
