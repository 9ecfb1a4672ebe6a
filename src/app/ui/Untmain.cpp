/*
 * Creates the bare main window with its object name, title and initial 780 × 460 size.
 */
#include "app/ui/Untmain.h"

namespace lumora {

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("FrmMain");
  setWindowTitle(QStringLiteral("Lumora周易排盘V2.5"));
  resize(780, 460);
}

}  // namespace lumora
