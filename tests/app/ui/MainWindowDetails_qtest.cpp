// What a new user meets first: input limits in GBK bytes, wrapping chart
// text, the window's minimum size, undo that stays in the user's own edits,
// the settings dialog's placement, list heights and damaged place entries.
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "app/ui/MainWindow.h"
#include "app/ui/PlaceListEditor.h"
#include "chart/ProgramDirectory.h"
#include "common/GbkText.h"
#include "common/ui/MessageService.h"
#include "common/ui/RichTextView.h"

using namespace lumora;

namespace {

// Records the text of every message box, and answers No to every question, so the tests run
// without modal boxes.
class SilentMessages : public MessageService {
 public:
  void Show(QWidget*, const QString& text, const QString&, MessageIcon) override { shown << text; }
  bool Ask(QWidget*, const QString&, const QString&, MessageIcon) override { return false; }
  QStringList shown;
};

// Types `text` into `edit` character by character, as a user would.
void Type(QLineEdit* edit, const QString& text) {
  // Cleared first so each call starts empty. Each character arrives as its own key press with key
  // code 0, so the edit's per-keystroke handling sees the text one character at a time, unlike
  // setText.
  edit->clear();
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
  }
}

}  // namespace

class MainWindowDetailsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Recreated under dir_ before every test by init().
  std::filesystem::path programDir_;
  SilentMessages messages_;

  // The message service is set before show, so any box raised while the window opens is recorded.
  std::unique_ptr<TFrmMain> NewWindow() {
    auto window = std::make_unique<TFrmMain>(programDir_);
    window->SetMessageService(&messages_);
    window->show();
    return window;
  }

 private slots:
  // Runs before each test. The program directory is wiped and prepared again, then dili.ini is
  // written in GBK with CRLF line ends. It holds one section with a full entry, an entry with only
  // a longitude before the '*', and an empty value.
  void init() {
    programDir_ = std::filesystem::path(dir_.path().toStdString()) / "prog";
    std::filesystem::remove_all(programDir_);
    QVERIFY(PrepareProgramDirectory(programDir_));
    std::ofstream(DatPath(programDir_, "dili.ini"), std::ios::binary)
        << *GbkText::ToGbk("[北京市]\r\n北京市=116:24*39:54\r\n半截=116:30*\r\n空=\r\n");
  }

  // Limits count GBK bytes, and a Chinese character takes 2. Five characters fill the name's 10
  // bytes; "ab" plus four characters is 2 + 8 = 10, and a fifth would make 12. Twenty 问 fill
  // LedtEvent0's 40 bytes. LedtEvent3 takes 41 bytes, so 40 + "a" fits and a second "a" would make
  // 42.
  void fieldsAcceptWhatTheirStoreKeeps() {
    auto window = NewWindow();
    Type(window->Edtname, QStringLiteral("一二三四五六七"));
    QCOMPARE(window->Edtname->text(), QStringLiteral("一二三四五"));  // 10 GBK bytes
    Type(window->Edtname, QStringLiteral("ab一二三四五"));
    QCOMPARE(window->Edtname->text(), QStringLiteral("ab一二三四"));
    auto* question = window->findChild<QLineEdit*>(QStringLiteral("LedtEvent0"));
    Type(question, QString(30, QChar(u'问')));
    QCOMPARE(question->text(), QString(20, QChar(u'问')));  // 40 bytes
    auto* liurenQuestion = window->findChild<QLineEdit*>(QStringLiteral("LedtEvent3"));
    Type(liurenQuestion, QString(20, QChar(u'问')) + QStringLiteral("aa"));
    QCOMPARE(liurenQuestion->text(), QString(20, QChar(u'问')) + QStringLiteral("a"));  // 41
  }

  // Drawing the chart must leave no undo step behind, so the user's first undo cannot remove the
  // chart. A typed "x" is undoable, and undoing it restores the chart text exactly and empties the
  // stack again.
  void chartTextWrapsAndUndoStaysWithTheUser() {
    auto window = NewWindow();
    RichTextView* text = window->TextControl(0);
    QCOMPARE(text->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    window->BtnpaiClick();
    QVERIFY(window->ChartValid(Method::kBazi));
    QVERIFY(!text->document()->isUndoAvailable());  // the chart itself is not undoable
    const QString chart = text->toPlainText();
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("x"));
    QVERIFY(text->document()->isUndoAvailable());
    text->undo();
    QCOMPARE(text->toPlainText(), chart);
    QVERIFY(!text->document()->isUndoAvailable());
  }

  // The minimum size holds the whole input panel. A resize below it is clamped to exactly the
  // minimum, which must not exceed the opening width of 780.
  void windowKeepsThePanelWhole() {
    auto window = NewWindow();
    QVERIFY(window->minimumWidth() >= window->Panel2->sizeHint().width());
    QVERIFY(window->minimumHeight() > window->Panel2->height());
    window->resize(200, 100);
    QVERIFY(window->width() >= window->minimumWidth());
    QCOMPARE(window->size(), window->minimumSize());
    QVERIFY(window->minimumWidth() <= 780);  // the opening size still fits
  }

  void settingsDialogOpensCentredOnTheScreen() {
    auto window = NewWindow();
    // Moved to the corner so that centring on the screen differs from centring on the window.
    window->move(0, 0);
    QPoint centre;
    QString caption;
    // ShowSetcan blocks in the dialog's own event loop, so this timer fires inside it, reads the
    // dialog and closes it. If no modal dialog is up, centre stays (0,0) and the check below
    // fails.
    QTimer::singleShot(50, [&] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        centre = dialog->frameGeometry().center();
        caption = dialog->windowTitle();
        dialog->close();
      }
    });
    window->ShowSetcan(SettingsPage::kBazi);
    const QPoint screen = window->screen()->availableGeometry().center();
    // A tolerance of 4 pixels covers rounding of the frame and screen centres.
    QVERIFY2((centre - screen).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    QCOMPARE(caption, QStringLiteral("排盘设置"));
  }

  // Each of the four long lists shows 18 rows, and its style sheet asks for the scrolling kind of
  // popup.
  void longListsOpenEighteenRowsHigh() {
    auto window = NewWindow();
    for (QComboBox* list : {window->cbodiZ, window->cbodiC, window->cbod, window->cbomin}) {
      QCOMPARE(list->maxVisibleItems(), 18);
      // A style that opens the list at full length ignores the row count; the
      // lists ask for the scrolling kind.
      QVERIFY(list->styleSheet().contains(QStringLiteral("combobox-popup: 0")));
    }
  }

  // Stored geometry at the int limits must neither overflow nor produce a window larger than the
  // available screen. In the third case left + width is 2147483600 + 2000, past INT_MAX. Where
  // defaultPlace is set, the window falls back to (10, 10); the second case checks size only.
  void storedGeometryNeverOverflows() {
    struct Case {
      const char* winpos;
      bool defaultPlace;
    };
    const Case cases[] = {
        {"left=-2147483648\r\ntop=2147483647\r\nwidth=2147483647\r\nheight=2147483647", true},
        {"left=0\r\ntop=0\r\nwidth=2147483647\r\nheight=2147483647", false},
        {"left=2147483600\r\ntop=0\r\nwidth=2000\r\nheight=500", true},
    };
    for (const Case& c : cases) {
      // Rewritten before every window is built, so each case starts from its own winpos section
      // whatever the previous window did on close.
      std::ofstream(DatPath(programDir_, "pinit.ini"), std::ios::binary) << "[winpos]\r\n"
                                                                         << c.winpos << "\r\n";
      auto window = NewWindow();
      const QRect screen = window->screen()->availableGeometry();
      QVERIFY2(window->width() <= screen.width() && window->height() <= screen.height(), c.winpos);
      if (c.defaultPlace) QCOMPARE(window->pos(), QPoint(10, 10));
      window->close();
    }
  }

  // Damaged entries show what is stored rather than a guess. The section lists three keys in file
  // order, so index 1 is 半截 (longitude only) and index 2 is the empty value. Drawing with the
  // partial entry raises exactly one box and leaves the chart invalid.
  void damagedPlaceEntriesShowWhatIsStored() {
    auto window = NewWindow();
    window->cbodiZ->setCurrentIndex(1);  // 北京市
    QCOMPARE(window->cbodiC->count(), 3);
    window->cbodiC->setCurrentIndex(1);  // 116:30*
    QCOMPARE(window->ledtjing->text(), QStringLiteral("116:30"));
    QCOMPARE(window->ledtwei->text(), QString());
    messages_.shown.clear();
    window->BtnpaiClick();  // the usual coordinate check reports it
    QCOMPARE(messages_.shown.size(), 1);
    QVERIFY(!window->ChartValid(Method::kBazi));
    window->cbodiC->setCurrentIndex(2);  // empty
    QCOMPARE(window->ledtjing->text(), QString());

    // The file size is compared before and after the editor opens and selects an entry, so showing
    // a damaged entry must not rewrite dili.ini.
    const auto before = std::filesystem::file_size(DatPath(programDir_, "dili.ini"));
    TFrmDiLi dialog(programDir_, messages_);
    dialog.CboSheng->setCurrentIndex(dialog.CboSheng->findText(QStringLiteral("北京市")));
    dialog.CboShi->setCurrentIndex(1);
    QCOMPARE((QStringList{dialog.LedtJingDu->text(), dialog.LedtJingFen->text(),
                          dialog.LedtWeiDu->text(), dialog.LedtWeiFen->text()}),
             (QStringList{"116", "30", "", ""}));
    QCOMPARE(std::filesystem::file_size(DatPath(programDir_, "dili.ini")), before);
  }
};

QTEST_MAIN(MainWindowDetailsTest)
#include "MainWindowDetails_qtest.moc"
