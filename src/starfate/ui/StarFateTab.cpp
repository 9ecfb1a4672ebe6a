#include "starfate/ui/StarFateTab.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "chart/InputRules.h"
#include "common/ui/MessageService.h"
#include "common/ui/PictureMenu.h"
#include "common/ui/PictureView.h"
#include "common/ui/WidgetHelpers.h"
#include "starfate/StarFateEngine.h"
#include "starfate/ui/FlowYearDialog.h"

namespace lumora {

namespace {

// Printed height of the picture per unit of printed width.
constexpr double kStarFatePrintRatio = 0.89;

// Follows the pointer over the picture and hands its position to the tab.
class PointerWatch : public QObject {
 public:
  explicit PointerWatch(StarFateTab& tab) : tab_(tab) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      tab_.ImgzhanxingMouseMove(p.x(), p.y());
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  StarFateTab& tab_;
};

YiDateTime FromQt(const QDateTime& t) {
  return {static_cast<std::int16_t>(t.date().year()), static_cast<std::int16_t>(t.date().month()),
          static_cast<std::int16_t>(t.date().day()), static_cast<std::int16_t>(t.time().hour()),
          static_cast<std::int16_t>(t.time().minute())};
}

}  // namespace

StarFateTab::StarFateTab(ChartTabHost& host)
    : host_(host), flowMoment_(FromQt(QDateTime::currentDateTime())) {}

StarFateTab::~StarFateTab() = default;

QWidget* StarFateTab::BuildToolBar(QWidget* parent) {
  auto [bar, row] = ToolBarRow(parent);
  row->addWidget(new QLabel(QStringLiteral("时区"), bar));
  Cboshiqu = DropDownList(bar, "Cboshiqu");
  row->addWidget(Cboshiqu);
  SbtoZw_liu = ToolButton(bar, "SbtoZw_liu", QStringLiteral("流年盘"));
  row->addWidget(SbtoZw_liu);
  row->addStretch();
  QObject::connect(SbtoZw_liu, &QToolButton::clicked, SbtoZw_liu, [this] { SbtoZw_liuClick(); });
  return bar;
}

QWidget* StarFateTab::BuildOutput(QWidget* parent) {
  const PictureOutput out =
      BuildPictureOutput(parent, "ScrBoxpan", "Imgzhanxing", 577, 509, "Redtxingming");
  ScrBoxpan = qobject_cast<QScrollArea*>(out.scrollBox);
  Imgzhanxing = out.picture;
  Redtxingming = out.note;
  pointerWatch_ = std::make_unique<PointerWatch>(*this);
  Imgzhanxing->setMouseTracking(true);
  Imgzhanxing->installEventFilter(pointerWatch_.get());
  PopZhangX = new PictureMenu(
      host_, [this](Canvas& canvas) { return DrawPicture(canvas); },
      Q(Info(Method::kStarFate).caption),
      {"PopZhangX", "MenuItem2", "MenuItem3", "MenuItem4", "MenuItemPdf"}, kStarFatePrintRatio,
      Imgzhanxing);
  return out.scrollBox;
}

void StarFateTab::FormShow(int /*panelHour*/) {
  Fill(Cboshiqu, TimeZoneItems());
  Cboshiqu->setCurrentIndex(8);
  engine_ = std::make_unique<CZxChina>(nullptr, host_.Settings(), host_.Context());
  Imgzhanxing->Blank();
}

void StarFateTab::ContributeInput(ChartInput& input) const {
  const int zone = Cboshiqu->currentIndex();
  if (zone >= 0) input.timeZone = static_cast<std::int8_t>(zone);
}

bool StarFateTab::RestoreRecord(const ChartRecord& record, std::string& /*refusal*/) {
  const int zone = record.timeZone;
  Cboshiqu->setCurrentIndex(zone >= 0 && zone < Cboshiqu->count() ? zone : 8);  // UTC+8
  return true;
}

bool StarFateTab::Compute(const ChartRun& run, std::string& error) {
  valid_ = false;
  // The flow years that follow use this chart's settings; a refused moment
  // leaves the previous chart and its engine.
  auto engine = std::make_unique<CZxChina>(nullptr, host_.Settings(), host_.Context());
  bool ok = false;
  {
    const std::unique_ptr<Canvas> canvas = Imgzhanxing->BeginDrawing();
    engine->SetPicture(canvas.get());
    ok = engine->MakeChart(run.input);
    engine->SetPicture(nullptr);
  }
  if (!ok) {
    error = engine->ErrorText();
    return false;
  }
  engine_ = std::move(engine);
  keptZone_ = run.input.timeZone >= 0 && run.input.timeZone <= 23 ? run.input.timeZone : 8;
  if (ScrBoxpan != nullptr) {
    ScrBoxpan->horizontalScrollBar()->setValue(0);
    ScrBoxpan->verticalScrollBar()->setValue(0);
  }
  valid_ = true;
  drawn_ = Drawn{run.input, std::nullopt, 8};
  return true;
}

bool StarFateTab::DrawPicture(Canvas& canvas) const {
  if (!drawn_) return false;
  // The flow-year chart covers the natal one whole: draw only the last.
  CZxChina engine(drawn_->flowMoment ? nullptr : &canvas, host_.Settings(), host_.Context());
  if (!engine.MakeChart(drawn_->input)) return false;
  if (!drawn_->flowMoment) return true;
  engine.SetPicture(&canvas);
  return engine.MakeFlowChart(drawn_->flowZone, *drawn_->flowMoment);
}

void StarFateTab::SbtoZw_liuClick() {
  if (!valid_ || engine_ == nullptr) {
    host_.Messages().Information(host_.HostWindow(), QStringLiteral("请先排一个本命盘。"),
                                 QStringLiteral("提示"));
    return;
  }
  TFrmLiu dialog(host_.HostWindow(), host_.Messages());
  dialog.Open(keptZone_, flowMoment_);
  if (dialog.exec() != QDialog::Accepted) return;
  flowMoment_ = dialog.Moment();
  keptZone_ = dialog.ZoneIndex();
  ShowFlowChart(flowMoment_, keptZone_);
}

bool StarFateTab::ShowFlowChart(const YiDateTime& moment, int zoneIndex) {
  bool ok = false;
  {
    const std::unique_ptr<Canvas> canvas = Imgzhanxing->BeginDrawing();
    engine_->SetPicture(canvas.get());
    ok = engine_->MakeFlowChart(zoneIndex, moment);
    engine_->SetPicture(nullptr);
  }
  if (!ok) {
    host_.Messages().Error(host_.HostWindow(), Q(engine_->ErrorText()), QStringLiteral("错误"));
  } else if (drawn_) {
    drawn_->flowMoment = moment;
    drawn_->flowZone = zoneIndex;
  }
  return ok;
}

void StarFateTab::ImgzhanxingMouseMove(int x, int y) {
  if (engine_ == nullptr) return;
  // No hint (" ") shows no tip rather than an empty box.
  const std::string hint = engine_->HintAt(x, y);
  Imgzhanxing->setToolTip(hint == " " ? QString() : Q(hint));
}

}  // namespace lumora
