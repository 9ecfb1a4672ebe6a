/*
 * DefaultRecordDialogs fills each RecordDialogs callback with a lambda that builds its modal
 * dialog on the stack over the host window, runs it with exec and passes on the result. Every
 * lambda captures the host by reference, so the host must outlive the returned set. The category
 * lists are read again each time a dialog opens, so edits made in 类别编辑 show up at once.
 */
#include "records/ui/RecordDialogs.h"

#include <QFileDialog>

#include "chart/ProgramDirectory.h"
#include "common/IniFile.h"
#include "common/ui/WidgetHelpers.h"
#include "records/RecordCategories.h"
#include "records/ui/CategoryEditDialog.h"
#include "records/ui/RecordHost.h"
#include "records/ui/RecordInfoDialog.h"
#include "records/ui/RecordSearchDialog.h"
#include "records/ui/SaveCategoryDialog.h"

namespace lumora {

namespace {

// What a dialog that offers categories shows for a missing entry.
constexpr std::string_view kMissingCategory = "临时保存";

std::filesystem::path PinitPath(const RecordHost& host) {
  // pinit.ini is resolved in the program's dat folder through DatPath.
  return DatPath(host.ProgramDir(), "pinit.ini");
}

std::vector<std::string> Categories(const RecordHost& host) {
  return ReadCategories(IniFile(PinitPath(host)), kMissingCategory);
}

}  // namespace

RecordDialogs DefaultRecordDialogs(RecordHost& host) {
  RecordDialogs dialogs;
  dialogs.fenLei = [&host](std::string& category, std::string& note) {
    TFrmFenLei dialog(Categories(host), host.Messages(), host.HostWindow());
    // The outputs are written only after Accepted; on cancel they keep what the caller had.
    if (dialog.exec() != QDialog::Accepted) return false;
    category = dialog.Category();
    note = dialog.Note();
    return true;
  };
  dialogs.info = [&host](ChartRecord& record, bool questionEnabled) {
    TFrmInfo dialog(record, questionEnabled, host.ProgramDir(), Categories(host), host.Messages(),
                    host.HostWindow());
    // TFrmInfo itself writes the edits into `record` before it accepts.
    return dialog.exec() == QDialog::Accepted;
  };
  dialogs.search = [&host](RecordSearch& criteria, const MDataBase& store,
                           bool questionEnabled) -> std::optional<std::vector<std::int32_t>> {
    TFrmSearch dialog(criteria, store, questionEnabled, Categories(host), host.Messages(),
                      host.HostWindow());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The found numbers are read only on Accepted; any other ending gives nullopt.
    return dialog.Found();
  };
  dialogs.classEdit = [&host] {
    TFrmClassEdit dialog(PinitPath(host), host.Messages(), host.HostWindow());
    // The result is not used, because the dialog writes pinit.ini itself on 保存.
    dialog.exec();
  };
  dialogs.chooseFolder = [&host](const QString& title) -> std::optional<std::filesystem::path> {
    const QString dir = QFileDialog::getExistingDirectory(host.HostWindow(), title);
    // The chooser returns an empty string when cancelled, which becomes nullopt here.
    if (dir.isEmpty()) return std::nullopt;
    return std::filesystem::path(S(dir));
  };
  return dialogs;
}

}  // namespace lumora
