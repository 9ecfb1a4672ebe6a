// The I Ching viewer: its controls, choosing palaces and hexagrams, the texts it
// shows, and the main window keeping one viewer at a time.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/ui/MainWindow.h"
#include "chart/ProgramDirectory.h"
#include "liuyao/IChingTexts.h"
#include "liuyao/ui/IChingViewer.h"

using namespace lumora;

namespace {

// Converts using the view's explicit length, so UTF-8 text with no terminating null still becomes
// a whole QString.
QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), utf8.size()); }

// A yang glyph is one unbroken bar and a yin glyph has a full-width space in its middle; both end
// with a full-width space, so the labels are compared as exact strings.
const QString kYang = QStringLiteral("━━━　");
const QString kYin = QStringLiteral("━　━　");

// Returns the six line labels' texts in lab1-to-lab6 order; the 鼎 test shows that lab1 holds the
// top line.
QStringList Glyphs(const TFrmZhouYi& viewer) {
  QStringList glyphs;
  for (const QLabel* label :
       {viewer.lab1, viewer.lab2, viewer.lab3, viewer.lab4, viewer.lab5, viewer.lab6}) {
    glyphs << label->text();
  }
  return glyphs;
}

// As the user picks an item of a drop-down list.
void Choose(QComboBox* box, int index) {
  // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
  // signal is emitted by hand to run the viewer's handlers.
  box->setCurrentIndex(index);
  emit box->activated(index);
}

}  // namespace

class IChingViewerTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnThePureHexagramOfQian() {
    TFrmZhouYi viewer;
    QCOMPARE(viewer.windowTitle(), QStringLiteral("易经卦爻辞"));
    QVERIFY(viewer.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(viewer.cbogong->count(), 8);
    QCOMPARE(viewer.cbogong->itemText(0), QStringLiteral("乾"));
    QCOMPARE(viewer.cbogong->itemText(7), QStringLiteral("坤"));
    QCOMPARE(viewer.cbogong->currentIndex(), 0);
    QCOMPARE(viewer.cboming->count(), 8);
    QCOMPARE(viewer.cboming->itemText(1), QStringLiteral("天风姤"));
    QCOMPARE(viewer.cboming->currentIndex(), 0);
    QCOMPARE(viewer.lab0->text(), QStringLiteral("乾为天"));
    QCOMPARE(viewer.lab0->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    QVERIFY(viewer.lab0->font().bold());
    QCOMPARE(viewer.lab0->font().pixelSize(), 16);
    // 乾 is six yang lines, so each label holds the yang glyph.
    QCOMPARE(Glyphs(viewer), QStringList(6, kYang));
    QVERIFY(viewer.memgua->isReadOnly());
    QCOMPARE(viewer.memgua->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(viewer.memgua->toPlainText(), Q(liuyao::ZhouYiText(0)));
    QCOMPARE(viewer.BitBtn1->text(), QStringLiteral("关闭"));
  }

  void showsDingAsLiOverXun() {
    TFrmZhouYi viewer;
    Choose(viewer.cbogong, 2);
    QCOMPARE(viewer.cboming->itemText(0), QStringLiteral("离为火"));
    Choose(viewer.cboming, 2);
    QCOMPARE(viewer.lab0->text(), QStringLiteral("火风鼎"));
    // Read from the top down: 离 above gives yang, yin, yang, and 巽 below gives yang, yang, yin.
    QCOMPARE(Glyphs(viewer), (QStringList{kYang, kYin, kYang, kYang, kYang, kYin}));
    const QString text = viewer.memgua->toPlainText();
    // Text index 18 is palace 2 times eight plus position 2, which fits index 0 for palace 0,
    // position 0 at opening.
    QCOMPARE(text, Q(liuyao::ZhouYiText(18)));
    QVERIFY(text.startsWith(QStringLiteral("\n※火风鼎:")));
    QVERIFY(text.contains(QStringLiteral("\n\n【白话】")));
  }

  void rechoosingAPalaceStartsFromItsPureHexagram() {
    TFrmZhouYi viewer;
    Choose(viewer.cbogong, 7);
    Choose(viewer.cboming, 5);
    QCOMPARE(viewer.lab0->text(), QStringLiteral("泽天夬"));
    // Choosing 坤 again, even though it is already current, resets the hexagram list to its first
    // entry.
    Choose(viewer.cbogong, 7);
    QCOMPARE(viewer.cboming->currentIndex(), 0);
    QCOMPARE(viewer.lab0->text(), QStringLiteral("坤为地"));
    QCOMPARE(Glyphs(viewer), QStringList(6, kYin));
    QVERIFY(viewer.memgua->toPlainText().contains(QStringLiteral("★用六:利永贞。")));
  }

  void mainWindowKeepsOneViewer() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path programDir = std::filesystem::path(dir.path().toStdString());
    QVERIFY(PrepareProgramDirectory(programDir));
    TFrmMain main(programDir);
    main.show();
    QVERIFY(main.mnuT_zhouyi->isEnabled());
    main.mnuT_zhouyi->trigger();
    // The second trigger checks that the menu does not create another viewer when one is open.
    main.mnuT_zhouyi->trigger();
    const auto viewers = main.findChildren<TFrmZhouYi*>();
    QCOMPARE(viewers.size(), 1);
    QVERIFY(viewers[0]->isVisible());
    QVERIFY(!viewers[0]->isModal());
    Choose(viewers[0]->cbogong, 3);
    // Palace 3 was chosen first, so this trigger shows whether the open viewer keeps its state.
    main.mnuT_zhouyi->trigger();
    QCOMPARE(viewers[0]->lab0->text(), QStringLiteral("震为雷"));  // raised, not reset

    QTest::mouseClick(viewers[0]->BitBtn1, Qt::LeftButton);
    // Posted deferred deletes are flushed so that a viewer deleted through the event loop is gone
    // before the children are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(main.findChildren<TFrmZhouYi*>().isEmpty());
    main.mnuT_zhouyi->trigger();
    const auto reopened = main.findChildren<TFrmZhouYi*>();
    QCOMPARE(reopened.size(), 1);
    // A newly created viewer starts again on 乾为天.
    QCOMPARE(reopened[0]->lab0->text(), QStringLiteral("乾为天"));
  }
};

QTEST_MAIN(IChingViewerTest)
#include "IChingViewer_qtest.moc"
