/*
 * Provides the Bazi tab: a tool bar with the flow-months and reverse-search buttons above a
 * rich-text output. Compute runs a CBaZimp engine that writes into that output. On success, it
 * keeps the pillars, luck start and calendar mode, which both tools read afterwards.
 */
#include "bazi/ui/BaziTab.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>

#include "bazi/BaziEngine.h"
#include "bazi/BaziFlow.h"
#include "bazi/ui/FlowMonthsWindow.h"
#include "bazi/ui/ReverseSearchDialog.h"
#include "common/ui/MessageService.h"
#include "common/ui/RichTextView.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {

QWidget* BaziTab::BuildToolBar(QWidget* parent) {
  auto [bar, row] = ToolBarRow(parent);
  SbtoBzLiu = ToolButton(bar, "SbtoBzLiu", QStringLiteral("流月流日"));
  SbtoFanTui = ToolButton(bar, "SbtoFanTui", QStringLiteral("反推八字"));
  row->addWidget(SbtoBzLiu);
  row->addWidget(SbtoFanTui);
  row->addStretch();
  // The button is the context object, so each connection ends when its button is destroyed.
  QObject::connect(SbtoBzLiu, &QToolButton::clicked, SbtoBzLiu, [this] { SbtoBzLiuClick(); });
  QObject::connect(SbtoFanTui, &QToolButton::clicked, SbtoFanTui, [this] { SbtoFanTuiClick(); });
  return bar;
}

void BaziTab::SbtoBzLiuClick() {
  // The flow window needs a valid Bazi chart and a luck start year within
  // kFlowFirstYear..kFlowLastYear.
  if (!host_.ChartValid(Method::kBazi) || luckStartYear_ < kFlowFirstYear ||
      luckStartYear_ > kFlowLastYear) {
    host_.Messages().Information(
        host_.HostWindow(), QStringLiteral("请先排一个正确的盘,且流月查看时间在1900-2100年之间"),
        QStringLiteral("排盘"));
    return;
  }
  // One window; shown again as it was, not re-initialised. Closing destroys it.
  if (bzliu_.isNull()) {
    bzliu_ = new TFrmBzLiu(host_.Messages(), host_.HostWindow());
    // The QPointer turns null when the closed window is deleted, so the next click builds and
    // initialises a new window from the latest chart.
    bzliu_->setAttribute(Qt::WA_DeleteOnClose);
    bzliu_->Initialise(luckStartYear_, luckStartAge_, calendar_);
  }
  bzliu_->show();
  bzliu_->raise();
}

void BaziTab::SbtoFanTuiClick() {
  const bool male = host_.LastChartInput().male;
  // The main window's Rdona radio button, when found, overrides the sex of the last chart input.
  auto* panelMale = host_.HostWindow()->findChild<QRadioButton*>(QStringLiteral("Rdona"));
  TFrmFanTui dialog(host_.Messages(), pillars_,
                    panelMale != nullptr ? panelMale->isChecked() : male, host_.HostWindow());
  dialog.SetCalendar(calendar_);
  if (dialog.exec() != QDialog::Accepted) return;
  // Only OK charts the found moment, using the sex chosen in the dialog.
  host_.ChartMoment(Method::kBazi, dialog.FoundMoment(), dialog.Male());
}

QWidget* BaziTab::BuildOutput(QWidget* parent) {
  Redtbazi = NewRichText(parent, "Redtbazi");
  return Redtbazi;
}

bool BaziTab::Compute(const ChartRun& run, std::string& error) {
  CBaZimp engine(Redtbazi, host_.Settings(), host_.Context());
  engine.SetTrueSolar(run.trueSolar);
  engine.SetWriteText(run.writeText);
  // A failed chart returns before the stored pillars, luck start and calendar are touched, so the
  // tools keep the previous chart's values.
  if (!engine.MakeChart(run.input)) {
    error = engine.ErrorText();
    return false;
  }
  engine.GetPillars(pillars_.data());
  engine.GetLuckStart(luckStartYear_, luckStartAge_);
  calendar_ = engine.Calendar();
  return true;
}

}  // namespace lumora
