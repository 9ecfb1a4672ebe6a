#pragma once
// Pictures of windows for looking at: when LUMORA_SCREENSHOT_DIR is set, a
// test can save what a widget shows as <dir>/<name>.png.
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace lumora::test {

inline void SaveScreenshot(QWidget& widget, const char* name) {
  const QString dir = qEnvironmentVariable("LUMORA_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  widget.show();
  if (!QTest::qWaitForWindowExposed(&widget)) return;
  QTest::qWait(50);
  widget.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
  widget.hide();
}

}  // namespace lumora::test
