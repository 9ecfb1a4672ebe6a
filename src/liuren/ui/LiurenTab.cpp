#include "liuren/ui/LiurenTab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "chart/DivinationRules.h"
#include "chart/InputRules.h"
#include "common/ui/MessageService.h"
#include "common/ui/RichTextView.h"
#include "common/ui/WidgetHelpers.h"
#include "liuren/LiurenEngine.h"
#include "liuren/ui/OtherStartsDialog.h"

namespace lumora {

QWidget* LiurenTab::BuildToolBar(QWidget* parent) {
  auto [bar, row] = ToolBarRow(parent);
  LedtEvent3 =
      QuestionEdit(bar, row, "LedtEvent3", static_cast<int>(sizeof(LiurenInput::question)) - 1);
  row->addWidget(new QLabel(QStringLiteral("起贵神方式"), bar));
  CboYy2 = DropDownList(bar, "CboYy2");
  Fill(CboYy2, GuishenItems());
  row->addWidget(CboYy2);
  row->addWidget(new QLabel(QStringLiteral("占时"), bar));
  CboZhanShi = DropDownList(bar, "CboZhanShi");
  CboZhanShi->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  row->addWidget(CboZhanShi);
  SBtoShi = ToolButton(bar, "SBtoShi", QStringLiteral("抽"), QStringLiteral("抽签决定占时"));
  SpeedButton6 =
      ToolButton(bar, "SpeedButton6", QStringLiteral("其它"), QStringLiteral("其它起课法"));
  QObject::connect(SBtoShi, &QToolButton::clicked, SBtoShi, [this] { SBtoShiClick(); });
  QObject::connect(SpeedButton6, &QToolButton::clicked, SpeedButton6,
                   [this] { SpeedButton6Click(); });
  row->addWidget(SBtoShi);
  row->addWidget(SpeedButton6);
  LedtYear = LabelledEdit(bar, row, "LedtYear", QStringLiteral("生年"));
  LedtYear->setMaxLength(4);
  LedtYear->setFixedWidth(LedtYear->fontMetrics().horizontalAdvance(QStringLiteral("-9999")) + 12);
  LedtYear->setText(QStringLiteral("1978"));
  row->addStretch();
  return bar;
}

QWidget* LiurenTab::BuildOutput(QWidget* parent) {
  Redtdlr = NewRichText(parent, "Redtdlr");
  return Redtdlr;
}

void LiurenTab::FormShow(int panelHour) {
  Fill(CboZhanShi, ZhanShiItems());
  CboYy2->setCurrentIndex(0);
  CboZhanShi->setCurrentIndex(HourBranch(panelHour));
}

void LiurenTab::SBtoShiClick() {
  const liuren::HourDraw draw = liuren::DrawReadingHour(random_);
  CboZhanShi->setCurrentIndex(draw.itemIndex);
  host_.Messages().Information(host_.HostWindow(), Q(draw.message), Q(liuren::kHourDrawCaption));
}

void LiurenTab::SpeedButton6Click() {
  TFrmOtherQi dialog(input_, host_.Messages(), host_.HostWindow());
  if (dialog.exec() != QDialog::Accepted) return;
  otherStart_ = true;
  host_.ComputeDivination(DispatchCode::kLiuren);
  otherStart_ = false;
}

bool LiurenTab::RestoreRecord(const ChartRecord& record, std::string& refusal) {
  const int code = record.otherLessonCode;
  const auto& a = record.otherLessonArgs;
  // Day as a GanZhi number 0..59, then two branches 0..11.
  const bool argsOk = code == 0 || (a[0] <= 59 && a[1] <= 11 && a[2] <= 11);
  if (code > 2 || !argsOk) {
    refusal = "这条记录保存的起课方式或起课参数无效，无法重新排盘。";
    return false;
  }
  input_.otherLessonCode = static_cast<std::uint8_t>(code);
  if (code != 0) {
    std::uint8_t* args = code == 1 ? input_.otherLessonArgs1 : input_.otherLessonArgs2;
    std::copy(a.begin(), a.end(), args);
  }
  CboYy2->setCurrentIndex(record.guishenMode2 <= 2 ? record.guishenMode2 : 0);
  const int hour = record.zhanShiIndex;
  CboZhanShi->setCurrentIndex(hour >= 0 && hour < CboZhanShi->count() ? hour : 0);
  LedtYear->setText(QString::number(DisplayYear(record.birthYear)));
  LedtEvent3->setText(Q(record.question));
  return true;
}

bool LiurenTab::Compute(const ChartRun& run, std::string& error) {
  // 排盘 starts an ordinary lesson; the other-lesson dialog and a re-opened
  // record keep the start they set.
  if (!otherStart_ && !run.fromRecord) input_.otherLessonCode = 0;
  if (LedtEvent3->text().isEmpty()) {
    host_.Messages().Information(host_.HostWindow(), QStringLiteral("占问事宜不能为空"),
                                 QStringLiteral("提示"));
    return false;
  }
  const std::optional<int> birthYear = ParseBirthYear(S(LedtYear->text()));
  if (!birthYear) {
    host_.Messages().Warning(host_.HostWindow(),
                             QStringLiteral("求测人生年必须大于公元前1000年,并且没有公元0年"),
                             QStringLiteral("生年错误"));
    LedtYear->setFocus();
    return false;
  }
  FillLiurenInput(input_, run.input, run.cityLongitude, run.cityLatitude, CboYy2->currentIndex(),
                  CboZhanShi->currentIndex(), *birthYear, S(LedtEvent3->text()));
  ChartRecord& record = run.record;
  record.birthYear = input_.birthYear;
  record.zhanShiIndex = static_cast<std::int16_t>(std::max(CboZhanShi->currentIndex(), 0));
  record.guishenMode2 = input_.guishenMode;
  record.otherLessonCode = input_.otherLessonCode;
  record.otherLessonArgs = {};
  if (input_.otherLessonCode == 1 || input_.otherLessonCode == 2) {
    const std::uint8_t* args =
        input_.otherLessonCode == 1 ? input_.otherLessonArgs1 : input_.otherLessonArgs2;
    std::copy(args, args + 3, record.otherLessonArgs.begin());
  }
  record.question = GbkFieldText(input_.question);
  return RunEngine(run, error);
}

bool LiurenTab::RunEngine(const ChartRun& run, std::string& error) {
  MLiuRenEx engine(Redtdlr, host_.Settings(), host_.Context());
  engine.SetTrueSolar(run.trueSolar);
  engine.SetWriteText(run.writeText);
  if (engine.MakeChart(input_)) return true;
  error = engine.ErrorText();
  return false;
}

}  // namespace lumora
