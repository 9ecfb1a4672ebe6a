#pragma once
// TFrmGanZhi (求干支): year, month and day stem-branch and weekday of any date
// from 4713 BC to AD 1582, by day counting. A modal dialog.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumora {

class MessageService;

class TFrmGanZhi : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmGanZhi(MessageService& messages, QWidget* parent = nullptr);

  void BtnokClick();

  QRadioButton* Rdoqian = nullptr;
  QRadioButton* Rdohou = nullptr;
  QLineEdit* Edtyear = nullptr;
  QComboBox* cbom = nullptr;
  QComboBox* cbod = nullptr;
  QPushButton* Btnok = nullptr;
  QLineEdit* Edtout = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  MessageService& messages_;
};

}  // namespace lumora
