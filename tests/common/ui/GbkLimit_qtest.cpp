// The GBK byte limit of edits and memos: overflow is cut at a character
// boundary, from what was just typed or pasted, else from the end.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "common/ui/GbkLengthValidator.h"

using namespace lumora;

class GbkLimitTest : public QObject {
  Q_OBJECT

 private slots:
  void overflowIsCutAtCharacterBoundaries() {
    const QString emoji = QString::fromUtf8("😀");  // one character, two UTF-16 units
    const struct {
      QString text;
      int cursor;
      int max;
      int from;
      int to;
    } cases[] = {
        {QStringLiteral("abc"), 3, 3, 0, 0},               // fits
        {QStringLiteral("ab字"), 3, 3, 2, 3},              // a character is never halved
        {QStringLiteral("字ab"), 1, 3, 0, 1},              // typed in front
        {QStringLiteral("a") + emoji + "b", 3, 2, 1, 3},   // a surrogate pair goes whole
        {QStringLiteral("字字字"), 0, 3, 1, 3},            // set whole: the head stays
        {QStringLiteral("a") + emoji + "字", 0, 2, 1, 4},  // ... cut before the pair
    };
    for (const auto& c : cases) {
      const GbkCut cut = GbkOverflow(c.text, c.cursor, c.max);
      QCOMPARE(cut.to > cut.from ? cut.from : 0, c.from);
      QCOMPARE(cut.to > cut.from ? cut.to : 0, c.to);
    }
    QCOMPARE(GbkWidth(QStringLiteral("a字") + emoji), 5);
  }

  void aPasteKeepsWhatFits() {
    QLineEdit edit;
    LimitGbkBytes(&edit, 5);
    edit.setText(QStringLiteral("ab"));
    edit.setCursorPosition(1);
    edit.insert(QStringLiteral("字字"));
    QCOMPARE(edit.text(), QStringLiteral("a字b"));
    QCOMPARE(edit.cursorPosition(), 2);

    QPlainTextEdit memo;
    LimitGbkBytes(&memo, 4);
    memo.setPlainText(QStringLiteral("一二三"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("一二"));
    memo.moveCursor(QTextCursor::Start);
    memo.insertPlainText(QStringLiteral("x"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("一二"));
  }
};

QTEST_MAIN(GbkLimitTest)
#include "GbkLimit_qtest.moc"
