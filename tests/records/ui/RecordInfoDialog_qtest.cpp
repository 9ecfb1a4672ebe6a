// TFrmInfo (记录信息): the record put into the controls (with range checks on
// every stored value), the place list of dat/dili.ini, the checks of 保存 in
// their order, and the record left alone until every field has passed.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <functional>

#include "chart/InputRules.h"
#include "common/GbkText.h"
#include "common/ui/UpDown.h"
#include "common/ui/WidgetHelpers.h"
#include "records/RecordEncoding.h"
#include "records/ui/RecordInfoDialog.h"
#include "support/RecordingMessages.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

using namespace lumora;
using lumora::test::RecordingMessages;

namespace {

// All three year failures (0, -851 and text) must show this same message.
const QString kYearMessage = QStringLiteral(
    "年份必须在-850到2100年之间，并且没有公元0年\r\n"
    "注意：公元前用负数，比如公元前120年，就输入-120");

// Every field of Sample lies in range, so a test can spoil one field at a time. -117.8 is shown as
// -117:48 (0.8 × 60 = 48) and 24.45 as 24:27 (0.45 × 60 = 27). City 1 is the second city of 福建省 in
// dili.ini.
ChartRecord Sample() {
  ChartRecord r;
  r.number = 7;
  r.name = "张三";
  r.category = "朋友";
  r.year = -119;  // 120 BC
  r.month = 5;
  r.day = 12;
  r.hour = 8;
  r.minute = 30;
  r.lunar = true;
  r.leap = true;
  r.male = false;
  r.province = 0;  // 福建省
  r.city = 1;
  r.timeZone = 8;
  r.longitude = -117.8F;
  r.latitude = 24.45F;
  r.note = "第一行\r\n第二行";
  r.question = "问事";
  r.place = "福建省-厦门市";
  r.mainHexagram = "123412";
  return r;
}

}  // namespace

// Each test builds TFrmInfo over a ChartRecord and a RecordingMessages, which records each message
// box and returns canned answers.
class RecordInfoDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TempDir> dir_;

 private slots:
  // Each test gets a new temporary folder whose dat/dili.ini is written GBK-encoded. It lists 福建省
  // with two cities and 北京市 with one, each city as longitude*latitude in degrees:minutes.
  void init() {
    dir_ = std::make_unique<test::TempDir>();
    test::WriteBytes(*dir_ / "dat" / "dili.ini",
                     *GbkText::ToGbk("[福建省]\r\n福州市=119:18*26:5\r\n厦门市=118:6*24:27\r\n"
                                     "[北京市]\r\n北京=116:24*39:54\r\n"));
  }

  void showsTheRecord() {
    ChartRecord record = Sample();
    RecordingMessages messages;
    // The second argument true gives the dialog with LedtEvent enabled and showing the question.
    // false, as in the birth dialog below, disables it and leaves it empty.
    TFrmInfo dialog(record, true, dir_->Path(), {"客户", "朋友"}, messages);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("记录信息"));
    QCOMPARE(dialog.size(), QSize(369, 384));
    // The edit shows the year in BC form (-120), while the up-down holds the stored value -119.
    // Its range -849 to 2100 in stored terms matches -850 to 2100 as shown.
    QCOMPARE(dialog.EdtYear->text(), QStringLiteral("-120"));
    QCOMPARE(dialog.UpDyear->Position(), -119);
    QCOMPARE(dialog.UpDyear->Minimum(), -849);
    QCOMPARE(dialog.UpDyear->Maximum(), 2100);
    // The combo boxes are zero-based. Month 5 gives index 4 and day 12 gives 11, while hour 8 and
    // minute 30 keep their values as indexes because they count from 0.
    QCOMPARE(dialog.cbom->currentIndex(), 4);
    QCOMPARE(dialog.cbod->currentIndex(), 11);
    QCOMPARE(dialog.cbos->currentIndex(), 8);
    QCOMPARE(dialog.cbomin->currentIndex(), 30);
    QVERIFY(dialog.Rdonl->isChecked());
    QVERIFY(dialog.Chkrun->isChecked());
    QVERIFY(dialog.Rdonv->isChecked());
    QCOMPARE(dialog.Edtname->text(), QStringLiteral("张三"));
    // The province list has 35 entries, while the city list comes from dili.ini: 福建省 has two
    // cities.
    QCOMPARE(dialog.cbodiZ->count(), 35);
    QCOMPARE(dialog.cbodiZ->currentText(), QStringLiteral("福建省"));
    QCOMPARE(dialog.cbodiC->count(), 2);
    QCOMPARE(dialog.cbodiC->currentText(), QStringLiteral("厦门市"));
    QCOMPARE(dialog.ledtjing->text(), QStringLiteral("-117:48"));
    QCOMPARE(dialog.ledtwei->text(), QStringLiteral("24:27"));
    QCOMPARE(dialog.CboFenLei->currentText(), QStringLiteral("朋友"));
    QCOMPARE(dialog.CboFenLei->count(), 2);
    QCOMPARE(dialog.Memo1->toPlainText(), QStringLiteral("第一行\n第二行"));
    QVERIFY(dialog.LedtEvent->isEnabled());
    QCOMPARE(dialog.LedtEvent->text(), QStringLiteral("问事"));
    test::SaveScreenshot(dialog, "TFrmInfo");

    TFrmInfo birth(record, false, dir_->Path(), {}, messages);
    QVERIFY(!birth.LedtEvent->isEnabled());
    QCOMPARE(birth.LedtEvent->text(), QString());
    // Building both dialogs showed no message at all.
    QVERIFY(messages.shown.empty());
  }

  void choosingAProvinceFillsItsCities() {
    ChartRecord record = Sample();
    RecordingMessages messages;
    TFrmInfo dialog(record, false, dir_->Path(), {}, messages);
    // Index 1 is 北京市, so its single city from dili.ini replaces the list.
    dialog.cbodiZ->setCurrentIndex(1);
    QCOMPARE(dialog.cbodiC->count(), 1);
    QCOMPARE(dialog.cbodiC->currentText(), QStringLiteral("北京"));
    // The unknown province has the single city entry 未知地.
    dialog.cbodiZ->setCurrentIndex(kUnknownProvince);
    QCOMPARE(dialog.cbodiC->count(), 1);
    QCOMPARE(dialog.cbodiC->currentText(), QStringLiteral("未知地"));
    // Names only: the coordinate fields keep what they hold.
    QCOMPARE(dialog.ledtjing->text(), QStringLiteral("-117:48"));
  }

  // Each stored value is pushed outside its range: year, month, day, hour, minute, province and
  // city. The dialog must select the first entry or the unknown province rather than fail. The
  // coordinates show 120:00 and 30:00 even though the stored ones lie in range.
  void storedValuesOutOfRangeSelectTheDefaults() {
    ChartRecord record = Sample();
    record.year = 3000;
    record.month = 13;
    record.day = 0;
    record.hour = 24;
    record.minute = -1;
    record.province = 40;
    record.city = 99;
    ChartRecord copy = record;
    RecordingMessages messages;
    TFrmInfo dialog(copy, false, dir_->Path(), {}, messages);
    QCOMPARE(dialog.EdtYear->text(), QString());  // saving asks for a year
    // A year of 3000 leaves the edit empty and puts the up-down at its maximum of 2100.
    QCOMPARE(dialog.UpDyear->Position(), 2100);
    QCOMPARE(dialog.cbom->currentIndex(), 0);
    QCOMPARE(dialog.cbod->currentIndex(), 0);
    QCOMPARE(dialog.cbos->currentIndex(), 0);
    QCOMPARE(dialog.cbomin->currentIndex(), 0);
    QCOMPARE(dialog.cbodiZ->currentIndex(), kUnknownProvince);
    QCOMPARE(dialog.cbodiC->currentIndex(), 0);
    QCOMPARE(dialog.ledtjing->text(), QStringLiteral("120:00"));
    QCOMPARE(dialog.ledtwei->text(), QStringLiteral("30:00"));

    // A known province whose city is gone, with coordinates that are no numbers.
    copy = Sample();
    // City 5 does not exist under 福建省, so the first city is selected. A NaN longitude and one of
    // 500 both fall back to 120:00.
    copy.city = 5;
    copy.longitude = std::nanf("");
    TFrmInfo second(copy, false, dir_->Path(), {}, messages);
    QCOMPARE(second.cbodiC->currentIndex(), 0);
    QCOMPARE(second.ledtjing->text(), QStringLiteral("120:00"));
    copy.longitude = 500;
    TFrmInfo third(copy, false, dir_->Path(), {}, messages);
    QCOMPARE(third.ledtjing->text(), QStringLiteral("120:00"));
    QVERIFY(messages.shown.empty());
  }

  // Stepping down from stored year 1 gives stored 0, shown as -1, since year 0 is skipped. After
  // typing -850 (stored -849), a step up shows -849.
  void upDownStepsTheShownYear() {
    ChartRecord record = Sample();
    record.year = 1;
    RecordingMessages messages;
    TFrmInfo dialog(record, false, dir_->Path(), {}, messages);
    dialog.UpDyear->Step(-1);
    QCOMPARE(dialog.EdtYear->text(), QStringLiteral("-1"));
    dialog.EdtYear->clear();
    QTest::keyClicks(dialog.EdtYear, QStringLiteral("-850"));
    dialog.UpDyear->Step(1);
    QCOMPARE(dialog.EdtYear->text(), QStringLiteral("-849"));
  }

  // No to the confirmation means that question is the only message and the result is Rejected. The
  // record is unchanged although the name was edited.
  void answeringNoKeepsTheDialogAndTheRecord() {
    ChartRecord record = Sample();
    RecordingMessages messages;
    messages.answer = false;
    TFrmInfo dialog(record, true, dir_->Path(), {}, messages);
    dialog.Edtname->setText(QStringLiteral("李四"));
    dialog.BtnSave->click();
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, QStringLiteral("确定要保存修改吗？"));
    QCOMPARE(messages.shown[0].caption, QStringLiteral("提示"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::kInformation);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(record, Sample());
  }

  void saveChecksEachFieldInOrderAndChangesNothingOnFailure() {
    // Each case spoils one field and names the message expected. The cases run in the order the
    // dialog checks the fields: name, year, coordinate form, longitude, latitude, minutes, both
    // ranges at the edge, note, category, question. 180:00 passes the longitude check yet gets its
    // own combined message.
    const struct {
      const char* what;
      std::function<void(TFrmInfo&)> spoil;
      QString text;
      QString caption;
      MessageIcon icon;
    } cases[] = {
        {"name", [](TFrmInfo& d) { d.Edtname->clear(); }, QStringLiteral("姓名不能为空"),
         QStringLiteral("提示"), MessageIcon::kInformation},
        {"year 0", [](TFrmInfo& d) { d.EdtYear->setText("0"); }, kYearMessage,
         QStringLiteral("年份错误"), MessageIcon::kWarning},
        {"year -851", [](TFrmInfo& d) { d.EdtYear->setText("-851"); }, kYearMessage,
         QStringLiteral("年份错误"), MessageIcon::kWarning},
        {"year text", [](TFrmInfo& d) { d.EdtYear->setText("abc"); }, kYearMessage,
         QStringLiteral("年份错误"), MessageIcon::kWarning},
        {"longitude form", [](TFrmInfo& d) { d.ledtjing->setText("117"); },
         QStringLiteral("例如:东经117度48分,北纬25度42分,就按以下格式输入:\n 经度=117:48  "
                        "纬度=25:42\n注意:东经为正，西经为负。北纬为正，南纬为负。"),
         QStringLiteral("格式错误"), MessageIcon::kError},
        {"longitude", [](TFrmInfo& d) { d.ledtjing->setText("181:00"); },
         QStringLiteral("经度在-180至180之间"), QStringLiteral("经度错误"), MessageIcon::kError},
        {"latitude", [](TFrmInfo& d) { d.ledtwei->setText("91:00"); },
         QStringLiteral("纬度在-90至90之间"), QStringLiteral("纬度错误"), MessageIcon::kError},
        {"minutes", [](TFrmInfo& d) { d.ledtwei->setText("30:60"); }, QStringLiteral("分数在0-59"),
         QStringLiteral("格式错误"), MessageIcon::kError},
        {"on the edge", [](TFrmInfo& d) { d.ledtjing->setText("180:00"); },
         QStringLiteral("经度在-180至180之间，纬度在-90至90之间"), QStringLiteral("数据无效"),
         MessageIcon::kError},
        {"note", [](TFrmInfo& d) { d.Memo1->clear(); }, QStringLiteral("附加信息不能为空"),
         QStringLiteral("错误"), MessageIcon::kError},
        {"category", [](TFrmInfo& d) { d.CboFenLei->setEditText(QString()); },
         QStringLiteral("类别不能为空"), QStringLiteral("错误"), MessageIcon::kError},
        {"question", [](TFrmInfo& d) { d.LedtEvent->clear(); }, QStringLiteral("占问事宜不能为空"),
         QStringLiteral("错误"), MessageIcon::kError},
    };
    for (const auto& c : cases) {
      ChartRecord record = Sample();
      RecordingMessages messages;
      messages.answer = true;
      TFrmInfo dialog(record, true, dir_->Path(), {}, messages);
      // The month change is valid, so the record staying equal to Sample shows a failed save
      // writes no part of the edits.
      dialog.cbom->setCurrentIndex(0);  // an edit that must not reach the record
      // Every check after the spoiled one would pass, so the first failure is the one shown.
      c.spoil(dialog);
      dialog.BtnSave->click();
      // Message 0 is always the confirmation, so the fields are checked only after Yes, and
      // message 1 is the error.
      QVERIFY2(messages.shown.size() == 2, c.what);
      QCOMPARE(messages.shown[1].text, c.text);
      QCOMPARE(messages.shown[1].caption, c.caption);
      QCOMPARE(messages.shown[1].icon, c.icon);
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
      QVERIFY2(record == Sample(), c.what);
    }
  }

  void saveStoresTheEditsAndKeepsTheMethodFields() {
    ChartRecord record = Sample();
    RecordingMessages messages;
    messages.answer = true;
    TFrmInfo dialog(record, true, dir_->Path(), {}, messages);
    dialog.EdtYear->setText(QStringLiteral("1990"));
    // The indexes give month 12, day 31, hour 23 and minute 59. Rdogl clears lunar, unchecking
    // Chkrun clears leap, and Rdona sets male.
    dialog.cbom->setCurrentIndex(11);
    dialog.cbod->setCurrentIndex(30);
    dialog.cbos->setCurrentIndex(23);
    dialog.cbomin->setCurrentIndex(59);
    dialog.Rdogl->setChecked(true);
    dialog.Chkrun->setChecked(false);
    dialog.Rdona->setChecked(true);
    dialog.Edtname->setText(QStringLiteral("李四"));
    // Province 1 with its only city gives place "北京市-北京", the province and city joined by "-".
    dialog.cbodiZ->setCurrentIndex(1);
    dialog.ledtjing->setText(QStringLiteral("116:24"));
    dialog.ledtwei->setText(QStringLiteral("39:54"));
    dialog.CboFenLei->setEditText(QStringLiteral("客户"));
    dialog.Memo1->setPlainText(QStringLiteral("新的附加信息"));
    dialog.LedtEvent->setText(QStringLiteral("新问"));
    dialog.BtnSave->click();
    // A save that passes all checks shows only the confirmation.
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    ChartRecord expected = Sample();
    expected.year = 1990;
    expected.month = 12;
    expected.day = 31;
    expected.hour = 23;
    expected.minute = 59;
    expected.lunar = false;
    expected.leap = false;
    expected.male = true;
    expected.name = "李四";
    expected.province = 1;
    expected.city = 0;
    expected.place = "北京市-北京";
    // The expected values are 116 + 24/60 = 116.4 and 39 + 54/60 = 39.9, worked in double and then
    // cast to float. number and mainHexagram stay as in Sample.
    expected.longitude = static_cast<float>(116 + 24 * (1.0 / 60));
    expected.latitude = static_cast<float>(39 + 54 * (1.0 / 60));
    expected.category = "客户";
    expected.note = "新的附加信息";
    expected.question = "新问";
    QCOMPARE(record.longitude, expected.longitude);
    QCOMPARE(record.latitude, expected.latitude);
    QVERIFY(record == expected);

    // A year entered as 120 BC is stored astronomically; the unknown place is "未知".
    record = Sample();
    TFrmInfo second(record, false, dir_->Path(), {}, messages);
    // A year shown as -1 is stored as 0.
    second.EdtYear->setText(QStringLiteral("-1"));
    second.cbodiZ->setCurrentIndex(kUnknownProvince);
    second.BtnSave->click();
    QCOMPARE(second.result(), int(QDialog::Accepted));
    QCOMPARE(record.year, std::int16_t{0});
    QCOMPARE(record.place, std::string("未知"));
    QCOMPARE(record.question, std::string("问事"));  // not editable here
  }

  // Each text is cut to its field width in GBK bytes. The six-character name is 12 bytes in a
  // field of 10, so five characters remain. The 1001-byte note is cut to 1000.
  void textsAreCutToTheirFields() {
    ChartRecord record = Sample();
    record.name = "一二三四五六";  // 12 bytes in a field of 10
    record.note = std::string(1001, 'n');
    RecordingMessages messages;
    TFrmInfo dialog(record, true, dir_->Path(), {}, messages);
    QCOMPARE(dialog.Edtname->text(), QStringLiteral("一二三四五"));
    QCOMPARE(GbkText::Width(S(dialog.Memo1->toPlainText())), 1000);
    dialog.CboFenLei->setEditText(QString());
    // The category keeps "a" plus six characters, 1 + 12 = 13 bytes. The next character would not
    // fit whole, so it is dropped rather than split.
    dialog.CboFenLei->lineEdit()->insert(QStringLiteral("a一二三四五六七"));
    QCOMPARE(GbkText::Width(S(dialog.CboFenLei->currentText())), 13);
    dialog.LedtEvent->clear();
    // 21 copies of 字 would take 42 bytes. They are cut to 20 copies, which is 40 bytes.
    dialog.LedtEvent->insert(QString(21, QChar(0x5B57)));
    QCOMPARE(GbkText::Width(S(dialog.LedtEvent->text())), 40);
    dialog.Memo1->moveCursor(QTextCursor::End);
    // The note already holds 1000 bytes, so the inserted character is refused.
    dialog.Memo1->insertPlainText(QStringLiteral("字"));
    QCOMPARE(GbkText::Width(S(dialog.Memo1->toPlainText())), 1000);
  }
};

// QTEST_MAIN supplies main() to run the slots. The .moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(RecordInfoDialogTest)
#include "RecordInfoDialog_qtest.moc"
