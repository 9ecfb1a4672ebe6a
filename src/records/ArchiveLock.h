#pragma once
// The lock of a program directory: an advisory flock on dat/.lock.
// Every operation that changes the records (add, delete, edit, clear, import)
// holds it exclusively, so two instances never interleave their writes; one
// that copies them out (export) holds it shared, so it sees one consistent
// moment yet needs no write access. The lock is per process and counted: an
// operation that holds it may call another that takes it again.
#include <chrono>
#include <filesystem>
#include <string>

namespace lumora {

class ArchiveLock {
 public:
  enum class Mode { kExclusive, kShared };
  // Waits up to ArchiveLockWait() for the lock; Held() tells whether it came.
  // A shared lock in a folder where the lock file can neither be created nor
  // opened (a read-only archive, which nobody can change) is held without a file.
  explicit ArchiveLock(const std::filesystem::path& programDir, Mode mode = Mode::kExclusive);
  // Takes the exclusive lock only when it is free right now.
  static ArchiveLock TryNow(const std::filesystem::path& programDir);
  ~ArchiveLock();
  ArchiveLock(ArchiveLock&& other) noexcept;
  ArchiveLock(const ArchiveLock&) = delete;
  ArchiveLock& operator=(const ArchiveLock&) = delete;
  ArchiveLock& operator=(ArchiveLock&&) = delete;

  bool Held() const { return held_; }
  // Whether this process holds the lock exclusively (no other instance reads
  // or writes the archive).
  bool Exclusive() const;
  // Why the lock was not taken, for the user.
  const std::string& Failure() const { return failure_; }

 private:
  ArchiveLock(const std::filesystem::path& programDir, Mode mode, std::chrono::milliseconds wait);
  std::string key_;
  bool held_ = false;
  std::string failure_;
};

// How long a writer waits for another instance before it gives up.
std::chrono::milliseconds ArchiveLockWait();
void SetArchiveLockWait(std::chrono::milliseconds wait);

// The message shown when another instance holds the lock.
inline constexpr char kArchiveBusyMessage[] = "另一个程序实例正在修改记录，请稍后再试";

}  // namespace lumora
