#pragma once
// ToolTipRefresher: while a tool-tip is shown, its control is asked for the
// hint again every 250 ms, so hints that follow the pointer over a picture or
// a chart text stay up to date.
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace lumora {

class ToolTipRefresher : public QObject {
  Q_OBJECT
 public:
  static constexpr int kIntervalMs = 250;

  // Watches every tool-tip request of the application.
  explicit ToolTipRefresher(QObject* parent = nullptr);
  ~ToolTipRefresher() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh();

  QTimer timer_;
  QPointer<QWidget> target_;
};

}  // namespace lumora
