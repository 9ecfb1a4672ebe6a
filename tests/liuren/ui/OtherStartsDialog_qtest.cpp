// TFrmOtherQi: its lists, the arguments it shows and stores, and its checks.
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <vector>

#include "chart/DivinationInput.h"
#include "common/ui/MessageService.h"
#include "liuren/ui/OtherStartsDialog.h"
#include "support/RecordingMessages.h"

using namespace lumora;

namespace {

using lumora::test::RecordingMessages;
using lumora::test::Shown;

}  // namespace

class OtherStartsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void listsAndCaptions() {
    LiurenInput input;
    RecordingMessages messages;
    TFrmOtherQi dialog(input, messages);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("其它起课法"));
    QCOMPARE(dialog.PageSel->count(), 2);
    QCOMPARE(dialog.PageSel->tabText(0), QStringLiteral("日、时起课"));
    QCOMPARE(dialog.PageSel->tabText(1), QStringLiteral("干上神起课"));
    QCOMPARE(dialog.BtnOk->text(), QStringLiteral("起课"));
    QCOMPARE(dialog.BtnCancel->text(), QStringLiteral("取消"));
    for (QComboBox* general : {dialog.CboYueJiang1, dialog.CboYueJiang2}) {
      QCOMPARE(general->count(), 12);
      QCOMPARE(general->itemText(0), QStringLiteral("子将"));
      QCOMPARE(general->itemText(11), QStringLiteral("亥将"));
    }
    QCOMPARE(dialog.CboShi1->itemText(0), QStringLiteral("子时"));
    QCOMPARE(dialog.CboShi1->itemText(11), QStringLiteral("亥时"));
    QCOMPARE(dialog.CboGanShen->itemText(2), QStringLiteral("寅"));
    for (QComboBox* day : {dialog.CboRi1, dialog.CboRi2}) {
      QCOMPARE(day->count(), 60);
      QCOMPARE(day->itemText(0), QStringLiteral("甲子日"));
      QCOMPARE(day->itemText(59), QStringLiteral("癸亥日"));
    }
    QVERIFY(dialog.findChild<QComboBox*>(QStringLiteral("CboGanShen")) == dialog.CboGanShen);
  }

  void showsTheKeptArgumentsOnTheirPage() {
    LiurenInput input;
    input.otherLessonCode = 2;
    const std::uint8_t args1[3] = {0, 1, 4};  // 癸亥, 子, 卯
    const std::uint8_t args2[3] = {1, 3, 0};  // 甲子, 寅, 亥
    std::copy(args1, args1 + 3, input.otherLessonArgs1);
    std::copy(args2, args2 + 3, input.otherLessonArgs2);
    RecordingMessages messages;
    TFrmOtherQi dialog(input, messages);
    QCOMPARE(dialog.PageSel->currentIndex(), 1);
    QCOMPARE(dialog.CboRi1->currentText(), QStringLiteral("癸亥日"));
    QCOMPARE(dialog.CboShi1->currentText(), QStringLiteral("子时"));
    QCOMPARE(dialog.CboYueJiang1->currentText(), QStringLiteral("卯将"));
    QCOMPARE(dialog.CboRi2->currentText(), QStringLiteral("甲子日"));
    QCOMPARE(dialog.CboGanShen->currentText(), QStringLiteral("寅"));
    QCOMPARE(dialog.CboYueJiang2->currentText(), QStringLiteral("亥将"));

    input.otherLessonCode = 0;  // an ordinary lesson opens the first page
    TFrmOtherQi first(input, messages);
    QCOMPARE(first.PageSel->currentIndex(), 0);
  }

  void okStoresTheOpenPageOnly() {
    LiurenInput input;
    input.otherLessonArgs2[0] = 7;
    RecordingMessages messages;
    TFrmOtherQi dialog(input, messages);
    dialog.PageSel->setCurrentIndex(0);
    dialog.CboRi1->setCurrentIndex(59);       // 癸亥日: GanZhi 0
    dialog.CboShi1->setCurrentIndex(11);      // 亥时: branch 0
    dialog.CboYueJiang1->setCurrentIndex(0);  // 子将: branch 1
    dialog.CboRi2->setCurrentIndex(3);        // not on the open page
    dialog.BtnOk->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(input.otherLessonCode), 1);
    QCOMPARE(int(input.otherLessonArgs1[0]), 0);
    QCOMPARE(int(input.otherLessonArgs1[1]), 0);
    QCOMPARE(int(input.otherLessonArgs1[2]), 1);
    QCOMPARE(int(input.otherLessonArgs2[0]), 7);
    QVERIFY(messages.shown.empty());

    TFrmOtherQi second(input, messages);
    second.PageSel->setCurrentIndex(1);
    second.CboRi2->setCurrentIndex(0);        // 甲子日
    second.CboGanShen->setCurrentIndex(4);    // 辰
    second.CboYueJiang2->setCurrentIndex(5);  // 巳将
    second.BtnOk->click();
    QCOMPARE(int(input.otherLessonCode), 2);
    QCOMPARE(int(input.otherLessonArgs2[0]), 1);
    QCOMPARE(int(input.otherLessonArgs2[1]), 5);
    QCOMPARE(int(input.otherLessonArgs2[2]), 6);
    QCOMPARE(int(input.otherLessonArgs1[2]), 1);
  }

  void cancelChangesNothing() {
    LiurenInput input;
    input.otherLessonArgs1[1] = 6;
    const LiurenInput before = input;
    RecordingMessages messages;
    TFrmOtherQi dialog(input, messages);
    dialog.CboShi1->setCurrentIndex(2);
    dialog.BtnCancel->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(input == before);
  }

  // A value out of range from a stored record selects nothing; 起课 then names
  // the box and keeps the dialog open until a choice is made.
  void storedValuesOutOfRangeAreRefused() {
    LiurenInput input;
    input.otherLessonCode = 1;
    input.otherLessonArgs1[0] = 60;
    input.otherLessonArgs1[2] = 200;
    RecordingMessages messages;
    TFrmOtherQi dialog(input, messages);
    QCOMPARE(dialog.CboRi1->currentIndex(), -1);
    QCOMPARE(dialog.CboYueJiang1->currentIndex(), -1);
    dialog.BtnOk->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, QStringLiteral("请选择占日。"));
    QCOMPARE(messages.shown[0].caption, QStringLiteral("提示"));
    QCOMPARE(int(input.otherLessonArgs1[0]), 60);

    dialog.CboRi1->setCurrentIndex(0);
    dialog.BtnOk->click();
    QCOMPARE(messages.shown.back().text, QStringLiteral("请选择月将。"));
    dialog.CboYueJiang1->setCurrentIndex(2);
    dialog.BtnOk->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(input.otherLessonArgs1[0]), 1);
    QCOMPARE(int(input.otherLessonArgs1[2]), 3);
  }
};

QTEST_MAIN(OtherStartsDialogTest)
#include "OtherStartsDialog_qtest.moc"
