// lumora: the desktop program.
//   lumora [--data-dir DIR]
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <filesystem>

#include "app/ProgramDirectory.h"
#include "app/ui/Untmain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumora周易排盘V2.5"));

  std::filesystem::path dataDir;
  const QStringList args = QApplication::arguments();
  const qsizetype at = args.indexOf(QStringLiteral("--data-dir"));
  if (at >= 0 && at + 1 < args.size()) dataDir = args.at(at + 1).toStdString();
  const std::filesystem::path programDir = lumora::ResolveProgramDirectory(
      dataDir, lumora::CurrentExecutablePath(), lumora::CurrentProgramEnvironment());
  std::string error;
  if (!lumora::PrepareProgramDirectory(programDir, &error)) {
    QMessageBox::critical(nullptr, QStringLiteral("错误"), QString::fromStdString(error));
    return 1;
  }

  lumora::TFrmMain window;
  window.show();
  return QApplication::exec();
}
