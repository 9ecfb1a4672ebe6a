/*
 * Builds one edit popup menu shared by all the main window's chart text controls. Each item acts
 * on the control of the active tab, looked up when the item fires. Items that open dialogs or
 * messages get an OutputContext built at that moment from the frame, its message service and the
 * current dialogs_, so a SetDialogs call applies from the next click. UpdateMenu runs just before
 * each popup, so undo, copy, cut, delete, selection font and paste match the active control. The
 * frame's chart text setting items and its trailer item are enabled here and wired to handlers
 * that act on every control at once.
 */
#include "app/ui/TextOutputCommands.h"

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTextCursor>

#include "app/ui/ChartTextSettings.h"
#include "app/ui/MainWindow.h"
#include "app/ui/TrailerDialog.h"
#include "common/ui/RichTextView.h"

namespace lumora {

TextOutputCommands::TextOutputCommands(TFrmMain& frame)
    : frame_(frame), ownDialogs_(std::make_unique<QtTextDialogs>()), dialogs_(ownDialogs_.get()) {
  PopMenuEdit = new QMenu(&frame);
  PopMenuEdit->setObjectName(QStringLiteral("PopMenuEdit"));
  // Creates a named action and routes it through OnActive, so the handler gets the control active
  // when the item fires and nothing runs when there is none. The action is returned to fill the
  // public member.
  const auto item = [this](const char* name, const QString& text, auto handler) {
    QAction* action = PopMenuEdit->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, handler] { OnActive(handler); });
    return action;
  };
  ppyundo = item("ppyundo", QStringLiteral("撤销"), [](RichTextView& e) { e.undo(); });
  PopMenuEdit->addSeparator();
  Rpycopy = item("Rpycopy", QStringLiteral("复制"), [](RichTextView& e) { e.copy(); });
  Rpypaste = item("Rpypaste", QStringLiteral("粘贴"), [](RichTextView& e) { e.paste(); });
  Rpycut = item("Rpycut", QStringLiteral("剪切"), [](RichTextView& e) { e.cut(); });
  Rpydel = item("Rpydel", QStringLiteral("删除"),
                [](RichTextView& e) { e.textCursor().removeSelectedText(); });
  PopMenuEdit->addSeparator();
  Rpyselall = item("Rpyselall", QStringLiteral("全选"), [](RichTextView& e) { e.selectAll(); });
  // Context() is called inside the handler rather than captured here, so each click uses the
  // dialogs current at that time.
  RdtsetF = item("RdtsetF", QStringLiteral("设置选中文字"),
                 [this](RichTextView& e) { SetSelectionFont(e, Context()); });
  PopMenuEdit->addSeparator();
  Rdyimport = item("Rdyimport", QStringLiteral("导入文本文件"),
                   [this](RichTextView& e) { ImportTextFile(e, Context()); });
  Rdysave = item("Rdysave", QStringLiteral("另存为"),
                 [this](RichTextView& e) { SaveTextAs(e, Context()); });
  RpyPdf = item("RpyPdf", QStringLiteral("导出PDF"),
                [this](RichTextView& e) { ExportTextPdf(e, Context()); });
  PopMenuEdit->addSeparator();
  Rpyprt =
      item("Rpyprt", QStringLiteral("打印"), [this](RichTextView& e) { PrintText(e, Context()); });
  // Only undo, copy, cut, delete, selection font and paste are updated before each popup. Select
  // all, import, save, PDF and print keep the enabled state they were created with.
  connect(PopMenuEdit, &QMenu::aboutToShow, this, &TextOutputCommands::UpdateMenu);

  // One control exists per entry of kAllMethods, and each gets this same menu. The items act on
  // the active tab's control, not on the control that was right-clicked.
  for (RichTextView* edit : Controls()) {
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint& pos) {
      // A scroll area reports the position in its viewport.
      PopMenuEdit->popup(edit->viewport()->mapToGlobal(pos));
    });
  }

  for (QAction* action : {frame.Osetmo, frame.Omnusetfont, frame.Omnusetcolor, frame.N8}) {
    action->setEnabled(true);
  }
  connect(frame.Osetmo, &QAction::triggered, this, &TextOutputCommands::OsetmoClick);
  connect(frame.Omnusetfont, &QAction::triggered, this, &TextOutputCommands::OmnusetfontClick);
  connect(frame.Omnusetcolor, &QAction::triggered, this, &TextOutputCommands::OmnusetcolorClick);
  connect(frame.N8, &QAction::triggered, this, &TextOutputCommands::N8Click);
}

TextOutputCommands::~TextOutputCommands() = default;

void TextOutputCommands::SetDialogs(TextDialogs* dialogs) {
  // Passing nullptr falls back to the owned QtTextDialogs, so dialogs_ never ends up null.
  dialogs_ = dialogs != nullptr ? dialogs : ownDialogs_.get();
}

RichTextView* TextOutputCommands::ActiveControl() const {
  const std::optional<Method> method = frame_.ActiveMethod();
  // Without an active method the result is nullptr, which OnActive and UpdateMenu treat as nothing
  // to act on.
  if (!method) return nullptr;
  return frame_.RecordState(*method).textControl;
}

template <typename Command>
void TextOutputCommands::OnActive(Command command) {
  if (RichTextView* edit = ActiveControl()) command(*edit);
}

void TextOutputCommands::UpdateMenu() {
  const RichTextView* edit = ActiveControl();
  // With no active control, undo, paste and every selection-dependent item are disabled.
  const bool selected = edit != nullptr && edit->textCursor().hasSelection();
  ppyundo->setEnabled(edit != nullptr && edit->document()->isUndoAvailable());
  for (QAction* action : {Rpycopy, Rpycut, Rpydel, RdtsetF}) action->setEnabled(selected);
  Rpypaste->setEnabled(edit != nullptr && edit->canPaste());
}

OutputContext TextOutputCommands::Context() const {
  return {&frame_, frame_.Messages(), *dialogs_};
}

std::vector<RichTextView*> TextOutputCommands::Controls() const {
  std::vector<RichTextView*> controls;
  // One entry per method in kAllMethods order, so the chart-wide handlers reach every tab's
  // control.
  for (const Method method : kAllMethods)
    controls.push_back(frame_.RecordState(method).textControl);
  return controls;
}

void TextOutputCommands::OsetmoClick() { ResetChartText(Controls(), Context()); }

void TextOutputCommands::OmnusetfontClick() { ChooseChartFont(Controls(), Context()); }

void TextOutputCommands::OmnusetcolorClick() { ChooseChartBackground(Controls(), Context()); }

void TextOutputCommands::N8Click() {
  TFrmEndfo dialog(frame_.ProgramDir(), frame_.Messages(), &frame_);
  // Centred on the screen, as the program's other option dialogs.
  if (const QScreen* screen = frame_.screen()) {
    QRect box = dialog.frameGeometry();
    box.moveCenter(screen->availableGeometry().center());
    dialog.move(box.topLeft());
  }
  // exec blocks until the dialog closes. Settings are reloaded afterwards whether it was accepted
  // or cancelled, because 确定 may have rewritten the trailer switch.
  dialog.exec();
  frame_.ReloadChartSettings();
}

}  // namespace lumora
