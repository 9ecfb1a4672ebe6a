#include "jinkoujue/ui/JinkoujueTab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "chart/DivinationRules.h"
#include "chart/InputRules.h"
#include "common/ui/MessageService.h"
#include "common/ui/RichTextView.h"
#include "common/ui/WidgetHelpers.h"
#include "jinkoujue/JinkoujueEngine.h"

namespace lumora {

QWidget* JinkoujueTab::BuildToolBar(QWidget* parent) {
  auto [bar, row] = ToolBarRow(parent);
  LedtEvent2 =
      QuestionEdit(bar, row, "LedtEvent2", static_cast<int>(sizeof(JinKouJueInput::question)) - 1);
  row->addWidget(new QLabel(QStringLiteral("起贵神方式"), bar));
  CboYy = DropDownList(bar, "CboYy");
  Fill(CboYy, GuishenItems());
  row->addWidget(CboYy);
  row->addWidget(new QLabel(QStringLiteral("起课数(地分)"), bar));
  CboDiFen = Named(new QComboBox(bar), "CboDiFen");
  CboDiFen->setEditable(true);  // a number may be typed instead of a branch
  CboDiFen->setInsertPolicy(QComboBox::NoInsert);
  LimitDropDown(CboDiFen, 12);
  row->addWidget(CboDiFen);
  row->addStretch();
  return bar;
}

QWidget* JinkoujueTab::BuildOutput(QWidget* parent) {
  Redtjkj = NewRichText(parent, "Redtjkj");
  return Redtjkj;
}

void JinkoujueTab::FormShow(int /*panelHour*/) {
  Fill(CboDiFen, DiFenItems());
  CboDiFen->setCurrentIndex(0);
  CboYy->setCurrentIndex(0);
}

bool JinkoujueTab::RestoreRecord(const ChartRecord& record, std::string& /*refusal*/) {
  CboYy->setCurrentIndex(record.guishenMode <= 2 ? record.guishenMode : 0);
  // diFen counts 亥 = 0, 子 = 1, …; the items start with 子.
  const int diFen = record.diFen;
  CboDiFen->setCurrentIndex(diFen >= 0 && diFen <= 11 ? (diFen + 11) % 12 : 0);
  LedtEvent2->setText(Q(record.question));
  return true;
}

bool JinkoujueTab::Compute(const ChartRun& run, std::string& error) {
  if (LedtEvent2->text().isEmpty()) {
    host_.Messages().Information(host_.HostWindow(), QStringLiteral("占问事宜不能为空"),
                                 QStringLiteral("提示"));
    return false;
  }
  // A typed text counts as the item it names; one that names none selects nothing.
  const QString text = CboDiFen->currentText();
  const int diFen = DiFenFromText(S(text), CboDiFen->findText(text));
  const JinKouJueInput input =
      MakeJinKouJueInput(run.input, run.cityLongitude, run.cityLatitude, CboYy->currentIndex(),
                         diFen, S(LedtEvent2->text()));
  run.record.diFen = static_cast<std::int16_t>(input.diFen);
  run.record.guishenMode = input.guishenMode;
  run.record.question = GbkFieldText(input.question);
  return RunEngine(input, run, error);
}

bool JinkoujueTab::RunEngine(const JinKouJueInput& input, const ChartRun& run, std::string& error) {
  CJinKouJuemp engine(Redtjkj, host_.Settings(), host_.Context());
  engine.SetTrueSolar(run.trueSolar);
  engine.SetWriteText(run.writeText);
  if (engine.MakeChart(input)) return true;
  error = engine.ErrorText();
  return false;
}

}  // namespace lumora
