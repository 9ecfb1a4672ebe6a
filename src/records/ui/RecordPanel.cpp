#include "records/ui/RecordPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "chart/InputRules.h"
#include "common/ui/UpDown.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {

namespace {

// Item `index` when the box has it, else item `fallback`.
void SelectChecked(QComboBox* box, int index, int fallback = 0) {
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : fallback);
}

}  // namespace

void PutRecordIntoPanel(const ChartRecord& record, const InputPanel& panel) {
  panel.UpDyear->SetPosition(record.year);
  panel.EdtYear->setText(QString::number(DisplayYear(record.year)));
  SelectChecked(panel.cbom, record.month - 1);
  SelectChecked(panel.cbod, record.day - 1);
  SelectChecked(panel.cbos, record.hour);
  SelectChecked(panel.cbomin, record.minute);
  (record.lunar ? panel.Rdonl : panel.Rdogl)->setChecked(true);
  panel.Chkrun->setChecked(record.leap);
  (record.male ? panel.Rdona : panel.Rdonv)->setChecked(true);
  panel.Edtname->setText(Q(record.name));
  const int province =
      record.province >= 0 && record.province < kProvinceCount ? record.province : kUnknownProvince;
  // The province's cities come with the change; choosing the same province
  // again must still refill them, since the city list may be stale.
  if (panel.cbodiZ->currentIndex() == province) panel.cbodiZ->setCurrentIndex(-1);
  panel.cbodiZ->setCurrentIndex(province);
  SelectChecked(panel.cbodiC, record.city);
  if (province == kUnknownProvince) {
    panel.ledtjing->setText(QStringLiteral("120:00"));
    panel.ledtwei->setText(QStringLiteral("30:00"));
    return;
  }
  const bool lonOk = std::isfinite(record.longitude) && std::fabs(record.longitude) < 180;
  const bool latOk = std::isfinite(record.latitude) && std::fabs(record.latitude) < 90;
  panel.ledtjing->setText(lonOk ? Q(FormatDegrees(record.longitude)) : QStringLiteral("120:00"));
  panel.ledtwei->setText(latOk ? Q(FormatDegrees(record.latitude)) : QStringLiteral("30:00"));
}

}  // namespace lumora
