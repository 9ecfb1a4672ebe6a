#include "common/ui/OutputDialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace lumora {

std::optional<SaveChoice> QtOutputDialogs::SaveFile(QWidget* parent, const QString& title,
                                                    const QStringList& filters) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.front());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  return SaveChoice{dialog.selectedFiles().front(), index < 0 ? 0 : index};
}

bool QtOutputDialogs::SetUpPrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace lumora
