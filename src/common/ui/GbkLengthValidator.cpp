#include "common/ui/GbkLengthValidator.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

namespace lumora {
namespace {

int CharWidth(char16_t unit) { return unit < 0x80 ? 1 : 2; }

// Start of the character that ends just before `i` (a surrogate pair is one).
int PreviousBoundary(const QString& text, int i) {
  --i;
  if (i > 0 && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate()) --i;
  return i;
}

}  // namespace

int GbkWidth(const QString& text) {
  int width = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()) continue;
    width += CharWidth(text.at(i).unicode());
  }
  return width;
}

GbkCut GbkOverflow(const QString& text, int cursor, int maxBytes) {
  int excess = GbkWidth(text) - maxBytes;
  if (excess <= 0) return {};
  cursor = std::clamp(cursor, 0, static_cast<int>(text.size()));
  int from = cursor;
  while (excess > 0 && from > 0) {
    const int start = PreviousBoundary(text, from);
    excess -= CharWidth(text.at(start).unicode());
    from = start;
  }
  if (excess <= 0) return {from, cursor};
  // Too little before the cursor (a text set whole): keep the longest head.
  int end = 0;
  int width = 0;
  while (end < text.size()) {
    const int next = end + ((text.at(end).isHighSurrogate() && end + 1 < text.size() &&
                             text.at(end + 1).isLowSurrogate())
                                ? 2
                                : 1);
    const int w = CharWidth(text.at(end).unicode());
    if (width + w > maxBytes) break;
    width += w;
    end = next;
  }
  return {end, static_cast<int>(text.size())};
}

QValidator::State GbkLengthValidator::validate(QString& input, int& pos) const {
  const GbkCut cut = GbkOverflow(input, pos, maxBytes_);
  if (cut.to > cut.from) {
    input.remove(cut.from, cut.to - cut.from);
    if (pos > cut.from) pos = std::max(cut.from, pos - (cut.to - cut.from));
  }
  return Acceptable;
}

void LimitGbkBytes(QLineEdit* edit, int maxBytes) {
  edit->setValidator(new GbkLengthValidator(maxBytes, edit));
}

void LimitGbkBytes(QPlainTextEdit* memo, int maxBytes) {
  QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxBytes] {
    const QString text = memo->toPlainText();
    const GbkCut cut = GbkOverflow(text, memo->textCursor().position(), maxBytes);
    if (cut.to <= cut.from) return;
    // Document positions count a line break as one, like the plain text.
    QTextCursor cursor(memo->document());
    cursor.setPosition(cut.from);
    cursor.setPosition(cut.to, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    memo->setTextCursor(cursor);
  });
}

}  // namespace lumora
