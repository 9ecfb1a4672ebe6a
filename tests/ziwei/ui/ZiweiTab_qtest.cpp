// The 紫微斗数 tab: the chart on its picture, readings on a click, the
// flow-year field and its messages, the legend.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "common/ui/MessageService.h"
#include "common/ui/PictureView.h"
#include "support/TestTabHost.h"
#include "ziwei/ZiweiEngine.h"
#include "ziwei/ZiweiReadings.h"
#include "ziwei/ZiweiRules.h"
#include "ziwei/ui/ZiweiTab.h"

using namespace lumora;

namespace {

// One message the tab asked to show, kept whole so a test can compare its text, caption and icon.
struct Shown {
  QString text;
  QString caption;
  MessageIcon icon;
};

// Records each Show call instead of opening a box; Ask always answers false, so any question the
// tab puts is declined.
class RecordingMessages : public MessageService {
 public:
  void Show(QWidget*, const QString& text, const QString& caption, MessageIcon icon) override {
    shown.push_back({text, caption, icon});
  }
  bool Ask(QWidget*, const QString&, const QString&, MessageIcon) override { return false; }
  // Tests clear this before each action (Enter does so), so its size counts the messages that one
  // action produced.
  std::vector<Shown> shown;
};

using Host = lumora::test::TestTabHost<RecordingMessages>;

// A solar birth of 1984-02-02 with minute 30; the hour and every field not set here keep
// ChartInput's defaults.
ChartInput Birth1984() {
  ChartInput input;
  input.name = "张三";
  input.year = 1984;
  input.month = 2;
  input.day = 2;
  input.minute = 30;
  return input;
}

// Expected both for an age outside 1-120 and for a flow year that is a valid year but lies before
// the birth or more than 119 years after it.
const QString kAgeRange = QStringLiteral("输入年龄在1-120岁,输入流年在出生年起120年间");

}  // namespace

class ZiweiTabTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<ZiweiTab> tab_;

  // Clearing first leaves only what this entry shows; pressing Return in the field is what asks
  // the tab for a flow chart.
  void Enter(const QString& text) {
    host_->messages.shown.clear();
    tab_->LedtLiu->setText(text);
    QTest::keyClick(tab_->LedtLiu, Qt::Key_Return);
  }

  // The centre of text cell (column k, line t) of the palace on `branch`.
  QPoint Cell(int branch, int k, int t) const {
    const CZiDoump& e = *tab_->Engine();
    const CanvasPoint corner = e.CellCorner(branch);
    return {corner.x + 2 + k * e.CharWidth() + e.CharWidth() / 2,
            corner.y + 2 + t * e.CharHeight() + e.CharHeight() / 2};
  }

 private slots:
  // Each test function gets a fresh host and tab rooted in the temporary directory, so no chart or
  // message carries over from an earlier function.
  void init() {
    host_ = std::make_unique<Host>(dir_.path().toStdString());
    tab_ = std::make_unique<ZiweiTab>(*host_);
    auto* column = new QVBoxLayout(&host_->window);
    column->addWidget(tab_->BuildToolBar(&host_->window));
    column->addWidget(tab_->BuildOutput(&host_->window));
  }

  // The tab is released before the host it was constructed with.
  void cleanup() {
    tab_.reset();
    host_.reset();
  }

  void controlsAndLegend() {
    // Same picture size as the chart canvas, 545 by 393.
    QCOMPARE(tab_->Imgziwei->size(), QSize(545, 393));
    QCOMPARE(tab_->Imgziwei->objectName(), QStringLiteral("Imgziwei"));
    QCOMPARE(tab_->LedtLiu->text(), QStringLiteral("20"));
    QCOMPARE(tab_->LedtLiu->maxLength(), 4);
    QCOMPARE(tab_->LedtLiu->toolTip(), QStringLiteral("回车排盘"));
    QVERIFY(tab_->Rdo_zw_arg->isChecked());
    QCOMPARE(tab_->LegendNatal->text(), QStringLiteral("★先天"));
    QCOMPARE(tab_->LegendDecade->text(), QStringLiteral("★大限"));
    QCOMPARE(tab_->LegendFlow->text(), QStringLiteral("★流年"));
    QVERIFY(tab_->LegendDecade->styleSheet().contains(QStringLiteral("rgb(128, 0, 0)")));
  }

  // Before any natal chart, entering an age shows an information box instead of drawing a flow
  // chart.
  void flowYearNeedsANatalChart() {
    Enter(QStringLiteral("20"));
    QCOMPARE(host_->messages.shown.size(), size_t(1));
    QCOMPARE(host_->messages.shown[0].text, QStringLiteral("请先排一个先天盘"));
    QCOMPARE(host_->messages.shown[0].caption, QStringLiteral("先天盘"));
    QCOMPARE(host_->messages.shown[0].icon, MessageIcon::kInformation);
    // A failed chart does not make one either.
    ChartInput bad = Birth1984();
    // February 30 makes Compute fail with a date error, and the second Enter shows the same
    // message, so a failed Compute leaves no chart behind.
    bad.month = 2;
    bad.day = 30;
    std::string error;
    QVERIFY(!tab_->Compute({bad, host_->record, false, true}, error));
    QCOMPARE(error, std::string("不存在这个日期"));
    Enter(QStringLiteral("20"));
    QCOMPARE(host_->messages.shown.at(0).text, QStringLiteral("请先排一个先天盘"));
  }

  void chartAndClicks() {
    const QImage blank = tab_->Imgziwei->Image();
    std::string error;
    QVERIFY(tab_->Compute({Birth1984(), host_->record, false, true}, error));
    QVERIFY(tab_->Imgziwei->Image() != blank);
    // Mode 1 is the natal chart; a flow entry later switches it to 2.
    QCOMPARE(tab_->Engine()->Mode(), 1);

    // 巨门 heads the stars of 戌: its reading comes up in a box captioned 简介.
    QTest::mouseClick(tab_->Imgziwei, Qt::LeftButton, {}, Cell(ziwei::kXu, 0, 0));
    // The click on the first character of 戌's star list yields exactly one message.
    QCOMPARE(host_->messages.shown.size(), size_t(1));
    QCOMPARE(host_->messages.shown[0].caption, QStringLiteral("简介"));
    QCOMPARE(host_->messages.shown[0].icon, MessageIcon::kInformation);
    // Checked as non-empty so the comparison cannot pass on two empty texts.
    const std::string reading = ziwei::ReadingSection(ziwei::ReadingResource("zdinfo"), "[10]");
    QVERIFY(!reading.empty());
    QCOMPARE(host_->messages.shown[0].text, QString::fromStdString(reading));
    // The right button does nothing; the centre block neither.
    QTest::mouseClick(tab_->Imgziwei, Qt::RightButton, {}, Cell(ziwei::kXu, 0, 0));
    // The middle of the 545 by 393 picture lies in the centre block, which ignores clicks.
    QTest::mouseClick(tab_->Imgziwei, Qt::LeftButton, {}, QPoint(272, 196));
    QCOMPARE(host_->messages.shown.size(), size_t(1));
    // Away from the stars the natal chart is redrawn around the clicked palace.
    const QImage natal = tab_->Imgziwei->Image();
    QTest::mouseClick(tab_->Imgziwei, Qt::LeftButton, {}, Cell(ziwei::kChen, 0, 6));
    QCOMPARE(host_->messages.shown.size(), size_t(1));
    QVERIFY(tab_->Imgziwei->Image() != natal);
    // After the redraw, the 申 palace holds a flow mark of kind 4 at index 0.
    QCOMPARE(tab_->Engine()->Chart().PalaceOn(ziwei::kShen).flowHua.KindAt(0), 4);
  }

  void flowAgesAndYears() {
    std::string error;
    QVERIFY(tab_->Compute({Birth1984(), host_->record, false, true}, error));
    Enter(QStringLiteral("20"));
    QVERIFY(host_->messages.shown.empty());
    QCOMPARE(tab_->Engine()->Mode(), 2);
    QCOMPARE(tab_->Engine()->Age(), 20);

    // Each rejected age shows one error and leaves Age at 20 from the last valid entry.
    for (const char* text : {"0", "121", "abc", "-3"}) {
      Enter(QString::fromLatin1(text));
      QCOMPARE(host_->messages.shown.size(), size_t(1));
      QCOMPARE(host_->messages.shown[0].text, kAgeRange);
      QCOMPARE(host_->messages.shown[0].caption, QStringLiteral("输入错误"));
      QCOMPARE(tab_->Engine()->Age(), 20);
    }

    // In year mode the age is the year minus 1984 plus 1: 1984 gives 1 and 2103 gives 120.
    tab_->Rdo_zw_year->setChecked(true);
    Enter(QStringLiteral("1984"));  // the birth year is age 1
    QVERIFY(host_->messages.shown.empty());
    QCOMPARE(tab_->Engine()->Age(), 1);
    Enter(QStringLiteral("2103"));
    QCOMPARE(tab_->Engine()->Age(), 120);
    // Entries outside -850 to 2300, or not a number, get a warning captioned 年份错误 instead of the
    // age message.
    for (const char* text : {"0", "-851", "2301", "x"}) {
      Enter(QString::fromLatin1(text));
      QCOMPARE(host_->messages.shown.size(), size_t(1));
      QVERIFY(host_->messages.shown[0].text.startsWith(
          QStringLiteral("流年年份必须在-850到2300年之间")));
      QCOMPARE(host_->messages.shown[0].caption, QStringLiteral("年份错误"));
      QCOMPARE(host_->messages.shown[0].icon, MessageIcon::kWarning);
    }
    // In range as a year, but before the birth or past 120 years.
    for (const char* text : {"1983", "-850", "2300", "2104"}) {
      // These years pass the year check but give ages outside 1-120 (1983 gives 0, 2104 gives
      // 121), so Age stays 120.
      Enter(QString::fromLatin1(text));
      QCOMPARE(host_->messages.shown.size(), size_t(1));
      QCOMPARE(host_->messages.shown[0].text, kAgeRange);
    }
    QCOMPARE(tab_->Engine()->Age(), 120);

    // A click in a flow-year chart away from stars and marks changes nothing.
    const QImage flow = tab_->Imgziwei->Image();
    host_->messages.shown.clear();
    // The same spot that redraws a natal chart does nothing in a flow chart: no message and an
    // unchanged image.
    QTest::mouseClick(tab_->Imgziwei, Qt::LeftButton, {}, Cell(ziwei::kChen, 0, 6));
    QVERIFY(host_->messages.shown.empty());
    QVERIFY(tab_->Imgziwei->Image() == flow);
  }
};

QTEST_MAIN(ZiweiTabTest)
#include "ZiweiTab_qtest.moc"
