#include "common/ui/SaveTarget.h"

#include <QFile>
#include <QFileInfo>

#include "common/ui/MessageService.h"

namespace lumora {

std::filesystem::path LocalPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool MayReplaceCompletedName(QWidget* parent, MessageService& messages, const QString& chosen,
                             const QString& target, const QString& caption) {
  // A folder under that name cannot be replaced: the write reports it.
  const QFileInfo existing(target);
  if (target == chosen || !existing.exists() || existing.isDir()) return true;
  return messages.Question(parent, QStringLiteral("%1 已存在。\n要替换它吗？").arg(target), caption,
                           MessageIcon::kWarning);
}

}  // namespace lumora
