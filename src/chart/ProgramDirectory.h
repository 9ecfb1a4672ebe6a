#pragma once
// The program directory: the folder holding dat/ (settings, places, records)
// and the note folders of the seven methods. Every data path of the program is
// relative to it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumora {

// What the choice of the directory depends on besides the executable, passed
// in so that the choice can be tested.
struct ProgramEnvironment {
  std::optional<std::string> xdgDataHome;  // $XDG_DATA_HOME
  std::optional<std::string> home;         // $HOME
};

ProgramEnvironment CurrentProgramEnvironment();
// The running executable's path (/proc/self/exe); empty when unknown.
std::filesystem::path CurrentExecutablePath();

// The directory to use, in this order:
// 1. `overrideDir` (the --data-dir option) when not empty, made absolute;
// 2. the executable's folder when it holds a writable dat/ folder (portable
//    use: a build tree or an unpacked folder);
// 3. $XDG_DATA_HOME/lumora when that is an absolute path, else
//    $HOME/.local/share/lumora;
// 4. the executable's folder when neither variable helps.
std::filesystem::path ResolveProgramDirectory(const std::filesystem::path& overrideDir,
                                              const std::filesystem::path& executablePath,
                                              const ProgramEnvironment& environment);

// The installed default data next to an installed executable:
// <prefix>/share/lumora for <prefix>/bin/lumora, when that folder exists;
// empty otherwise (a build tree or a portable folder).
std::filesystem::path DefaultDataDirectory(const std::filesystem::path& executablePath);

// Creates the directory, dat/ and the note folder of every method when missing and
// seeds the default dat/dili.ini and dat/hzlen.dat when missing (a user's
// file is never replaced): from `defaultDataDir` when it holds the file, else
// from the embedded data. False with a message (in Chinese, for the user)
// when a folder could not be created. A seed file that cannot be written (a
// read-only folder) only sets `warning`: the program still runs, and the
// feature using the file reports the gap.
bool PrepareProgramDirectory(const std::filesystem::path& dir, std::string* error = nullptr,
                             const std::filesystem::path& defaultDataDir = {},
                             std::string* warning = nullptr);

// The folder after the first "--data-dir" of a command line, taken as the
// bytes the shell passed (a folder name need not be valid UTF-8); empty
// without one.
std::filesystem::path DataDirArgument(int argc, const char* const* argv);

// <dir>/dat/<name>
std::filesystem::path DatPath(const std::filesystem::path& dir, std::string_view name);

}  // namespace lumora
