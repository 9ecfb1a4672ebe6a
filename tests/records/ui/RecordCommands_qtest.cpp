// The record commands of the main window: 保存记录, 查看, 编辑记录, 删除记录,
// 查找记录, 编辑类别, and the questions that offer to save an edited record.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include "chart/InputRules.h"
#include "common/FileIo.h"
#include "common/ui/RtfDocument.h"
#include "common/ui/UpDown.h"
#include "common/ui/WidgetHelpers.h"
#include "liuren/ui/LiurenTab.h"
#include "liuyao/ui/LiuyaoTab.h"
#include "records/ui/RecordNotes.h"
#include "records/ui/RecordWindowFixture.h"

using namespace lumora;
using lumora::test::PersonRecord;

namespace {

const QString kNotValid =
    QStringLiteral("提示:当前选择的排盘方式没有排得正确的盘，请先排一个正确的盘后再保存");

void TypeInto(RichTextView* view, const QString& text) {
  QTextCursor cursor(view->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
}

void WriteNote(const std::filesystem::path& path, const QString& text) {
  QTextDocument doc;
  doc.setPlainText(text);
  QVERIFY(SaveNoteFile(doc, path));
}

}  // namespace

class RecordCommandsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::RecordWindowFixture> f_;
  test::RecordWindowFixture& F() { return *f_; }

  // Charts the active tab with the panel's name set to `name`.
  bool Chart(int tab, const QString& name) {
    F().window->PagePan->setCurrentIndex(tab);
    F().window->Edtname->setText(name);
    F().window->BtnpaiClick();
    return F().window->ChartValid(*MethodAt(tab));
  }
  void Reopen(int tab, std::int32_t n) {
    F().window->PagePan->setCurrentIndex(tab);
    QVERIFY(F().Select(tab, n));
    F().window->Records().Reopen();
  }

 private slots:
  void init() {
    f_ = std::make_unique<test::RecordWindowFixture>();
    QVERIFY(F().Prepare());
  }
  void cleanup() { f_.reset(); }

  void saveNeedsAValidChartOfTheTab() {
    F().Open();
    QVERIFY(Chart(4, QStringLiteral("甲")));  // a Qimen chart does not make Liuyao savable
    F().window->PagePan->setCurrentIndex(3);
    F().window->mnuF_save->trigger();
    QCOMPARE(F().messages.Texts(), QStringList{kNotValid});
    QCOMPARE(F().fenLeiCalls, 0);
  }

  void saveAddsRecordNoteAndRow() {
    F().Open();
    F().window->Rdonv->setChecked(true);
    QVERIFY(Chart(0, QStringLiteral("张三")));
    F().fenLeiAccept = false;
    F().window->SbtoSave->click();
    QCOMPARE(F().List(0)->topLevelItemCount(), 0);  // cancelled: nothing
    F().fenLeiAccept = true;
    F().window->SbtoSave->click();
    const auto saved = F().ReadRecord(0, 0);
    QVERIFY(saved);
    QCOMPARE(saved->name, std::string("张三"));
    QCOMPARE(saved->category, std::string("同事"));
    QCOMPARE(saved->note, std::string("备注:测试"));
    QVERIFY(!saved->male);
    const auto note = ReadFileBytes(F().NotePath(0, 0));
    QVERIFY(note && note->starts_with("{\\rtf1"));
    QCOMPARE(F().List(0)->topLevelItemCount(), 1);
    QTreeWidgetItem* row = F().List(0)->topLevelItem(0);
    QCOMPARE(row->text(0), QStringLiteral("张三"));
    QCOMPARE(row->text(1), QStringLiteral("公2024-3-5"));
    QCOMPARE(row->text(2), QStringLiteral("同事"));
    QCOMPARE(row->text(3), QStringLiteral("0"));
    QVERIFY(F().messages.shown.empty());
  }

  // A note folder that is a link is refused; nothing lands where it points.
  void noteIsNotWrittenThroughALinkedFolder() {
    const std::filesystem::path outside = F().temp / "outside";
    std::filesystem::create_directories(outside);
    const std::filesystem::path linked = F().temp / "linked_f";
    std::filesystem::create_directory_symlink(outside, linked);
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("文字"));
    std::string error;
    QVERIFY(!SaveNoteFile(doc, linked / "0.rtf", &error));
    QVERIFY(!error.empty());
    QVERIFY(std::filesystem::is_empty(outside));
  }

  // A record file whose header cannot be read is named at start and on save,
  // and nothing is saved into it.
  void damagedRecordFileIsNamedAtStartAndOnSave() {
    QCOMPARE(F().AddRecord(0, PersonRecord("甲")), 0);
    const std::filesystem::path file = F().programDir / "dat/bazi0.dat";
    std::string bytes = ReadFileBytes(file).value();
    bytes.replace(4, 4, "\xFF\xFF\xFF\xFF");
    QVERIFY(WriteFileAtomically(file, bytes));
    F().Open();
    QCOMPARE(F().startTexts.size(), 1);
    QVERIFY(F().startTexts.front().contains(Q(file.string())));
    QVERIFY(Chart(0, QStringLiteral("张三")));
    F().window->Records().SaveChart(Method::kBazi);
    QCOMPARE(F().messages.shown.size(), std::size_t{1});
    QCOMPARE(F().messages.shown.front().icon, MessageIcon::kWarning);
    QVERIFY(F().messages.shown.front().text.contains(Q(file.string())));
    QCOMPARE(ReadFileBytes(file).value(), bytes);
  }

  // Fault mended: the record saved on a tab is that tab's chart, not the
  // last chart computed on any tab.
  void saveTakesTheTabsOwnChart() {
    F().Open();
    QVERIFY(Chart(0, QStringLiteral("八字人")));
    QVERIFY(Chart(4, QStringLiteral("奇门人")));
    F().window->PagePan->setCurrentIndex(0);
    F().window->Records().SaveChart(Method::kBazi);
    QCOMPARE(F().ReadRecord(0, 0)->name, std::string("八字人"));
    F().window->PagePan->setCurrentIndex(4);
    F().window->Records().SaveChart(Method::kQimen);
    const auto qimen = F().ReadRecord(4, 0);
    QCOMPARE(qimen->name, std::string("奇门人"));
    QCOMPARE(qimen->question, S(F().window->findChild<QLineEdit*>("LedtEvent1")->text()));
  }

  // Every tab with an engine re-opens its record: the panel and the tab's
  // controls hold it, the chart is drawn and the note is created.
  void reopenEveryTab() {
    for (int tab = 0; tab < kMethodCount; ++tab) {
      ChartRecord r = PersonRecord("旧记录", 1950, false);
      r.lunar = true;
      r.leap = false;
      r.question = "何时";
      r.timeZone = 3;
      r.guishenMode = 2;
      r.diFen = 0;  // 亥: the last item
      r.guishenMode2 = 1;
      r.zhanShiIndex = 5;
      r.birthYear = -119;
      QCOMPARE(F().AddRecord(tab, r), 0);
    }
    F().Open();
    for (int tab = 0; tab < kMethodCount; ++tab) {
      F().window->Edtname->setText(QStringLiteral("别人"));
      F().window->TextControl(tab)->setPlainText(QStringLiteral("旧文字"));
      Reopen(tab, 0);
      QVERIFY2(F().window->ChartValid(*MethodAt(tab)), qPrintable(F().messages.Texts().join('\n')));
      QCOMPARE(F().window->Edtname->text(), QStringLiteral("旧记录"));
      QCOMPARE(F().window->EdtYear->text(), QStringLiteral("1950"));
      QVERIFY(F().window->Rdonl->isChecked());
      QVERIFY(F().window->Rdonv->isChecked());
      const TabRecordState& state = F().window->RecordState(*MethodAt(tab));
      QVERIFY(state.fromRecord);
      QCOMPARE(state.recordNumber, 0);
      QCOMPARE(state.notePath, F().NotePath(tab, 0));
      QVERIFY(std::filesystem::exists(F().NotePath(tab, 0)));
      QVERIFY(!F().window->TextControl(tab)->Modified());
      // Text charts are written anew; the pictures' note controls keep theirs.
      if (tab != 1 && tab != 2) QVERIFY(!F().Text(tab).contains(QStringLiteral("旧文字")));
    }
    const auto combo = [this](const char* name) {
      return F().window->findChild<QComboBox*>(QString::fromLatin1(name))->currentIndex();
    };
    QCOMPARE(combo("Cboshiqu"), 3);
    QCOMPARE(combo("CboYy"), 2);
    QCOMPARE(combo("CboDiFen"), 11);
    QCOMPARE(combo("CboYy2"), 1);
    QCOMPARE(combo("CboZhanShi"), 5);
    QCOMPARE(F().window->findChild<QLineEdit*>("LedtYear")->text(), QStringLiteral("-120"));
    QCOMPARE(F().window->findChild<QLineEdit*>("LedtEvent3")->text(), QStringLiteral("何时"));
    QVERIFY(F().messages.shown.empty());
  }

  void reopenShowsTheSavedNoteWithoutRecomputingIt() {
    QCOMPARE(F().AddRecord(0, PersonRecord("有批注", -119)), 0);
    WriteNote(F().NotePath(0, 0), QStringLiteral("我自己的批注"));
    F().Open();
    Reopen(0, 0);
    QCOMPARE(F().window->EdtYear->text(), QStringLiteral("-120"));
    QCOMPARE(F().window->UpDyear->Position(), -119);
    QCOMPARE(F().Text(0), QStringLiteral("我自己的批注"));
    QVERIFY(F().window->RecordState(Method::kBazi).fromRecord);
    QVERIFY(F().window->ChartValid(Method::kBazi));
  }

  void reopenPutsBackCoordinatesAndChecksRanges() {
    ChartRecord west = PersonRecord("西经");
    west.province = 0;
    west.city = 999;  // no such city: the first
    west.longitude = -117.8f;
    west.latitude = -25.7f;
    ChartRecord bad = PersonRecord("坏值");
    bad.month = 13;
    bad.day = 0;
    bad.hour = 24;
    bad.minute = -1;
    bad.province = 99;
    bad.timeZone = 40;
    QCOMPARE(F().AddRecord(2, west), 0);
    QCOMPARE(F().AddRecord(2, bad), 1);
    F().Open();
    Reopen(2, 0);
    QCOMPARE(F().window->cbodiZ->currentIndex(), 0);
    QCOMPARE(F().window->cbodiC->currentIndex(), 0);
    QCOMPARE(F().window->ledtjing->text(), QStringLiteral("-117:48"));
    QCOMPARE(F().window->ledtwei->text(), QStringLiteral("-25:42"));
    Reopen(2, 1);
    QCOMPARE(F().window->cbom->currentIndex(), 0);
    QCOMPARE(F().window->cbod->currentIndex(), 0);
    QCOMPARE(F().window->cbos->currentIndex(), 0);
    QCOMPARE(F().window->cbomin->currentIndex(), 0);
    QCOMPARE(F().window->cbodiZ->currentIndex(), kUnknownProvince);
    QCOMPARE(F().window->ledtjing->text(), QStringLiteral("120:00"));
    QCOMPARE(F().window->findChild<QComboBox*>("Cboshiqu")->currentIndex(), 8);
    // The list shows the row as it is.
    QVERIFY(F().Select(2, 1));
    QCOMPARE(F().List(2)->currentItem()->text(1), QStringLiteral("公1990-13-0"));
  }

  // Fault mended: a Liuyao record re-opens with its own hexagram, not with the
  // last casting of the window.
  void liuyaoReopenDrawsTheStoredHexagram() {
    ChartRecord r = PersonRecord("卜者");
    r.mainHexagram = "111111";
    r.changedHexagram = "111111";
    r.castingMethod = "数字起卦";
    QCOMPARE(F().AddRecord(3, r), 0);
    ChartRecord broken = r;
    broken.mainHexagram = "11x111";
    QCOMPARE(F().AddRecord(3, broken), 1);
    F().Open();
    auto& tab = static_cast<LiuyaoTab&>(F().window->Tab(3));
    Reopen(3, 0);
    QVERIFY(F().window->ChartValid(Method::kLiuyao));
    QCOMPARE(GbkFieldText(tab.Input().mainHexagram), std::string("111111"));
    QCOMPARE(GbkFieldText(tab.Input().castingMethod), std::string("数字起卦"));
    QVERIFY(F().Text(3).contains(QStringLiteral("乾为天")));
    QVERIFY(F().Text(3).contains(QStringLiteral("数字起卦")));

    const QString before = F().Text(3);
    Reopen(3, 1);
    QCOMPARE(F().messages.shown.size(), std::size_t{1});
    QCOMPARE(F().messages.shown.front().caption, QStringLiteral("错误"));
    QVERIFY(F().messages.shown.front().text.contains(QStringLiteral("11x111")));
    QCOMPARE(F().window->RecordState(Method::kLiuyao).recordNumber, 0);  // still the first
    QVERIFY(!std::filesystem::exists(F().NotePath(3, 1)));
    QCOMPARE(F().Text(3), before);
    QCOMPARE(GbkFieldText(tab.Input().mainHexagram), std::string("111111"));
  }

  // Fault mended: a Da Liuren record re-opens with its own lesson start.
  void liurenReopenKeepsTheStoredLessonStart() {
    ChartRecord r = PersonRecord("壬者");
    r.otherLessonCode = 1;
    r.otherLessonArgs = {1, 3, 5};
    QCOMPARE(F().AddRecord(6, r), 0);
    ChartRecord ordinary = r;
    ordinary.otherLessonCode = 0;
    QCOMPARE(F().AddRecord(6, ordinary), 1);
    ChartRecord broken = r;
    broken.otherLessonArgs = {60, 3, 5};
    QCOMPARE(F().AddRecord(6, broken), 2);
    broken.otherLessonCode = 3;
    QCOMPARE(F().AddRecord(6, broken), 3);
    F().Open();
    auto& tab = static_cast<LiurenTab&>(F().window->Tab(6));
    Reopen(6, 0);
    QVERIFY(F().window->ChartValid(Method::kLiuren));
    QCOMPARE(tab.Input().otherLessonCode, std::uint8_t{1});
    QCOMPARE(tab.Input().otherLessonArgs1[0], std::uint8_t{1});
    QCOMPARE(tab.Input().otherLessonArgs1[2], std::uint8_t{5});
    const QString other = F().Text(6);
    Reopen(6, 1);
    QCOMPARE(tab.Input().otherLessonCode, std::uint8_t{0});
    QVERIFY(F().Text(6) != other);
    for (const std::int32_t n : {2, 3}) {
      F().messages.shown.clear();
      Reopen(6, n);
      QCOMPARE(F().messages.shown.size(), std::size_t{1});
      QCOMPARE(F().messages.shown.front().caption, QStringLiteral("错误"));
      QCOMPARE(F().window->RecordState(Method::kLiuren).recordNumber, 1);
    }
    // 排盘 itself still starts an ordinary lesson.
    Reopen(6, 0);
    F().window->BtnpaiClick();
    QCOMPARE(tab.Input().otherLessonCode, std::uint8_t{0});
  }

  // Fault mended: a re-open whose chart fails writes no note and does not
  // take the record as the shown one.
  void failedReopenChangesNothing() {
    QCOMPARE(F().AddRecord(0, PersonRecord("好")), 0);
    QCOMPARE(F().AddRecord(0, PersonRecord("坏年", 2500)), 1);
    F().Open();
    Reopen(0, 0);
    const QString shown = F().Text(0);
    F().messages.shown.clear();
    Reopen(0, 1);
    QCOMPARE(F().messages.shown.size(), std::size_t{1});
    QCOMPARE(F().messages.shown.front().caption, QStringLiteral("年份错误"));
    QVERIFY(!std::filesystem::exists(F().NotePath(0, 1)));
    const TabRecordState& state = F().window->RecordState(Method::kBazi);
    QVERIFY(state.fromRecord);
    QCOMPARE(state.recordNumber, 0);
    QCOMPARE(state.notePath, F().NotePath(0, 0));
    QCOMPARE(F().Text(0), shown);
  }

  void reopenWithoutSelectionOrReadableRow() {
    QCOMPARE(F().AddRecord(5, PersonRecord("金")), 0);
    F().Open();
    F().window->PagePan->setCurrentIndex(5);
    F().List(5)->clearSelection();
    F().window->Records().Reopen();
    QCOMPARE(F().messages.shown.size(), std::size_t{1});
    QCOMPARE(F().messages.shown.front().text, QStringLiteral("请先选择一条记录。"));
    F().messages.shown.clear();
    QVERIFY(F().Select(5, 0));
    F().List(5)->currentItem()->setText(4, QStringLiteral("x"));
    F().window->Records().Reopen();
    QVERIFY(F().messages.shown.empty());
    QVERIFY(!F().window->RecordState(Method::kJinkoujue).fromRecord);
  }

  void menuAndDoubleClick() {
    QCOMPARE(F().AddRecord(4, PersonRecord("奇")), 0);
    F().Open();
    F().window->PagePan->setCurrentIndex(4);
    QMenu* menu = F().window->Records().PmenuRecord;
    QStringList items;
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator()) items << a->objectName() + "=" + a->text();
    }
    QCOMPARE(items,
             (QStringList{"pmenu_r_pai=查看", "pmenu_r_edit=编辑记录", "pmenu_r_del=删除记录",
                          "pmenu_c_edit=编辑类别", "pmenu_r_serach=查找记录"}));
    QTreeWidget* list = F().List(4);
    const QPoint at(20, 5);
    emit list->customContextMenuRequested(at);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), list->viewport()->mapToGlobal(at));
    menu->hide();
    QVERIFY(F().Select(4, 0));
    emit list->itemDoubleClicked(list->currentItem(), 0);
    QVERIFY(F().window->RecordState(Method::kQimen).fromRecord);
    F().window->Records().pmenu_c_edit->trigger();
    QCOMPARE(F().classEditCalls, 1);
  }

  void savingAReopenedRecordWritesItsTextOnly() {
    QCOMPARE(F().AddRecord(5, PersonRecord("金")), 0);
    F().Open();
    Reopen(5, 0);
    TypeInto(F().window->TextControl(5), QStringLiteral("加一句"));
    F().window->Records().SaveChart(Method::kJinkoujue);
    QCOMPARE(F().messages.shown.size(), std::size_t{1});
    QCOMPARE(F().messages.shown.front().text, QStringLiteral("已保存编辑后的文本。"));
    QVERIFY(!F().window->TextControl(5)->Modified());
    QCOMPARE(F().fenLeiCalls, 0);
    MDataBase store;
    QVERIFY(store.Open(F().programDir, 5));
    QCOMPARE(store.Count(), 1);
    QTextDocument doc;
    QVERIFY(RtfToDocument(*ReadFileBytes(F().NotePath(5, 0)), doc));
    QVERIFY(doc.toPlainText().contains(QStringLiteral("加一句")));
  }

  // The questions before a chart and on closing, each answer.
  void changedRecordQuestions_data() {
    QTest::addColumn<int>("how");  // 0 排盘, 1 another re-open, 2 closing
    QTest::addColumn<bool>("yes");
    for (const int how : {0, 1, 2}) {
      for (const bool yes : {true, false}) {
        QTest::addRow("%s %s",
                      how == 0   ? "chart"
                      : how == 1 ? "reopen"
                                 : "close",
                      yes ? "yes" : "no")
            << how << yes;
      }
    }
  }
  void changedRecordQuestions() {
    QFETCH(int, how);
    QFETCH(bool, yes);
    QCOMPARE(F().AddRecord(6, PersonRecord("甲")), 0);
    QCOMPARE(F().AddRecord(6, PersonRecord("乙")), 1);
    F().Open();
    Reopen(6, 0);
    // Unchanged text: no question.
    F().window->BtnpaiClick();
    QVERIFY(F().messages.shown.empty());
    Reopen(6, 0);
    TypeInto(F().window->TextControl(6), QStringLiteral("改过"));
    F().messages.answer = yes;
    const QString question = how == 2 ? QStringLiteral("历史记录文本已改变，要保存吗？")
                                      : QStringLiteral("当前记录文本已改变，要保存吗？");
    if (how == 0) F().window->BtnpaiClick();
    if (how == 1) Reopen(6, 1);
    if (how == 2) F().window->close();
    QVERIFY(!F().messages.shown.empty());
    QCOMPARE(F().messages.shown.front().text, question);
    QCOMPARE(F().messages.shown.front().caption, QStringLiteral("提示"));
    QVERIFY(F().messages.shown.front().icon == MessageIcon::kWarning);
    // Asked once, even though the re-open runs the common steps again.
    QCOMPARE(std::count_if(F().messages.shown.begin(), F().messages.shown.end(),
                           [](const test::Shown& s) { return s.text.contains("文本已改变"); }),
             1);
    QTextDocument doc;
    QVERIFY(RtfToDocument(*ReadFileBytes(F().NotePath(6, 0)), doc));
    QCOMPARE(doc.toPlainText().contains(QStringLiteral("改过")), yes);
    QVERIFY(!std::filesystem::exists(F().NotePath(6, 1)) || how == 1);
  }

  void editWritesTheRecordAndItsRow() {
    QCOMPARE(F().AddRecord(4, PersonRecord("原名")), 0);
    F().Open();
    F().window->PagePan->setCurrentIndex(4);
    F().window->Records().EditRecord();
    QCOMPARE(F().messages.shown.front().text, QStringLiteral("请先选择一条记录。"));
    QVERIFY(F().Select(4, 0));
    bool askedQuestion = false;
    F().info = [&askedQuestion](ChartRecord& r, bool question) {
      askedQuestion = question;
      r.name = "新名";
      r.year = -119;
      r.category = "家人";
      r.question = "新问";
      return true;
    };
    F().window->Records().pmenu_r_edit->trigger();
    QVERIFY(askedQuestion);
    const auto edited = F().ReadRecord(4, 0);
    QCOMPARE(edited->name, std::string("新名"));
    QCOMPARE(edited->number, 0);
    QTreeWidgetItem* row = F().List(4)->currentItem();
    QCOMPARE((QStringList{row->text(0), row->text(1), row->text(2), row->text(3), row->text(4)}),
             (QStringList{"新名", "公-120-5-12", "家人", "新问", "0"}));
    // Closed without saving: nothing written.
    F().info = [](ChartRecord& r, bool) {
      r.name = "不存";
      return false;
    };
    F().window->Records().EditRecord();
    QCOMPARE(F().ReadRecord(4, 0)->name, std::string("新名"));
  }

  // Fault mended: editing a row whose record no longer reads back (deleted
  // behind the list) opens nothing and writes nothing.
  void editAfterFailedReadDoesNothing() {
    QCOMPARE(F().AddRecord(1, PersonRecord("将删")), 0);
    F().Open();
    F().window->PagePan->setCurrentIndex(1);
    QVERIFY(F().Select(1, 0));
    MDataBase store;
    QVERIFY(store.Open(F().programDir, 1));
    QVERIFY(store.Delete(0));
    const auto before = ReadFileBytes(store.DataFilePath(0));
    F().info = [](ChartRecord& r, bool) {
      r.name = "复活";
      return true;
    };
    F().window->Records().EditRecord();
    QCOMPARE(F().infoCalls, 0);
    QCOMPARE(ReadFileBytes(store.DataFilePath(0)), before);
  }

  void deleteAnotherRecord() {
    QCOMPARE(F().AddRecord(0, PersonRecord("留")), 0);
    QCOMPARE(F().AddRecord(0, PersonRecord("删")), 1);
    WriteNote(F().NotePath(0, 1), QStringLiteral("批注"));
    F().Open();
    Reopen(0, 0);
    QVERIFY(F().Select(0, 1));
    F().messages.answers = {false};
    F().window->Records().DeleteRecord();
    QVERIFY(F().ReadRecord(0, 1));
    QCOMPARE(F().List(0)->topLevelItemCount(), 2);
    F().messages.shown.clear();
    F().messages.answer = true;
    F().window->Records().pmenu_r_del->trigger();
    QCOMPARE(F().messages.Texts(),
             QStringList{QStringLiteral("注意:确定要删除\"删\"这条记录吗？")});
    QCOMPARE(F().messages.defaultNo.size(), 2);  // both times
    QVERIFY(!F().ReadRecord(0, 1));
    QVERIFY(!std::filesystem::exists(F().NotePath(0, 1)));
    QCOMPARE(F().List(0)->topLevelItemCount(), 1);
    QVERIFY(F().window->RecordState(Method::kBazi).fromRecord);  // the shown one stays
    QVERIFY(!F().Text(0).isEmpty());
  }

  // Fault mended: deleting the shown record ends its being shown, so neither
  // 保存记录 nor closing can write the note of a deleted record.
  void deleteTheShownRecord() {
    QCOMPARE(F().AddRecord(3, PersonRecord("看着")), 0);
    F().Open();
    Reopen(3, 0);
    TypeInto(F().window->TextControl(3), QStringLiteral("改"));
    F().messages.answers = {true, false};  // the second question refused
    F().window->Records().DeleteRecord();
    QVERIFY(F().ReadRecord(3, 0));
    QVERIFY(F().window->RecordState(Method::kLiuyao).fromRecord);
    F().messages.shown.clear();
    F().messages.answer = true;
    F().window->Records().DeleteRecord();
    QCOMPARE(F().messages.Texts(),
             (QStringList{QStringLiteral("注意:确定要删除\"看着\"这条记录吗？"),
                          QStringLiteral("提示:确定要删除当前正在查看的记录吗？")}));
    QVERIFY(!F().ReadRecord(3, 0));
    QVERIFY(!std::filesystem::exists(F().NotePath(3, 0)));
    QVERIFY(F().Text(3).isEmpty());
    QVERIFY(!F().window->RecordState(Method::kLiuyao).fromRecord);
    F().messages.shown.clear();
    F().fenLeiAccept = false;
    F().window->Records().SaveChart(Method::kLiuyao);
    QCOMPARE(F().fenLeiCalls, 1);  // a new record would be asked for, not the old note
    QVERIFY(!std::filesystem::exists(F().NotePath(3, 0)));
    TypeInto(F().window->TextControl(3), QStringLiteral("再改"));
    F().window->close();
    QVERIFY(F().messages.shown.empty());
    QVERIFY(!std::filesystem::exists(F().NotePath(3, 0)));
  }

  void searchListsTheFoundRecords() {
    for (const char* name : {"一", "二", "三"}) F().AddRecord(5, PersonRecord(name));
    F().Open();
    F().window->PagePan->setCurrentIndex(5);
    QCOMPARE(F().List(5)->topLevelItemCount(), 3);
    bool sawQuestion = false;
    F().window->Records().Dialogs().search = [&](RecordSearch& criteria, const MDataBase& store,
                                                 bool question) {
      sawQuestion = question;
      criteria.name = "三";
      criteria.nameMode = TextMatch::Contains;
      return std::optional(store.Search(criteria));
    };
    F().window->Records().pmenu_r_serach->trigger();
    QVERIFY(sawQuestion);
    QCOMPARE(F().List(5)->topLevelItemCount(), 1);
    QCOMPARE(F().List(5)->topLevelItem(0)->text(0), QStringLiteral("三"));
    // The criteria are kept for the next search.
    QCOMPARE(F().window->Records().Criteria().name, std::string("三"));
    F().window->Records().Dialogs().search = [](RecordSearch&, const MDataBase&, bool) {
      return std::optional<std::vector<std::int32_t>>();
    };
    F().window->Records().SearchRecords();
    QCOMPARE(F().List(5)->topLevelItemCount(), 1);
  }
};

QTEST_MAIN(RecordCommandsTest)
#include "RecordCommands_qtest.moc"
