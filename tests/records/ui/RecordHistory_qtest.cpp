// The record lists as the window opens, and the file menu's export, import
// and clearing of the whole history.
#include <QAction>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTest>
#include <numeric>

#include "common/FileIo.h"
#include "records/RecordArchive.h"
#include "records/RecordFixture.h"
#include "records/ui/RecordWindowFixture.h"

using namespace lumora;
using lumora::test::PersonRecord;

// Each private slot runs as its own test between init and cleanup, so every test starts from a
// program folder and a window that no other test has touched.
class RecordHistoryTest : public QObject {
  Q_OBJECT

  std::unique_ptr<test::RecordWindowFixture> f_;
  // f_ is dereferenced without a check, so F() is usable only between init, which creates the
  // fixture, and cleanup, which destroys it.
  test::RecordWindowFixture& F() { return *f_; }

  // Row gathers the text of every column of top-level row i in the list of the given tab. i must
  // be below that list's row count.
  QStringList Row(int tab, int i) {
    QTreeWidgetItem* row = F().List(tab)->topLevelItem(i);
    QStringList texts;
    for (int c = 0; c < F().List(tab)->columnCount(); ++c) texts << row->text(c);
    return texts;
  }
  // TotalRows adds up the top-level rows of every tab. With 100 rows per method at start-up and
  // 1,000 after a full fill, the fill test expects totals of 700 and 7000, that is, seven tabs.
  int TotalRows() {
    int rows = 0;
    for (int tab = 0; tab < kMethodCount; ++tab) rows += F().List(tab)->topLevelItemCount();
    return rows;
  }

 private slots:
  // Prepare must succeed before a test adds records or opens the window. The QVERIFY stops the
  // test at this point otherwise.
  void init() {
    f_ = std::make_unique<test::RecordWindowFixture>();
    QVERIFY(F().Prepare());
  }
  // Resetting the pointer destroys the fixture, so nothing it set up carries over into the next
  // test.
  void cleanup() { f_.reset(); }

  void listsAtStartUp() {
    // Year -119 is stored astronomically and shown as -120 in the birthday column ("农闰-120-5-12"),
    // because there is no year 0.
    ChartRecord lunar = PersonRecord("闰月生", -119, false);
    lunar.lunar = true;
    lunar.leap = true;
    F().AddRecord(0, PersonRecord("男甲"));
    F().AddRecord(0, lunar);
    F().AddRecord(0, PersonRecord("已删"));
    // The third record (ID 2) is deleted through a separate store on method 0 before the window
    // opens. The list must then show only IDs 0 and 1, with no gap row.
    MDataBase store;
    QVERIFY(store.Open(F().programDir, 0));
    QVERIFY(store.Delete(2));
    // 101 records go into method 6, so the start-up list stops at 100 rows (IDs 0 to 99). Record
    // 100 is reached only by search.
    for (int i = 0; i < 101; ++i) F().AddRecord(6, PersonRecord("六壬" + std::to_string(i)));
    F().Open();

    QTreeWidget* birth = F().List(0);
    QStringList headers;
    for (int c = 0; c < birth->columnCount(); ++c) headers << birth->headerItem()->text(c);
    QCOMPARE(headers, (QStringList{"姓名", "生日", "类别", "ID"}));
    QCOMPARE(birth->columnWidth(1), 85);
    QCOMPARE(birth->topLevelItemCount(), 2);
    QCOMPARE(Row(0, 0), (QStringList{"男甲", "公1990-5-12", "朋友", "0"}));
    QCOMPARE(Row(0, 1), (QStringList{"闰月生", "农闰-120-5-12", "朋友", "1"}));
    // Both birth rows carry an icon. Their cache keys differ, so the two rows do not share one
    // image.
    QVERIFY(!birth->topLevelItem(0)->icon(0).isNull());
    QVERIFY(!birth->topLevelItem(1)->icon(0).isNull());
    QVERIFY(birth->topLevelItem(0)->icon(0).cacheKey() !=
            birth->topLevelItem(1)->icon(0).cacheKey());

    QTreeWidget* divination = F().List(6);
    headers.clear();
    for (int c = 0; c < divination->columnCount(); ++c)
      headers << divination->headerItem()->text(c);
    QCOMPARE(headers, (QStringList{"求测人", "日期", "类别", "占问事宜", "ID"}));
    QCOMPARE(divination->topLevelItemCount(), 100);  // 0 .. 99; later ones by search
    QCOMPARE(Row(6, 99), (QStringList{"六壬99", "公1990-5-12", "朋友", "问事", "99"}));
    // Rows of the divination list (tab 6) have no icon, unlike the birth list.
    QVERIFY(divination->topLevelItem(0)->icon(0).isNull());
    // Tab 3 has no records, so its list is empty.
    QCOMPARE(F().List(3)->topLevelItemCount(), 0);
  }

  // A data folder of 1,000 records per method: the lists fill at start-up
  // (records 0-99 of each) in well under 100 ms. Listing all 1,000 of each
  // (as a search that finds everything does) is measured for the record.
  void fillingIsFast() {
    // Records are written straight into every method's store with synchronous writes off, which
    // keeps the setup short. Add must return i, so the IDs run from 0 to 999. Years cycle through
    // 1900 to 2099.
    for (int m = 0; m < kMethodCount; ++m) {
      MDataBase store;
      QVERIFY(store.Open(F().programDir, m));
      store.SetSyncWrites(false);
      for (int i = 0; i < 1000; ++i) {
        ChartRecord r = PersonRecord("名" + std::to_string(i), 1900 + i % 200, i % 2 == 0);
        QCOMPARE(store.Add(r), i);
      }
    }
    F().Open();
    QCOMPARE(TotalRows(), 700);
    QElapsedTimer timer;
    timer.start();
    // FillAllLists is timed on its own. It repeats the start-up fill of 100 rows per tab, and only
    // this time is held to the 100 ms bound.
    F().window->Records().FillAllLists();
    const qint64 startUp = timer.nsecsElapsed();
    // all holds the IDs 0 to 999 from iota, as a search that matched everything would pass them.
    std::vector<std::int32_t> all(1000);
    std::iota(all.begin(), all.end(), 0);
    timer.restart();
    for (int tab = 0; tab < kMethodCount; ++tab)
      F().window->Records().FillRecordList(*MethodAt(tab), all);
    const qint64 full = timer.nsecsElapsed();
    QCOMPARE(TotalRows(), 7000);
    qInfo("record lists: 7 x 100 rows in %.1f ms, 7 x 1000 rows in %.1f ms", startUp / 1e6,
          full / 1e6);
    // 100'000'000 ns is 100 ms. The full fill of 1,000 rows per tab is only logged, never checked
    // against a bound.
    QVERIFY(startUp < 100'000'000);
  }

  void exportCopiesEveryMethod() {
    F().AddRecord(0, PersonRecord("出"));
    F().AddRecord(6, PersonRecord("口"));
    F().Open();
    // Resetting folder leaves the fixture with no folder chosen. The export then ends with no
    // message, as a cancel would.
    F().folder.reset();
    F().window->N7->trigger();  // cancelled
    QVERIFY(F().messages.shown.empty());
    const auto out = F().temp / "out";
    F().folder = out;
    F().window->N7->trigger();
    QCOMPARE(F().messages.shown.size(), std::size_t{1});
    // The success text names the chosen folder between its two fixed parts.
    QCOMPARE(F().messages.shown.front().text, QStringLiteral("成功导出，已保存到") +
                                                  QString::fromStdString(out.string()) +
                                                  QStringLiteral("/目录下"));
    // Only methods 0 and 6 hold records, yet a file "<MethodFileName>0.dat" must exist for every
    // method.
    for (int m = 0; m < kMethodCount; ++m) {
      QVERIFY(std::filesystem::exists(out / (std::string(MethodFileName(m)) + "0.dat")));
    }
  }

  // Fault mended: export into the program's own folders is refused before
  // anything is copied, however the folder is written.
  void exportIntoOwnFolderIsRefused() {
    F().AddRecord(0, PersonRecord("出"));
    F().Open();
    // The symlink gives the program's dat folder a second name under the temp folder, so the
    // refusal must resolve links and not only compare paths.
    std::filesystem::create_directory_symlink(F().programDir / "dat", F().temp / "link");
    const auto before = test::Snapshot(F().programDir);
    // There are four spellings of the program's own folders: the plain dat path, a path that
    // resolves back to programDir through "." and "..", the symlink, and programDir/bazi_f. Each
    // must give exactly one error and leave the snapshot unchanged.
    for (const auto& own : {F().programDir / "dat", F().programDir / "." / "dat" / "..",
                            F().temp / "link", F().programDir / "bazi_f"}) {
      F().messages.shown.clear();
      F().folder = own;
      F().window->N7->trigger();
      QCOMPARE(F().messages.shown.size(), std::size_t{1});
      QCOMPARE(F().messages.shown.front().caption, QStringLiteral("错误"));
      QCOMPARE(test::Snapshot(F().programDir), before);
    }
  }

  void importReplacesTheHistoryAndEnds() {
    // Another program directory's history, exported.
    test::RecordWindowFixture other;
    QVERIFY(other.Prepare());
    other.AddRecord(3, PersonRecord("外来"));
    const auto source = F().temp / "in";
    std::string error;
    QVERIFY2(ExportAllRecords(other.programDir, source, &error), error.c_str());
    F().AddRecord(0, PersonRecord("本地"));
    F().AddRecord(3, PersonRecord("本地卦"));
    F().Open();
    F().folder = source;
    // The first import is answered No, so the local birth record stays and the window stays open.
    F().messages.answers = {false};  // not confirmed
    F().window->N1->trigger();
    QVERIFY(F().ReadRecord(0, 0));
    QVERIFY(F().window->isVisible());

    // These steps select and reopen the first birth record, then type into its text so an unsaved
    // edit is pending when the import runs.
    F().List(0)->setCurrentItem(F().List(0)->topLevelItem(0));
    F().List(0)->topLevelItem(0)->setSelected(true);
    F().window->Records().Reopen();
    TypeInto(0);
    F().messages.shown.clear();
    // Setting answer to true makes every further question come back Yes, so the confirmation
    // passes.
    F().messages.answer = true;
    F().window->N1->trigger();
    // Exactly two messages appear: the confirmation question, then the success notice.
    QCOMPARE(F().messages.Texts(),
             (QStringList{QStringLiteral(
                              "注意了:导入将以所选目录中的记录取代现有的全部历史记录，要继续吗？"),
                          QString::fromUtf16(u"Lumora周易排盘V2.5:成功导入，请重启软件！")}));
    // A successful import hides the window.
    QVERIFY(!F().window->isVisible());
    // The source had no file for method 0, so its history is empty after the import rather than
    // kept.
    QVERIFY(!F().ReadRecord(0, 0));  // no bazi file there: empty
    QCOMPARE(F().ReadRecord(3, 0)->name, std::string("外来"));
    // The re-opened record's text was not saved into the new history.
    QVERIFY(!std::filesystem::exists(F().NotePath(0, 0)));
  }

  // Fault mended: an unsound folder, or the program's own, is refused before
  // any method is cleared.
  void importRefusedLeavesEverything() {
    // The unsound folder holds a liuyao file whose content is for method 0, and a bazi file
    // shorter than its header.
    const auto unsound = F().temp / "unsound";
    test::WriteBytes(unsound / "liuyao0.dat", std::string(20, '\0'));  // method 0 in a liuyao file
    test::WriteBytes(unsound / "bazi0.dat", std::string(5, '\0'));     // short header
    F().AddRecord(0, PersonRecord("本地"));
    F().AddRecord(6, PersonRecord("本地壬"));
    F().Open();
    // Every question is answered Yes, so each refusal below comes from the folder checks and not
    // from a declined confirmation.
    F().messages.answer = true;
    const auto before = test::Snapshot(F().programDir);
    // The four folders are the unsound one, the program folder, its dat folder, and a folder that
    // does not exist. Each must end with an error message, leave the snapshot unchanged and keep
    // the window shown.
    for (const auto& dir :
         {unsound, F().programDir, F().programDir / "dat", F().temp / "missing"}) {
      F().messages.shown.clear();
      F().folder = dir;
      F().window->N1->trigger();
      QVERIFY(!F().messages.shown.empty());
      QCOMPARE(F().messages.shown.back().caption, QStringLiteral("错误"));
      QCOMPARE(test::Snapshot(F().programDir), before);
      QVERIFY(F().window->isVisible());
    }
  }

  void clearAskTwiceThenEmptiesAll() {
    // One record is added to each method so the clearing can be checked per method.
    for (int m = 0; m < kMethodCount; ++m) F().AddRecord(m, PersonRecord("清"));
    F().Open();
    // In the first round, No to the first question stops at once. In the second, Yes then No stops
    // at the second question. Each round shows as many messages as answers it used, and record 0
    // survives both.
    for (const std::deque<bool>& answers :
         {std::deque<bool>{false}, std::deque<bool>{true, false}}) {
      F().messages.shown.clear();
      F().messages.answers = answers;
      F().window->N2->trigger();
      QCOMPARE(F().messages.shown.size(), answers.size());
      QCOMPARE(F().messages.shown.front().caption, QStringLiteral("注意了"));
      QVERIFY(F().ReadRecord(0, 0));
    }
    F().messages.shown.clear();
    F().messages.answer = true;
    // Yes to both questions clears the history. Three messages follow, and the window is hidden.
    F().window->N2->trigger();
    QCOMPARE(F().messages.Texts(),
             (QStringList{QStringLiteral("注意了:这将清除所有历史记录，要继续吗？"),
                          QStringLiteral("注意了:确定要清除吗？"),
                          QString::fromUtf16(u"Lumora周易排盘V2.5:清除完成,请重启软件。")}));
    QVERIFY(!F().window->isVisible());
    // 1 question in the first round, 2 in the second and 2 in the last make 5. Each of them has No
    // as its default button.
    QCOMPARE(F().messages.defaultNo.size(), 5);  // every question before clearing
    for (int m = 0; m < kMethodCount; ++m) QVERIFY(!F().ReadRecord(m, 0));
  }

 private:
  // TypeInto inserts one character at the cursor of the tab's text control, which leaves an
  // unsaved edit.
  void TypeInto(int tab) { F().window->TextControl(tab)->insertPlainText(QStringLiteral("改")); }
};

// QTEST_MAIN supplies main() to run the slots. The .moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(RecordHistoryTest)
#include "RecordHistory_qtest.moc"
