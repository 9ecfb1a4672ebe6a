#pragma once
// TFrmLiu ("流年时间(公历)"): asks for the moment and time zone of the
// star-fate flow-year chart. Years 1900-2200 in the dialog; the chart itself
// takes dates up to 2100.
#include <QDateTime>
#include <QDialog>
#include <functional>

#include "calendar/CalendarTypes.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace lumora {

class MessageService;

class TFrmLiu : public QDialog {
  Q_OBJECT
 public:
  // `now` gives the current local time for 现在时间 (tests inject their own).
  TFrmLiu(QWidget* parent, MessageService& messages,
          std::function<QDateTime()> now = &QDateTime::currentDateTime);

  // Sets the controls from the kept zone index and flow moment.
  void Open(int zoneIndex, const YiDateTime& moment);
  // After OK: the chosen moment (seconds 0) and zone index.
  const YiDateTime& Moment() const { return moment_; }
  int ZoneIndex() const { return zone_; }

  void UpDyearClick();
  void SbtoNowClick();
  void BtnokClick();

  // The year position 0-300 (1900-2200) of the up-down beside EdtYear.
  int UpDyearPosition() const { return upDyear_; }
  void StepUpDyear(int steps);

  QLineEdit* EdtYear = nullptr;
  QWidget* UpDyear = nullptr;
  QComboBox* cbom = nullptr;
  QComboBox* cbod = nullptr;
  QComboBox* cbos = nullptr;
  QComboBox* cbomin = nullptr;
  QComboBox* Cboshiqu = nullptr;
  QToolButton* SbtoNow = nullptr;
  QPushButton* Btnok = nullptr;
  QPushButton* Btncancel = nullptr;

 private:
  void SetClock(int month, int day, int hour, int minute);

  MessageService& messages_;
  std::function<QDateTime()> now_;
  int upDyear_ = 0;
  YiDateTime moment_;
  int zone_ = 8;
};

}  // namespace lumora
