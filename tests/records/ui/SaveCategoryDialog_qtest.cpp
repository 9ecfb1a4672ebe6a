// TFrmFenLei (分类保存): its defaults, the two refusals of 确定, and the GBK
// limits of the note and the category.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "common/GbkText.h"
#include "common/ui/WidgetHelpers.h"
#include "records/ui/SaveCategoryDialog.h"
#include "support/RecordingMessages.h"
#include "support/Screenshot.h"

using namespace lumora;
using lumora::test::RecordingMessages;

class SaveCategoryDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The note starts with the prompt 备注:, the combo lists the given categories with the first
  // current and accepts typed text; an empty list leaves it blank.
  void showsTheCategoriesAndTheNotePrompt() {
    RecordingMessages messages;
    TFrmFenLei dialog({"朋友", "客户"}, messages);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("分类保存"));
    QCOMPARE(dialog.size(), QSize(318, 233));
    QCOMPARE(dialog.Memo1->toPlainText(), QStringLiteral("备注:"));
    QCOMPARE(dialog.CboFenLei->count(), 2);
    QCOMPARE(dialog.CboFenLei->currentText(), QStringLiteral("朋友"));
    QVERIFY(dialog.CboFenLei->isEditable());

    TFrmFenLei none({}, messages);
    QCOMPARE(none.CboFenLei->currentText(), QString());
    test::SaveScreenshot(dialog, "TFrmFenLei");
  }

  // 确定 checks the category before the note, raises one error box per click and keeps the dialog
  // open until both are filled.
  void okRefusesAnEmptyCategoryThenAnEmptyNote() {
    RecordingMessages messages;
    TFrmFenLei dialog({}, messages);
    dialog.BtnOk->click();
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, QStringLiteral("类别名不能为空"));
    QCOMPARE(messages.shown[0].caption, QStringLiteral("错误"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::kError);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    dialog.CboFenLei->setEditText(QStringLiteral("新类"));
    // Clearing the memo removes the prompt, leaving the note empty.
    dialog.Memo1->clear();
    dialog.BtnOk->click();
    QCOMPARE(messages.shown.size(), std::size_t{2});
    QCOMPARE(messages.shown[1].text, QStringLiteral("附加信息不能为空"));
    QCOMPARE(messages.shown[1].caption, QStringLiteral("错误"));
    QCOMPARE(messages.shown[1].icon, MessageIcon::kError);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    dialog.Memo1->setPlainText(QStringLiteral("第一行\n第二行"));
    dialog.BtnOk->click();
    // No new box: both checks passed.
    QCOMPARE(messages.shown.size(), std::size_t{2});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Category(), std::string("新类"));
    // Line breaks are kept as \n.
    QCOMPARE(dialog.Note(), std::string("第一行\n第二行"));
  }

  // Cancel hides the dialog as Rejected without any box.
  void cancelCloses() {
    RecordingMessages messages;
    TFrmFenLei dialog({"朋友"}, messages);
    dialog.show();
    dialog.BtnCancel->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(messages.shown.empty());
  }

  void noteIsCutAt801BytesOnACharacterBoundary() {
    RecordingMessages messages;
    TFrmFenLei dialog({}, messages);
    // "备注:" is 5 bytes; 400 characters more would make 805.
    dialog.Memo1->moveCursor(QTextCursor::End);
    // Only 398 of the 400 characters fit: 5 + 2 × 398 = 801.
    dialog.Memo1->insertPlainText(QString(400, QChar(0x5B57)));
    QCOMPARE(GbkText::Width(dialog.Note()), 801);
    QVERIFY(dialog.Note().starts_with("备注:"));
    // Full: one more byte is refused, even an ASCII one.
    dialog.Memo1->insertPlainText(QStringLiteral("x"));
    QCOMPARE(GbkText::Width(dialog.Note()), 801);
    // With one byte free, a Chinese character does not fit and is not halved.
    dialog.Memo1->textCursor().deletePreviousChar();
    // Deleting one character frees 2 bytes: 801 − 2 = 799.
    QCOMPARE(GbkText::Width(dialog.Note()), 799);
    dialog.Memo1->insertPlainText(QStringLiteral("a字字"));
    // The 'a' brings it to 800, and neither following character fits in the last byte.
    QCOMPARE(GbkText::Width(dialog.Note()), 800);
    QVERIFY(dialog.Note().ends_with("a"));
  }

  // The 13-byte limit applies to typed or pasted text in the combo's line edit.
  void categoryIsCutAt13Bytes() {
    RecordingMessages messages;
    TFrmFenLei dialog({}, messages);
    QLineEdit* edit = dialog.CboFenLei->lineEdit();
    edit->insert(QStringLiteral("一二三四五六七"));  // 14 bytes pasted
    // Six characters make 12 bytes; the seventh would make 14.
    QCOMPARE(dialog.Category(), std::string("一二三四五六"));
    edit->insert(QStringLiteral("ab"));
    // 'a' fills byte 13 and 'b' is dropped.
    QCOMPARE(dialog.Category(), std::string("一二三四五六a"));
    edit->insert(QStringLiteral("字"));
    // At 13 bytes a 2-byte character is refused whole.
    QCOMPARE(dialog.Category(), std::string("一二三四五六a"));
  }
};

// QTEST_MAIN creates the application object and runs every private slot.
QTEST_MAIN(SaveCategoryDialogTest)
#include "SaveCategoryDialog_qtest.moc"
