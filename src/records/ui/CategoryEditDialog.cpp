/*
 * Loads the category list from the given INI file into a plain-text editor, one name per line, and
 * on 保存 splits the text back into names, checks their count and each name's width, then writes the
 * list. Only a successful write accepts the dialog; 取消 rejects it and writes nothing. Every
 * message goes through the MessageService passed in.
 */
#include "records/ui/CategoryEditDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "common/GbkText.h"
#include "common/IniFile.h"
#include "common/ui/MessageService.h"
#include "common/ui/WidgetHelpers.h"
#include "records/RecordCategories.h"

namespace lumora {
namespace {

// The memo's lines as the list to store: a final line break ends the last
// line rather than starting an empty one; blanks around a name would not
// survive the INI file, so they are dropped.
std::vector<std::string> MemoLines(const QString& text) {
  QStringList lines = text.split(u'\n');
  // Only the final empty piece is removed: "a\nb\n" gives "a", "b"; an empty memo gives an empty
  // list, which BtnSaveClick rejects as 类别不能为空. A blank line in the middle stays as an empty name
  // and fails the per-line check.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  std::vector<std::string> names;
  for (const QString& line : lines) names.push_back(S(line.trimmed()));
  return names;
}

}  // namespace

TFrmClassEdit::TFrmClassEdit(const std::filesystem::path& pinitPath, MessageService& messages,
                             QWidget* parent)
    : QDialog(parent), pinitPath_(pinitPath), messages_(messages) {
  setObjectName(QStringLiteral("FrmClassEdit"));
  setWindowTitle(QStringLiteral("类别编辑"));
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  BtnSave = Named(new QPushButton(QStringLiteral("保存"), this), "BtnSave");
  BtnCancel = Named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      Named(new QLabel(QStringLiteral("一行一个类别，类别名最长6个汉字"), this), "Label1"));
  layout->addWidget(Memo1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnSave);
  buttons->addWidget(BtnCancel);
  layout->addLayout(buttons);
  setFixedSize(233, 265);

  QStringList lines;
  // The current list is joined with line breaks, so it comes back through MemoLines unchanged.
  for (const std::string& name : ReadCategories(IniFile(pinitPath_), "")) lines << Q(name);
  Memo1->setPlainText(lines.join(u'\n'));

  connect(BtnSave, &QPushButton::clicked, this, &TFrmClassEdit::BtnSaveClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmClassEdit::Plain(const QString& text) {
  messages_.Information(this, text, QCoreApplication::applicationName());
}

void TFrmClassEdit::BtnSaveClick() {
  const std::vector<std::string> names = MemoLines(Memo1->toPlainText());
  if (names.empty()) {
    Plain(QStringLiteral("类别不能为空"));
    return;
  }
  // The count is checked before any line, so too many names are reported even if some are also
  // bad.
  if (names.size() > static_cast<std::size_t>(kMaxCategories)) {
    Plain(QStringLiteral("类别最多%1个").arg(kMaxCategories));
    return;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Checking stops at the first bad line, and i + 1 makes the message count from one. An empty
    // name fails here, and so does a line of blanks, since MemoLines trimmed it.
    if (names[i].empty() || GbkText::Width(names[i]) > kCategoryNameMaxBytes) {
      Plain(QStringLiteral("第%1行类别名不合规定，不能加入。").arg(i + 1));
      return;
    }
  }
  std::string error;
  // On failure the dialog stays open with the user's text, and the writer's error is shown as it
  // stands.
  if (!WriteCategories(pinitPath_, names, &error)) {
    messages_.Error(this, Q(error), QStringLiteral("错误"));
    return;
  }
  accept();
}

}  // namespace lumora
