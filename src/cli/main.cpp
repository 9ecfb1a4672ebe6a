// lumora-cli: the engines of Lumora without a window.
//   lumora-cli [--data-dir DIR] COMMAND ...
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "chart/ProgramDirectory.h"
#include "cli/BaziToolsCommand.h"
#include "cli/CalendarCommand.h"
#include "cli/CalendarToolsCommand.h"
#include "cli/ChartCommand.h"
#include "cli/IChingCommand.h"
#include "cli/LiurenCommand.h"
#include "cli/PlanetsCommand.h"
#include "cli/RecordsCommand.h"

namespace {

constexpr char kUsage[] =
    "usage: lumora-cli [--data-dir DIR] COMMAND [ARGS...]\n"
    "commands:\n"
    "  bazi       flow months and days of a chart (flow), birth moments of four pillars (reverse)\n"
    "  calendar   date conversions, solar terms, four pillars, Julian days\n"
    "  chart      a chart of any method (chart --help lists them)\n"
    "  iching     the I Ching texts of a hexagram, or --list of the 64 hexagrams\n"
    "  liuren     大六壬 tools: the lessons of one month general\n"
    "  planets    the star-fate bodies of a moment (ecliptic longitude, latitude)\n"
    "  records    list, search, export and import saved charts\n"
    "Run a command without arguments for its own usage.\n"
    "--data-dir DIR uses DIR as the program directory (dat/ and the note folders).\n";

int Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path dataDir;
  while (!args.empty() && args[0].starts_with("--")) {
    if (args[0] == "--data-dir" && args.size() >= 2) {
      if (args[1].empty()) return (std::cerr << "--data-dir needs a folder\n", 2);
      dataDir = args[1];
      args.erase(args.begin(), args.begin() + 2);
    } else if (args[0] == "--help") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (args.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "calendar" && lumora::cli::IsCalendarToolsCommand(args)) {
    return lumora::cli::RunCalendarToolsCommand(args, std::cout, std::cerr);
  }
  if (command == "calendar") {
    return lumora::cli::RunCalendarCommand(args, std::cin, std::cout, std::cerr);
  }
  if (command == "iching") return lumora::cli::RunIChingCommand(args, std::cout, std::cerr);
  if (command == "liuren") return lumora::cli::RunLiurenCommand(args, std::cout, std::cerr);
  // Commands below work on the archive: find and prepare the program directory.
  const std::filesystem::path programDir = lumora::ResolveProgramDirectory(
      dataDir, lumora::CurrentExecutablePath(), lumora::CurrentProgramEnvironment());
  std::string error;
  std::string warning;
  if (!lumora::PrepareProgramDirectory(
          programDir, &error, lumora::DefaultDataDirectory(lumora::CurrentExecutablePath()),
          &warning)) {
    std::cerr << error << '\n';
    return 1;
  }
  if (!warning.empty()) std::cerr << "warning: " << warning << '\n';
  if (command == "chart") {
    return lumora::cli::RunChartCommand(args, programDir, std::cin, std::cout, std::cerr);
  }
  if (command == "planets") {
    return lumora::cli::RunPlanetsCommand(args, programDir, std::cin, std::cout, std::cerr);
  }
  if (command == "bazi")
    return lumora::cli::RunBaziToolsCommand(args, programDir, std::cout, std::cerr);
  if (command == "records") {
    return lumora::cli::RunRecordsCommand(args, programDir, std::cout, std::cerr);
  }
  std::cerr << "unknown command: " << command << '\n' << kUsage;
  return 2;
}

}  // namespace

// Output that could not be written (a full disk, a closed pipe, /dev/full) is
// a failure, whatever the command computed.
int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const int code = Run(argc, argv);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "cannot write the output\n";
    return code == 0 ? 1 : code;
  }
  return code;
}
