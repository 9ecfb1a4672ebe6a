#pragma once
// GbkLengthValidator: keeps input within a number of GBK bytes (a Chinese
// character counts 2), so that an edit accepts exactly what its fixed-size
// store keeps and prints. Text beyond the limit is cut at a character
// boundary: what was just typed or pasted (the characters before the cursor)
// first, else the end.
#include <QValidator>

class QLineEdit;
class QPlainTextEdit;

namespace lumora {

class GbkLengthValidator : public QValidator {
 public:
  GbkLengthValidator(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}
  State validate(QString& input, int& pos) const override;

 private:
  int maxBytes_;
};

// Width of a text in GBK bytes: ASCII 1, every other character 2.
int GbkWidth(const QString& text);

// The part of `text` to drop so that it fits `maxBytes`: [from, to) just
// before `cursor` when that is enough, else the end. Empty when it fits.
struct GbkCut {
  int from = 0;
  int to = 0;
};
GbkCut GbkOverflow(const QString& text, int cursor, int maxBytes);

// Gives `edit` a GbkLengthValidator of `maxBytes`.
void LimitGbkBytes(QLineEdit* edit, int maxBytes);
// The same limit for a memo, applied after every change.
void LimitGbkBytes(QPlainTextEdit* memo, int maxBytes);

}  // namespace lumora
