#include "records/ArchiveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace lumora {

namespace {

struct HeldLock {
  int fd = -1;  // -1: a shared lock of a read-only archive, without a file
  int depth = 0;
  bool exclusive = false;
};

// Waits for flock(fd, operation) until `deadline`; the failure for the user, or
// empty when the lock came.
std::string WaitForFlock(int fd, int operation, const std::filesystem::path& path,
                         std::chrono::steady_clock::time_point deadline) {
  while (::flock(fd, operation | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      return errno == EWOULDBLOCK ? std::string(kArchiveBusyMessage)
                                  : "无法锁定 " + path.string() + "：" + std::strerror(errno);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

std::mutex& LockTableMutex() {
  static std::mutex mutex;
  return mutex;
}

// Lock files this process holds, by path; flock conflicts between two
// descriptors of one process, so nested takers share the first descriptor.
std::map<std::string, HeldLock>& LockTable() {
  static std::map<std::string, HeldLock> table;
  return table;
}

std::chrono::milliseconds& WaitSetting() {
  static std::chrono::milliseconds wait{3000};
  return wait;
}

}  // namespace

std::chrono::milliseconds ArchiveLockWait() { return WaitSetting(); }
void SetArchiveLockWait(std::chrono::milliseconds wait) { WaitSetting() = wait; }

ArchiveLock::ArchiveLock(const std::filesystem::path& programDir, Mode mode)
    : ArchiveLock(programDir, mode, ArchiveLockWait()) {}

ArchiveLock ArchiveLock::TryNow(const std::filesystem::path& programDir) {
  return ArchiveLock(programDir, Mode::kExclusive, std::chrono::milliseconds(0));
}

bool ArchiveLock::Exclusive() const {
  if (!held_) return false;
  std::lock_guard guard(LockTableMutex());
  const auto it = LockTable().find(key_);
  return it != LockTable().end() && it->second.exclusive;
}

ArchiveLock::ArchiveLock(const std::filesystem::path& programDir, Mode mode,
                         std::chrono::milliseconds wait) {
  const std::filesystem::path path = programDir / "dat" / ".lock";
  key_ = path.lexically_normal().string();
  const bool exclusive = mode == Mode::kExclusive;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::lock_guard guard(LockTableMutex());
  auto& table = LockTable();
  if (auto it = table.find(key_); it != table.end()) {
    if (exclusive && !it->second.exclusive) {
      // Converting a flock may drop the shared lock first: a writer never
      // nests in a reader.
      failure_ = kArchiveBusyMessage;
      return;
    }
    ++it->second.depth;
    held_ = true;
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(programDir / "dat", ec);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  const int openError = errno;
  if (fd < 0 && !exclusive && (openError == EROFS || openError == EACCES)) {
    // A reader of a read-only folder: the lock file may still exist to share.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
      table[key_] = HeldLock{-1, 1, false};
      held_ = true;
      return;
    }
  }
  if (fd < 0) {
    failure_ = "无法打开锁文件 " + path.string() + "：" + std::strerror(openError);
    return;
  }
  failure_ = WaitForFlock(fd, exclusive ? LOCK_EX : LOCK_SH, path, deadline);
  if (!failure_.empty()) {
    ::close(fd);
    return;
  }
  table[key_] = HeldLock{fd, 1, exclusive};
  held_ = true;
}

ArchiveLock::ArchiveLock(ArchiveLock&& other) noexcept
    : key_(std::move(other.key_)), held_(other.held_), failure_(std::move(other.failure_)) {
  other.held_ = false;
}

ArchiveLock::~ArchiveLock() {
  if (!held_) return;
  std::lock_guard guard(LockTableMutex());
  auto& table = LockTable();
  auto it = table.find(key_);
  if (it == table.end() || --it->second.depth > 0) return;
  if (it->second.fd >= 0) ::close(it->second.fd);  // closing the only descriptor releases the flock
  table.erase(it);
}

}  // namespace lumora
