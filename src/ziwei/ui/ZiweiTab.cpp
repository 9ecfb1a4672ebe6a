/*
 * Builds the Qt tab for the Ziwei chart: a toolbar with the colour legend, the flow-year field and
 * the age/year radio buttons, plus the scrolling picture with its context menu, on which a
 * CZiDoump engine draws. Compute makes a fresh engine for each run and keeps it only on success,
 * recording in drawn_ what the picture shows. Later clicks and flow-year entries act on engine_
 * and update drawn_. DrawPicture replays drawn_ with a throwaway engine onto any canvas the
 * PictureMenu supplies. drawings_ counts the drawings made on the picture, so a click that redrew
 * the chart can be told from one that only produced a reading.
 */
#include "ziwei/ui/ZiweiTab.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include "common/ui/MessageService.h"
#include "common/ui/PictureMenu.h"
#include "common/ui/PictureView.h"
#include "common/ui/WidgetHelpers.h"
#include "ziwei/ZiweiEngine.h"

namespace lumora {

namespace {

// Bounds for a year typed while 流年 is checked; year 0 is refused separately.
constexpr int kMinFlowYear = -850;
constexpr int kMaxFlowYear = 2300;
// Printed height of the picture per unit of printed width.
constexpr double kZiweiPrintRatio = 0.72;

// Passes mouse presses on the picture to the tab.
class PictureClicks : public QObject {
 public:
  PictureClicks(QObject* parent, ZiweiTab& tab) : QObject(parent), tab_(tab) {}

 protected:
  // Mouse presses are consumed so the picture never sees them; every other event goes through the
  // normal filtering.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      tab_.ImgziweiMouseDown(mouse->button(), at.x(), at.y());
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  ZiweiTab& tab_;
};

// Passes every call on to another canvas, which outlives it.
class ForwardingCanvas : public Canvas {
 public:
  // The engine owns the canvas its factory returns; handing it this wrapper lets the engine
  // destroy the wrapper without destroying the caller's canvas.
  explicit ForwardingCanvas(Canvas& target) : t_(target) {}
  int Width() const override { return t_.Width(); }
  int Height() const override { return t_.Height(); }
  void SetFont(std::string_view family, int size, bool bold) override {
    t_.SetFont(family, size, bold);
  }
  void SetTextColor(Rgb color) override { t_.SetTextColor(color); }
  void SetPen(Rgb color, int width, PenStyle style) override { t_.SetPen(color, width, style); }
  void SetBrush(Rgb color, BrushStyle style) override { t_.SetBrush(color, style); }
  TextExtent TextSize(std::string_view text) override { return t_.TextSize(text); }
  void TextOut(int x, int y, std::string_view text) override { t_.TextOut(x, y, text); }
  void Line(int x1, int y1, int x2, int y2) override { t_.Line(x1, y1, x2, y2); }
  void Rectangle(int x1, int y1, int x2, int y2) override { t_.Rectangle(x1, y1, x2, y2); }
  void Ellipse(int x1, int y1, int x2, int y2) override { t_.Ellipse(x1, y1, x2, y2); }
  void Polyline(const std::vector<CanvasPoint>& points) override { t_.Polyline(points); }
  void Clear(Rgb color) override { t_.Clear(color); }

 private:
  Canvas& t_;
};

// The legend of the mark colours: white text on the colour's ground.
QLabel* Legend(QWidget* parent, const QString& text, const char* colour) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(
      QStringLiteral("QLabel { color: white; background-color: %1; padding: 1px 3px; }")
          .arg(QLatin1String(colour)));
  return label;
}

}  // namespace

ZiweiTab::ZiweiTab(ChartTabHost& host) : host_(host) {}

ZiweiTab::~ZiweiTab() = default;

QWidget* ZiweiTab::BuildToolBar(QWidget* parent) {
  auto [bar, row] = ToolBarRow(parent);
  LegendNatal = Legend(bar, QStringLiteral("★先天"), "rgb(0, 128, 0)");
  LegendDecade = Legend(bar, QStringLiteral("★大限"), "rgb(128, 0, 0)");
  LegendFlow = Legend(bar, QStringLiteral("★流年"), "rgb(0, 0, 255)");
  row->addWidget(LegendNatal);
  row->addWidget(LegendDecade);
  row->addWidget(LegendFlow);
  LedtLiu = LabelledEdit(bar, row, "LedtLiu", QStringLiteral("流年盘(年龄/流年)"));
  Rdo_zw_arg = Named(new QRadioButton(QStringLiteral("年龄"), bar), "Rdo_zw_arg");
  Rdo_zw_year = Named(new QRadioButton(QStringLiteral("流年"), bar), "Rdo_zw_year");
  // Four characters still fit both "-850" and "2300".
  LedtLiu->setMaxLength(4);
  LedtLiu->setText(QStringLiteral("20"));
  LedtLiu->setToolTip(QStringLiteral("回车排盘"));
  // Age mode is the default, matching the initial text "20".
  Rdo_zw_arg->setChecked(true);
  row->addWidget(Rdo_zw_arg);
  row->addWidget(Rdo_zw_year);
  row->addStretch();
  // Return and the keypad's Enter both end the entry.
  QObject::connect(LedtLiu, &QLineEdit::returnPressed, LedtLiu,
                   [this] { LedtLiuKeyPress(Qt::Key_Return); });
  return bar;
}

QWidget* ZiweiTab::BuildOutput(QWidget* parent) {
  const PictureOutput out =
      BuildPictureOutput(parent, "ScrBoxZiWei", "Imgziwei", CZiDoump::kPictureWidth,
                         CZiDoump::kPictureHeight, "Redtziwei");
  // qobject_cast yields null if the box is not a QScrollArea, which is why Compute checks for null
  // before scrolling.
  ScrBoxZiWei = qobject_cast<QScrollArea*>(out.scrollBox);
  Imgziwei = out.picture;
  Redtziwei = out.note;
  // The filter is parented to the picture, so it is deleted along with the picture.
  Imgziwei->installEventFilter(new PictureClicks(Imgziwei, *this));
  // Copy, save, print and PDF all go through DrawPicture, so they replay drawn_ at the target
  // canvas's size.
  popimg = new PictureMenu(
      host_, [this](Canvas& canvas) { return DrawPicture(canvas); },
      Q(Info(Method::kZiwei).caption), {"popimg", "pimgcopy", "pimgsave", "pimgprt", "pimgpdf"},
      kZiweiPrintRatio, Imgziwei);
  // Creating an engine here makes Engine() non-null once the output exists, even before any chart
  // has been computed.
  engine_ = NewEngine();
  return out.scrollBox;
}

std::unique_ptr<CZiDoump> ZiweiTab::NewEngine() {
  PictureView* picture = Imgziwei;
  return std::make_unique<CZiDoump>(
      [this, picture] {
        // Every drawing the engine starts on the picture bumps the counter that ImgziweiMouseDown
        // compares.
        ++drawings_;
        return picture->BeginDrawing();
      },
      picture->width(), picture->height(), host_.Settings(), host_.Context());
}

bool ZiweiTab::Compute(const ChartRun& run, std::string& error) {
  // Until this run succeeds, valid_ stays false, so a refused moment also blocks flow years until
  // the next successful chart.
  valid_ = false;
  // The flow years and clicks that follow use this chart's settings; a
  // refused moment leaves the previous chart and its engine.
  std::unique_ptr<CZiDoump> engine = NewEngine();
  engine->SetTrueSolar(run.trueSolar);
  if (!engine->MakeChart(run.input)) {
    error = engine->ErrorText();
    return false;
  }
  engine_ = std::move(engine);
  if (ScrBoxZiWei != nullptr) {
    // A new chart starts scrolled to the top-left corner.
    ScrBoxZiWei->horizontalScrollBar()->setValue(0);
    ScrBoxZiWei->verticalScrollBar()->setValue(0);
  }
  valid_ = true;
  // A fresh natal chart clears any flow age or clicked point.
  drawn_ = Drawn{run.input, run.trueSolar, std::nullopt, std::nullopt};
  return true;
}

bool ZiweiTab::DrawPicture(Canvas& canvas) const {
  // Nothing is drawn before the first successful Compute.
  if (!drawn_) return false;
  // Only the last drawing goes to `canvas`: each one covers the whole
  // picture, so the layers under it would only weigh the file down.
  bool draw = false;
  CZiDoump engine(
      [&canvas, &draw]() -> std::unique_ptr<Canvas> {
        // While draw is false, the engine gets no canvas at all.
        return draw ? std::make_unique<ForwardingCanvas>(canvas) : nullptr;
      },
      canvas.Width(), canvas.Height(), host_.Settings(), host_.Context());
  engine.SetTrueSolar(drawn_->trueSolar);
  // The natal drawing reaches the canvas only when no flow year or click will cover it afterwards.
  draw = !drawn_->flowAge && !drawn_->click;
  if (!engine.MakeChart(drawn_->input)) return false;
  // From here on, every drawing the engine makes goes to the canvas.
  draw = true;
  if (drawn_->flowAge) return engine.MakeFlowChart(*drawn_->flowAge);
  // The saved point is replayed, and it always falls in the same palace that was clicked.
  if (drawn_->click) engine.ClickPalace(drawn_->click->x(), drawn_->click->y());
  return true;
}

void ZiweiTab::ImgziweiMouseDown(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton) return;
  // A change in drawings_ after ClickPalace means the click redrew the chart rather than only
  // producing a reading.
  const int before = drawings_;
  engine_->ClickPalace(x, y);
  if (drawings_ != before && drawn_) {
    // The redraw depends on the palace alone; its cell's bottom-right pixel
    // lies below every star and mark whatever the font's cell size, so it
    // redraws again on any canvas.
    const int qW = Imgziwei->width() / 4;
    const int qH = Imgziwei->height() / 4;
    drawn_->click = QPoint((x / qW + 1) * qW - 1, (y / qH + 1) * qH - 1);
  }
  // The reading is shown whether or not the click also redrew the chart.
  if (!engine_->ReadingText().empty()) {
    host_.Messages().Information(host_.HostWindow(), Q(engine_->ReadingText()),
                                 QStringLiteral("简介"));
  }
}

void ZiweiTab::LedtLiuKeyPress(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  MessageService& messages = host_.Messages();
  QWidget* window = host_.HostWindow();
  // The flow year lies over this tab's own natal chart.
  if (!valid_ || !engine_->HasChart()) {
    messages.Information(window, QStringLiteral("请先排一个先天盘"), QStringLiteral("先天盘"));
    return;
  }
  bool isNumber = false;
  int n = LedtLiu->text().toInt(&isNumber);
  // Text that is not a number becomes -1000, which falls outside both ranges and so gets the
  // current mode's error.
  if (!isNumber) n = -1000;
  const QString ageRange = QStringLiteral("输入年龄在1-120岁,输入流年在出生年起120年间");
  if (Rdo_zw_year->isChecked()) {
    if (n < kMinFlowYear || n > kMaxFlowYear || n == 0) {
      messages.Warning(window,
                       QStringLiteral("流年年份必须在-850到2300年之间，并且没有公元0年\r\n"
                                      "注意：公元前用负数，比如公元前120年，就输入-120"),
                       QStringLiteral("年份错误"));
      LedtLiu->setFocus();
      return;
    }
    // The year is turned into an age and then checked against the shared age range below.
    n = engine_->AgeOfYear(n);
  } else if (n <= 0 || n > CZiDoump::kMaxFlowAge) {
    messages.Information(window, ageRange, QStringLiteral("输入错误"));
    LedtLiu->setFocus();
    return;
  }
  // A year before the birth, or more than 120 years after it.
  if (n <= 0 || n > CZiDoump::kMaxFlowAge) {
    messages.Information(window, ageRange, QStringLiteral("输入错误"));
    LedtLiu->setFocus();
    return;
  }
  // On failure, drawn_ keeps describing the previous picture.
  if (!engine_->MakeFlowChart(n)) {
    messages.Error(window, Q(engine_->ErrorText()), QStringLiteral("错误"));
    return;
  }
  if (drawn_) {
    drawn_->flowAge = n;
    // A flow chart replaces any natal redraw around a click, so the saved click is dropped.
    drawn_->click.reset();
  }
}

}  // namespace lumora
