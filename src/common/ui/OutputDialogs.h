#pragma once
// The standard dialogs of the output commands (open and save a file, choose a
// font or a colour, set up the printer) behind one interface, so that window
// tests answer them without a real dialog.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

namespace lumora {

struct FileChoice {
  QString path;
  int filterIndex = 0;  // which of the dialog's filters was selected
};

struct FontChoice {
  QFont font;
  QColor color;
};

class OutputDialogs {
 public:
  virtual ~OutputDialogs() = default;

  // `filters` in Qt's form ("Rtf格式 (*.rtf)"), the first one selected at
  // the start; nullopt when cancelled. The open dialog accepts only existing
  // files, the save dialog asks before replacing one.
  virtual std::optional<FileChoice> OpenFile(QWidget* parent, const QString& title,
                                             const QStringList& filters) = 0;
  virtual std::optional<FileChoice> SaveFile(QWidget* parent, const QString& title,
                                             const QStringList& filters) = 0;
  // Starts with `initial`; `withColor` lets the user choose the text colour too.
  virtual std::optional<FontChoice> ChooseFont(QWidget* parent, const FontChoice& initial,
                                               bool withColor) = 0;
  virtual std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) = 0;
  // The print dialog on `printer`; false when cancelled.
  virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;
};

// The real dialogs.
class QtOutputDialogs : public OutputDialogs {
 public:
  std::optional<FileChoice> OpenFile(QWidget* parent, const QString& title,
                                     const QStringList& filters) override;
  std::optional<FileChoice> SaveFile(QWidget* parent, const QString& title,
                                     const QStringList& filters) override;
  std::optional<FontChoice> ChooseFont(QWidget* parent, const FontChoice& initial,
                                       bool withColor) override;
  std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) override;
  bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
};

}  // namespace lumora
