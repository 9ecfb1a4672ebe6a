// TFrmEndfo: the trailer text and its switch, loaded and saved; an empty memo
// refused; a failed write reported with the dialog left open.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/ui/MainWindow.h"
#include "app/ui/TrailerDialog.h"
#include "chart/ChartSettings.h"
#include "chart/ProgramDirectory.h"
#include "chart/Trailer.h"
#include "common/FileIo.h"
#include "common/GbkText.h"
#include "support/RecordingMessages.h"

using namespace lumora;
using lumora::test::RecordingMessages;

class TrailerDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp_;
  std::filesystem::path dir_;
  RecordingMessages messages_;

  std::string EndInfo() const { return ReadFileBytes(TrailerPath(dir_)).value_or("<missing>"); }

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    dir_ = std::filesystem::path(temp_.path().toStdString()) / "prog";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "dat");
    messages_.shown.clear();
  }

  void showsTheFileAndTheSwitch() {
    TFrmEndfo fresh(dir_, messages_);
    QCOMPARE(fresh.windowTitle(), QStringLiteral("编辑尾部信息"));
    QCOMPARE(fresh.size(), QSize(457, 261));
    QCOMPARE(fresh.LabInfo->text(), QStringLiteral("命稿尾部信息"));
    QCOMPARE(fresh.ChkAuto->text(), QStringLiteral("加入到命稿尾部"));
    QCOMPARE(fresh.MemoInfo->toPlainText(), QString());
    QVERIFY(!fresh.ChkAuto->isChecked());

    QVERIFY(WriteFileAtomically(TrailerPath(dir_), *GbkText::ToGbk("命理仅供参考\r\n  某某\r\n")));
    QVERIFY(WriteEndInfo(dir_, true));
    TFrmEndfo dialog(dir_, messages_);
    QCOMPARE(dialog.MemoInfo->toPlainText(), QStringLiteral("命理仅供参考\n  某某"));
    QVERIFY(dialog.ChkAuto->isChecked());
  }

  void confirmSavesGbkLinesAndTheSwitch() {
    QVERIFY(WriteEndInfo(dir_, true));
    TFrmEndfo dialog(dir_, messages_);
    dialog.MemoInfo->setPlainText(QStringLiteral("第一行\n第二行"));
    dialog.ChkAuto->setChecked(false);
    dialog.BtnOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(messages_.shown.empty());
    QCOMPARE(EndInfo(), *GbkText::ToGbk("第一行\r\n第二行\r\n"));
    // Unchecked: the text stays, the charts stop appending it.
    QVERIFY(!ReadEndInfo(dir_));
    std::string chart = "盘\n";
    AppendTrailer(dir_, chart);
    QCOMPARE(chart, std::string("盘\n"));
    QVERIFY(WriteEndInfo(dir_, true));
    AppendTrailer(dir_, chart);
    QCOMPARE(chart, std::string("盘\n第一行\n第二行\n"));
  }

  void emptyMemoIsRefusedAndCancelWritesNothing() {
    TFrmEndfo dialog(dir_, messages_);
    dialog.show();
    dialog.ChkAuto->setChecked(true);
    dialog.BtnOK->click();
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QCOMPARE(messages_.shown[0].text, QStringLiteral("输入不能为空"));
    QCOMPARE(messages_.shown[0].caption, QStringLiteral("信息"));
    QCOMPARE(messages_.shown[0].icon, MessageIcon::kInformation);
    QVERIFY(dialog.isVisible());
    QTRY_VERIFY(dialog.MemoInfo->hasFocus());
    QCOMPARE(EndInfo(), std::string("<missing>"));
    QVERIFY(!ReadEndInfo(dir_));

    dialog.MemoInfo->setPlainText(QStringLiteral("不存"));
    dialog.BtnCancel->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(EndInfo(), std::string("<missing>"));
    QVERIFY(!ReadEndInfo(dir_));
  }

  void aFailedWriteIsReportedAndTheDialogStays() {
    // A character GBK cannot hold.
    TFrmEndfo dialog(dir_, messages_);
    dialog.show();
    dialog.MemoInfo->setPlainText(QStringLiteral("好😀"));
    dialog.ChkAuto->setChecked(true);
    dialog.BtnOK->click();
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QVERIFY(messages_.shown[0].text.contains(QStringLiteral("😀")));
    QVERIFY(dialog.isVisible());
    QVERIFY(!ReadEndInfo(dir_));

    // The trailer path taken by a folder: the file cannot be replaced.
    std::filesystem::create_directories(TrailerPath(dir_));
    messages_.shown.clear();
    dialog.MemoInfo->setPlainText(QStringLiteral("好"));
    dialog.BtnOK->click();
    QCOMPARE(messages_.shown.size(), std::size_t{1});
    QCOMPARE(messages_.shown[0].icon, MessageIcon::kError);
    QVERIFY(dialog.isVisible());
    QVERIFY(!ReadEndInfo(dir_));
  }

  void theMenuItemOpensItModally() {
    QVERIFY(PrepareProgramDirectory(dir_));
    TFrmMain window(dir_);
    window.SetMessageService(&messages_);
    window.show();
    QString seen;
    QTimer poller;
    poller.setInterval(20);
    QObject::connect(&poller, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<TFrmEndfo*>(QApplication::activeModalWidget())) {
        seen = dialog->windowTitle();
        dialog->BtnCancel->click();
      }
    });
    poller.start();
    window.N8->trigger();
    QCOMPARE(seen, QStringLiteral("编辑尾部信息"));
  }
};

QTEST_MAIN(TrailerDialogTest)
#include "TrailerDialog_qtest.moc"
