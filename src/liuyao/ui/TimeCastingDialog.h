#pragma once
// TFrmGTime (时间起卦法): a hexagram from a moment, either 时间起卦 (with an
// added number or character) or the 终身卦 of a birth moment.
#include <QDateTime>
#include <QDialog>
#include <functional>

#include "calendar/CalendarTypes.h"
#include "chart/ChartInput.h"
#include "liuyao/Casting.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace lumora {

class MessageService;

class TFrmGTime : public QDialog {
  Q_OBJECT
 public:
  // Starts from the panel's moment; `clock` gives 现在时间.
  TFrmGTime(
      QWidget* parent, MessageService& messages, const ChartInput& panel,
      std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });

  // Set on an accepted close.
  liuyao::CastCodes codes;
  bool lifetime = false;
  YiDateTime solar;  // the moment the casting used

  void SpeedButton1Click();
  void BtnokClick();
  void BitBtn1Click();

  QRadioButton* Rdogl = nullptr;
  QRadioButton* Rdonl = nullptr;
  QCheckBox* Chkrun = nullptr;
  QLineEdit* Edtyear = nullptr;
  QSpinBox* Updyear = nullptr;
  QComboBox* cbom = nullptr;
  QComboBox* cbod = nullptr;
  QComboBox* cbos = nullptr;
  QComboBox* cbomin = nullptr;
  QPushButton* SpeedButton1 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QRadioButton* Rdonoadd = nullptr;
  QRadioButton* Rdohz = nullptr;
  QLineEdit* ledthz = nullptr;
  QRadioButton* Rdonum = nullptr;
  QLineEdit* ledtnum = nullptr;
  QPushButton* Btnok = nullptr;
  QRadioButton* RdoGan = nullptr;
  QRadioButton* RdoZhi = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;

 public:
  // The calendar of the charts (the settings' lifa); the computed one by default.
  void SetCalendar(CalendarMode mode) { calendar_ = mode; }
  // Where an added character's strokes come from, asked only when one is
  // added (reading the table may warn); the built-in table without it.
  void SetStrokes(std::function<const liuyao::StrokeTable&()> strokes) {
    strokes_ = std::move(strokes);
  }

 private:
  CalendarMode calendar_ = CalendarMode::Computed;
  std::function<const liuyao::StrokeTable&()> strokes_;
  // The checked moment's numbers, or nullopt after the message was shown.
  std::optional<liuyao::TimeNumbers> Numbers();
  void Refuse(const liuyao::CastError& error);
  void UpdateEdits();

  MessageService& messages_;
  std::function<QDateTime()> clock_;
};

}  // namespace lumora
