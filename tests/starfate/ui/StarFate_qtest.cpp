// The 中国星命 tab and TFrmLiu: a chart on the picture, hover hints, the
// flow-year chart and the checks of the flow-time dialog.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "chart/ProgramDirectory.h"
#include "common/ui/MessageService.h"
#include "common/ui/PictureView.h"
#include "starfate/StarFateEngine.h"
#include "starfate/ui/FlowYearDialog.h"
#include "starfate/ui/StarFateTab.h"
#include "support/TestTabHost.h"

using namespace lumora;

namespace {

class RecordingMessages : public MessageService {
 public:
  void Show(QWidget*, const QString& text, const QString& caption, MessageIcon) override {
    shown.push_back(caption + ":" + text);
  }
  bool Ask(QWidget*, const QString&, const QString&, MessageIcon) override { return false; }
  QStringList shown;
};

using Host = lumora::test::TestTabHost<RecordingMessages>;

ChartInput Birth() {
  ChartInput in;
  in.name = "王五";
  in.place = "北京-北京";
  in.year = 1988;
  in.month = 2;
  in.day = 29;
  in.hour = 16;
  in.minute = 20;
  in.longitude = 116.4F;
  in.latitude = 39.9F;
  return in;
}

int NonWhitePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) {
      if (image.pixelColor(x, y) != QColor(Qt::white)) ++count;
    }
  }
  return count;
}

}  // namespace

class StarFateTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

 private slots:
  void flowDialogChecksYearAndDate() {
    RecordingMessages messages;
    TFrmLiu dialog(nullptr, messages, [] { return QDateTime(QDate(2301, 7, 4), QTime(9, 5)); });
    QCOMPARE(dialog.windowTitle(), QStringLiteral("流年时间(公历)"));
    QCOMPARE(dialog.cbos->count(), 24);
    QCOMPARE(dialog.cbos->itemText(23), QStringLiteral("23时子"));
    QCOMPARE(dialog.Cboshiqu->itemText(13), QStringLiteral("西一区"));
    dialog.Open(17, {2024, 3, 1, 12, 30});
    QCOMPARE(dialog.EdtYear->text(), QStringLiteral("2024"));
    QCOMPARE(dialog.UpDyearPosition(), 124);
    QCOMPARE(dialog.Cboshiqu->currentIndex(), 17);
    QCOMPARE(dialog.cbomin->currentIndex(), 30);
    dialog.StepUpDyear(1);
    QCOMPARE(dialog.EdtYear->text(), QStringLiteral("2025"));

    for (const char* bad : {"1899", "2201", "abc", ""}) {
      dialog.EdtYear->setText(QString::fromLatin1(bad));
      messages.shown.clear();
      dialog.Btnok->click();
      QCOMPARE(messages.shown, QStringList{QStringLiteral("年份错误:年份最大范围1900-2200")});
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    dialog.EdtYear->setText(QStringLiteral("2023"));
    dialog.cbom->setCurrentIndex(1);
    dialog.cbod->setCurrentIndex(28);  // 29 February 2023
    messages.shown.clear();
    dialog.Btnok->click();
    QCOMPARE(messages.shown, QStringList{QStringLiteral("日期错误:不存在这个日期")});
    dialog.EdtYear->setText(QStringLiteral("2000"));  // a Gregorian leap year
    messages.shown.clear();
    dialog.Btnok->click();
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Moment(), (YiDateTime{2000, 2, 29, 12, 30}));
    QCOMPARE(dialog.ZoneIndex(), 17);

    // 现在时间 after 2200 stops the up-down at its end.
    dialog.SbtoNow->click();
    QCOMPARE(dialog.EdtYear->text(), QStringLiteral("2200"));
    QCOMPARE(dialog.cbom->currentIndex(), 6);
    QCOMPARE(dialog.cbos->currentIndex(), 9);
  }

  void tabDrawsHintsAndFlowYear() {
    const auto programDir = std::filesystem::path(dir_.path().toStdString()) / "prog";
    QVERIFY(PrepareProgramDirectory(programDir));
    Host host(programDir);
    StarFateTab tab(host);
    QWidget page;
    tab.BuildToolBar(&page);
    tab.BuildOutput(&page);
    tab.FormShow(10);
    QCOMPARE(tab.Cboshiqu->currentIndex(), 8);
    QVERIFY(tab.SbtoZw_liu->isEnabled());
    QCOMPARE(tab.Imgzhanxing->Image().size(), QSize(577, 509));

    // No chart yet: the flow-year button only says so.
    tab.SbtoZw_liuClick();
    QCOMPARE(host.messages.shown, QStringList{QStringLiteral("提示:请先排一个本命盘。")});
    host.messages.shown.clear();

    ChartInput input = Birth();
    tab.ContributeInput(input);
    QCOMPARE(input.timeZone, std::int8_t{8});
    ChartRecord record;
    std::string error;
    QVERIFY(tab.Compute(ChartRun{input, record}, error));
    QVERIFY(NonWhitePixels(tab.Imgzhanxing->Image()) > 2000);
    QCOMPARE(tab.Engine().State(), CZxChina::kNatal);

    // Hints follow the pointer: the branch ring at 15° is 戌, governed by 火.
    tab.ImgzhanxingMouseMove(255, 234);
    QCOMPARE(tab.Imgzhanxing->toolTip(), QStringLiteral("宫主:火"));
    tab.ImgzhanxingMouseMove(227, 227);
    QVERIFY(tab.Imgzhanxing->toolTip().isEmpty());
    QTest::mouseMove(tab.Imgzhanxing, QPoint(255, 234));

    // A refused chart keeps the picture.
    const QImage before = tab.Imgzhanxing->Image().copy();
    ChartInput bad = Birth();
    bad.year = 2101;
    QVERIFY(!tab.Compute(ChartRun{bad, record}, error));
    QCOMPARE(QString::fromStdString(error), QStringLiteral("时间越界，年份在1900-2100之间"));
    QCOMPARE(tab.Imgzhanxing->Image(), before);

    // The flow-year chart, and its refusals shown as errors.
    QVERIFY(tab.Compute(ChartRun{input, record}, error));
    QVERIFY(tab.ShowFlowChart({2020, 6, 1, 12, 0}, 8));
    QCOMPARE(tab.Engine().State(), CZxChina::kFlow);
    QVERIFY(!tab.ShowFlowChart({1980, 1, 1, 0, 0}, 8));
    QCOMPARE(host.messages.shown, QStringList{QStringLiteral("错误:流年时间应大于出生时间。")});
  }
};

QTEST_MAIN(StarFateTest)
#include "StarFate_qtest.moc"
