#pragma once
// The main window's text output commands: the popup menu PopMenuEdit of the
// seven chart text controls, acting on the active tab's control, the
// "命稿设置" items and the trailer dialog of the "选项" menu.
#include <QObject>
#include <memory>
#include <vector>

#include "common/ui/TextControlActions.h"
#include "common/ui/TextDialogs.h"

class QAction;
class QMenu;

namespace lumora {

class RichTextView;
class TFrmMain;

class TextOutputCommands : public QObject {
  Q_OBJECT
 public:
  // Builds the popup menu, gives it to every text control of `frame` and
  // switches on the frame's 命稿设置 and 命稿结尾信息 items.
  explicit TextOutputCommands(TFrmMain& frame);
  ~TextOutputCommands() override;

  // Dialogs go to `dialogs` (not owned) instead of real ones; nullptr restores them.
  void SetDialogs(TextDialogs* dialogs);

  // The control of the active tab.
  RichTextView* ActiveControl() const;

  // Brings the items up to date with the active control (what can be undone,
  // whether there is a selection, whether the clipboard holds text).
  void UpdateMenu();

  void OsetmoClick();
  void OmnusetfontClick();
  void OmnusetcolorClick();
  // Opens TFrmEndfo modally.
  void N8Click();

  QMenu* PopMenuEdit = nullptr;
  QAction* ppyundo = nullptr;
  QAction* Rpycopy = nullptr;
  QAction* Rpypaste = nullptr;
  QAction* Rpycut = nullptr;
  QAction* Rpydel = nullptr;
  QAction* Rpyselall = nullptr;
  QAction* RdtsetF = nullptr;
  QAction* Rdyimport = nullptr;
  QAction* Rdysave = nullptr;
  QAction* Rpyprt = nullptr;
  QAction* RpyPdf = nullptr;

 private:
  OutputContext Context() const;
  std::vector<RichTextView*> Controls() const;
  // Runs `command` on the active control, when there is one.
  template <typename Command>
  void OnActive(Command command);

  TFrmMain& frame_;
  std::unique_ptr<TextDialogs> ownDialogs_;
  TextDialogs* dialogs_ = nullptr;
};

}  // namespace lumora
