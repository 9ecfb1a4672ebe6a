// The casting dialogs and the 八卦六爻 tab: coins by hand and by tosses, the
// time dialog's checks and the lifetime hexagram, trigrams by hand, number and
// character casting through the input box, and the line hint of a click.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <functional>

#include "app/ui/MainWindow.h"
#include "chart/ProgramDirectory.h"
#include "common/EmbeddedResources.h"
#include "common/FileIo.h"
#include "common/ui/MessageService.h"
#include "common/ui/RichTextView.h"
#include "liuyao/ui/CoinCastingDialog.h"
#include "liuyao/ui/HandHexagramDialog.h"
#include "liuyao/ui/LiuyaoTab.h"
#include "liuyao/ui/TimeCastingDialog.h"

using namespace lumora;

namespace {

// Replaces the window's message boxes: Show records each message as caption, colon, text so tests
// can compare exact strings, and Ask answers no without blocking.
class RecordingMessages : public MessageService {
 public:
  void Show(QWidget*, const QString& text, const QString& caption, MessageIcon) override {
    shown.push_back(caption + ":" + text);
  }
  bool Ask(QWidget*, const QString&, const QString&, MessageIcon) override { return false; }
  QStringList shown;
};

// Runs `act` on the next modal dialog once it is up.
void WhenModal(std::function<void(QWidget*)> act) {
  // A modal dialog's exec blocks the test, so this heap timer polls every 5 ms from inside that
  // event loop; it stops and schedules its own deletion before act runs, so act fires once.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(w);
    }
  });
  timer->start();
}

// Only the moment is set; the time dialog starts from it and, in the lifetime test, returns it
// unchanged as its solar time.
ChartInput Panel(int year, int month, int day, int hour, int minute) {
  ChartInput in;
  in.year = static_cast<std::int16_t>(year);
  in.month = static_cast<std::int16_t>(month);
  in.day = static_cast<std::int16_t>(day);
  in.hour = static_cast<std::int16_t>(hour);
  in.minute = static_cast<std::int16_t>(minute);
  return in;
}

}  // namespace

class LiuyaoTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Declared before window_, so it is destroyed after the window that holds a pointer to it.
  RecordingMessages messages_;
  std::unique_ptr<TFrmMain> window_;

  template <typename T>
  T* Control(const char* name) {
    return window_->findChild<T*>(QString::fromLatin1(name));
  }
  // Tab 3 is the 八卦六爻 page; the reference dynamic_cast throws std::bad_cast if another tab sits
  // there.
  LiuyaoTab& Tab() { return dynamic_cast<LiuyaoTab&>(window_->Tab(3)); }

 private slots:
  void init() {
    // Each test rebuilds the program directory from scratch, so files that one test writes, such
    // as hzlen.dat, can't reach the next.
    const auto programDir = std::filesystem::path(dir_.path().toStdString()) / "prog";
    std::filesystem::remove_all(programDir);
    QVERIFY(PrepareProgramDirectory(programDir));
    window_ = std::make_unique<TFrmMain>(programDir);
    window_->SetMessageService(&messages_);
    window_->show();
    window_->PagePan->setCurrentIndex(3);
    Control<QLineEdit>("LedtEvent0")->setText(QStringLiteral("问事"));
    // Messages raised while the window opened are dropped, so each test compares only its own.
    messages_.shown.clear();
  }
  void cleanup() { window_.reset(); }

  void coinsByHand() {
    TFrmGua dialog(nullptr, 1);
    // Each item becomes code digit item+1 in the same order, and the changed code turns a moving 3
    // into 2 and a moving 4 into 1: 123412 gives 122112.
    const int items[6] = {0, 1, 2, 3, 0, 1};
    for (int g = 0; g < 6; ++g) dialog.SetItem(g, items[g]);
    dialog.Btnsok->click();
    QVERIFY(dialog.done);
    QCOMPARE(dialog.codes.main, std::string("123412"));
    QCOMPARE(dialog.codes.changed, std::string("122112"));
  }

  void coinsByTossesFillTheGroupsFromTheBottom() {
    TFrmGua dialog(nullptr, 7);
    QCOMPARE(dialog.Timer1->interval(), 16);
    QCOMPARE(dialog.Timer1->timerType(), Qt::PreciseTimer);
    QCOMPARE(dialog.Btosat->text(), QStringLiteral("第1次摇"));
    for (int t = 1; t <= 6; ++t) {
      dialog.Btosat->click();
      QVERIFY(dialog.Timer1->isActive());
      QVERIFY(!dialog.Btosat->isEnabled() && !dialog.Btnresture->isEnabled());
      dialog.Timer1Timer();  // one frame of the animation: the toss of this line
      dialog.Btostop->click();
      QVERIFY(!dialog.Timer1->isActive());
      // After each stop the button names the next toss; after the sixth it offers to cast.
      QCOMPARE(dialog.Btosat->text(),
               t < 6 ? QStringLiteral("第%1次摇").arg(t + 1) : QStringLiteral("布卦"));
    }
    // Seed 7 tosses two plain sides four times, then one, then none (三个面).
    const int expected[6] = {3, 0, 1, 1, 1, 1};
    // Tosses fill from Item(5) upward: four tosses of two plain sides give 1 in groups 5 to 2,
    // then 0 and 3 fill the two groups above.
    for (int g = 0; g < 6; ++g) QCOMPARE(dialog.Item(g), expected[g]);
    QVERIFY(!dialog.done);
    dialog.Btosat->click();  // the seventh press casts
    QVERIFY(dialog.done);
    // Each group plus one gives the code digit, top line first: {3,0,1,1,1,1} becomes 412222.
    QCOMPARE(dialog.codes.main, std::string("412222"));
  }

  void coinsStartAgainKeepsTheGroups() {
    TFrmGua dialog(nullptr, 7);
    dialog.Btosat->click();
    dialog.Timer1Timer();
    dialog.Btostop->click();
    const int bottom = dialog.Item(5);
    // Starting again resets only the toss counter and the button states; groups already filled
    // keep their values.
    dialog.Btnresture->click();
    QCOMPARE(dialog.TossCount(), 0);
    QCOMPARE(dialog.Btosat->text(), QStringLiteral("第1次摇"));
    QVERIFY(!dialog.Btostop->isEnabled());
    QCOMPARE(dialog.Item(5), bottom);
    // Closing without casting leaves done false.
    dialog.BitBtn1->click();
    QVERIFY(!dialog.done);
  }

  void timeDialogRefusesBadInputAndStaysOpen() {
    TFrmGTime dialog(nullptr, messages_, Panel(2000, 1, 1, 23, 30));
    dialog.Edtyear->setText(QStringLiteral("1899"));
    // The year 1899 is outside 1900 to 2100, so the dialog shows a message and stays open without
    // a result.
    dialog.Btnok->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(messages_.shown.takeLast(),
             QStringLiteral("时间错误:起卦年份在 1900-2100之间,请重新输入！"));
    dialog.Edtyear->setText(QStringLiteral("2000"));
    dialog.Rdonum->setChecked(true);
    dialog.ledtnum->setText(QStringLiteral("0"));
    // Zero is outside 1 to 999, and the field is cleared for a new entry.
    dialog.Btnok->click();
    QCOMPARE(messages_.shown.takeLast(), QStringLiteral("提示:请输入1至999之间的数"));
    QVERIFY(dialog.ledtnum->text().isEmpty());
    dialog.Rdohz->setChecked(true);
    QVERIFY(dialog.ledthz->isEnabled() && !dialog.ledtnum->isEnabled());
    dialog.ledthz->setText(QStringLiteral("ab"));
    // Two characters are refused and the field is cleared; a single ASCII letter gets a different
    // hint, and a character with no stroke count gets a third.
    dialog.Btnok->click();
    QCOMPARE(messages_.shown.takeLast(), QStringLiteral("无效:请输入一个汉字。"));
    QVERIFY(dialog.ledthz->text().isEmpty());
    dialog.ledthz->setText(QStringLiteral("a"));
    dialog.Btnok->click();
    QCOMPARE(messages_.shown.takeLast(), QStringLiteral("提示:请输入一个汉字。"));
    dialog.ledthz->setText(QStringLiteral("丂"));
    dialog.Btnok->click();
    QCOMPARE(messages_.shown.takeLast(), QStringLiteral("找不到:找不到“丂”这个汉字的笔划"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // 爻 adds 4 strokes (worked out in the casting rules' tests).
    dialog.ledthz->setText(QStringLiteral("爻"));
    // A valid character finally accepts the dialog; lifetime stays false because this was an
    // ordinary time casting.
    dialog.Btnok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.codes.main, std::string("113212"));
    QVERIFY(!dialog.lifetime);
  }

  void timeDialogLifetimeByStemAndBranch() {
    for (const bool byBranch : {false, true}) {
      TFrmGTime dialog(nullptr, messages_, Panel(2000, 1, 1, 23, 30));
      // The hour list is indexed by hour and each item names its branch, so 23 falls in 子 and 1 in
      // 丑.
      QCOMPARE(dialog.cbos->itemText(23), QStringLiteral("23时子"));
      QCOMPARE(dialog.cbos->itemText(1), QStringLiteral("1时丑"));
      (byBranch ? dialog.RdoZhi : dialog.RdoGan)->setChecked(true);
      // This button casts the lifetime hexagram from the panel's moment; the RdoGan and RdoZhi
      // choices give different codes while solar stays that moment.
      dialog.BitBtn1->click();
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QVERIFY(dialog.lifetime);
      QCOMPARE(dialog.codes.main, std::string(byBranch ? "311211" : "121241"));
      QCOMPARE(dialog.solar, (YiDateTime{2000, 1, 1, 23, 30}));
    }
  }

  void trigramsByHand() {
    TFrmGuaOther dialog;
    QCOMPARE(dialog.ListBox1->currentRow(), 0);
    // Chk[0] marks the top line and Chk[5] the bottom: 离 over 坎 is 121212 from the top, and moving
    // its ends gives 321214, which changes to 221211.
    dialog.ListBox1->setCurrentRow(2);  // 离
    dialog.ListBox2->setCurrentRow(5);  // 坎
    dialog.Chk[0]->setChecked(true);
    dialog.Chk[5]->setChecked(true);
    dialog.Btnok->click();
    QVERIFY(dialog.done);
    QCOMPARE(dialog.codes.main, std::string("321214"));
    QCOMPARE(dialog.codes.changed, std::string("221211"));
  }

  void numberCastingAsksAgainUntilItFits() {
    std::deque<QString> answers = {QStringLiteral("1"), QStringLiteral("12a"),
                                   QStringLiteral("12")};
    // The box answers only the number-casting title and returns no answer once the queue is empty,
    // which acts as a cancel.
    Tab().SetInputBox([&answers](const QString& title, const QString&) -> std::optional<QString> {
      if (title != QStringLiteral("数字起卦") || answers.empty()) return std::nullopt;
      const QString a = answers.front();
      answers.pop_front();
      return a;
    });
    // A single digit fails the count check and 12a fails the digit check; the box is asked again
    // each time until 12 casts 111411.
    Control<QToolButton>("SbtoNum")->click();
    QCOMPARE(messages_.shown, (QStringList{QStringLiteral("个数不对:数字个数为 2至 20个！"),
                                           QStringLiteral("数字:应该输入数字！")}));
    QVERIFY(window_->ChartValid(Method::kLiuyao));
    const ChartRecord& record = window_->CurrentRecord(Method::kLiuyao);
    QCOMPARE(record.mainHexagram, std::string("111411"));
    QCOMPARE(record.changedHexagram, std::string("111111"));
    QCOMPARE(record.castingMethod, std::string("数字起卦"));
    QVERIFY(Tab().Redtliuyao->toPlainText().contains(QStringLiteral("天泽履")));

    // A cancelled input box leaves the codes as they were.
    Control<QToolButton>("SbtoNum")->click();
    // The cancel also marks the chart invalid.
    QVERIFY(!window_->ChartValid(Method::kLiuyao));
    QCOMPARE(std::string(Tab().Input().mainHexagram), std::string("111411"));
  }

  void characterCastingEndsOnAMissingStrokeCount() {
    std::deque<QString> answers = {QStringLiteral("天"), QStringLiteral("天丂")};
    // Only two answers are queued: a count error asks again, but a missing stroke count ends the
    // casting without a further ask.
    Tab().SetInputBox([&answers](const QString&, const QString&) {
      auto a = answers.front();
      answers.pop_front();
      return std::optional<QString>{a};
    });
    Control<QToolButton>("SbtoHanZi")->click();
    QCOMPARE(messages_.shown, (QStringList{QStringLiteral("错误:汉字个数为2-10个"),
                                           QStringLiteral("找不到:找不到“丂”这个汉字的笔划数")}));
    QVERIFY(!window_->ChartValid(Method::kLiuyao));
    // Three characters with known counts cast 421222 and record the method name.
    answers = {QStringLiteral("天地人")};
    Control<QToolButton>("SbtoHanZi")->click();
    QVERIFY(window_->ChartValid(Method::kLiuyao));
    QCOMPARE(window_->CurrentRecord(Method::kLiuyao).mainHexagram, std::string("421222"));
    QCOMPARE(window_->CurrentRecord(Method::kLiuyao).castingMethod, std::string("汉字起卦"));
  }

  // The tab reads dat/hzlen.dat at its first casting by characters; a damaged
  // file gives the built-in counts and one warning a run.
  void characterCastingReadsTheStrokeFile() {
    const std::filesystem::path programDir =
        std::filesystem::path(dir_.path().toStdString()) / "prog";
    // Starts from the built-in table and changes one entry, so the file stays well formed but
    // gives 天 five strokes.
    std::string strokes(EmbeddedResource("strokes/hzlen.dat"));
    strokes[((0xCC - 0xB0) * 94 + (0xEC - 0xA1)) * 4 + 2] = 5;  // 天: 5 strokes, not 4
    // The second file is one repeated letter, which the tab takes as damaged.
    const struct {
      const char* what;
      std::string file;
      bool warned;
    } cases[] = {{"changed", strokes, false}, {"damaged", std::string(27072, 'Z'), true}};
    for (const auto& c : cases) {
      // The old window is destroyed before the file is written, and a new one is built afterwards,
      // so its first casting reads the file afresh.
      window_.reset();
      WriteFileAtomically(DatPath(programDir, "hzlen.dat"), c.file);
      window_ = std::make_unique<TFrmMain>(programDir);
      window_->SetMessageService(&messages_);
      window_->show();
      window_->PagePan->setCurrentIndex(3);
      Control<QLineEdit>("LedtEvent0")->setText(QStringLiteral("问事"));
      messages_.shown.clear();
      // Two castings per window show that the warning appears once even though the built-in counts
      // are used both times.
      for (int run = 0; run < 2; ++run) {
        Tab().SetInputBox([](const QString&, const QString&) {
          return std::optional<QString>{QStringLiteral("天地人")};
        });
        Control<QToolButton>("SbtoHanZi")->click();
        QVERIFY2(window_->ChartValid(Method::kLiuyao), c.what);
        // 天 4 over 地 6 + 人 2 gives 421222; with 天 at 5 the upper trigram moves on.
        QCOMPARE(window_->CurrentRecord(Method::kLiuyao).mainHexagram == "421222", c.warned);
      }
      const QStringList warning = {
          QStringLiteral("笔画表:笔画表 dat/hzlen.dat 不存在或已损坏，起卦使用程序自带的笔画数。")};
      QCOMPARE(messages_.shown, c.warned ? warning : QStringList{});
    }
  }

  void lifetimeHexagramMovesThePanelToItsMoment() {
    // Registered before the click, since the click blocks in the dialog's exec until this callback
    // presses the lifetime button.
    WhenModal([](QWidget* w) {
      auto* dialog = qobject_cast<TFrmGTime*>(w);
      QVERIFY(dialog);
      dialog->Rdogl->setChecked(true);
      dialog->Edtyear->setText(QStringLiteral("1990"));
      // Month and day lists start at 1, so indexes 4 and 14 give May 15; the hour and minute lists
      // start at 0, giving 10:05.
      dialog->cbom->setCurrentIndex(4);
      dialog->cbod->setCurrentIndex(14);
      dialog->cbos->setCurrentIndex(10);
      dialog->cbomin->setCurrentIndex(5);
      dialog->PageControl1->setCurrentIndex(1);
      dialog->BitBtn1->click();
    });
    // The panel is set to lunar first, so the Gregorian check below shows that the lifetime moment
    // switched it back.
    Control<QRadioButton>("Rdonl")->setChecked(true);
    Control<QToolButton>("SbtoTime")->click();
    QVERIFY(window_->ChartValid(Method::kLiuyao));
    const ChartRecord& record = window_->CurrentRecord(Method::kLiuyao);
    QCOMPARE(record.castingMethod, std::string("终身卦"));
    QCOMPARE(record.year, std::int16_t{1990});
    QCOMPARE(record.month, std::int16_t{5});
    QCOMPARE(record.day, std::int16_t{15});
    QVERIFY(!record.lunar);
    QVERIFY(Control<QRadioButton>("Rdogl")->isChecked());
    QCOMPARE(Control<QLineEdit>("EdtYear")->text(), QStringLiteral("1990"));
    QCOMPARE(Control<QComboBox>("cbom")->currentIndex(), 4);
    QCOMPARE(Control<QComboBox>("cbod")->currentIndex(), 14);
    QCOMPARE(Control<QComboBox>("cbos")->currentIndex(), 10);
    QVERIFY(
        Tab().Redtliuyao->toPlainText().contains(QStringLiteral("起卦公历：1990年5月15日10时5分")));
  }

  void cancelledDialogsCastNothing() {
    for (const char* button : {"SbtoTong", "SbtoTime", "SbtoOther"}) {
      // Each dialog is rejected as soon as it is modal; the codes stay at the initial 222131 and
      // no message appears.
      WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
      Control<QToolButton>(button)->click();
      QVERIFY(!window_->ChartValid(Method::kLiuyao));
      QCOMPARE(std::string(Tab().Input().mainHexagram), std::string("222131"));
    }
    QVERIFY(messages_.shown.isEmpty());
  }

  // The colours land on their words although the text holds "\r\n" breaks,
  // which the control counts as one character.
  void chartColoursFallOnTheirText() {
    window_->BtnpaiClick();
    const QTextDocument* doc = Tab().Redtliuyao->document();
    const auto colourAt = [doc](const QString& word, int offset) {
      QTextCursor c = doc->find(word);
      // charFormat gives the format of the character before the cursor, so moving one past
      // start+offset reads the character at offset.
      c.setPosition(c.selectionStart() + offset + 1);
      return c.charFormat().foreground().color();
    };
    QCOMPARE(colourAt(QStringLiteral("干支："), 0), QColor(Qt::blue));
    // Block 5 is the sixth line, the pillars; its last character must still be blue, which would
    // not hold if each \r\n had shifted the span.
    const QTextBlock pillars = doc->findBlockByNumber(5);
    QVERIFY(pillars.text().startsWith(QStringLiteral("干支：")));
    QTextCursor end(pillars);
    end.movePosition(QTextCursor::EndOfBlock);  // the format of the line's last character
    QCOMPARE(end.charFormat().foreground().color(), QColor(Qt::blue));
    QCOMPARE(colourAt(QStringLiteral("主变卦"), 0), QColor(Qt::red));
    QCOMPARE(colourAt(QStringLiteral("]"), 0), QColor(Qt::red));
    QTextCursor title = doc->find(QStringLiteral("易经卦爻辞(白话)："));
    // The title's last character is bold, and two characters further on the format is no longer
    // bold, so the bold span stops at the title.
    title.setPosition(title.selectionEnd());
    QCOMPARE(title.charFormat().fontWeight(), int(QFont::Bold));
    title.movePosition(QTextCursor::Right);
    title.movePosition(QTextCursor::Right);
    QVERIFY(title.charFormat().fontWeight() != int(QFont::Bold));
  }

  // The rows as the control numbers its lines: a click on a row's text line
  // shows that line's analysis; the right half of the control shows none.
  void clickOnALineRowShowsItsHint() {
    window_->BtnpaiClick();
    QVERIFY(window_->ChartValid(Method::kLiuyao));
    RichTextView* view = Tab().Redtliuyao;
    view->resize(900, 700);
    // RowLines counts lines from 1 and findBlockByNumber counts from 0, hence the minus one;
    // RowLines()[5] is the bottom row.
    const QTextBlock row = view->document()->findBlockByNumber(Tab().Engine().RowLines()[5] - 1);
    QVERIFY(row.text().contains(QStringLiteral("子水")));  // 初爻 of 地天泰
    QTextCursor cursor(row);
    const QRect at = view->cursorRect(cursor);
    // Four pixels right of the cursor rectangle's centre lands on the row's first character.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center() + QPoint(4, 0));
    QVERIFY(view->toolTip().startsWith(QStringLiteral("1爻子水")));
    // The same row three quarters across falls in the control's right half, where no hint is
    // shown.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(view->width() * 3 / 4, at.center().y()));
    QVERIFY(view->toolTip().isEmpty());
    // Calling the handler directly with the top row's line number gives the 6爻 hint without any
    // pixel position.
    Tab().RedtliuyaoMouseDown(Tab().Engine().RowLines()[0], 5);
    QVERIFY(view->toolTip().startsWith(QStringLiteral("6爻酉金")));
  }

  // Settings changed while the window is open reach the next chart: the exact
  // calendar's note line outside 1900-2050 moves the rows, and the hints follow.
  void changedSettingsReachTheNextChart() {
    ChartSettings exact = window_->Settings();
    // lifa 1 selects the exact calendar; writing and reloading the settings makes the open window
    // use it for the next chart.
    exact.lifa = 1;
    QVERIFY(WriteChartSettings(window_->ProgramDir(), exact));
    window_->ReloadChartSettings();
    // 1600 lies outside 1900 to 2050, so the exact calendar adds its note line and the rows move
    // down.
    window_->ShowMomentInPanel(YiDateTime{1600, 7, 7, 12, 0});
    window_->BtnpaiClick();
    QVERIFY(window_->ChartValid(Method::kLiuyao));
    const QTextDocument* doc = Tab().Redtliuyao->document();
    QVERIFY(!doc->find(QStringLiteral("历法：历史历书")).isNull());
    const int bottom = Tab().Engine().RowLines()[5];
    // The bottom row still holds 子水 on the line that RowLines reports, and its hint matches, so
    // rows and hints moved together.
    QVERIFY(doc->findBlockByNumber(bottom - 1).text().contains(QStringLiteral("子水")));
    QVERIFY(Tab().Engine().LineHint(bottom).starts_with("1爻子水"));
  }
};

QTEST_MAIN(LiuyaoTest)
#include "Liuyao_qtest.moc"
