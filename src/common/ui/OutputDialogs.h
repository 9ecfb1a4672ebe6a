#pragma once
// OutputDialogs: the file and print dialogs of the output commands, behind
// one small interface so that window tests can answer them.
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

namespace lumora {

struct SaveChoice {
  QString fileName;
  // Index into the offered filters of the one selected when confirmed.
  int filterIndex = 0;
};

class OutputDialogs {
 public:
  virtual ~OutputDialogs() = default;
  // A save dialog with the overwrite prompt and no default extension;
  // `filters` in Qt's form ("bmp格式 (*.bmp)"), the first one selected.
  // Nothing when cancelled.
  virtual std::optional<SaveChoice> SaveFile(QWidget* parent, const QString& title,
                                             const QStringList& filters) = 0;
  // The print dialog on `printer`; true when confirmed.
  virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;
};

// The real dialogs (QFileDialog, QPrintDialog).
class QtOutputDialogs : public OutputDialogs {
 public:
  std::optional<SaveChoice> SaveFile(QWidget* parent, const QString& title,
                                     const QStringList& filters) override;
  bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
};

}  // namespace lumora
