#pragma once
// Where a save command writes: the file dialog's answer as the file system
// spells it, and the check for a name the program completed itself.
#include <QString>
#include <filesystem>

class QWidget;

namespace lumora {

class MessageService;

// The path of a file dialog's answer as the file system spells it.
std::filesystem::path LocalPath(const QString& path);

// `target` is the dialog's answer `chosen` with an extension the program
// appended. The dialog's overwrite prompt covered `chosen` only, so an
// existing `target` is confirmed here. True when the save may go ahead.
bool MayReplaceCompletedName(QWidget* parent, MessageService& messages, const QString& chosen,
                             const QString& target, const QString& caption);

}  // namespace lumora
