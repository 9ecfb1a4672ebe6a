#include "qimen/ui/QimenTab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "chart/DivinationRules.h"
#include "chart/InputRules.h"
#include "common/ui/MessageService.h"
#include "common/ui/RichTextView.h"
#include "common/ui/WidgetHelpers.h"
#include "qimen/QimenEngine.h"

namespace lumora {

QWidget* QimenTab::BuildToolBar(QWidget* parent) {
  auto [bar, row] = ToolBarRow(parent);
  LedtEvent1 =
      QuestionEdit(bar, row, "LedtEvent1", static_cast<int>(sizeof(DivinationInput::question)) - 1);
  row->addWidget(new QLabel(QStringLiteral("手工定局"), bar));
  CboQiMenCustom = DropDownList(bar, "CboQiMenCustom");
  Fill(CboQiMenCustom, QiMenJuItems());
  LimitDropDown(CboQiMenCustom, CboQiMenCustom->count());  // all 20 at once
  QFont blue = CboQiMenCustom->font();
  blue.setPixelSize(14);
  CboQiMenCustom->setFont(blue);
  QPalette palette = CboQiMenCustom->palette();
  palette.setColor(QPalette::Text, Qt::blue);
  palette.setColor(QPalette::ButtonText, Qt::blue);
  CboQiMenCustom->setPalette(palette);
  row->addWidget(CboQiMenCustom);
  QObject::connect(CboQiMenCustom, &QComboBox::activated, CboQiMenCustom,
                   [this](int item) { CboQiMenCustomClick(item); });
  row->addStretch();
  return bar;
}

QWidget* QimenTab::BuildOutput(QWidget* parent) {
  Redtqimen = NewRichText(parent, "Redtqimen");
  return Redtqimen;
}

void QimenTab::CboQiMenCustomClick(int item) {
  if (HandChosenJuOfItem(item)) host_.ComputeDivination(DispatchCode::kQimenHandJu);
}

bool QimenTab::RestoreRecord(const ChartRecord& record, std::string& /*refusal*/) {
  LedtEvent1->setText(Q(record.question));
  return true;
}

bool QimenTab::Compute(const ChartRun& run, std::string& error) {
  if (LedtEvent1->text().isEmpty()) {
    host_.Messages().Information(host_.HostWindow(), QStringLiteral("占问事宜不能为空"),
                                 QStringLiteral("提示"));
    return false;
  }
  FillDivinationInput(input_, run.input, S(LedtEvent1->text()));
  run.record.question = GbkFieldText(input_.question);
  if (run.code == DispatchCode::kQimenHandJu) {
    const auto chosen = HandChosenJuOfItem(CboQiMenCustom->currentIndex());
    if (!chosen) return false;
    handYang_ = chosen->yang;
    handJu_ = chosen->ju;
  }
  return RunEngine(run, error);
}

bool QimenTab::RunEngine(const ChartRun& run, std::string& error) {
  CQiMenmp engine(Redtqimen, host_.Settings(), host_.Context());
  engine.SetTrueSolar(run.trueSolar);
  engine.SetWriteText(run.writeText);
  const bool done = run.code == DispatchCode::kQimenHandJu
                        ? engine.MakeChartWithJu(input_, handYang_, handJu_)
                        : engine.MakeChart(input_);
  if (!done) error = engine.ErrorText();
  return done;
}

}  // namespace lumora
