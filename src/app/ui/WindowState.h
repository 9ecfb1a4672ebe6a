#pragma once
// The main window's state kept in dat/pinit.ini between runs: its place and
// size, minimised or maximised, the font and background every chart text
// control shares, and the width of each tab's record list.
#include <QObject>
#include <vector>

#include "common/IniFile.h"

class QMainWindow;
class QTabWidget;
class QTreeWidget;

namespace lumora {

class RichTextView;

// The window's designed size, which the input panel needs most of.
constexpr int kDesignWidth = 780;
constexpr int kDesignHeight = 460;

class WindowState : public QObject {
 public:
  // `lists` and `texts` per tab, in tab order.
  WindowState(QMainWindow& window, QTabWidget& pages, std::vector<QTreeWidget*> lists,
              std::vector<RichTextView*> texts);

  // Places and sizes the window as stored (kept on a screen), sets the chart
  // texts' font and background, and gives each tab's list its width once the
  // tab has been laid out.
  void Restore(const IniFile& pinit);
  // What Restore reads, as the window is now.
  std::vector<IniValue> Values() const;

 private:
  void ApplyListWidth(int tab);

  QMainWindow& window_;
  QTabWidget& pages_;
  std::vector<QTreeWidget*> lists_;
  std::vector<RichTextView*> texts_;
  std::vector<int> listWidths_;
  std::vector<bool> listWidthApplied_;
};

}  // namespace lumora
