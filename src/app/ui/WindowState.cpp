/*
 * Restores and saves the main window's layout through an IniFile: its placement, its window state,
 * the shared chart text font and background, and each tab's record-list width. Restore falls back
 * to a default for any field that is missing or out of range. It defers list widths until each tab
 * is first laid out, tracking this in listWidthApplied_. Values writes the same keys from the live
 * widgets, using the stored width for any list never sized.
 */
#include "app/ui/WindowState.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "common/ui/RichTextView.h"
#include "common/ui/WidgetHelpers.h"

namespace lumora {
namespace {

constexpr int kDefaultBackground = 12635344;  // 0x00BBGGRR: red 208, green 204, blue 192
constexpr int kDefaultListWidth = 180;

// Red sits in the low byte, so 0x0000FF is pure red; ToBgr is the inverse of FromBgr.
QColor FromBgr(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
int ToBgr(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// Tab 0 gives the key list0wid and tab 1 gives list1wid, indexed as in lists_.
std::string ListKey(std::size_t tab) { return "list" + std::to_string(tab) + "wid"; }

}  // namespace

// Until Restore runs, every list has the default width of 180 and none counts as applied.
WindowState::WindowState(QMainWindow& window, QTabWidget& pages, std::vector<QTreeWidget*> lists,
                         std::vector<RichTextView*> texts)
    : QObject(&window),
      window_(window),
      pages_(pages),
      lists_(std::move(lists)),
      texts_(std::move(texts)),
      listWidths_(lists_.size(), kDefaultListWidth),
      listWidthApplied_(lists_.size(), false) {}

void WindowState::Restore(const IniFile& pinit) {
  int left = pinit.ReadInteger("winpos", "left", 10);
  int top = pinit.ReadInteger("winpos", "top", 10);
  // Without a stored size the window opens at its designed 780 × 460: a smaller
  // one would cut the input panel, which needs most of that width.
  int width = pinit.ReadInteger("winpos", "width", kDesignWidth);
  int height = pinit.ReadInteger("winpos", "height", kDesignHeight);
  // A placement from another screen layout must not hide the window, and a
  // damaged one must not overflow: the overlap is computed in 64 bits, and the
  // size is kept within the screen that shows the window.
  const auto overlap = [&](const QRect& area) {
    // This is the length where [a0, a1) and [b0, b1) overlap, or zero when they do not meet. Left
    // 1900 with width 780 on a screen spanning 0 to 1920 gives 20.
    const auto span = [](std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
      return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
    };
    return std::pair(span(left, std::int64_t{left} + width, area.left(),
                          std::int64_t{area.left()} + area.width()),
                     span(top, std::int64_t{top} + height, area.top(),
                          std::int64_t{area.top()} + area.height()));
  };
  const QScreen* shown = nullptr;
  if (width > 0 && height > 0) {
    for (const QScreen* screen : QGuiApplication::screens()) {
      const auto [w, h] = overlap(screen->availableGeometry());
      // The first screen the window overlaps by at least 40 × 40 is used. An overlap of 20, as in
      // the example above, does not count.
      if (w >= 40 && h >= 40) {
        shown = screen;
        break;
      }
    }
  }
  // If no screen qualifies, or the stored width or height is zero or less, the window goes to 10,
  // 10 at the design size.
  if (shown == nullptr) {
    left = 10;
    top = 10;
    width = kDesignWidth;
    height = kDesignHeight;
  } else {
    // Only the size is clamped to the chosen screen. The stored position is kept, since the
    // 40-pixel overlap already leaves part of the window on that screen.
    const QRect area = shown->availableGeometry();
    width = std::min(width, area.width());
    height = std::min(height, area.height());
  }
  window_.move(left, top);
  window_.resize(width, height);
  // 1 restores minimised and 2 maximised; any other value leaves the normal state. These are the
  // codes Values writes.
  const int state = pinit.ReadInteger("winpos", "state", 0);
  if (state == 1) {
    window_.setWindowState(Qt::WindowMinimized);
  } else if (state == 2) {
    window_.setWindowState(Qt::WindowMaximized);
  }

  const QString family = Q(pinit.ReadString("minggao", "fname", "宋体"));
  int size = pinit.ReadInteger("minggao", "fsize", 12);
  // A font size of zero or less, or a colour outside 24 bits, falls back to the default instead of
  // being applied.
  if (size <= 0) size = 12;
  int bgr = pinit.ReadInteger("minggao", "bcolor", kDefaultBackground);
  if (bgr < 0 || bgr > 0xFFFFFF) bgr = kDefaultBackground;
  for (RichTextView* edit : texts_) {
    QFont font(family.isEmpty() ? QStringLiteral("宋体") : family);
    font.setPointSize(size);
    edit->SetChartFont(font);
    edit->SetBackgroundColor(FromBgr(bgr));
  }

  for (std::size_t i = 0; i < lists_.size(); ++i) {
    const int w = pinit.ReadInteger("winpos", ListKey(i), kDefaultListWidth);
    listWidths_[i] = w > 0 ? w : kDefaultListWidth;
  }
  const int current = pages_.currentIndex();
  // The current tab's width is applied after the event loop has run once and its splitter has been
  // laid out. Each other tab gets its width on first activation, and later switches skip tabs
  // already done.
  QTimer::singleShot(0, this, [this, current] { ApplyListWidth(current); });
  connect(&pages_, &QTabWidget::currentChanged, this, [this](int tab) {
    if (tab >= 0 && !listWidthApplied_.at(tab)) {
      QTimer::singleShot(0, this, [this, tab] { ApplyListWidth(tab); });
    }
  });
}

void WindowState::ApplyListWidth(int tab) {
  // The width applies only when the list's direct parent is a QSplitter, and at most once per tab.
  auto* splitter = qobject_cast<QSplitter*>(lists_.at(tab)->parentWidget());
  if (splitter == nullptr || listWidthApplied_.at(tab)) return;
  listWidthApplied_[tab] = true;
  const QList<int> sizes = splitter->sizes();
  int total = 0;
  for (const int s : sizes) total += s;
  const int w = listWidths_[tab];
  // The list pane takes its stored width and the other pane the rest, never less than 1: a total
  // of 780 with width 180 gives 180 and 600.
  splitter->setSizes({w, std::max(total - w, 1)});
}

std::vector<IniValue> WindowState::Values() const {
  std::vector<IniValue> values;
  const auto put = [&values](const char* section, const std::string& key, int value) {
    values.push_back({section, key, std::to_string(value)});
  };
  const bool minimized = window_.isMinimized();
  const bool maximized = window_.isMaximized();
  // Position and size are written only for a normal window, so a minimised or maximised run leaves
  // those keys out instead of storing the enlarged or hidden geometry.
  if (!minimized && !maximized) {
    put("winpos", "left", window_.x());
    put("winpos", "top", window_.y());
    put("winpos", "width", window_.width());
    put("winpos", "height", window_.height());
  }
  put("winpos", "state", minimized ? 1 : maximized ? 2 : 0);
  // Every chart text control shares one font and background; the first tab's stands for all.
  const RichTextView* chartText = texts_.front();
  values.push_back({"minggao", "fname", S(chartText->font().family())});
  put("minggao", "fsize", chartText->font().pointSize());
  put("minggao", "bcolor", ToBgr(chartText->palette().color(QPalette::Base)));
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    // A tab never shown keeps the width it was given.
    const int w = listWidthApplied_[i] ? lists_[i]->width() : listWidths_[i];
    put("winpos", ListKey(i), w);
  }
  return values;
}

}  // namespace lumora
