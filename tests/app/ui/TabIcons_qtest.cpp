// Every method tab of the main window carries its own pictogram.
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/ui/ChartTabs.h"
#include "app/ui/MainWindow.h"
#include "chart/MethodRegistry.h"
#include "chart/ProgramDirectory.h"
#include "support/RecordingMessages.h"

using namespace lumora;

// Checks that each of the kMethodCount tabs of the main window has a non-null icon that renders at
// 32 and 16 pixels, matches ChartTabIcon for the method at that index, and differs from every
// other tab's icon.
class TabIconsTest : public QObject {
  Q_OBJECT

 private slots:
  void eachTabShowsItsPictogram() {
    QTemporaryDir dir;
    const auto programDir = std::filesystem::path(dir.path().toStdString()) / "prog";
    // The main window reads this prepared program folder, so the test stops if preparing it fails.
    QVERIFY(PrepareProgramDirectory(programDir));
    test::RecordingMessages messages;
    TFrmMain window(programDir);
    window.SetMessageService(&messages);
    window.show();
    QCOMPARE(window.PagePan->count(), kMethodCount);
    for (int i = 0; i < kMethodCount; ++i) {
      const QIcon icon = window.PagePan->tabIcon(i);
      QVERIFY2(!icon.isNull(), qPrintable(window.PagePan->tabText(i)));
      // Drawn at 32 pixels, shown at 16 as well.
      QCOMPARE(icon.pixmap(32, 32).size(), QSize(32, 32));
      QCOMPARE(icon.pixmap(16, 16).size(), QSize(16, 16));
      // Compared pixel for pixel, so the tab's icon must render exactly like ChartTabIcon for that
      // method.
      QCOMPARE(icon.pixmap(32, 32).toImage(), ChartTabIcon(*MethodAt(i)).pixmap(32, 32).toImage());
    }
    // Seven different pictures.
    QSet<QByteArray> pictures;
    for (int i = 0; i < kMethodCount; ++i) {
      const QImage image = ChartTabIcon(*MethodAt(i)).pixmap(32, 32).toImage();
      // Each icon's raw 32-pixel bytes go into a set, whose size equals kMethodCount only when no
      // two images are byte-identical.
      pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                 static_cast<int>(image.sizeInBytes())));
    }
    QCOMPARE(pictures.size(), kMethodCount);
  }
};

QTEST_MAIN(TabIconsTest)
#include "TabIcons_qtest.moc"
