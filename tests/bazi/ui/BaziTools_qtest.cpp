// The Bazi tools: the flow months window and the reverse search dialog, alone
// and opened from the Bazi tab of the main window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "app/ui/MainWindow.h"
#include "bazi/ui/BaziTab.h"
#include "bazi/ui/FlowMonthsWindow.h"
#include "bazi/ui/ReverseSearchDialog.h"
#include "chart/ProgramDirectory.h"
#include "common/ui/MessageService.h"
#include "common/ui/UpDown.h"
#include "support/RecordingMessages.h"

using namespace lumora;

namespace {

using lumora::test::RecordingMessages;
using lumora::test::Shown;

// Stem and branch list indices of "甲子" style names.
void Choose(TFrmFanTui& dialog, const QString& pillars) {
  // The combo lists start at 甲 and 子, so a character's index in these strings is its list index.
  const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
  const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
  const QStringList names = pillars.split(' ');
  for (std::size_t i = 0; i < 4; ++i) {
    // names[i] holds two UTF-16 characters, stem then branch. The dialog has four stem combos and
    // four branch combos, from year to hour.
    dialog.cbotian[i]->setCurrentIndex(static_cast<int>(stems.indexOf(names[i][0])));
    dialog.cbodi[i]->setCurrentIndex(static_cast<int>(branches.indexOf(names[i][1])));
  }
}

// This fixed clock means every window built by NewWindow sees the same current moment.
const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 41));

}  // namespace

class BaziToolsTest : public QObject {
  Q_OBJECT

 private:
  RecordingMessages messages_;
  QTemporaryDir dir_;

  // Each call wipes and re-prepares the program directory, so every main window starts from a
  // fresh copy. It returns null if preparation fails, and it clears messages shown while opening
  // so that tests count only their own.
  std::unique_ptr<TFrmMain> NewWindow() {
    const std::filesystem::path programDir =
        std::filesystem::path(dir_.path().toStdString()) / "prog";
    std::filesystem::remove_all(programDir);
    if (!PrepareProgramDirectory(programDir)) return nullptr;
    auto window = std::make_unique<TFrmMain>(programDir);
    window->SetMessageService(&messages_);
    window->SetClock([] { return kNow; });
    window->show();
    messages_.shown.clear();
    return window;
  }

  // Tab 0 of the main window is taken to be the Bazi tab, and the static_cast depends on that.
  static BaziTab& Tab(TFrmMain& window) { return static_cast<BaziTab&>(window.Tab(0)); }

 private slots:
  // Qt Test calls init before each test slot, so every slot starts with no recorded messages.
  void init() { messages_.shown.clear(); }

  void flowWindowListsYearsAndMonths() {
    TFrmBzLiu window(messages_);
    window.Initialise(1990, 3);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("八字流月、流日速查"));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The 82 rows are 3 + 79, the same count rule the main window test checks with LuckStartAge()
    // + 79. Row 0 is the first year, 1990 at age 1.
    QCOMPARE(window.LstYear->count(), 82);
    QCOMPARE(window.LstYear->item(0)->text(), QStringLiteral("1990年-庚午(1岁)"));
    QCOMPARE(window.LstYear->currentRow(), 0);
    QCOMPARE(window.Treemd->topLevelItemCount(), 12);
    QTreeWidgetItem* first = window.Treemd->topLevelItem(0);
    // The first flow month is the 戊寅 month beginning 1990-02-04, and its days are collapsed
    // children.
    QVERIFY(first->text(0).startsWith(QStringLiteral("1月-戊寅 1990年2月4日")));
    QVERIFY(!first->isExpanded());
    QVERIFY(first->childCount() >= 28);
    // Row 10 is ten years on from 1990, so the tree is rebuilt for 2000.
    window.LstYearClick(10);
    QVERIFY(window.Treemd->topLevelItem(0)->text(0).startsWith(QStringLiteral("1月-戊寅 2000年")));
    QVERIFY(messages_.shown.empty());
  }

  void flowWindowRefusesYearsFrom2100() {
    TFrmBzLiu window(messages_);
    window.Initialise(2090, 5);
    window.show();
    window.LstYearClick(9);  // 2099
    // The twelfth month of 2099 runs into February 2100, yet it is still shown.
    const QString last = window.Treemd->topLevelItem(11)->text(0);
    QVERIFY(last.contains(QStringLiteral("-2100年2月")));
    window.LstYearClick(10);  // 2100: the message, the tree keeps 2099
    // Clicking 2100 yields exactly one message, and the window keeps its stay-on-top flag
    // afterwards.
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QCOMPARE(messages_.shown[0].text, QStringLiteral("流月、流日查看的年份在1900-2100年之间"));
    QCOMPARE(messages_.shown[0].caption, QStringLiteral("无法查看"));
    QCOMPARE(messages_.shown[0].icon, MessageIcon::kInformation);
    QCOMPARE(window.Treemd->topLevelItem(11)->text(0), last);
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }

  void reverseDialogDefaults() {
    // Pillar number 0 shows as 癸亥 in every combo. With false as the last argument, Rdonv1 starts
    // checked, and 排八字 stays disabled until a search succeeds.
    TFrmFanTui dialog(messages_, {0, 0, 0, 0}, false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("从八字反求出生日期"));
    for (std::size_t i = 0; i < 4; ++i) {
      QCOMPARE(dialog.cbotian[i]->currentText(), QStringLiteral("癸"));
      QCOMPARE(dialog.cbodi[i]->currentText(), QStringLiteral("亥"));
    }
    QVERIFY(dialog.Rdonv1->isChecked());
    QVERIFY(!dialog.Btnpai->isEnabled());
    QCOMPARE(dialog.Edtyear->text(), QStringLiteral("1950"));
    QCOMPARE(dialog.Upyear->Position(), 1950);
    // Pillar numbers 7, 19, 17 and 20 name 庚午 壬午 庚辰 癸未; only the year and hour combos are checked.
    TFrmFanTui chart(messages_, {7, 19, 17, 20}, true);  // 庚午 壬午 庚辰 癸未
    QCOMPARE(chart.cbotian[0]->currentText() + chart.cbodi[0]->currentText(),
             QStringLiteral("庚午"));
    QCOMPARE(chart.cbotian[3]->currentText() + chart.cbodi[3]->currentText(),
             QStringLiteral("癸未"));
    // Stepping down from 1 lands on -1, because there is no year 0.
    chart.Upyear->SetPosition(1);
    chart.Upyear->Step(-1);
    QCOMPARE(chart.Edtyear->text(), QStringLiteral("-1"));
  }

  void reverseDialogChecks_data() {
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    const QString yearText = QStringLiteral(
        "起始年必须在-"
        "850到2100年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-120");
    const QString valid = QStringLiteral("甲子 丙寅 甲子 甲子");
    QTest::newRow("year 0") << "0" << valid << yearText << "年份错误";
    QTest::newRow("2101") << "2101" << valid << yearText << "年份错误";
    // The edit holds 4 characters: below -999 only non-numeric text (counted as -1000).
    QTest::newRow("-999") << "-999" << valid << yearText << "年份错误";
    QTest::newRow("not a number") << "abc" << valid << yearText << "年份错误";
    // Passes the first test (above -1000), fails the search's own.
    QTest::newRow("-900") << "-900" << valid << yearText << "年份错误";
    // 甲丑 cannot exist, since a pillar's stem and branch share yin or yang. Each invalid pillar
    // names its own fault in the message.
    QTest::newRow("甲丑 year") << "1950"
                               << "甲丑 丙寅 甲子 甲子"
                               << "不存在这个年柱！"
                               << "无效的八字";
    QTest::newRow("甲丑 day") << "1950"
                              << "甲子 丙寅 甲丑 甲子"
                              << "不存在这个日柱！"
                              << "无效的八字";
    // A 甲 year's months begin at 丙寅, so 甲寅 is not one of its months. Likewise a 甲 day's hours
    // begin at 甲子, so 丙子 is refused.
    QTest::newRow("甲寅 month of 甲") << "1950"
                                      << "甲子 甲寅 甲子 甲子"
                                      << "不存在这个月柱！"
                                      << "无效的八字";
    QTest::newRow("丙子 hour of 甲") << "1950"
                                     << "甲子 丙寅 甲子 丙子"
                                     << "不存在这个时柱！"
                                     << "无效的八字";
  }
  void reverseDialogChecks() {
    QFETCH(QString, year);
    QFETCH(QString, pillars);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    TFrmFanTui dialog(messages_, {}, true);
    Choose(dialog, pillars);
    dialog.Edtyear->setText(year);
    dialog.Memo1->setPlainText(QStringLiteral("kept"));
    dialog.Btncha->click();
    // Each refusal shows exactly one message and leaves the memo, the year text and the disabled
    // 排八字 button as they were.
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QCOMPARE(messages_.shown[0].text, text);
    QCOMPARE(messages_.shown[0].caption, caption);
    QCOMPARE(dialog.Memo1->toPlainText(), QStringLiteral("kept"));
    QCOMPARE(dialog.Edtyear->text(), year);
    QVERIFY(!dialog.Btnpai->isEnabled());
  }

  void reverseDialogSearches() {
    TFrmFanTui dialog(messages_, {}, true);
    Choose(dialog, QStringLiteral("甲子 丙寅 甲子 甲子"));
    dialog.Edtyear->setText(QStringLiteral("1500"));
    dialog.Btncha->click();
    QVERIFY(messages_.shown.empty());
    // Searching forward from 1500 finds 1624-02-27 in the 子 hour, and FoundMoment holds minute 5
    // of that hour.
    QCOMPARE(dialog.Memo1->toPlainText(), QStringLiteral("符合命例\n1624年2月27日0时\n\n"));
    QVERIFY(dialog.Btnpai->isEnabled());
    QCOMPARE(dialog.FoundMoment(), (YiDateTime{1624, 2, 27, 0, 5}));
    dialog.Btncha->click();  // success appends
    QCOMPARE(dialog.Memo1->toPlainText().count(QStringLiteral("符合命例")), 2);
    // 癸 month and hour stems, and BC years shown as entered.
    Choose(dialog, QStringLiteral("甲子 癸酉 戊午 癸亥"));
    dialog.Edtyear->setText(QStringLiteral("-850"));
    dialog.Btncha->click();
    QVERIFY(messages_.shown.empty());
    QCOMPARE(dialog.Memo1->toPlainText().count(QStringLiteral("符合命例")), 3);
    QCOMPARE(dialog.Upyear->Position(), -849);
    // Failure replaces the memo and disables 排八字.
    Choose(dialog, QStringLiteral("甲子 丙寅 甲子 甲子"));
    dialog.Edtyear->setText(QStringLiteral("1925"));
    dialog.Btncha->click();
    QCOMPARE(dialog.Memo1->toPlainText(),
             QStringLiteral("没有符合的八字，改变起始年反推，或许可以找到。\n\n"));
    QVERIFY(!dialog.Btnpai->isEnabled());
    // 全部列出: every moment; a double click hands one back.
    dialog.BtnAll->click();
    // 全部列出 also lists moments before the start year: the last item is in 1924, although the search
    // began at 1925.
    QVERIFY(dialog.LstAll->count() > 5);
    QListWidgetItem* item = dialog.LstAll->item(dialog.LstAll->count() - 1);
    QCOMPARE(item->text(), QStringLiteral("1924年2月14日 23:00-15日 1:00"));
    emit dialog.LstAll->itemDoubleClicked(item);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The double-clicked 子 hour runs from 23:00 on the 14th to 1:00 on the 15th, and the moment
    // handed back is 0:05 on the 15th.
    QCOMPARE(dialog.FoundMoment(), (YiDateTime{1924, 2, 15, 0, 5}));
  }

  void baziTabOpensTheTools() {
    auto window = NewWindow();
    QVERIFY(window != nullptr);
    BaziTab& tab = Tab(*window);
    QVERIFY(tab.SbtoBzLiu->isEnabled());
    QVERIFY(tab.SbtoFanTui->isEnabled());
    // With no valid chart yet, the button only reports that a chart is needed.
    tab.SbtoBzLiu->click();
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QCOMPARE(messages_.shown[0].text,
             QStringLiteral("请先排一个正确的盘,且流月查看时间在1900-2100年之间"));
    QCOMPARE(messages_.shown[0].caption, QStringLiteral("排盘"));
    messages_.shown.clear();

    window->PagePan->setCurrentIndex(0);
    // Combo indices start at 0: month index 4 is May and day index 14 is the 15th, with hour 14
    // and minute 30. The chart is therefore 1990-05-15 14:30, the same moment the CLI test charts.
    window->EdtYear->setText(QStringLiteral("1990"));
    window->cbom->setCurrentIndex(4);
    window->cbod->setCurrentIndex(14);
    window->cbos->setCurrentIndex(14);
    window->cbomin->setCurrentIndex(30);
    window->BtnpaiClick();
    QVERIFY(window->ChartValid(Method::kBazi));
    tab.SbtoBzLiu->click();
    QVERIFY(messages_.shown.empty());
    auto flows = window->findChildren<TFrmBzLiu*>();
    QCOMPARE(flows.size(), 1);
    QCOMPARE(flows[0]->LstYear->count(), tab.LuckStartAge() + 79);
    QCOMPARE(flows[0]->LstYear->item(0)->text(), QStringLiteral("1990年-庚午(1岁)"));
    flows[0]->LstYearClick(5);
    // A second click brings back the same window: one child remains, and its tree still shows 1995
    // from row 5.
    tab.SbtoBzLiu->click();  // shown again, not re-initialised
    QCOMPARE(window->findChildren<TFrmBzLiu*>().size(), 1);
    QVERIFY(flows[0]->Treemd->topLevelItem(0)->text(0).contains(QStringLiteral("1995年")));
    flows[0]->close();
    // Closing schedules the window's deletion, and delivering deferred deletes lets the child
    // count drop to 0.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window->findChildren<TFrmBzLiu*>().size(), 0);

    // The reverse search, pre-filled with the chart's pillars, hands a moment
    // back: the frame charts it on the Bazi tab.
    window->Rdonv->setChecked(true);
    window->ChkSun->setChecked(true);
    window->PagePan->setCurrentIndex(1);
    QString prefilled;
    // The button opens the dialog modally and blocks, so this timer drives the dialog from inside
    // its event loop. It records the pre-filled pillars and gender, searches from 1960 and hands
    // the moment back. If no modal dialog is open, it does nothing.
    QTimer::singleShot(50, [&prefilled] {
      auto* dialog = qobject_cast<TFrmFanTui*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      for (std::size_t i = 0; i < 4; ++i) {
        prefilled += dialog->cbotian[i]->currentText() + dialog->cbodi[i]->currentText() + ' ';
      }
      prefilled += dialog->Rdonv1->isChecked() ? QStringLiteral("女") : QStringLiteral("男");
      dialog->Edtyear->setText(QStringLiteral("1960"));
      dialog->Btncha->click();
      dialog->Btnpai->click();
    });
    tab.SbtoFanTui->click();
    // The pillars come from the chart, and 女 comes from Rdonv being checked in the main window.
    QCOMPARE(prefilled, QStringLiteral("庚午 辛巳 庚辰 癸未 女"));
    QVERIFY(messages_.shown.empty());
    QCOMPARE(window->PagePan->currentIndex(), 0);
    QVERIFY(window->ChartValid(Method::kBazi));
    // Charting the returned moment leaves Rdogl checked and true solar time off, and keeps the
    // female button. It draws the chart for 1990 at hour index 14 and minute index 5, with the 坤造
    // heading following the female choice.
    QVERIFY(window->Rdogl->isChecked());
    QVERIFY(!window->ChkSun->isChecked());
    QVERIFY(window->Rdonv->isChecked());
    QCOMPARE(window->EdtYear->text(), QStringLiteral("1990"));
    QCOMPARE(window->cbos->currentIndex(), 14);
    QCOMPARE(window->cbomin->currentIndex(), 5);
    QVERIFY(window->TextControl(0)->toPlainText().contains(
        QStringLiteral("坤造  庚午        辛巳        庚辰        癸未")));
  }
};

QTEST_MAIN(BaziToolsTest)
#include "BaziTools_qtest.moc"
