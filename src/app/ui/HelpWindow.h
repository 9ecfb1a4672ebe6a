#pragma once
// HelpWindow (软件帮助): the program's own help, HTML pages compiled in from
// resources/help/, contents on the left and the page on the right. Modeless;
// the main window keeps at most one open.
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <vector>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace lumora {

// One line of resources/help/contents.txt: a page and its title, or a heading
// (empty page) that groups the pages after it.
struct HelpContentsEntry {
  QString page;
  QString title;
};

std::vector<HelpContentsEntry> ReadHelpContents();
// The text of an embedded help page ("bazi.html"), empty when there is none.
QString HelpPageText(const QString& page);
// The file names of all embedded help pages.
QStringList HelpPageNames();

// Shows embedded pages under the scheme "help:", so relative links between
// pages and anchors inside them work as in a folder of files.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HelpBrowser(QWidget* parent = nullptr);
  QVariant loadResource(int type, const QUrl& name) override;

  static QUrl PageUrl(const QString& page);
};

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* owner = nullptr);

  // Opens the owner's help window, or brings the open one to the front.
  static HelpWindow* ShowFor(QWidget* owner);

  void ShowPage(const QString& page);

  QTreeWidget* TreeContents = nullptr;
  HelpBrowser* Browser = nullptr;
  QAction* ActBack = nullptr;
  QAction* ActForward = nullptr;
  QAction* ActHome = nullptr;

 private:
  void SelectContentsOf(const QUrl& source);
};

}  // namespace lumora
