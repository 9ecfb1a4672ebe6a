// lumora: the desktop program.
//   lumora [--data-dir DIR]
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/ui/LumoraApplication.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ToolTipRefresher.h"
#include "chart/ProgramDirectory.h"

int main(int argc, char** argv) {
  // Whatever ends the program abnormally leaves a line on standard error.
  std::set_terminate([] {
    std::fputs("lumora: ended by an unhandled error\n", stderr);
    std::abort();
  });
  // From argv itself: QApplication::arguments() decodes the bytes, turning a
  // folder name that is not UTF-8 into another folder's name. Read before the
  // application strips its own options from argv.
  const std::filesystem::path dataDir = lumora::DataDirArgument(argc, argv);
  lumora::LumoraApplication app(argc, argv);
  lumora::InstallChineseTranslation(app);
  lumora::InstallSongFontSubstitutes();
  QApplication::setFont(lumora::ProgramFont());
  const lumora::ToolTipRefresher toolTips;

  const std::filesystem::path programDir = lumora::ResolveProgramDirectory(
      dataDir, lumora::CurrentExecutablePath(), lumora::CurrentProgramEnvironment());
  std::string error;
  if (!lumora::PrepareProgramDirectory(
          programDir, &error, lumora::DefaultDataDirectory(lumora::CurrentExecutablePath()))) {
    std::fprintf(stderr, "lumora: %s\n", error.c_str());
    QMessageBox::critical(nullptr, QStringLiteral("错误"), QString::fromStdString(error));
    return 1;
  }

  lumora::TFrmMain window(programDir);
  window.show();
  return QApplication::exec();
}
