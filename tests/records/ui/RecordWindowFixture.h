/*
 * Sets up the main window for tests on a prepared program directory, with a fixed clock and
 * scripted answers to its questions. The record dialogs are swapped for lambdas that count their
 * calls and return values the test sets in public fields. ScriptedMessages records every box
 * through RecordingMessages and answers questions from a queue before falling back to one fixed
 * answer. Records are written and read through separate store instances opened on the same
 * directory, and list rows are found by record number. Open builds the window on programDir, which
 * Prepare sets up.
 */
#pragma once
// The main window on a fresh program directory, with scripted answers for
// its questions and test doubles in place of the record dialogs.
#include <QDateTime>
#include <QTabWidget>
#include <QTreeWidget>
#include <deque>
#include <filesystem>
#include <memory>

#include "app/ui/MainWindow.h"
#include "chart/MethodRegistry.h"
#include "chart/ProgramDirectory.h"
#include "common/ui/RichTextView.h"
#include "records/Database.h"
#include "records/RecordFixture.h"
#include "records/ui/RecordCommands.h"
#include "support/RecordingMessages.h"
#include "support/TempDir.h"

namespace lumora::test {

// Questions are answered in turn from `answers`, then with `answer`.
class ScriptedMessages : public RecordingMessages {
 public:
  // Recording comes first, so every question lands in shown even once the queue is empty; each
  // call consumes at most one queued answer.
  bool Ask(QWidget* parent, const QString& text, const QString& caption,
           MessageIcon icon) override {
    RecordingMessages::Ask(parent, text, caption, icon);
    if (answers.empty()) return answer;
    const bool next = answers.front();
    answers.pop_front();
    return next;
  }
  // Questions asked with No as the default button.
  bool AskDefaultNo(QWidget* parent, const QString& text, const QString& caption,
                    MessageIcon icon) override {
    // Delegating to Ask puts a default-No question both here and in shown, and takes its answer
    // from the same queue.
    defaultNo << text;
    return Ask(parent, text, caption, icon);
  }
  QStringList defaultNo;
  QStringList Texts() const {
    QStringList texts;
    // Caption and text joined as caption:text let a test compare all boxes as one list.
    for (const Shown& s : shown) texts << s.caption + ":" + s.text;
    return texts;
  }
  std::deque<bool> answers;
};

inline ChartRecord PersonRecord(const std::string& name, std::int16_t year = 1990,
                                bool male = true) {
  // Starts from SampleRecord and overrides place, time zone, question and hexagram fields, so
  // these records differ only in name, year and sex.
  ChartRecord r = SampleRecord(name, year, male);
  r.province = 34;  // unknown place
  r.city = 0;
  r.longitude = 120;
  r.latitude = 30;
  r.timeZone = 8;
  r.place = "未知";
  r.question = "问事";
  r.mainHexagram = "222131";
  r.changedHexagram = "222121";
  r.castingMethod = "其它方式";
  r.birthYear = 1978;
  return r;
}

class RecordWindowFixture {
 public:
  TempDir temp;
  std::filesystem::path programDir = temp / "prog";
  ScriptedMessages messages;
  // Null until Open creates it.
  std::unique_ptr<TFrmMain> window;
  // What the dialog doubles were asked and answer.
  int fenLeiCalls = 0;
  bool fenLeiAccept = true;
  int infoCalls = 0;
  // The default double refuses; tests replace it to edit the record or accept.
  std::function<bool(ChartRecord&, bool)> info = [](ChartRecord&, bool) { return false; };
  // Returned unchanged by every call to the search double, whatever criteria it gets.
  std::optional<std::vector<std::int32_t>> found;
  int classEditCalls = 0;
  std::optional<std::filesystem::path> folder;
  QStringList startTexts;  // the boxes shown while the window opened

  bool Prepare() { return PrepareProgramDirectory(programDir); }

  void Open() {
    window = std::make_unique<TFrmMain>(programDir);
    // Services, clock and dialogs are replaced before show, so boxes raised while opening go to
    // ScriptedMessages.
    window->SetMessageService(&messages);
    window->SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 20)); });
    RecordDialogs& d = window->Records().Dialogs();
    d.fenLei = [this](std::string& category, std::string& note) {
      ++fenLeiCalls;
      category = "同事";
      note = "备注:测试";
      return fenLeiAccept;
    };
    d.info = [this](ChartRecord& record, bool question) {
      ++infoCalls;
      return info(record, question);
    };
    d.search = [this](RecordSearch&, const MDataBase&, bool) { return found; };
    d.classEdit = [this] { ++classEditCalls; };
    d.chooseFolder = [this](const QString&) { return folder; };
    window->show();
    // Boxes raised while opening are kept in startTexts and cleared from shown, so each test's
    // counts start at zero.
    startTexts = messages.Texts();
    messages.shown.clear();
  }

  // Each call opens its own store on the program directory; -1 if opening fails, otherwise Add's
  // result.
  std::int32_t AddRecord(int method, ChartRecord record) const {
    MDataBase store;
    if (!store.Open(programDir, method)) return -1;
    return store.Add(record);
  }
  std::optional<ChartRecord> ReadRecord(int method, std::int32_t n) const {
    MDataBase store;
    ChartRecord r;
    // nullopt when either the open or the read fails.
    if (!store.Open(programDir, method) || !store.Read(n, r)) return std::nullopt;
    return r;
  }
  std::filesystem::path NotePath(int method, std::int32_t n) const {
    // Note files are named by record number with .rtf inside the method's note folder.
    return NoteFolderPath(programDir, method) / (std::to_string(n) + ".rtf");
  }
  QTreeWidget* List(int tab) const { return window->ListViews.at(tab); }
  // Selects the row of record n on the active tab's list.
  bool Select(int tab, std::int32_t n) const {
    // Linear scan of the given tab's rows; with no row holding n, nothing is selected and false is
    // returned.
    for (int i = 0; i < List(tab)->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = List(tab)->topLevelItem(i);
      if (RowRecordNumber(row) == n) {
        List(tab)->setCurrentItem(row);
        row->setSelected(true);
        return true;
      }
    }
    return false;
  }
  QString Text(int tab) const { return window->TextControl(tab)->toPlainText(); }
};

}  // namespace lumora::test
