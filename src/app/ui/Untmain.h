#pragma once
// TFrmMain: the main window of Lumora.
#include <QMainWindow>

namespace lumora {

class TFrmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFrmMain(QWidget* parent = nullptr);
};

}  // namespace lumora
