#pragma once
// The main window's input panel as a re-opened record fills it.
#include "records/ChartRecord.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace lumora {

class UpDown;

struct InputPanel {
  QLineEdit* EdtYear = nullptr;
  UpDown* UpDyear = nullptr;
  QComboBox* cbom = nullptr;
  QComboBox* cbod = nullptr;
  QComboBox* cbos = nullptr;
  QComboBox* cbomin = nullptr;
  QRadioButton* Rdogl = nullptr;
  QRadioButton* Rdonl = nullptr;
  QCheckBox* Chkrun = nullptr;
  QRadioButton* Rdona = nullptr;
  QRadioButton* Rdonv = nullptr;
  QLineEdit* Edtname = nullptr;
  QComboBox* cbodiZ = nullptr;  // choosing a province refills cbodiC
  QComboBox* cbodiC = nullptr;
  QLineEdit* ledtjing = nullptr;
  QLineEdit* ledtwei = nullptr;
};

// Puts the record's moment, person and place into the panel. Every value is
// range-checked: a month, day, hour, minute, province or city that no item
// matches selects the first item (the unknown place for the province), and
// coordinates outside ±180 / ±90 give 120:00 and 30:00. The year is shown as
// stored; the chart's own year check reports one out of range.
void PutRecordIntoPanel(const ChartRecord& record, const InputPanel& panel);

}  // namespace lumora
