// TFrmSearch (查找记录): the kept criteria shown and written back, a search by
// each criterion against a real store, the year checks, the questions and
// their answers, and "全部".
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "records/Database.h"
#include "records/RecordSearch.h"
#include "records/ui/RecordSearchDialog.h"
#include "support/RecordingMessages.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

using namespace lumora;
using lumora::test::RecordingMessages;

namespace {

// Shown for every year refusal except a reversed range: yearChecks expects it for a blank field,
// year 0, values outside -850..2100 and non-digits alike.
const QString kYearMessage = QStringLiteral(
    "年份必须在-850到2100年之间，并且没有公元0年\r\n"
    "注意：公元前用负数，比如公元前120年，就输入-120");

// Builds a record dated 1 January of the given year with a fixed note, so the test records differ
// only in the fields the searches look at.
ChartRecord Record(const char* name, bool male, std::int16_t year, std::int16_t province,
                   const char* category, const char* question) {
  ChartRecord r;
  r.name = name;
  r.male = male;
  r.year = year;
  r.month = 1;
  r.day = 1;
  r.province = province;
  r.category = category;
  r.question = question;
  r.note = "备注";
  return r;
}

using Numbers = std::vector<std::int32_t>;

}  // namespace

// Each slot runs against a fresh temporary store filled by init, and each dialog gets a
// RecordingMessages whose answer field decides every question it asks.
class RecordSearchDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TempDir> dir_;
  MDataBase store_;

 private slots:
  // init runs before every slot, so each test sees the same three live records: 0 张三 male 1990
  // province 0 朋友 问婚姻, 1 李四 female -119 province 1 客户 问财, and 2 张三丰 male 2000 province 0 朋友圈 问婚姻事.
  void init() {
    dir_ = std::make_unique<test::TempDir>();
    QVERIFY(store_.Open(dir_->Path(), 3));
    // The fourth record is an exact copy of record 0, added only so that deleting it leaves a gap
    // the searches must skip.
    for (ChartRecord r : {Record("张三", true, 1990, 0, "朋友", "问婚姻"),
                          Record("李四", false, -119, 1, "客户", "问财"),
                          Record("张三丰", true, 2000, 0, "朋友圈", "问婚姻事"),
                          Record("张三", true, 1990, 0, "朋友", "问婚姻")}) {
      QVERIFY(store_.Add(r) >= 0);
    }
    // Every unrestricted search below expects {0, 1, 2}, so the deleted record 3 must never be
    // returned.
    QVERIFY(store_.Delete(3));
  }

  void showsTheKeptCriteria() {
    RecordSearch kept;
    kept.province = 1;
    kept.useSex = true;
    kept.male = false;
    kept.useYears = true;
    kept.yearFrom = -119;
    kept.yearTo = 2000;
    kept.name = "张";
    kept.nameMode = TextMatch::Contains;
    kept.category = "朋友";
    kept.categoryMode = TextMatch::Equals;
    kept.question = "问";
    kept.questionMode = TextMatch::Equals;
    RecordingMessages messages;
    // The constructor fills the widgets from the kept criteria; true enables the question field,
    // and the list fills the category combo.
    TFrmSearch dialog(kept, store_, true, {"朋友", "客户"}, messages);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("查找记录"));
    QCOMPARE(dialog.size(), QSize(238, 233));
    QCOMPARE(dialog.cbodiZ->count(), 36);
    // Kept province 1 appears at combo index 2: the index is province + 1, and index 0 is the
    // blank that means any province (province -1 in allResetsEveryCriterion).
    QCOMPARE(dialog.cbodiZ->currentText(), QStringLiteral("北京市"));
    QVERIFY(dialog.RdoSexFemale->isChecked());
    // Years are kept without a year 0, so kept -119 is shown as -120 while positive years are
    // shown unchanged; BC years are typed as negative numbers.
    QCOMPARE(dialog.LedtY1->text(), QStringLiteral("-120"));
    QCOMPARE(dialog.LedtY2->text(), QStringLiteral("2000"));
    QCOMPARE(dialog.Edtname->text(), QStringLiteral("张"));
    // Contains leaves the exact-match box clear and Equals ticks it, as for the category and the
    // question below.
    QVERIFY(!dialog.ChkName->isChecked());
    QCOMPARE(dialog.CboFenLei->currentText(), QStringLiteral("朋友"));
    QVERIFY(dialog.ChkClass->isChecked());
    QCOMPARE(dialog.LedtEvent->text(), QStringLiteral("问"));
    QVERIFY(dialog.ChkEvent->isChecked());
    QVERIFY(dialog.LedtEvent->isEnabled() && dialog.ChkEvent->isEnabled());
    QVERIFY(dialog.Animate1->isHidden());

    // Default criteria with false give a blank province, any sex, empty years, and a disabled
    // question field and box.
    RecordSearch fresh;
    TFrmSearch birth(fresh, store_, false, {}, messages);
    QCOMPARE(birth.cbodiZ->currentIndex(), 0);
    QCOMPARE(birth.cbodiZ->currentText(), QString());
    QVERIFY(birth.RdoSexAny->isChecked());
    QVERIFY(birth.LedtY1->text().isEmpty() && birth.LedtY2->text().isEmpty());
    QVERIFY(!birth.LedtEvent->isEnabled() && !birth.ChkEvent->isEnabled());
    test::SaveScreenshot(dialog, "TFrmSearch");
  }

  // Each case starts from default criteria, sets only its own widgets, then checks the count
  // question and the numbers found against the three records from init.
  void searchesByEachCriterion() {
    const struct {
      const char* what;
      std::function<void(TFrmSearch&)> set;
      Numbers found;
    } cases[] = {
        {"nothing", [](TFrmSearch&) {}, {0, 1, 2}},
        {"male", [](TFrmSearch& d) { d.RdoSexMale->setChecked(true); }, {0, 2}},
        {"female", [](TFrmSearch& d) { d.RdoSexFemale->setChecked(true); }, {1}},
        {"福建省", [](TFrmSearch& d) { d.cbodiZ->setCurrentIndex(1); }, {0, 2}},
        {"北京市", [](TFrmSearch& d) { d.cbodiZ->setCurrentIndex(2); }, {1}},
        {"years -120..1990",
         [](TFrmSearch& d) {
           // -120 is stored as -119, so 李四 falls inside the range while 张三丰's 2000 falls outside.
           d.LedtY1->setText("-120");
           d.LedtY2->setText("1990");
         },
         {0, 1}},
        {"years 1990..1990",
         [](TFrmSearch& d) {
           // Equal ends are allowed and match only that one year.
           d.LedtY1->setText("1990");
           d.LedtY2->setText("1990");
         },
         {0}},
        {"name contains", [](TFrmSearch& d) { d.Edtname->setText("张三"); }, {0, 2}},
        {"name equals",
         [](TFrmSearch& d) {
           // Without the ticked box this would also match 张三丰.
           d.Edtname->setText("张三");
           d.ChkName->setChecked(true);
         },
         {0}},
        {"category contains", [](TFrmSearch& d) { d.CboFenLei->setEditText("朋友"); }, {0, 2}},
        {"category equals",
         [](TFrmSearch& d) {
           // Typed combo text is searched, not only list entries; contains also matches 朋友圈.
           d.CboFenLei->setEditText("朋友");
           d.ChkClass->setChecked(true);
         },
         {0}},
        {"question contains", [](TFrmSearch& d) { d.LedtEvent->setText("婚姻"); }, {0, 2}},
        {"question equals",
         [](TFrmSearch& d) {
           d.LedtEvent->setText("问婚姻");
           d.ChkEvent->setChecked(true);
         },
         {0}},
        {"all together",
         [](TFrmSearch& d) {
           // The criteria combine: only record 2 is male, in province 0, born in 1999..2100, and
           // holds all three texts.
           d.RdoSexMale->setChecked(true);
           d.cbodiZ->setCurrentIndex(1);
           d.LedtY1->setText("1999");
           d.LedtY2->setText("2100");
           d.Edtname->setText("三丰");
           d.CboFenLei->setEditText("圈");
           d.LedtEvent->setText("事");
         },
         {2}},
    };
    for (const auto& c : cases) {
      RecordSearch criteria;
      RecordingMessages messages;
      // Yes to the count question accepts the dialog and makes Found() return the numbers.
      messages.answer = true;
      TFrmSearch dialog(criteria, store_, true, {}, messages);
      c.set(dialog);
      dialog.BtnSearch->click();
      // Each accepted search raises exactly one box, the question worded with the count.
      QVERIFY2(messages.shown.size() == 1, c.what);
      QCOMPARE(messages.shown[0].text,
               QStringLiteral("共找到%1条记录，要显示到记录列表中吗？").arg(c.found.size()));
      QCOMPARE(messages.shown[0].caption, QStringLiteral("提示"));
      QCOMPARE(messages.shown[0].icon, MessageIcon::kInformation);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QVERIFY2(dialog.Found() == c.found, c.what);
      QVERIFY(dialog.Animate1->isHidden());
      QVERIFY(dialog.isEnabled());
      // What the dialog searched for is kept for the next search.
      QVERIFY2(store_.Search(criteria) == c.found, c.what);
    }
  }

  // Combo index 35 maps to province 34, and the typed years -120..-1 are written back as -119..0.
  void criteriaAreWrittenBack() {
    RecordSearch criteria;
    RecordingMessages messages;
    messages.answer = true;
    TFrmSearch dialog(criteria, store_, true, {}, messages);
    dialog.RdoSexFemale->setChecked(true);
    dialog.cbodiZ->setCurrentIndex(35);  // 未知地
    dialog.LedtY1->setText("-120");
    dialog.LedtY2->setText("-1");
    dialog.Edtname->setText("李");
    dialog.ChkName->setChecked(true);
    dialog.BtnSearch->click();
    QVERIFY(criteria.useSex && !criteria.male);
    QCOMPARE(criteria.province, std::int16_t{34});
    QVERIFY(criteria.useYears);
    QCOMPARE(criteria.yearFrom, std::int16_t{-119});
    // Typed -1 becomes stored 0, the same shift that turns -120 into -119.
    QCOMPARE(criteria.yearTo, std::int16_t{0});
    QCOMPARE(criteria.name, std::string("李"));
    QCOMPARE(criteria.nameMode, TextMatch::Equals);
    QCOMPARE(criteria.categoryMode, TextMatch::Ignore);
    QCOMPARE(criteria.questionMode, TextMatch::Ignore);
    // 李四 is in province 1, so these criteria match nothing, yet they are still written back.
    QCOMPARE(messages.shown.back().text, QStringLiteral("没有找到符合条件的记录。"));
  }

  // The no-match notice is an information box captioned 信息 that leaves the dialog open; a No to
  // the count question also leaves it open with Found() empty.
  void noMatchAndNoAnswerKeepTheDialogOpen() {
    RecordSearch criteria;
    RecordingMessages messages;
    messages.answer = false;
    TFrmSearch dialog(criteria, store_, true, {}, messages);
    // "张三" is D5C5 C8FD: the middle bytes C5C8 spell "湃", which is not in it.
    dialog.Edtname->setText(QStringLiteral("湃"));
    dialog.BtnSearch->click();
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text, QStringLiteral("没有找到符合条件的记录。"));
    QCOMPARE(messages.shown[0].caption, QStringLiteral("信息"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::kInformation);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // 三 is in both 张三 and 张三丰, so the count is 2; the deleted copy is not counted.
    dialog.Edtname->setText(QStringLiteral("三"));
    dialog.BtnSearch->click();
    QCOMPARE(messages.shown.size(), std::size_t{2});
    QCOMPARE(messages.shown[1].text, QStringLiteral("共找到2条记录，要显示到记录列表中吗？"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.Found().empty());
  }

  // Each refusal is a warning captioned 年份错误, raised before any search, so only one box appears
  // and the dialog stays open.
  void yearChecks() {
    const struct {
      const char* from;
      const char* to;
      QString message;
    } cases[] = {
        {"1990", "", kYearMessage},
        {"", "1990", kYearMessage},
        {"0", "1990", kYearMessage},
        {"-851", "1990", kYearMessage},
        {"1990", "2101", kYearMessage},
        {"19a0", "1990", kYearMessage},
        {"2000", "1990", QStringLiteral("结束年必须大于或等于起始年")},
        {"-1", "-120", QStringLiteral("结束年必须大于或等于起始年")},
    };
    for (const auto& c : cases) {
      RecordSearch criteria;
      RecordingMessages messages;
      messages.answer = true;
      TFrmSearch dialog(criteria, store_, true, {}, messages);
      // Once either field is filled both must be; the order check uses the typed values, so -1 to
      // -120 counts as reversed.
      dialog.LedtY1->setText(c.from);
      dialog.LedtY2->setText(c.to);
      dialog.BtnSearch->click();
      QCOMPARE(messages.shown.size(), std::size_t{1});
      QCOMPARE(messages.shown[0].text, c.message);
      QCOMPARE(messages.shown[0].caption, QStringLiteral("年份错误"));
      QCOMPARE(messages.shown[0].icon, MessageIcon::kWarning);
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
      QVERIFY(!criteria.useYears);  // a refused set is not kept
    }
  }

  // With false the question criterion is neither used nor changed: the kept Contains 不存在 would
  // match nothing, yet all three records come back and the text stays.
  void aBirthListLeavesTheKeptQuestionAlone() {
    RecordSearch criteria;
    criteria.question = "不存在";
    criteria.questionMode = TextMatch::Contains;
    RecordingMessages messages;
    messages.answer = true;
    TFrmSearch dialog(criteria, store_, false, {}, messages);
    dialog.BtnSearch->click();
    QCOMPARE(dialog.Found(), (Numbers{0, 1, 2}));
    QCOMPARE(criteria.question, std::string("不存在"));
  }

  void allOnAnEmptyStore() {
    MDataBase empty;
    // Method 0 opens a store in the same directory that holds no records.
    QVERIFY(empty.Open(dir_->Path(), 0));
    RecordSearch criteria;
    RecordingMessages messages;
    messages.answer = false;
    TFrmSearch dialog(criteria, empty, false, {}, messages);
    // With No only the reset question appears and nothing is searched.
    dialog.BtoAll->click();
    QCOMPARE(messages.shown.size(), std::size_t{1});
    QCOMPARE(messages.shown[0].text,
             QStringLiteral("这将清除所有输入的条件参数，以便搜索所有记录，确定吗？"));
    QCOMPARE(messages.shown[0].caption, QStringLiteral("提示"));
    QCOMPARE(messages.shown[0].icon, MessageIcon::kInformation);

    messages.answer = true;
    dialog.BtoAll->click();
    // With Yes the question is recorded again at index 1, then the empty-store notice at index 2,
    // captioned with the application name; the dialog stays open.
    QCOMPARE(messages.shown.size(), std::size_t{3});
    QCOMPARE(messages.shown[2].text, QStringLiteral("没有记录，无从查找。"));
    QCOMPARE(messages.shown[2].caption, QCoreApplication::applicationName());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // 查找 says the same.
    dialog.BtnSearch->click();
    QCOMPARE(messages.shown.back().text, QStringLiteral("没有记录，无从查找。"));
  }

  // 全部 asks first; a No leaves both the widgets and the criteria as they were.
  void allResetsEveryCriterion() {
    RecordSearch criteria;
    criteria.useSex = true;
    criteria.province = 5;
    criteria.useYears = true;
    criteria.yearFrom = 1;
    criteria.yearTo = 2;
    criteria.name = "无人";
    criteria.nameMode = TextMatch::Equals;
    criteria.question = "问";
    criteria.questionMode = TextMatch::Contains;
    RecordingMessages messages;
    messages.answer = false;
    TFrmSearch dialog(criteria, store_, true, {}, messages);
    dialog.BtoAll->click();  // No: nothing changes
    QCOMPARE(dialog.Edtname->text(), QStringLiteral("无人"));
    QCOMPARE(criteria.name, std::string("无人"));

    messages.answer = true;
    // A Yes clears every widget and criterion, then searches all records and accepts with all
    // three found.
    dialog.BtoAll->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Found(), (Numbers{0, 1, 2}));
    QVERIFY(dialog.RdoSexAny->isChecked());
    QCOMPARE(dialog.cbodiZ->currentIndex(), 0);
    QVERIFY(dialog.LedtY1->text().isEmpty() && dialog.Edtname->text().isEmpty());
    QVERIFY(!dialog.ChkName->isChecked());
    QVERIFY(!criteria.useSex && !criteria.useYears);
    // Province -1 stands for any province, matching combo index 0.
    QCOMPARE(criteria.province, std::int16_t{-1});
    QCOMPARE(criteria.nameMode, TextMatch::Ignore);
    QCOMPARE(criteria.questionMode, TextMatch::Ignore);
  }

  // Limits apply on insert: the category keeps 13 GBK bytes, the name five Chinese characters, the
  // question 20 of 21 characters.
  void textsAreCutToTheirLimits() {
    RecordSearch criteria;
    RecordingMessages messages;
    TFrmSearch dialog(criteria, store_, true, {}, messages);
    dialog.CboFenLei->lineEdit()->insert(QStringLiteral("a一二三四五六七"));
    // 'a' takes 1 byte and each Chinese character 2, so 1 + 12 = 13 and the seventh character is
    // dropped.
    QCOMPARE(dialog.CboFenLei->currentText(), QStringLiteral("a一二三四五六"));
    dialog.Edtname->insert(QStringLiteral("一二三四五六"));
    QCOMPARE(dialog.Edtname->text(), QStringLiteral("一二三四五"));
    dialog.LedtEvent->insert(QString(21, QChar(0x5B57)));
    QCOMPARE(dialog.LedtEvent->text().size(), 20);
  }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot, with
// init before each.
QTEST_MAIN(RecordSearchDialogTest)
#include "RecordSearchDialog_qtest.moc"
