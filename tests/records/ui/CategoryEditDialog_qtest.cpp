// TFrmClassEdit (类别编辑): the list shown one name per line, the checks of
// 保存 (no line, an empty line, 12 and 13 bytes) and what it writes.
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "common/FileIo.h"
#include "common/GbkText.h"
#include "common/IniFile.h"
#include "records/RecordCategories.h"
#include "records/ui/CategoryEditDialog.h"
#include "support/RecordingMessages.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

using namespace lumora;
using lumora::test::RecordingMessages;

namespace {

const std::string kPinit =
    "[winpos]\r\nleft=33\r\n[classes]\r\ncount=3\r\n1=朋友\r\n3=客户\r\n[minggao]\r\nfsize=14\r\n";

}  // namespace

class CategoryEditDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TempDir> dir_;
  std::filesystem::path pinit_;

  std::string FileBytes() const { return ReadFileBytes(pinit_).value_or("<none>"); }

 private slots:
  void init() {
    dir_ = std::make_unique<test::TempDir>();
    pinit_ = *dir_ / "pinit.ini";
    test::WriteBytes(pinit_, *GbkText::ToGbk(kPinit));
  }

  void showsOneCategoryPerLineWithAnEmptyDefault() {
    RecordingMessages messages;
    TFrmClassEdit dialog(pinit_, messages);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("类别编辑"));
    QCOMPARE(dialog.size(), QSize(233, 265));
    QCOMPARE(dialog.findChild<QLabel*>("Label1")->text(),
             QStringLiteral("一行一个类别，类别名最长6个汉字"));
    QCOMPARE(dialog.Memo1->toPlainText(), QStringLiteral("朋友\n\n客户"));
    test::SaveScreenshot(dialog, "TFrmClassEdit");
  }

  void saveWritesTheListAndKeepsTheRestOfTheFile() {
    RecordingMessages messages;
    TFrmClassEdit dialog(pinit_, messages);
    // Twelve bytes (six characters) is the longest name; a final line break
    // ends the last line.
    dialog.Memo1->setPlainText(QStringLiteral("六个汉字的类\nab\n"));
    dialog.BtnSave->click();
    QVERIFY(messages.shown.empty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const IniFile pinit(pinit_);
    QCOMPARE(ReadCategories(pinit, ""), (std::vector<std::string>{"六个汉字的类", "ab"}));
    QCOMPARE(pinit.ReadString("classes", "3", ""), std::string("客户"));  // stays, unread
    QCOMPARE(pinit.ReadInteger("winpos", "left", 0), 33);
    QCOMPARE(pinit.ReadInteger("minggao", "fsize", 0), 14);
  }

  void refusalsNameTheLineAndWriteNothing() {
    const struct {
      QString memo;
      QString message;
    } cases[] = {
        {QString(), QStringLiteral("类别不能为空")},
        {QStringLiteral("六个汉字的类a"), QStringLiteral("第1行类别名不合规定，不能加入。")},
        {QStringLiteral("朋友\n\n客户"), QStringLiteral("第2行类别名不合规定，不能加入。")},
        {QStringLiteral("朋友\n  "), QStringLiteral("第2行类别名不合规定，不能加入。")},
        {QStringLiteral("a\nb\n七个汉字的类别"), QStringLiteral("第3行类别名不合规定，不能加入。")},
    };
    for (const auto& c : cases) {
      RecordingMessages messages;
      TFrmClassEdit dialog(pinit_, messages);
      dialog.Memo1->setPlainText(c.memo);
      dialog.BtnSave->click();
      QCOMPARE(messages.shown.size(), std::size_t{1});
      QCOMPARE(messages.shown[0].text, c.message);
      QCOMPARE(messages.shown[0].caption, QCoreApplication::applicationName());
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
      QCOMPARE(FileBytes(), *GbkText::ToGbk(kPinit));
    }
  }

  void moreNamesThanAreReadBackAreRefused() {
    RecordingMessages messages;
    TFrmClassEdit dialog(pinit_, messages);
    QStringList lines;
    for (int i = 1; i <= kMaxCategories + 1; ++i) lines << QString::number(i);
    dialog.Memo1->setPlainText(lines.join(u'\n'));
    dialog.BtnSave->click();
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(FileBytes(), *GbkText::ToGbk(kPinit));
    lines.removeLast();
    dialog.Memo1->setPlainText(lines.join(u'\n'));
    dialog.BtnSave->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(ReadCategories(IniFile(pinit_), "").size(), std::size_t(kMaxCategories));
  }

  void cancelWritesNothing() {
    RecordingMessages messages;
    TFrmClassEdit dialog(pinit_, messages);
    dialog.show();
    dialog.Memo1->setPlainText(QStringLiteral("别的"));
    dialog.BtnCancel->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(FileBytes(), *GbkText::ToGbk(kPinit));
  }

  void aFileThatCannotBeWrittenIsReported() {
    // A folder where the file should be: nothing can replace it.
    const auto blocked = *dir_ / "blocked.ini";
    std::filesystem::create_directories(blocked);
    RecordingMessages messages;
    TFrmClassEdit dialog(blocked, messages);
    dialog.Memo1->setPlainText(QStringLiteral("朋友"));
    dialog.BtnSave->click();
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].caption, QStringLiteral("错误"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::kError);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }
};

QTEST_MAIN(CategoryEditDialogTest)
#include "CategoryEditDialog_qtest.moc"
