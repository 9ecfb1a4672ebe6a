#pragma once
// An OutputDialogs for window tests: each dialog returns the answer the test
// set and records what it was asked.
#include <QPrinter>
#include <functional>
#include <optional>

#include "common/ui/OutputDialogs.h"

namespace lumora::test {

class FakeOutputDialogs : public OutputDialogs {
 public:
  // Answers; nullopt (or an empty printer function) stands for 取消.
  std::optional<FileChoice> file;
  std::optional<FontChoice> font;
  std::optional<QColor> color;
  std::function<bool(QPrinter&)> printer;

  // What the dialogs were asked.
  QStringList titles;
  QStringList filters;
  int fileCalls = 0;
  int fontCalls = 0;
  int colorCalls = 0;
  int printerCalls = 0;
  FontChoice fontAsked;
  bool fontWithColor = false;
  QColor colorAsked;

  std::optional<FileChoice> OpenFile(QWidget*, const QString& title,
                                     const QStringList& f) override {
    return File(title, f);
  }
  std::optional<FileChoice> SaveFile(QWidget*, const QString& title,
                                     const QStringList& f) override {
    return File(title, f);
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
  std::optional<FileChoice> File(const QString& title, const QStringList& f) {
    ++fileCalls;
    titles << title;
    filters = f;
    return file;
  }
};

}  // namespace lumora::test
