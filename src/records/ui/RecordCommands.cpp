/*
 * Carries out the main window's record commands through a RecordHost and a RecordDialogs set of
 * callbacks, so window access and dialogs can both be replaced. Most commands open a fresh
 * MDataBase on the method's store under the program directory, read or write a record by number,
 * and then update the tab's list row. A tab's TabRecordState (fromRecord, recordNumber, notePath)
 * ties its text control to a re-opened record's note file, and SaveChart, DeleteRecord,
 * AskSaveChangedRecord and SaveChangedNotesOnClose all branch on it. SetUpLists must run before
 * the lists' popup menu and double-click work.
 */
#include "records/ui/RecordCommands.h"

#include <QAction>
#include <QMenu>
#include <QTextDocument>
#include <QTreeWidget>
#include <numeric>

#include "chart/MethodRegistry.h"
#include "chart/ProgramDirectory.h"
#include "chart/ui/InputPanel.h"
#include "common/FileIo.h"
#include "common/ui/MessageService.h"
#include "common/ui/RichTextView.h"
#include "common/ui/RtfDocument.h"
#include "common/ui/WidgetHelpers.h"
#include "records/Database.h"
#include "records/RecordArchive.h"
#include "records/ui/RecordNotes.h"

namespace lumora {

namespace fs = std::filesystem;

namespace {

// The object name lets the action be found by name, like the other named members.
QAction* MenuItem(QMenu* menu, const char* name, const QString& text) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// A folder as the messages show it: with its trailing separator.
QString FolderText(const fs::path& dir) {
  std::string text = dir.string();
  // "/home/x" becomes "/home/x/", "/home/x/" stays as it is, and an empty path stays empty.
  if (!text.empty() && text.back() != '/') text += '/';
  return Q(text);
}

// The warning naming an opened store's first file when its header cannot be
// read (retrying cannot help); empty when it reads.
std::string DamagedFileWarning(const MDataBase& store) {
  // A header that reads gives an empty string, so callers only test for emptiness.
  if (store.ReadHeader()) return {};
  return "记录文件 " + store.DataFilePath(0).string() +
         " 已损坏（文件头无法读取），其中的记录无法显示，也不能保存到其中。";
}

}  // namespace

RecordCommands::RecordCommands(RecordHost& host)
    : host_(host), dialogs_(DefaultRecordDialogs(host)), icons_(LoadRecordIcons()) {
  PmenuRecord = new QMenu(host.HostWindow());
  PmenuRecord->setObjectName(QStringLiteral("PmenuRecord"));
  pmenu_r_pai = MenuItem(PmenuRecord, "pmenu_r_pai", QStringLiteral("查看"));
  pmenu_r_edit = MenuItem(PmenuRecord, "pmenu_r_edit", QStringLiteral("编辑记录"));
  pmenu_r_del = MenuItem(PmenuRecord, "pmenu_r_del", QStringLiteral("删除记录"));
  PmenuRecord->addSeparator();
  pmenu_c_edit = MenuItem(PmenuRecord, "pmenu_c_edit", QStringLiteral("编辑类别"));
  pmenu_r_serach = MenuItem(PmenuRecord, "pmenu_r_serach", QStringLiteral("查找记录"));
  // The menu is the connections' context object, and the menu itself is owned by the host window.
  QObject::connect(pmenu_r_pai, &QAction::triggered, PmenuRecord, [this] { Reopen(); });
  QObject::connect(pmenu_r_edit, &QAction::triggered, PmenuRecord, [this] { EditRecord(); });
  QObject::connect(pmenu_r_del, &QAction::triggered, PmenuRecord, [this] { DeleteRecord(); });
  QObject::connect(pmenu_c_edit, &QAction::triggered, PmenuRecord, [this] { EditCategories(); });
  QObject::connect(pmenu_r_serach, &QAction::triggered, PmenuRecord, [this] { SearchRecords(); });
}

void RecordCommands::SetUpLists() {
  for (const Method tab : kAllMethods) {
    QTreeWidget* list = host_.RecordList(tab);
    SetUpRecordList(list, Birth(tab));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QWidget::customContextMenuRequested, list, [this, list](QPoint at) {
      // The requested position is in the viewport's coordinates, so it is mapped from the
      // viewport, not from the list.
      PmenuRecord->popup(list->viewport()->mapToGlobal(at));
    });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, list,
                     [this](QTreeWidgetItem*, int) { Reopen(); });
  }
}

void RecordCommands::FillRecordList(Method tab, const std::vector<std::int32_t>& numbers) {
  lumora::FillRecordList(host_.RecordList(tab), host_.ProgramDir(), MethodIndex(tab), numbers,
                         Birth(tab), icons_);
}

void RecordCommands::FillAllLists() {
  std::vector<std::int32_t> first(kStartListCount);
  std::iota(first.begin(), first.end(), 0);
  std::string damaged;
  for (const Method tab : kAllMethods) {
    FillRecordList(tab, first);
    MDataBase store;
    // The list is filled even when its store cannot be opened; only an opened store is checked for
    // a damaged header.
    if (!store.Open(host_.ProgramDir(), MethodIndex(tab))) continue;
    const std::string warning = DamagedFileWarning(store);
    // Warnings from several tabs are joined by line breaks, so two damaged files give one box with
    // two lines.
    if (!warning.empty()) damaged += (damaged.empty() ? "" : "\n") + warning;
  }
  if (!damaged.empty()) ShowWarning(damaged);
}

void RecordCommands::ShowPlain(const QString& text) {
  QWidget* window = host_.HostWindow();
  // Informations take the window's title as caption, while warnings and errors use fixed captions.
  host_.Messages().Information(window, text, window->windowTitle());
}

void RecordCommands::ShowWarning(const std::string& text) {
  host_.Messages().Warning(host_.HostWindow(), Q(text), QStringLiteral("警告"));
}

void RecordCommands::ShowError(const std::string& text) {
  host_.Messages().Error(host_.HostWindow(), Q(text), QStringLiteral("错误"));
}

std::int32_t RecordCommands::SelectedNumber(Method tab, bool& told) {
  const QList<QTreeWidgetItem*> selected = host_.RecordList(tab)->selectedItems();
  // `told` is true exactly when nothing is selected. A -1 with `told` false comes from a row whose
  // ID is not a number, and only the first selected row is used.
  told = selected.isEmpty();
  if (told) {
    ShowPlain(QStringLiteral("请先选择一条记录。"));
    return -1;
  }
  return RowRecordNumber(selected.front());
}

bool RecordCommands::ReadSelected(MDataBase& store, Method& tab, std::int32_t& number,
                                  ChartRecord& record) {
  const std::optional<Method> active = host_.ActiveMethod();
  if (!active) return false;
  tab = *active;
  bool told = false;
  number = SelectedNumber(tab, told);
  // The store is opened only for a valid number. A failed Open or Read returns false without a
  // message, although `tab` and `number` may already be set.
  return number >= 0 && store.Open(host_.ProgramDir(), MethodIndex(tab)) &&
         store.Read(number, record);
}

bool RecordCommands::SaveNoteOf(Method tab, const fs::path& path) {
  std::string error;
  // The note is always taken from the tab's own text control, whatever path it is written to.
  if (SaveNoteFile(*host_.RecordState(tab).textControl->document(), path, &error)) return true;
  ShowError("记录文本没有保存：" + error);
  return false;
}

void RecordCommands::SaveChart(Method tab) {
  TabRecordState& state = host_.RecordState(tab);
  // A re-opened record only has its note rewritten; no new record is added, and the modified flag
  // is cleared only when the write succeeds.
  if (state.fromRecord) {
    if (SaveNoteOf(tab, state.notePath)) {
      state.textControl->SetModified(false);
      ShowPlain(QStringLiteral("已保存编辑后的文本。"));
    }
    return;
  }
  if (!host_.ChartValid(tab)) {
    host_.Messages().Information(
        host_.HostWindow(),
        QStringLiteral("当前选择的排盘方式没有排得正确的盘，请先排一个正确的盘后再保存"),
        QStringLiteral("提示"));
    return;
  }
  MDataBase store;
  // A damaged header stops before the category dialog. A store that fails to open here is not an
  // error yet; the second Open decides.
  if (store.Open(host_.ProgramDir(), MethodIndex(tab))) {
    if (const std::string warning = DamagedFileWarning(store); !warning.empty()) {
      ShowWarning(warning);
      return;
    }
  }
  std::string category;
  std::string note;
  if (!dialogs_.fenLei(category, note)) return;
  // The tab's own chart, whatever was charted on the other tabs since.
  ChartRecord record = host_.CurrentRecord(tab);
  record.category = category;
  record.note = note;
  // The store is opened again after the dialog, so a failed Open and a failed Add both end in the
  // same error.
  const std::int32_t number =
      store.Open(host_.ProgramDir(), MethodIndex(tab)) ? store.Add(record) : -1;
  if (number < 0) {
    ShowError("记录没有保存，请稍后再试。");
    return;
  }
  // A failed note write shows its own error, but the record is kept and its row is still added.
  // The tab is not marked as showing it, so a later 保存记录 adds another record.
  SaveNoteOf(tab, store.NoteFilePath(number));
  host_.RecordList(tab)->addTopLevelItem(NewRecordRow(record, Birth(tab), icons_));
}

void RecordCommands::Reopen() {
  MDataBase store;
  Method tab{};
  std::int32_t number = -1;
  ChartRecord record;
  if (!ReadSelected(store, tab, number, record)) return;
  // The tab's previous re-opened record may still have unsaved text, and it is offered for saving
  // before the tab is replaced.
  AskSaveChangedRecord(tab);

  std::string refusal;
  if (!host_.RestoreTabRecord(tab, record, refusal)) {
    ShowError(refusal);
    return;
  }
  host_.Panel().PutRecord(record, InputPanel::RecordFill::kReopen);

  // The saved text stays: the chart is recomputed without writing it, and the
  // note is shown once the chart has succeeded.
  const fs::path notePath = store.NoteFilePath(number);
  // Existence is checked separately, with errors read as "missing", so that a file that exists but
  // cannot be read can be told apart from no file at all.
  std::error_code ec;
  const bool noteExists = fs::exists(notePath, ec);
  std::optional<std::string> note = ReadFileBytes(notePath, kMaxNoteFileBytes);
  if (note) {
    QTextDocument probe;
    // The note is first parsed into a throwaway document, so the tab's text is not touched before
    // the chart succeeds; a file that does not parse counts as no note.
    if (!RtfToDocument(*note, probe)) note.reset();
  }
  // The chart writes its own text only when there is no usable note. If it fails, the tab's record
  // state is left unchanged.
  if (!host_.DispatchRecord(tab, !note)) return;

  TabRecordState& state = host_.RecordState(tab);
  if (note) {
    // The same bytes are parsed again, this time into the tab's real document.
    RtfToDocument(*note, *state.textControl->document());
  } else if (!noteExists) {
    // A note that exists but cannot be read is the user's file: it is not
    // replaced unasked.
    SaveNoteOf(tab, notePath);
  }
  // From here on, 保存记录 on this tab rewrites this note instead of adding a record.
  state.recordNumber = number;
  state.notePath = notePath;
  state.fromRecord = true;
  state.textControl->SetModified(false);
}

void RecordCommands::EditRecord() {
  MDataBase store;
  Method tab{};
  std::int32_t number = -1;
  ChartRecord record;
  if (!ReadSelected(store, tab, number, record)) return;
  // Only methods that are not birth charts have the question field enabled, and `record` changes
  // only on Accepted.
  if (!dialogs_.info(record, !Birth(tab))) return;
  if (!store.Write(number, record)) {
    ShowError("记录没有保存，请稍后再试。");
    return;
  }
  // The row updated is the first selected row, the same one SelectedNumber read.
  SetRecordRow(host_.RecordList(tab)->selectedItems().front(), record, Birth(tab), icons_);
}

void RecordCommands::DeleteRecord() {
  const std::optional<Method> active = host_.ActiveMethod();
  if (!active) return;
  const Method tab = *active;
  bool told = false;
  const std::int32_t number = SelectedNumber(tab, told);
  // A row with a non-numeric ID still gets the confirmation, then returns below without deleting
  // anything.
  if (told) return;
  QTreeWidgetItem* row = host_.RecordList(tab)->selectedItems().front();
  QWidget* window = host_.HostWindow();
  if (!host_.Messages().AskDefaultNo(
          window, QStringLiteral("确定要删除\"%1\"这条记录吗？").arg(row->text(0)),
          QStringLiteral("注意"), MessageIcon::kWarning)) {
    return;
  }
  if (number < 0) return;
  TabRecordState& state = host_.RecordState(tab);
  // True when the tab's text is this very record's note, which needs a second confirmation.
  const bool shown = state.fromRecord && state.recordNumber == number;
  if (shown && !host_.Messages().Ask(window, QStringLiteral("确定要删除当前正在查看的记录吗？"),
                                     QStringLiteral("提示"), MessageIcon::kWarning)) {
    return;
  }
  MDataBase store;
  if (!store.Open(host_.ProgramDir(), MethodIndex(tab))) return;
  ChartRecord record;
  // A record already deleted elsewhere only loses its row and note.
  if (!store.Delete(number) && store.Read(number, record)) {
    ShowError("记录没有删除，请稍后再试。");
    return;
  }
  fs::path notePath = store.NoteFilePath(number);
  if (shown) {
    // A shown record's note is removed at the path the tab recorded, rather than the one the store
    // derives.
    notePath = state.notePath;
    state.textControl->clear();
    state.textControl->SetModified(false);
    // The record is gone: nothing may be saved as its note any more.
    state.fromRecord = false;
  }
  std::error_code ec;
  // Removal errors are ignored, so a missing note file is fine. Deleting the item also takes it
  // out of the tree.
  fs::remove(notePath, ec);
  delete row;
}

void RecordCommands::EditCategories() { dialogs_.classEdit(); }

void RecordCommands::SearchRecords() {
  const std::optional<Method> active = host_.ActiveMethod();
  if (!active) return;
  const Method tab = *active;
  MDataBase store;
  if (!store.Open(host_.ProgramDir(), MethodIndex(tab))) return;
  // `criteria_` is kept between searches. Found numbers replace the list; a cancelled search
  // leaves it as it was.
  if (const auto found = dialogs_.search(criteria_, store, !Birth(tab))) {
    FillRecordList(tab, *found);
  }
}

void RecordCommands::ForgetReopenedRecords() {
  // Only the flag is cleared; the tabs' text stays on screen.
  for (const Method tab : kAllMethods) host_.RecordState(tab).fromRecord = false;
}

void RecordCommands::ImportRecords() {
  const auto dir = dialogs_.chooseFolder(QStringLiteral("请选择导入历史记录的目录"));
  if (!dir) return;
  if (!host_.Messages().AskDefaultNo(
          host_.HostWindow(),
          QStringLiteral("导入将以所选目录中的记录取代现有的全部历史记录，要继续吗？"),
          QStringLiteral("注意了"), MessageIcon::kWarning)) {
    return;
  }
  std::string error;
  // On failure nothing else happens. On success the program ends, so the lists are not refilled.
  if (!ImportAllRecords(host_.ProgramDir(), *dir, &error)) {
    ShowError(error);
    return;
  }
  ForgetReopenedRecords();
  ShowPlain(QStringLiteral("成功导入，请重启软件！"));
  host_.EndProgram();
}

void RecordCommands::ExportRecords() {
  const auto dir = dialogs_.chooseFolder(QStringLiteral("请选择导出历史记录的目录"));
  if (!dir) return;
  std::string error;
  if (!ExportAllRecords(host_.ProgramDir(), *dir, &error)) {
    ShowError(error);
    return;
  }
  ShowPlain(QStringLiteral("成功导出，已保存到") + FolderText(*dir) + QStringLiteral("目录下"));
}

void RecordCommands::ClearRecords() {
  QWidget* window = host_.HostWindow();
  // Two successive questions, both defaulting to No; No to either one cancels.
  for (const QString& question :
       {QStringLiteral("这将清除所有历史记录，要继续吗？"), QStringLiteral("确定要清除吗？")}) {
    if (!host_.Messages().AskDefaultNo(window, question, QStringLiteral("注意了"),
                                       MessageIcon::kWarning)) {
      return;
    }
  }
  std::string error;
  if (!ClearAllRecords(host_.ProgramDir(), &error)) {
    ShowError(error);
    return;
  }
  ForgetReopenedRecords();
  ShowPlain(QStringLiteral("清除完成,请重启软件。"));
  host_.EndProgram();
}

void RecordCommands::AskSaveChangedRecord(Method tab) {
  const TabRecordState& state = host_.RecordState(tab);
  // Asks only when the tab shows a re-opened record whose text has been modified. Yes goes through
  // SaveChart, which rewrites the note.
  if (!state.fromRecord || !state.textControl->Modified()) return;
  if (host_.Messages().Ask(host_.HostWindow(), QStringLiteral("当前记录文本已改变，要保存吗？"),
                           QStringLiteral("提示"), MessageIcon::kWarning)) {
    SaveChart(tab);
  }
}

void RecordCommands::SaveChangedNotesOnClose() {
  for (const Method tab : kAllMethods) {
    TabRecordState& state = host_.RecordState(tab);
    if (!state.fromRecord || !state.textControl->Modified()) continue;
    if (host_.Messages().Ask(host_.HostWindow(), QStringLiteral("历史记录文本已改变，要保存吗？"),
                             QStringLiteral("提示"), MessageIcon::kWarning)) {
      // Writes the note directly instead of through SaveChart, so no success message is shown and
      // the modified flag is left set.
      SaveNoteOf(tab, state.notePath);
    }
  }
}

}  // namespace lumora
