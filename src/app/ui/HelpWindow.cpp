#include "app/ui/HelpWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QScreen>
#include <QSplitter>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/EmbeddedResources.h"

namespace lumora {

namespace {

constexpr char kHelpFolder[] = "help/";
constexpr char kScheme[] = "help";
constexpr int kPageRole = Qt::UserRole;

// Plain looks that render the same under every Qt style; tables carry the chart keys.
constexpr char kStyle[] =
    "body { font-size: 11pt; }"
    "h1 { font-size: 16pt; color: #7a2a10; }"
    "h2 { font-size: 13pt; color: #7a2a10; margin-top: 14px; }"
    "h3 { font-size: 11pt; }"
    "th { background-color: #efe6d8; }"
    "code, pre { font-family: monospace; font-size: 9pt; background-color: #f4f4f4; }"
    ".note { color: #555555; }";

QString FromEmbedded(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

std::vector<HelpContentsEntry> ReadHelpContents() {
  std::vector<HelpContentsEntry> entries;
  const QString text = FromEmbedded(EmbeddedResource("help/contents.txt"));
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    if (line.startsWith(QLatin1Char('#'))) {
      entries.push_back({QString(), line.mid(1).trimmed()});
      continue;
    }
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0) continue;
    entries.push_back({line.left(tab).trimmed(), line.mid(tab + 1).trimmed()});
  }
  return entries;
}

QString HelpPageText(const QString& page) {
  if (page.isEmpty() || page.contains(QLatin1Char('/'))) return {};
  return FromEmbedded(EmbeddedResource((QLatin1String(kHelpFolder) + page).toStdString()));
}

QStringList HelpPageNames() {
  QStringList names;
  for (std::string_view path : EmbeddedResourcesUnder(kHelpFolder)) {
    const QString name = FromEmbedded(path).mid(static_cast<qsizetype>(sizeof kHelpFolder) - 1);
    if (name.endsWith(QLatin1String(".html"))) names << name;
  }
  return names;
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("Browser"));
  setOpenLinks(true);
  setOpenExternalLinks(false);
  document()->setDefaultStyleSheet(QString::fromLatin1(kStyle));
}

QUrl HelpBrowser::PageUrl(const QString& page) {
  QUrl url;
  url.setScheme(QString::fromLatin1(kScheme));
  url.setPath(QLatin1Char('/') + page);
  return url;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  if (name.scheme() == QLatin1String(kScheme)) {
    const QString page = name.path().mid(1);
    const QString text = HelpPageText(page);
    if (text.isEmpty()) {
      return QStringLiteral(
                 "<html><body><h1>找不到页面</h1><p>帮助中没有“%1”这一页。</p>"
                 "<p><a href=\"index.html\">回到帮助首页</a></p></body></html>")
          .arg(page.toHtmlEscaped());
    }
    return text;
  }
  return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("FrmHelp"));
  setWindowTitle(QStringLiteral("Lumora周易排盘 软件帮助"));
  setAttribute(Qt::WA_DeleteOnClose);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("HelpToolBar"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ActBack = bar->addAction(QStringLiteral("后退"));
  ActBack->setObjectName(QStringLiteral("ActBack"));
  ActForward = bar->addAction(QStringLiteral("前进"));
  ActForward->setObjectName(QStringLiteral("ActForward"));
  ActHome = bar->addAction(QStringLiteral("首页"));
  ActHome->setObjectName(QStringLiteral("ActHome"));
  layout->addWidget(bar);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  TreeContents = new QTreeWidget(splitter);
  TreeContents->setObjectName(QStringLiteral("TreeContents"));
  TreeContents->setHeaderLabel(QStringLiteral("目录"));
  TreeContents->setRootIsDecorated(true);
  // A little larger than the main window's 12-pixel font, like the pages beside it.
  QFont contentsFont = TreeContents->font();
  contentsFont.setPixelSize(14);
  TreeContents->setFont(contentsFont);
  Browser = new HelpBrowser(splitter);
  splitter->addWidget(TreeContents);
  splitter->addWidget(Browser);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({200, 620});
  layout->addWidget(splitter, 1);

  QTreeWidgetItem* group = nullptr;
  for (const HelpContentsEntry& entry : ReadHelpContents()) {
    if (entry.page.isEmpty()) {
      group = new QTreeWidgetItem(TreeContents, QStringList{entry.title});
      group->setFlags(Qt::ItemIsEnabled);
      continue;
    }
    auto* item = group != nullptr ? new QTreeWidgetItem(group, QStringList{entry.title})
                                  : new QTreeWidgetItem(TreeContents, QStringList{entry.title});
    item->setData(0, kPageRole, entry.page);
  }
  TreeContents->expandAll();

  connect(TreeContents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item == nullptr) return;
    const QString page = item->data(0, kPageRole).toString();
    if (!page.isEmpty() && Browser->source().path().mid(1) != page) ShowPage(page);
  });
  connect(Browser, &QTextBrowser::sourceChanged, this, &HelpWindow::SelectContentsOf);
  connect(Browser, &QTextBrowser::backwardAvailable, ActBack, &QAction::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, ActForward, &QAction::setEnabled);
  connect(ActBack, &QAction::triggered, Browser, &QTextBrowser::backward);
  connect(ActForward, &QAction::triggered, Browser, &QTextBrowser::forward);
  connect(ActHome, &QAction::triggered, this, [this] { ShowPage(QStringLiteral("index.html")); });
  ActBack->setEnabled(false);
  ActForward->setEnabled(false);

  resize(900, 620);
  ShowPage(QStringLiteral("index.html"));
}

HelpWindow* HelpWindow::ShowFor(QWidget* owner) {
  auto* window = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (window == nullptr) {
    window = new HelpWindow(owner);
    // Centred on the main window, but kept whole on its screen: the help is larger.
    QRect frame(QPoint(), window->size());
    frame.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen()) {
      const QRect area = screen->availableGeometry();
      frame.moveLeft(std::clamp(frame.left(), area.left(),
                                std::max(area.left(), area.right() - frame.width())));
      frame.moveTop(std::clamp(frame.top(), area.top(),
                               std::max(area.top(), area.bottom() - frame.height())));
    }
    window->move(frame.topLeft());
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void HelpWindow::ShowPage(const QString& page) { Browser->setSource(HelpBrowser::PageUrl(page)); }

void HelpWindow::SelectContentsOf(const QUrl& source) {
  const QString page = source.path().mid(1);
  for (QTreeWidgetItemIterator it(TreeContents); *it != nullptr; ++it) {
    if ((*it)->data(0, kPageRole).toString() == page) {
      if (TreeContents->currentItem() != *it) TreeContents->setCurrentItem(*it);
      return;
    }
  }
}

}  // namespace lumora
