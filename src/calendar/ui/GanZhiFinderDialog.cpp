/*
 * A fixed-size dialog for FindGanZhi: the constructor lays out the era radio buttons, the year
 * field, the month and day lists and the output field. The lists are filled on the first show.
 * Each click of 确定 passes the inputs to FindGanZhi and shows either the result text or the
 * matching error message.
 */
#include "calendar/ui/GanZhiFinderDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <variant>

#include "calendar/GanZhiFinder.h"
#include "common/ui/MessageService.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {

TFrmGanZhi::TFrmGanZhi(MessageService& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      messages_(messages) {
  setObjectName(QStringLiteral("FrmGanZhi"));
  setWindowTitle(QStringLiteral("求干支"));
  // The geometry is absolute, so the dialog does not follow font or layout changes.
  setFixedSize(320, 130);
  auto* group = new QGroupBox(QStringLiteral("求任一年干支"), this);
  group->setGeometry(6, 4, 308, 120);
  Rdoqian = Named(new QRadioButton(QStringLiteral("公元前"), group), "Rdoqian");
  Rdohou = Named(new QRadioButton(QStringLiteral("公元后"), group), "Rdohou");
  Rdohou->setChecked(true);
  Rdoqian->setGeometry(10, 22, 70, 20);
  Rdohou->setGeometry(10, 46, 70, 20);
  Edtyear = Named(new QLineEdit(QStringLiteral("1500"), group), "Edtyear");
  Edtyear->setMaxLength(4);
  Edtyear->setGeometry(84, 32, 48, 22);
  auto* unit = new QLabel(QStringLiteral("年"), group);
  unit->setGeometry(134, 32, 16, 22);
  cbom = Named(DropDownList(group, "cbom"), "cbom");
  cbom->setMaxVisibleItems(12);
  cbom->setGeometry(152, 32, 60, 22);
  cbod = Named(DropDownList(group, "cbod"), "cbod");
  cbod->setMaxVisibleItems(15);
  cbod->setGeometry(216, 32, 60, 22);
  Btnok = Named(new QPushButton(QStringLiteral("确定"), group), "Btnok");
  Btnok->setDefault(true);
  Btnok->setAutoDefault(true);
  Btnok->setGeometry(226, 84, 72, 26);
  Edtout = Named(new QLineEdit(group), "Edtout");
  Edtout->setReadOnly(true);
  QFont out = Edtout->font();
  out.setPixelSize(13);
  Edtout->setFont(out);
  QPalette p = Edtout->palette();
  p.setColor(QPalette::Text, QColor(0, 0, 128));
  Edtout->setPalette(p);
  Edtout->setGeometry(10, 86, 210, 24);
  // The button is also the default, so Enter triggers the same slot.
  connect(Btnok, &QPushButton::clicked, this, &TFrmGanZhi::BtnokClick);
}

void TFrmGanZhi::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Later shows keep the lists and their current selections, so they are filled only once.
  if (cbom->count() > 0) return;
  for (int m = 1; m <= 12; ++m) cbom->addItem(QStringLiteral("%1月").arg(m));
  for (int d = 1; d <= 31; ++d) cbod->addItem(QStringLiteral("%1日").arg(d));
  // The start selection is 6月15日.
  cbom->setCurrentIndex(5);
  cbod->setCurrentIndex(14);
}

void TFrmGanZhi::BtnokClick() {
  // Non-numeric text counts as year 0.
  const int year = Edtyear->text().toInt();
  const auto result =
      FindGanZhi(Rdoqian->isChecked(), year, cbom->currentIndex() + 1, cbod->currentIndex() + 1);
  if (const auto* error = std::get_if<GanZhiFinderError>(&result)) {
    if (*error == GanZhiFinderError::kYear) {
      messages_.Error(this, Q(kFinderYearMessage), Q(kFinderYearCaption));
      // Only a year error clears the year and focuses it; after a date error the inputs stay as
      // they are.
      Edtyear->clear();
      Edtyear->setFocus();
    } else {
      messages_.Error(this, Q(kFinderDateMessage), Q(kFinderDateCaption));
    }
    return;
  }
  // Only a success overwrites the output field; after an error it still shows the previous result.
  Edtout->setText(Q(GanZhiFinderText(std::get<GanZhiFinderResult>(result))));
}

}  // namespace lumora
