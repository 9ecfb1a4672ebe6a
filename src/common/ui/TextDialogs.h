#pragma once
// The dialogs of the text controls' commands: the output dialogs (save, print)
// and, beyond them, opening a file and choosing a font or a colour, behind
// one interface so that window tests answer them.
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include "common/ui/OutputDialogs.h"

namespace lumora {

struct FontChoice {
  QFont font;
  QColor color;
};

class TextDialogs : public OutputDialogs {
 public:
  // An open dialog that accepts only existing files; `filters` as for
  // SaveFile. Nothing when cancelled.
  virtual std::optional<QString> OpenFile(QWidget* parent, const QString& title,
                                          const QStringList& filters) = 0;
  // Starts with `initial`; `withColor` lets the user choose the text colour too.
  virtual std::optional<FontChoice> ChooseFont(QWidget* parent, const FontChoice& initial,
                                               bool withColor) = 0;
  virtual std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) = 0;
};

// The real dialogs.
class QtTextDialogs : public TextDialogs {
 public:
  std::optional<SaveChoice> SaveFile(QWidget* parent, const QString& title,
                                     const QStringList& filters) override;
  bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
  std::optional<QString> OpenFile(QWidget* parent, const QString& title,
                                  const QStringList& filters) override;
  std::optional<FontChoice> ChooseFont(QWidget* parent, const FontChoice& initial,
                                       bool withColor) override;
  std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) override;

 private:
  QtOutputDialogs output_;
};

}  // namespace lumora
