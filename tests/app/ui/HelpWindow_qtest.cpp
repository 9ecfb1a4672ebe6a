// HelpWindow: every contents entry opens its page under its own title, every
// link of every page lands on an embedded page (and anchor), no page is left
// out of the contents, and 软件帮助 opens one window.
#include <QAction>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <memory>

#include "app/ui/HelpWindow.h"
#include "app/ui/MainWindow.h"
#include "chart/ProgramDirectory.h"

using namespace lumora;

namespace {

struct Link {
  QString page;    // empty: the same page
  QString anchor;  // empty: the top of the page
};

// Splits at the first '#': "bazi.html#top" gives {"bazi.html", "top"}, "#top" gives {"", "top"}
// (same page), and "bazi.html" gives {"bazi.html", ""}. Any later '#' stays in the anchor.
Link SplitLink(const QString& href) {
  const qsizetype hash = href.indexOf(QLatin1Char('#'));
  if (hash < 0) return {href, QString()};
  return {href.left(hash), href.mid(hash + 1)};
}

// Scans the raw page text rather than a parsed document. Only double-quoted href values match, so
// a single-quoted or unquoted href is not counted. The expression is static, so it is built once
// for all calls.
QStringList Hrefs(const QString& html) {
  static const QRegularExpression href(QStringLiteral("href\\s*=\\s*\"([^\"]*)\""));
  QStringList found;
  for (auto it = href.globalMatch(html); it.hasNext();) found << it.next().captured(1);
  return found;
}

// As the browser sees it: an anchor is a name Qt's HTML reader gave to some
// text (from id= or <a name=>), so a link to it can scroll there.
bool HasAnchor(const QString& html, const QString& anchor) {
  // Each call parses the page into a throwaway document and then walks every fragment of every
  // block. An anchor counts only if Qt's reader attached it to some text.
  QTextDocument doc;
  doc.setHtml(html);
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().anchorNames().contains(anchor)) return true;
    }
  }
  return false;
}

// Walks the whole tree depth first, nested items included. It keeps the items whose UserRole data
// names a page; headings carry an empty value and are skipped.
QList<QTreeWidgetItem*> PageItems(QTreeWidget* tree) {
  QList<QTreeWidgetItem*> items;
  for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
    if (!(*it)->data(0, Qt::UserRole).toString().isEmpty()) items << *it;
  }
  return items;
}

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The lower bound of 20 stops a nearly empty contents from passing. Each comparison follows
  // setCurrentItem directly, so selecting an item must switch the page without a round through the
  // event loop.
  void contentsOpenEveryPageUnderItsTitle() {
    HelpWindow window;
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Lumora周易排盘 软件帮助"));
    QCOMPARE(window.Browser->source(), HelpBrowser::PageUrl(QStringLiteral("index.html")));

    const QList<QTreeWidgetItem*> items = PageItems(window.TreeContents);
    QVERIFY(items.size() >= 20);
    for (QTreeWidgetItem* item : items) {
      const QString page = item->data(0, Qt::UserRole).toString();
      window.TreeContents->setCurrentItem(item);
      QCOMPARE(window.Browser->source(), HelpBrowser::PageUrl(page));
      QCOMPARE(window.Browser->documentTitle(), item->text(0));
      // A real page, not the "not found" stand-in.
      QVERIFY2(window.Browser->toPlainText().size() > 300, qPrintable(page));
      QVERIFY2(!window.Browser->toPlainText().contains(QStringLiteral("找不到页面")),
               qPrintable(page));
    }
    // Headings group the pages and open nothing.
    for (QTreeWidgetItemIterator it(window.TreeContents); *it != nullptr; ++it) {
      // An item with no page must have children, so no leaf in the tree opens nothing.
      if ((*it)->data(0, Qt::UserRole).toString().isEmpty()) QVERIFY((*it)->childCount() > 0);
    }
  }

  // Works on the embedded page texts directly, without a window. A link passes only if its page
  // (or the current page when the page part is empty) is embedded and its anchor, if any, exists
  // in that page.
  void everyLinkLandsOnAnEmbeddedPageAndAnchor() {
    const QStringList pages = HelpPageNames();
    QVERIFY(pages.contains(QStringLiteral("index.html")));
    int links = 0;
    for (const QString& page : pages) {
      const QString html = HelpPageText(page);
      for (const QString& href : Hrefs(html)) {
        ++links;
        const QString where = page + QStringLiteral(" → ") + href;
        // A colon rules out any URL scheme, so http:, mailto: and file: links all fail here.
        QVERIFY2(!href.contains(QLatin1Char(':')), qPrintable(where));  // no outside links
        const Link link = SplitLink(href);
        const QString target = link.page.isEmpty() ? page : link.page;
        QVERIFY2(pages.contains(target), qPrintable(where));
        if (!link.anchor.isEmpty()) {
          QVERIFY2(HasAnchor(HelpPageText(target), link.anchor), qPrintable(where));
        }
      }
    }
    // The total guards against the href expression silently matching nothing.
    QVERIFY(links > 50);
  }

  // Checks that the contents and the embedded pages match in both directions, and that no page
  // appears twice in the contents.
  void noPageIsMissingFromTheContents() {
    QSet<QString> listed;
    for (const HelpContentsEntry& entry : ReadHelpContents()) {
      // Headings carry no page and are not checked.
      if (entry.page.isEmpty()) continue;
      // Checked before insert, so the second listing of a page fails with that page's name.
      QVERIFY2(!listed.contains(entry.page), qPrintable(entry.page));
      listed.insert(entry.page);
      QVERIFY2(HelpPageNames().contains(entry.page), qPrintable(entry.page));
    }
    for (const QString& page : HelpPageNames()) QVERIFY2(listed.contains(page), qPrintable(page));
  }

  // Clicks a drawn link with the mouse, then checks that the contents tree follows the browser and
  // that the Back and Home actions return to index.html.
  void followingALinkSelectsItsContentsEntryAndBackReturns() {
    HelpWindow window;
    window.resize(900, 620);
    window.show();
    // The window must be exposed and laid out before cursorRect gives a real point inside the
    // viewport.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A fresh window has no history yet.
    QVERIFY(!window.ActBack->isEnabled());

    // Click the first link to bazi.html on the index page, where it is drawn.
    QTextDocument* doc = window.Browser->document();
    // A position of -1 means no link was found. The outer loop stops once a position is set, and
    // the inner loop breaks after the first match.
    int position = -1;
    for (QTextBlock block = doc->begin(); block.isValid() && position < 0; block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().anchorHref() == QLatin1String("bazi.html")) {
          // One character into the link, so the caret rectangle falls inside the link text and not
          // on its left edge.
          position = fragment.position() + 1;
          break;
        }
      }
    }
    QVERIFY(position >= 0);
    QTextCursor cursor(doc);
    cursor.setPosition(position);
    const QPoint at = window.Browser->cursorRect(cursor).center();
    QTest::mouseClick(window.Browser->viewport(), Qt::LeftButton, {}, at);

    // QTRY because the click may be handled through the event loop before the browser changes
    // source.
    QTRY_COMPARE(window.Browser->source(), HelpBrowser::PageUrl(QStringLiteral("bazi.html")));
    QCOMPARE(window.TreeContents->currentItem()->data(0, Qt::UserRole).toString(),
             QStringLiteral("bazi.html"));
    QVERIFY(window.ActBack->isEnabled());
    window.ActBack->trigger();
    QCOMPARE(window.Browser->source(), HelpBrowser::PageUrl(QStringLiteral("index.html")));
    // Home after Back leaves the browser on index.html.
    window.ActHome->trigger();
    QCOMPARE(window.Browser->source(), HelpBrowser::PageUrl(QStringLiteral("index.html")));
  }

  // An unknown name shows the not-found text, and that page still links to index.html.
  void unknownPageShowsAWayBack() {
    HelpWindow window;
    window.ShowPage(QStringLiteral("nothing.html"));
    QVERIFY(window.Browser->toPlainText().contains(QStringLiteral("找不到页面")));
    QVERIFY(window.Browser->toHtml().contains(QStringLiteral("index.html")));
  }

  // Triggering the menu twice must leave exactly one HelpWindow among the main window's direct
  // children. The second trigger reuses that window, and it is visible on index.html.
  void menuOpensOneHelpWindow() {
    QTemporaryDir dir;
    // A temporary program directory prepared from scratch, so the main window starts from default
    // files.
    const std::filesystem::path programDir = dir.path().toStdString();
    QVERIFY(PrepareProgramDirectory(programDir));
    TFrmMain main(programDir);
    main.show();
    QVERIFY(main.mnuH_help->isEnabled());
    main.mnuH_help->trigger();
    main.mnuH_help->trigger();
    const auto windows = main.findChildren<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(windows.size(), 1);
    QVERIFY(windows.front()->isVisible());
    QCOMPARE(windows.front()->Browser->source(),
             HelpBrowser::PageUrl(QStringLiteral("index.html")));
  }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindow_qtest.moc"
