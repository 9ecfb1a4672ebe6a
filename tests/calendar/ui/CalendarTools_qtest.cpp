// The perpetual calendar and the stem-branch finder: their controls, redraws,
// messages and navigation, and how the main window opens them.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/ui/MainWindow.h"
#include "calendar/ui/GanZhiFinderDialog.h"
#include "calendar/ui/PerpetualCalendarWindow.h"
#include "chart/ProgramDirectory.h"
#include "common/ui/MessageService.h"
#include "common/ui/PictureView.h"
#include "common/ui/UpDown.h"
#include "support/RecordingMessages.h"

using namespace lumora;

namespace {

using lumora::test::RecordingMessages;
using lumora::test::Shown;

const QDateTime kNow(QDate(2000, 2, 4), QTime(22, 10));

}  // namespace

class CalendarToolsTest : public QObject {
  Q_OBJECT

 private:
  RecordingMessages messages_;

  std::unique_ptr<TFrmWnl> NewCalendar() {
    auto wnl = std::make_unique<TFrmWnl>(messages_, [] { return kNow; });
    wnl->show();
    return wnl;
  }

 private slots:
  void init() { messages_.shown.clear(); }

  void calendarShowsTheMoment() {
    auto wnl = NewCalendar();
    QCOMPARE(wnl->windowTitle(), QStringLiteral("Lumora万年历"));
    QCOMPARE(wnl->size(), QSize(526, 367));
    QVERIFY(wnl->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!wnl->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(wnl->EdtYear->text(), QStringLiteral("2000"));
    QCOMPARE(wnl->UdYear->Position(), 100);
    QCOMPARE(wnl->cbom->currentText(), QStringLiteral("2月"));
    QCOMPARE(wnl->cbod->count(), 31);
    QCOMPARE(wnl->cbomin->itemText(59), QStringLiteral("59分"));
    QCOMPARE(wnl->labtitle->text(), QStringLiteral("2000年2月"));
    QCOMPARE(wnl->memjie1->toPlainText(), QStringLiteral("立春4日20时40分"));
    QCOMPARE(wnl->memjie2->toPlainText(), QStringLiteral("雨水19日16时33分"));
    // By the lunar calendar 4 February is still the year of the hare.
    QCOMPARE(wnl->labxiao->text(), QStringLiteral("兔年"));
    QCOMPARE(wnl->memgz->toPlainText(), QStringLiteral("己卯年\n丁丑月\n壬辰日\n辛亥时"));
    wnl->chkjq->setChecked(true);
    QCOMPARE(wnl->labxiao->text(), QStringLiteral("龙年"));
    QCOMPARE(wnl->memgz->toPlainText(), QStringLiteral("庚辰年\n戊寅月\n壬辰日\n辛亥时"));
    wnl->cbos->setCurrentIndex(23);
    QCOMPARE(wnl->memgz->toPlainText(), QStringLiteral("庚辰年\n戊寅月\n癸巳日\n壬子时"));
    QVERIFY(messages_.shown.empty());
    // The picture: the form colour, the grid lines, the marker on the 4th
    // (Friday, column 4 of row 1).
    const QImage& image = wnl->Img1->Image();
    QCOMPARE(image.pixelColor(2, 2), QColor(255, 255, 200));
    QCOMPARE(image.pixelColor(64, 20), QColor(0, 0, 0));
    int green = 0;
    for (int y = 48; y < 94; ++y) green += image.pixelColor(4 * 64 + 1, y) == QColor(0, 128, 0);
    QVERIFY(green > 10);
  }

  void calendarMessages() {
    auto wnl = NewCalendar();
    wnl->EdtYear->setText(QStringLiteral("1899"));
    QVERIFY(!wnl->Redraw());
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QCOMPARE(messages_.shown[0].text, QStringLiteral("年份在1900-2050之间"));
    QCOMPARE(messages_.shown[0].caption, QStringLiteral("年份不对"));
    QCOMPARE(messages_.shown[0].icon, MessageIcon::kError);
    wnl->EdtYear->setText(QStringLiteral("2051"));
    QTest::keyClick(wnl->EdtYear, Qt::Key_Return);
    QCOMPARE(messages_.shown.size(), std::size_t{2});
    QCOMPARE(messages_.shown[1].caption, QStringLiteral("错误"));
    QCOMPARE(wnl->labtitle->text(), QStringLiteral("2000年2月"));
    wnl->EdtYear->setText(QStringLiteral("1900"));
    QTest::keyClick(wnl->EdtYear, Qt::Key_Return);
    QCOMPARE(wnl->labtitle->text(), QStringLiteral("1900年2月"));
    QCOMPARE(wnl->UdYear->Position(), 0);
    // 29 February 1900 does not exist (Gregorian rule).
    wnl->cbod->setCurrentIndex(28);
    QCOMPARE(messages_.shown.size(), std::size_t{3});
    QCOMPARE(messages_.shown[2].text, QStringLiteral("不存在这个日期，请重新输入！"));
    QCOMPARE(messages_.shown[2].caption, QStringLiteral("日期不对"));
    QCOMPARE(wnl->Grid().days.size(), std::size_t{28});
  }

  void calendarNavigation() {
    auto wnl = NewCalendar();
    wnl->cbod->setCurrentIndex(20);
    wnl->EdtYear->setText(QStringLiteral("2000"));
    wnl->cbom->setCurrentIndex(0);
    wnl->BitBtn2->click();
    QCOMPARE(wnl->labtitle->text(), QStringLiteral("1999年12月"));
    QCOMPARE(wnl->cbod->currentIndex(), 0);
    QCOMPARE(wnl->UdYear->Position(), 99);
    wnl->BitBtn1->click();
    QCOMPARE(wnl->labtitle->text(), QStringLiteral("2000年1月"));
    // The ends of the range.
    wnl->EdtYear->setText(QStringLiteral("1900"));
    QVERIFY(wnl->Redraw());
    wnl->BitBtn2->click();
    QCOMPARE(wnl->labtitle->text(), QStringLiteral("1900年1月"));
    wnl->EdtYear->setText(QStringLiteral("2050"));
    wnl->cbom->setCurrentIndex(11);
    QCOMPARE(wnl->labtitle->text(), QStringLiteral("2050年12月"));
    wnl->BitBtn1->click();
    QCOMPARE(wnl->labtitle->text(), QStringLiteral("2050年12月"));
    QCOMPARE(wnl->EdtYear->text(), QStringLiteral("2050"));
    // The up-down writes its position, then redraws.
    wnl->UdYear->Step(-1);
    QCOMPARE(wnl->EdtYear->text(), QStringLiteral("2049"));
    QCOMPARE(wnl->labtitle->text(), QStringLiteral("2049年12月"));
    wnl->sbtnnow->click();
    QCOMPARE(wnl->labtitle->text(), QStringLiteral("2000年2月"));
    QVERIFY(messages_.shown.empty());
  }

  void calendarDayClicks() {
    auto wnl = NewCalendar();  // February 2000 starts on a Tuesday (column 1)
    QTest::mouseClick(wnl->Img1, Qt::LeftButton, {}, QPoint(3 * 64 + 10, 2 * 47 + 10));
    QCOMPARE(wnl->cbod->currentIndex(), 9);  // the 10th
    QTest::mouseClick(wnl->Img1, Qt::RightButton, {}, QPoint(10, 2 * 47 + 10));
    QCOMPARE(wnl->cbod->currentIndex(), 9);
    // The header, an empty cell and the strip right of the grid select nothing.
    for (const QPoint p :
         {QPoint(100, 10), QPoint(10, 57), QPoint(448, 57), QPoint(449, 150), QPoint(10, 329)}) {
      QTest::mouseClick(wnl->Img1, Qt::LeftButton, {}, p);
      QCOMPARE(wnl->cbod->currentIndex(), 9);
    }
    QTest::mouseClick(wnl->Img1, Qt::LeftButton, {}, QPoint(10, 5 * 47 + 10));
    QCOMPARE(wnl->cbod->currentIndex(), 27);
    QVERIFY(messages_.shown.empty());
  }

  void finderComputes() {
    TFrmGanZhi dialog(messages_);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("求干支"));
    QCOMPARE(dialog.size(), QSize(320, 130));
    QVERIFY(dialog.Rdohou->isChecked());
    QCOMPARE(dialog.Edtyear->text(), QStringLiteral("1500"));
    QCOMPARE(dialog.cbom->currentText(), QStringLiteral("6月"));
    QCOMPARE(dialog.cbod->currentText(), QStringLiteral("15日"));
    dialog.Edtyear->setText(QStringLiteral("1582"));
    dialog.cbom->setCurrentIndex(9);
    dialog.cbod->setCurrentIndex(3);
    dialog.Btnok->click();
    QCOMPARE(dialog.Edtout->text(), QStringLiteral("壬午年  己酉月  癸酉日  星期四"));
    dialog.Rdoqian->setChecked(true);
    dialog.Edtyear->setText(QStringLiteral("1"));
    dialog.cbom->setCurrentIndex(1);
    dialog.cbod->setCurrentIndex(28);  // 29 February of 1 BC: a leap year
    dialog.Btnok->click();
    QVERIFY(messages_.shown.empty());
    QVERIFY(dialog.Edtout->text().startsWith(QStringLiteral("庚申年  戊寅月")));
    const QString shown = dialog.Edtout->text();
    // AD 1 was no leap year: the output stays.
    dialog.Rdohou->setChecked(true);
    dialog.Btnok->click();
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QCOMPARE(messages_.shown[0].text, QStringLiteral("不存在这个日期！"));
    QCOMPARE(messages_.shown[0].caption, QStringLiteral("日子错误"));
    QCOMPARE(dialog.Edtout->text(), shown);
    for (const QString& year :
         {QStringLiteral("0"), QString(), QStringLiteral("1583"), QStringLiteral("abc")}) {
      messages_.shown.clear();
      dialog.Edtyear->setText(year);
      dialog.Btnok->click();
      QCOMPARE(messages_.shown.size(), std::size_t{1});
      QCOMPARE(messages_.shown[0].text,
               QStringLiteral("计算年份在公元前 4713至 1582年且没有公元0年"));
      QCOMPARE(messages_.shown[0].caption, QStringLiteral("年份错误"));
      QVERIFY(dialog.Edtyear->text().isEmpty());
    }
  }

  void mainWindowOpensThem() {
    QTemporaryDir dir;
    const std::filesystem::path programDir = std::filesystem::path(dir.path().toStdString()) / "p";
    QVERIFY(PrepareProgramDirectory(programDir));
    TFrmMain window(programDir);
    window.SetMessageService(&messages_);
    window.SetClock([] { return kNow; });
    window.show();
    QVERIFY(window.mnuT_wnl->isEnabled());
    QVERIFY(window.mnuT_ganzhi->isEnabled());
    window.mnuT_wnl->trigger();
    auto calendars = window.findChildren<TFrmWnl*>();
    QCOMPARE(calendars.size(), 1);
    TFrmWnl* first = calendars[0];
    QVERIFY(first->isVisible());
    QCOMPARE(first->labtitle->text(), QStringLiteral("2000年2月"));
    window.mnuT_wnl->trigger();
    QCOMPARE(window.findChildren<TFrmWnl*>().size(), 1);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.findChildren<TFrmWnl*>().size(), 0);
    window.mnuT_wnl->trigger();
    QCOMPARE(window.findChildren<TFrmWnl*>().size(), 1);

    bool sawFinder = false;
    QTimer::singleShot(50, [&sawFinder] {
      auto* finder = qobject_cast<TFrmGanZhi*>(QApplication::activeModalWidget());
      sawFinder = finder != nullptr;
      if (finder != nullptr) finder->reject();
    });
    window.mnuT_ganzhi->trigger();
    QVERIFY(sawFinder);
    QVERIFY(messages_.shown.empty());
  }
};

QTEST_MAIN(CalendarToolsTest)
#include "CalendarTools_qtest.moc"
