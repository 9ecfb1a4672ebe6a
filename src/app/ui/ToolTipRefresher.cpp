/*
 * Keeps a visible tool-tip up to date by resending a tool-tip request to its widget every
 * kIntervalMs while the pointer stays over it. An application-wide event filter records each
 * requesting widget and starts the timer. Refresh stops the timer once the tip, the widget or the
 * pointer's presence ends.
 */
#include "app/ui/ToolTipRefresher.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace lumora {

ToolTipRefresher::ToolTipRefresher(QObject* parent) : QObject(parent) {
  timer_.setInterval(kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &ToolTipRefresher::Refresh);
  qApp->installEventFilter(this);
}

ToolTipRefresher::~ToolTipRefresher() {
  // qApp may already be gone if this object outlives the application object.
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool ToolTipRefresher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
    target_ = static_cast<QWidget*>(watched);
    timer_.start();
  }
  // Returning false lets every event, including the original tool-tip request, reach its widget as
  // usual.
  return false;
}

void ToolTipRefresher::Refresh() {
  const QPoint global = QCursor::pos();
  if (target_ == nullptr || !QToolTip::isVisible() || !target_->isVisible() ||
      !target_->rect().contains(target_->mapFromGlobal(global))) {
    timer_.stop();
    return;
  }
  // Handled like a fresh request: the control answers with its current hint,
  // and an empty hint hides the tip.
  QHelpEvent ask(QEvent::ToolTip, target_->mapFromGlobal(global), global);
  QApplication::sendEvent(target_, &ask);
}

}  // namespace lumora
