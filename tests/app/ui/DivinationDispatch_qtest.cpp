// The dispatch of the divination tabs: the checks of 排盘 on tabs 3-6 and the
// fields each tab adds to its record snapshot.
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/ui/MainWindow.h"
#include "chart/ProgramDirectory.h"
#include "common/ui/MessageService.h"
#include "common/ui/RichTextView.h"
#include "liuren/ui/LiurenTab.h"

using namespace lumora;

namespace {

// Records each message as "caption:text"; Ask always answers no.
class RecordingMessages : public MessageService {
 public:
  void Show(QWidget*, const QString& text, const QString& caption, MessageIcon) override {
    shown.push_back(caption + ":" + text);
  }
  bool Ask(QWidget*, const QString&, const QString&, MessageIcon) override { return false; }
  QStringList shown;
};

}  // namespace

class DivinationDispatchTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  RecordingMessages messages_;
  // Each test gets a new window from init, and cleanup destroys it.
  std::unique_ptr<TFrmMain> window_;

  template <typename T>
  T* Control(const char* name) {
    // findChild matches by object name and returns null if no such control exists.
    return window_->findChild<T*>(QString::fromLatin1(name));
  }

 private slots:
  void init() {
    const auto programDir = std::filesystem::path(dir_.path().toStdString()) / "prog";
    // Wiping the directory first makes every test start from a freshly prepared program directory.
    std::filesystem::remove_all(programDir);
    QVERIFY(PrepareProgramDirectory(programDir));
    window_ = std::make_unique<TFrmMain>(programDir);
    window_->SetMessageService(&messages_);
    window_->show();
    // Messages raised while the window is built do not count toward the assertions.
    messages_.shown.clear();
  }

  void emptyQuestionIsRefusedOnEveryDivinationTab() {
    // Tabs 3 to 6 each have their own question edit.
    for (const auto& [tab, edit] : {std::pair{3, "LedtEvent0"}, std::pair{4, "LedtEvent1"},
                                    std::pair{5, "LedtEvent2"}, std::pair{6, "LedtEvent3"}}) {
      window_->PagePan->setCurrentIndex(tab);
      Control<QLineEdit>(edit)->clear();
      messages_.shown.clear();
      window_->BtnpaiClick();
      // Exactly one message is expected, with caption 提示, and no chart may be marked valid.
      QCOMPARE(messages_.shown, QStringList{QStringLiteral("提示:占问事宜不能为空")});
      QVERIFY(!window_->ChartValid(*MethodAt(tab)));
    }
  }

  void liurenBirthYearAndRecordFields() {
    window_->PagePan->setCurrentIndex(6);
    QLineEdit* year = Control<QLineEdit>("LedtYear");
    // "0", "abc" and "" must each produce the same single 生年错误 message.
    for (const char* bad : {"0", "abc", ""}) {  // 4 characters: -999 is the earliest
      year->setText(QString::fromLatin1(bad));
      messages_.shown.clear();
      window_->BtnpaiClick();
      QCOMPARE(
          messages_.shown,
          QStringList{QStringLiteral("生年错误:求测人生年必须大于公元前1000年,并且没有公元0年")});
    }
    year->setText(QStringLiteral("-120"));
    Control<QComboBox>("CboZhanShi")->setCurrentIndex(11);
    Control<QComboBox>("CboYy2")->setCurrentIndex(2);
    messages_.shown.clear();
    window_->BtnpaiClick();
    QVERIFY(messages_.shown.isEmpty());
    const ChartRecord& record = window_->CurrentRecord(Method::kLiuren);
    // The typed year -120 is expected to be stored as -119.
    QCOMPARE(record.birthYear, std::int16_t{-119});
    QCOMPARE(record.zhanShiIndex, std::int16_t{11});
    QCOMPARE(record.guishenMode2, std::uint8_t{2});
    // The question is not set in this test, so this checks the fresh window's initial question
    // text.
    QCOMPARE(record.question, std::string("关心的事情。"));
  }

  void jinkoujueDiFenFromTheComboText() {
    window_->PagePan->setCurrentIndex(5);
    QComboBox* diFen = Control<QComboBox>("CboDiFen");
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("13"), 1}, {QStringLiteral("12"), 0}, {QStringLiteral("无此项"), 0}};
    for (const auto& [text, expected] : cases) {
      diFen->setEditText(text);
      window_->BtnpaiClick();
      QCOMPARE(window_->CurrentRecord(Method::kJinkoujue).diFen, std::int16_t(expected));
    }
    diFen->setCurrentIndex(3);  // 卯
    window_->BtnpaiClick();
    // Choosing item 3 is expected to store 4.
    QCOMPARE(window_->CurrentRecord(Method::kJinkoujue).diFen, std::int16_t{4});
  }

  void liuyaoKeepsTheInitialHexagramsBeforeAnyCasting() {
    window_->PagePan->setCurrentIndex(3);
    window_->BtnpaiClick();
    const ChartRecord& record = window_->CurrentRecord(Method::kLiuyao);
    // With no casting done, the record keeps the initial hexagram strings and the 其它方式 method.
    QCOMPARE(record.mainHexagram, std::string("222131"));
    QCOMPARE(record.changedHexagram, std::string("222121"));
    QCOMPARE(record.castingMethod, std::string("其它方式"));
  }

  void qimenChartsByTheRuleAndByHand() {
    window_->PagePan->setCurrentIndex(4);
    window_->BtnpaiClick();
    QVERIFY(window_->ChartValid(Method::kQimen));
    QVERIFY(window_->TextControl(4)->toPlainText().contains(QStringLiteral("拆补无闰法")));
    QComboBox* ju = Control<QComboBox>("CboQiMenCustom");
    ju->setCurrentIndex(19);
    // setCurrentIndex alone does not emit activated, so the test emits it to chart the chosen 局.
    emit ju->activated(19);
    QVERIFY(window_->ChartValid(Method::kQimen));
    QVERIFY(window_->TextControl(4)->toPlainText().contains(QStringLiteral("阳遁九局")));
    ju->setCurrentIndex(1);
    emit ju->activated(1);
    QVERIFY(window_->TextControl(4)->toPlainText().contains(QStringLiteral("阴遁一局")));
    // The empty items chart nothing.
    window_->TextControl(4)->clear();
    ju->setCurrentIndex(10);
    emit ju->activated(10);
    QVERIFY(window_->TextControl(4)->toPlainText().isEmpty());
  }

  void jinkoujueAndLiurenChart() {
    window_->PagePan->setCurrentIndex(5);
    window_->BtnpaiClick();
    QVERIFY(window_->ChartValid(Method::kJinkoujue));
    QVERIFY(!window_->TextControl(5)->toPlainText().isEmpty());
    window_->PagePan->setCurrentIndex(6);
    window_->BtnpaiClick();
    QVERIFY(window_->ChartValid(Method::kLiuren));
    QVERIFY(window_->TextControl(6)->toPlainText().contains(QStringLiteral("大六壬课盘")));
  }

  void liurenHourByLot() {
    auto& tab = static_cast<LiurenTab&>(window_->Tab(6));
    // A fixed random value of 7 makes the drawn hour deterministic.
    tab.SetRandomSource([] { return 7U; });
    window_->PagePan->setCurrentIndex(6);
    window_->TextControl(6)->clear();
    messages_.shown.clear();
    tab.SBtoShi->click();
    QCOMPARE(messages_.shown.size(), 1);
    QVERIFY(messages_.shown.front().startsWith(QStringLiteral("活时盘:")));
    QVERIFY(messages_.shown.front().contains(tab.CboZhanShi->currentText()));
    // Drawing the hour shows one 活时盘 message naming the chosen hour, but does not chart.
    QVERIFY(window_->TextControl(6)->toPlainText().isEmpty());  // no chart by itself
  }

  void cleanup() { window_.reset(); }
};

QTEST_MAIN(DivinationDispatchTest)
#include "DivinationDispatch_qtest.moc"
