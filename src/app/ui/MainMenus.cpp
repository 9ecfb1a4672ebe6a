// The main window's menu bar: records, the tool windows, the chart text and
// chart settings options (one settings item per page of the registry), help.
#include <QMenuBar>
#include <QScreen>
#include <string>

#include "app/ui/HelpWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PlaceListEditor.h"
#include "app/ui/SettingsDialog.h"
#include "calendar/ui/GanZhiFinderDialog.h"
#include "calendar/ui/PerpetualCalendarWindow.h"
#include "common/ui/WidgetHelpers.h"
#include "liuyao/ui/IChingViewer.h"

namespace lumora {

void TFrmMain::BuildMenus() {
  const auto item = [this](QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    // Off until the feature behind it exists.
    action->setEnabled(false);
    return action;
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  mnuF_save = item(file, "mnuF_save", QStringLiteral("保存记录"));
  file->addSeparator();
  N1 = item(file, "N1", QStringLiteral("导入历史记录"));
  N7 = item(file, "N7", QStringLiteral("导出历史记录"));
  N2 = item(file, "N2", QStringLiteral("清除历史记录"));
  file->addSeparator();
  N6 = item(file, "N6", QStringLiteral("退出程序"));
  N6->setEnabled(true);
  connect(N6, &QAction::triggered, this, &QWidget::close);

  QMenu* tools = menuBar()->addMenu(QStringLiteral("辅助工具(&T)"));
  mnuT_zhouyi = item(tools, "mnuT_zhouyi", QStringLiteral("易经卦爻辞"));
  mnuT_ganzhi = item(tools, "mnuT_ganzhi", QStringLiteral("求干支"));
  mnuT_dili = item(tools, "mnuT_dili", QStringLiteral("经纬度设置"));
  mnuT_wnl = item(tools, "mnuT_wnl", QStringLiteral("万年历"));
  mnuT_zhouyi->setEnabled(true);
  connect(mnuT_zhouyi, &QAction::triggered, this, [this] { TFrmZhouYi::ShowFor(this); });
  mnuT_dili->setEnabled(true);
  connect(mnuT_dili, &QAction::triggered, this, [this] {
    TFrmDiLi dialog(programDir_, *messages_, this);
    dialog.exec();
  });
  mnuT_ganzhi->setEnabled(true);
  connect(mnuT_ganzhi, &QAction::triggered, this, [this] { TFrmGanZhi(*messages_, this).exec(); });
  mnuT_wnl->setEnabled(true);
  connect(mnuT_wnl, &QAction::triggered, this, [this] {
    // One calendar at a time; closing it destroys it, so the next choice makes a new one.
    auto* wnl = findChild<TFrmWnl*>(QString(), Qt::FindDirectChildrenOnly);
    if (wnl == nullptr) {
      wnl = new TFrmWnl(*messages_, clock_, this);
      wnl->SetCalendarSource([this] { return settings_.Calendar(); });
      wnl->setAttribute(Qt::WA_DeleteOnClose);
    }
    wnl->show();
    wnl->raise();
  });

  QMenu* options = menuBar()->addMenu(QStringLiteral("选项(&O)"));
  QMenu* chartText = options->addMenu(QStringLiteral("命稿设置"));
  Osetmo = item(chartText, "Osetmo", QStringLiteral("默认"));
  Omnusetfont = item(chartText, "Omnusetfont", QStringLiteral("字体设置"));
  Omnusetcolor = item(chartText, "Omnusetcolor", QStringLiteral("背景色设置"));
  QMenu* chartSettings = options->addMenu(QStringLiteral("排盘设置"));
  for (int i = 0; i < kSettingsPageCount; ++i) {
    const auto page = static_cast<SettingsPage>(i);
    const std::string name = "mnuSetcan" + std::to_string(i);
    QAction*& action = mnuSetcan.at(static_cast<std::size_t>(i));
    action = item(chartSettings, name.c_str(), Q(SettingsPageText(page)));
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, page] { ShowSetcan(page); });
  }
  N8 = item(options, "N8", QStringLiteral("命稿结尾信息"));

  QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
  mnuH_help = item(help, "mnuH_help", QStringLiteral("软件帮助"));
  mnuH_help->setEnabled(true);
  connect(mnuH_help, &QAction::triggered, this, [this] { HelpWindow::ShowFor(this); });
}

void TFrmMain::ShowSetcan(SettingsPage page) {
  TFrmSetcan dialog(programDir_, this);
  dialog.Open(page);
  // Centred on the screen, not over the main window.
  dialog.adjustSize();
  if (const QScreen* screen = this->screen()) {
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
  }
  dialog.exec();
  ReloadChartSettings();
}

}  // namespace lumora
