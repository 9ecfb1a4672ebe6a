#include "chart/ProgramDirectory.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <system_error>

#include "chart/MethodRegistry.h"
#include "common/EmbeddedResources.h"
#include "common/FileIo.h"

namespace lumora {
namespace {

struct SeedFile {
  std::string_view datName;
  std::string_view resource;
};
constexpr std::array<SeedFile, 2> kSeedFiles{{
    {"dili.ini", "places/dili.ini"},
    {"hzlen.dat", "strokes/hzlen.dat"},
}};

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool IsWritableFolder(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool Fail(std::string* error, const std::string& message) {
  if (error != nullptr) *error = message;
  return false;
}

bool EnsureFolder(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  std::error_code statusError;
  if (std::filesystem::is_directory(path, statusError)) return true;
  return Fail(error, "无法创建目录 " + path.string() + (ec ? "：" + ec.message() : std::string()));
}

}  // namespace

ProgramEnvironment CurrentProgramEnvironment() {
  return ProgramEnvironment{Environment("XDG_DATA_HOME"), Environment("HOME")};
}

std::filesystem::path CurrentExecutablePath() {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : path;
}

std::filesystem::path ResolveProgramDirectory(const std::filesystem::path& overrideDir,
                                              const std::filesystem::path& executablePath,
                                              const ProgramEnvironment& environment) {
  std::error_code ec;
  if (!overrideDir.empty()) {
    std::filesystem::path dir = std::filesystem::absolute(overrideDir, ec);
    if (ec) dir = overrideDir;
    dir = dir.lexically_normal();
    // "a/b/" and "a/b/.." normalise with a trailing separator; drop it.
    if (!dir.has_filename() && dir.has_relative_path()) dir = dir.parent_path();
    return dir;
  }
  const std::filesystem::path exeFolder = executablePath.parent_path();
  if (!exeFolder.empty() && IsWritableFolder(exeFolder / "dat")) return exeFolder;
  // Relative values of XDG variables are to be ignored.
  if (environment.xdgDataHome && std::filesystem::path(*environment.xdgDataHome).is_absolute()) {
    return std::filesystem::path(*environment.xdgDataHome) / "lumora";
  }
  if (environment.home && !environment.home->empty()) {
    return std::filesystem::path(*environment.home) / ".local" / "share" / "lumora";
  }
  return exeFolder;
}

std::filesystem::path DefaultDataDirectory(const std::filesystem::path& executablePath) {
  const std::filesystem::path exeFolder = executablePath.parent_path();
  if (exeFolder.empty() || exeFolder.filename() != "bin") return {};
  const std::filesystem::path shared = exeFolder.parent_path() / "share" / "lumora";
  std::error_code ec;
  return std::filesystem::is_directory(shared, ec) ? shared : std::filesystem::path();
}

bool PrepareProgramDirectory(const std::filesystem::path& dir, std::string* error,
                             const std::filesystem::path& defaultDataDir, std::string* warning) {
  if (dir.empty()) return Fail(error, "未指定数据目录");
  if (!EnsureFolder(dir / "dat", error)) return false;
  for (const MethodInfo& method : kMethods) {
    if (!EnsureFolder(NoteFolderPath(dir, method.method), error)) return false;
  }
  for (const SeedFile& seed : kSeedFiles) {
    const std::filesystem::path target = DatPath(dir, seed.datName);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
    // The installed copy wins over the embedded one so that a packager or an
    // administrator can change what new users start with.
    std::string installed;
    if (!defaultDataDir.empty()) {
      const std::filesystem::path source = defaultDataDir / seed.datName;
      if (std::filesystem::is_regular_file(source, ec))
        installed = ReadFileBytes(source).value_or("");
    }
    // A build without this data still starts; the feature using it reports the gap.
    const std::string_view bytes =
        installed.empty() ? EmbeddedResource(seed.resource) : std::string_view(installed);
    if (bytes.empty()) continue;
    std::string reason;
    if (!WriteFileAtomically(target, bytes, &reason) && warning != nullptr && warning->empty()) {
      *warning = "无法写入文件 " + target.string() + "：" + reason;
    }
  }
  return true;
}

std::filesystem::path DatPath(const std::filesystem::path& dir, std::string_view name) {
  return dir / "dat" / name;
}

std::filesystem::path DataDirArgument(int argc, const char* const* argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--data-dir") return std::filesystem::path(argv[i + 1]);
  }
  return {};
}

}  // namespace lumora
