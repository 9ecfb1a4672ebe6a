#pragma once
// TFrmFanTui (从八字反求出生日期): a birth moment from four chosen pillars. The
// search ("反推") finds the first moment from the start year; "全部列出" lists
// every moment of -849..2100. "排八字" or a double click on a listed moment
// closes the dialog with OK, handing the moment to the main window.
#include <QDialog>
#include <array>
#include <cstdint>

#include "calendar/CalendarTypes.h"

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QLineEdit;

namespace lumora {

class MessageService;
class UpDown;
struct PillarSet;

class TFrmFanTui : public QDialog {
  Q_OBJECT
 public:
  // `pillars`: the four pillar numbers of the last Bazi chart (zeros before
  // the first, which show 癸亥).
  TFrmFanTui(MessageService& messages, const std::array<std::uint8_t, 4>& pillars, bool male,
             QWidget* parent = nullptr);

  // The calendar of the charts (the settings' lifa); the computed one by default.
  void SetCalendar(CalendarMode mode) { calendar_ = mode; }

  void BtnchaClick();  // 反推
  void BtnAllClick();  // 全部列出

  // The moment found (astronomical year) and the sex chosen, read after OK.
  const YiDateTime& FoundMoment() const { return found_; }
  bool Male() const;

  std::array<QComboBox*, 4> cbotian{};
  std::array<QComboBox*, 4> cbodi{};
  QRadioButton* Rdona1 = nullptr;
  QRadioButton* Rdonv1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QLineEdit* Edtyear = nullptr;
  UpDown* Upyear = nullptr;
  QPushButton* Btncha = nullptr;
  QPushButton* Btnpai = nullptr;
  QPushButton* BtnAll = nullptr;
  QListWidget* LstAll = nullptr;

 private:
  CalendarMode calendar_ = CalendarMode::Computed;
  // The start year as entered, or nullopt after the warning.
  bool ReadStartYear(int& year, int lowest);
  // The chosen pillars, or false after the message.
  bool ReadPillars(PillarSet& pillars);
  void Search();

  MessageService& messages_;
  YiDateTime found_;
};

}  // namespace lumora
