// TFrmSetcan: loading, the 默认值 buttons, 确认 and 取消 against a real dat/set.ini.
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/ui/RadioGroupBox.h"
#include "app/ui/SettingsDialog.h"
#include "chart/ChartSettings.h"
#include "chart/ProgramDirectory.h"
#include "common/FileIo.h"

using namespace lumora;

// Each test runs against its own temporary program folder holding only an empty dat subfolder, so
// set.ini is absent unless the test writes it first.
class SettingsDialogTest : public QObject {
  Q_OBJECT

 private:
  std::filesystem::path dir_;
  // Held by pointer so init can replace it; destroying the previous QTemporaryDir removes the last
  // test's folder.
  std::unique_ptr<QTemporaryDir> temp_;

  // Yields an empty string when set.ini cannot be read, so a file that was never written compares
  // equal to "".
  std::string SetIni() const { return ReadFileBytes(DatPath(dir_, "set.ini")).value_or(""); }

 private slots:
  // QtTest calls init before every test function, giving each test a fresh folder.
  void init() {
    temp_ = std::make_unique<QTemporaryDir>();
    dir_ = temp_->path().toStdString();
    std::filesystem::create_directories(dir_ / "dat");
  }

  // With no set.ini, opening on kStarFate selects tab index 2 of seven, every radio group is on
  // item 0 and the swatch is white.
  void freshInstallShowsFirstItemsAndWhite() {
    TFrmSetcan dialog(dir_);
    dialog.Open(SettingsPage::kStarFate);
    QCOMPARE(dialog.PageSet->currentIndex(), 2);
    QCOMPARE(dialog.PageSet->tabText(5), QStringLiteral("大六壬"));
    QCOMPARE(dialog.PageSet->tabText(6), QStringLiteral("历法"));
    QCOMPARE(dialog.PageSet->count(), 7);
    // Every RadioGroupBox child is checked, so any single group that starts elsewhere fails the
    // test.
    for (RadioGroupBox* g : dialog.findChildren<RadioGroupBox*>()) {
      QCOMPARE(g->ItemIndex(), 0);
    }
    QCOMPARE(dialog.findChildren<RadioGroupBox*>().size(),
             15);  // the sixteenth value is the colour
    QCOMPARE(dialog.SwatchColor(), QColor(Qt::white));
    QCOMPARE(dialog.size(), QSize(349, 258));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("排盘设置"));
  }

  // Cancelling must leave set.ini byte for byte as written, even though a radio item was changed
  // before the click.
  void cancelWritesNothing() {
    WriteFileAtomically(DatPath(dir_, "set.ini"), "[bazi]\r\npai=1\r\n");
    TFrmSetcan dialog(dir_);
    dialog.Open(SettingsPage::kBazi);
    // Confirms that pai=1 was read from the file before anything is changed.
    QCOMPARE(dialog.Rdobz_pai->ItemIndex(), 1);
    dialog.Rdobz_zishi->SetItemIndex(1);
    dialog.BitBtn2->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(SetIni(), std::string("[bazi]\r\npai=1\r\n"));
  }

  // Btobazi resets only the 八字 page; RGrpGui keeps gui157=1 from the file. Once confirmed, every
  // listed key is on disk, with bkcolor=16777215 being white (255 | 255<<8 | 255<<16) and lifa=0.
  void resetOnePageThenConfirmWritesAllSixteen() {
    WriteFileAtomically(
        DatPath(dir_, "set.ini"),
        "[bazi]\r\nzishi=1\r\npai=1\r\n[dlr]\r\ngui157=1\r\n[global]\r\nendinfo=1\r\n");
    TFrmSetcan dialog(dir_);
    dialog.Open(SettingsPage::kBazi);
    dialog.Btobazi->click();
    QCOMPARE(dialog.Rdobz_zishi->ItemIndex(), 0);
    QCOMPARE(dialog.RGrpGui->ItemIndex(), 1);  // other pages keep their values
    dialog.Rdozw_7->SetItemIndex(2);
    dialog.BitBtn1->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Reads back from disk rather than from the dialog, so what is checked is what was written.
    const ChartSettings s = ReadChartSettings(dir_);
    QCOMPARE(s.zishi, 0);
    QCOMPARE(s.pai, 0);
    QCOMPARE(s.tg7, 2);
    QCOMPARE(s.gui157, 1);
    // endinfo=1 came from the file and the dialog has no control for it, so confirming must keep
    // it.
    QVERIFY(s.endinfo);  // the trailer switch is not the dialog's
    const std::string ini = SetIni();
    for (const char* key :
         {"zishi=", "pai=", "tg5=", "tg7=", "tg9=", "tm=", "run=", "guidao=", "bkcolor=16777215",
          "luoji=", "mGong=", "qiju=", "yuejiang=", "gui157=", "lifa=0"}) {
      QVERIFY2(ini.find(key) != std::string::npos, key);
    }
  }

  // Btolifa resets only Rdo_lifa on tab 6; pai keeps its 1 from the file, and both values survive
  // the confirm.
  void calendarPageHasItsOwnDefault() {
    WriteFileAtomically(DatPath(dir_, "set.ini"), "[global]\r\nlifa=1\r\n[bazi]\r\npai=1\r\n");
    TFrmSetcan dialog(dir_);
    dialog.Open(SettingsPage::kCalendar);
    QCOMPARE(dialog.PageSet->currentIndex(), 6);
    QCOMPARE(dialog.Rdo_lifa->ItemIndex(), 1);
    // With lifa=1, the label beside the choice must mention 1900.
    QVERIFY(dialog.Lab_lifa->text().contains(QStringLiteral("1900")));
    dialog.Btolifa->click();
    QCOMPARE(dialog.Rdo_lifa->ItemIndex(), 0);
    QCOMPARE(dialog.Rdobz_pai->ItemIndex(), 1);  // only its own page
    dialog.Rdo_lifa->SetItemIndex(1);
    dialog.BitBtn1->click();
    QCOMPARE(ReadChartSettings(dir_).lifa, 1);
    QCOMPARE(ReadChartSettings(dir_).pai, 1);
  }

  void starFateDefaultsAndColourDialog() {
    TFrmSetcan dialog(dir_);
    dialog.Open(SettingsPage::kStarFate);
    // Answer the real colour dialog as a user would.
    QTimer::singleShot(50, [] {
      auto* colors = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      QVERIFY(colors != nullptr);
      colors->setCurrentColor(QColor(208, 204, 192));
      colors->accept();
    });
    dialog.Button1->click();
    QCOMPARE(dialog.SwatchColor(), QColor(208, 204, 192));
    dialog.Rdozx_luoji->SetItemIndex(1);
    dialog.BitBtn1->click();
    // Red is stored in the low byte: 208 | 204<<8 | 192<<16 = 12635344.
    QCOMPARE(ReadChartSettings(dir_).bkcolor, 208 | (204 << 8) | (192 << 16));
    QCOMPARE(ReadChartSettings(dir_).luoji, 1);

    // A second dialog reads the saved colour back; Button2 then resets the star fate page to white
    // and luoji to 0.
    TFrmSetcan again(dir_);
    again.Open(SettingsPage::kStarFate);
    QCOMPARE(again.SwatchColor(), QColor(208, 204, 192));
    again.Button2->click();
    QCOMPARE(again.SwatchColor(), QColor(Qt::white));
    QCOMPARE(again.Rdozx_luoji->ItemIndex(), 0);
  }
};

// QTEST_MAIN builds the QApplication that the widgets and the modal colour dialog need.
QTEST_MAIN(SettingsDialogTest)
#include "SettingsDialog_qtest.moc"
