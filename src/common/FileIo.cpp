#include "common/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/FileDescriptor.h"

namespace lumora {
namespace {

bool Fail(std::string* error, const std::string& what, int err) {
  if (error != nullptr) *error = what + ": " + std::strerror(err);
  return false;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
  struct stat st {};
  const FileDescriptor fd = OpenRegularFile(path, O_RDONLY, &st);
  if (!fd.Ok()) return std::nullopt;
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) return bytes;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return std::nullopt;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
  // A symbolic link at `path` is replaced by the new file, never written
  // through: the rename over the link replaces the link itself.
  const std::filesystem::path& target = path;
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");

  std::filesystem::path temp;
  int fdValue = -1;
  for (int attempt = 0; attempt < 100 && fdValue < 0; ++attempt) {
    temp = folder / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                     std::to_string(attempt));
    fdValue = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fdValue < 0 && errno != EEXIST) break;
  }
  if (fdValue < 0)
    return Fail(error, "cannot create a temporary file in " + folder.string(), errno);
  FileDescriptor fd(fdValue);

  const auto abandon = [&](const std::string& what) {
    const int err = errno;
    if (fd.Get() >= 0) fd.Close();
    ::unlink(temp.c_str());
    return Fail(error, what + " " + target.string(), err);
  };
  struct stat old {};
  if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(fd.Get(), old.st_mode & 07777);
  if (!WriteAll(fd.Get(), bytes)) return abandon("cannot write");
  if (::fsync(fd.Get()) != 0) return abandon("cannot flush");
  if (!fd.Close()) return abandon("cannot close");
  if (::rename(temp.c_str(), target.c_str()) != 0) return abandon("cannot replace");

  // Make the rename itself durable; failing here no longer loses data.
  SyncFolder(folder);
  return true;
}

std::optional<long> TemporaryFileWriter(std::string_view fileName) {
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 18 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!fileName.starts_with('.')) return std::nullopt;
  const std::size_t tmp = fileName.rfind(".tmp");
  if (tmp == std::string_view::npos || tmp < 2) return std::nullopt;
  std::string_view rest = fileName.substr(tmp + 4);
  const std::size_t dash = rest.find('-');
  if (dash != std::string_view::npos) {
    if (!digits(rest.substr(dash + 1))) return std::nullopt;
    rest = rest.substr(0, dash);
  }
  if (!digits(rest)) return std::nullopt;
  return std::stol(std::string(rest));
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace lumora
