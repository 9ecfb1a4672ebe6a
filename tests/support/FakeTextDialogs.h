#pragma once
// A TextDialogs for window tests: each dialog returns the answer the test set
// and records what it was asked.
#include <QPrinter>
#include <functional>
#include <optional>

#include "common/ui/TextDialogs.h"

namespace lumora::test {

class FakeTextDialogs : public TextDialogs {
 public:
  // Answers; nullopt (or an empty printer function) stands for 取消. `file` is
  // the name an open or save dialog gives, with the index of its filter.
  std::optional<SaveChoice> file;
  std::optional<FontChoice> font;
  std::optional<QColor> color;
  std::function<bool(QPrinter&)> printer;

  // What the dialogs were asked.
  QStringList titles;
  QStringList filters;
  int fontCalls = 0;
  int colorCalls = 0;
  int printerCalls = 0;
  FontChoice fontAsked;
  bool fontWithColor = false;
  QColor colorAsked;

  std::optional<QString> OpenFile(QWidget*, const QString& title, const QStringList& f) override {
    Asked(title, f);
    if (!file) return std::nullopt;
    return file->fileName;
  }
  std::optional<SaveChoice> SaveFile(QWidget*, const QString& title,
                                     const QStringList& f) override {
    Asked(title, f);
    return file;
  }
  std::optional<FontChoice> ChooseFont(QWidget*, const FontChoice& initial,
                                       bool withColor) override {
    ++fontCalls;
    fontAsked = initial;
    fontWithColor = withColor;
    return font;
  }
  std::optional<QColor> ChooseColor(QWidget*, const QColor& initial) override {
    ++colorCalls;
    colorAsked = initial;
    return color;
  }
  bool SetUpPrinter(QWidget*, QPrinter& p) override {
    ++printerCalls;
    return printer && printer(p);
  }

 private:
  void Asked(const QString& title, const QStringList& f) {
    titles << title;
    filters = f;
  }
};

}  // namespace lumora::test
