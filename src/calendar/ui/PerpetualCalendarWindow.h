#pragma once
// TFrmWnl: the perpetual calendar (万年历), 1900-2050. A month grid drawn on a
// picture, the month's two terms, the animal and the pillars of the chosen
// moment. Modeless and on top; the main window keeps at most one.
#include <QDateTime>
#include <QWidget>
#include <functional>

#include "calendar/MonthGrid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace lumora {

class MessageService;
class PictureView;
class UpDown;

class TFrmWnl : public QWidget {
  Q_OBJECT
 public:
  // `clock` gives "now" (the current time when empty).
  TFrmWnl(MessageService& messages, std::function<QDateTime()> clock = {},
          QWidget* parent = nullptr);

  // Draws the month of the chosen date; false (with a message) when the year
  // or the date is not usable.
  bool Redraw();
  // Asked at every redraw for the calendar of the charts' settings.
  void SetCalendarSource(std::function<CalendarMode()> source) {
    calendarSource_ = std::move(source);
  }
  void PrevMonthClick();  // BitBtn2
  void NextMonthClick();  // BitBtn1
  void NowClick();        // sbtnnow
  void YearEnter();       // Enter in EdtYear
  void DayClick(int x, int y);

  const MonthGrid& Grid() const { return grid_; }

  QLabel* labxiao = nullptr;
  QLabel* labtitle = nullptr;
  QToolButton* BitBtn2 = nullptr;
  QToolButton* BitBtn1 = nullptr;
  QToolButton* sbtnnow = nullptr;
  PictureView* Img1 = nullptr;
  QLineEdit* EdtYear = nullptr;
  UpDown* UdYear = nullptr;
  QComboBox* cbom = nullptr;
  QComboBox* cbod = nullptr;
  QComboBox* cbos = nullptr;
  QComboBox* cbomin = nullptr;
  QPlainTextEdit* memjie1 = nullptr;
  QPlainTextEdit* memjie2 = nullptr;
  QCheckBox* chkjq = nullptr;
  QPlainTextEdit* memgz = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetMoment(const QDateTime& moment);

  MessageService& messages_;
  std::function<QDateTime()> clock_;
  MonthGrid grid_;
  std::function<CalendarMode()> calendarSource_;
};

}  // namespace lumora
