#pragma once
// FileDescriptor: owns a POSIX file descriptor and closes it once; with the
// few POSIX file operations the stores share (open a regular file only, read
// and write whole ranges through EINTR, flush a folder).
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace lumora {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  bool Ok() const { return fd_ >= 0; }
  int Get() const { return fd_; }
  // Closes now, reporting the error a delayed write may surface only here.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Opens `path` with `flags` (O_CLOEXEC and O_NONBLOCK added, so a FIFO in
// place of the file cannot hang the open; new files get mode 0644) and keeps
// it only when it is a regular file; otherwise the result is not Ok() and
// errno is EINVAL. `st`, when given, receives the file's status as checked on
// the same descriptor.
FileDescriptor OpenRegularFile(const std::filesystem::path& path, int flags,
                               struct stat* st = nullptr);

// Bytes read from `offset` on; fewer than asked only at the end of the file
// or on an error.
std::size_t ReadAt(int fd, char* data, std::size_t size, off_t offset);

// Writes all of `size` bytes at `offset`; false on an error (errno is EIO
// when the system wrote nothing without saying why).
bool WriteAt(int fd, const char* data, std::size_t size, off_t offset);

// Writes all of `bytes` at the current position; false as for WriteAt.
bool WriteAll(int fd, std::string_view bytes);

// Flushes a folder, so that renames and new files in it survive a crash.
bool SyncFolder(const std::filesystem::path& dir);

}  // namespace lumora
