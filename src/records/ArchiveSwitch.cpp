#include "records/ArchiveSwitch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

#include "chart/MethodRegistry.h"
#include "chart/ProgramDirectory.h"
#include "common/FileDescriptor.h"
#include "common/FileIo.h"
#include "records/RecordFileHeader.h"
#include "records/RecordFileNames.h"

namespace lumora {

namespace fs = std::filesystem;

namespace {

// A note larger than this is not a note the program wrote.
constexpr std::uintmax_t kMaxNoteBytes = 64u << 20;

std::string Why(const std::string& what, const fs::path& path) {
  return what + " " + path.string() + "：" + std::strerror(errno);
}

// Opens a source file once, never through a link and never blocking on a
// FIFO; every later check and the copy use this descriptor.
FileDescriptor OpenSource(const fs::path& path, struct stat& st) {
  return OpenRegularFile(path, O_RDONLY | O_NOFOLLOW, &st);
}

// Copies `size` bytes of `from` into the new file `to` and flushes it.
bool CopyAndFlush(int from, std::uintmax_t size, const fs::path& to, std::string* error) {
  FileDescriptor out(
      ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (!out.Ok()) {
    *error = Why("无法创建", to);
    return false;
  }
  std::vector<char> buffer(1 << 16);
  off_t at = 0;
  while (static_cast<std::uintmax_t>(at) < size) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uintmax_t>(buffer.size(), size - at));
    errno = 0;
    const std::size_t got = ReadAt(from, buffer.data(), want, at);
    if (got < want) {
      // Short of what the size promised: the source shrank or failed.
      if (errno == 0) errno = EIO;
      *error = Why("读取失败，写入", to);
      return false;
    }
    if (!WriteAll(out.Get(), std::string_view(buffer.data(), got))) {
      *error = Why("无法写入", to);
      return false;
    }
    at += static_cast<off_t>(got);
  }
  if (::fsync(out.Get()) != 0 || !out.Close()) {
    *error = Why("无法写入", to);
    return false;
  }
  return true;
}

bool WriteNewFile(const fs::path& to, std::string_view bytes, std::string* error) {
  FileDescriptor out(
      ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (!out.Ok() || !WriteAll(out.Get(), bytes) || ::fsync(out.Get()) != 0 || !out.Close()) {
    if (errno == 0) errno = EIO;
    *error = Why("无法写入", to);
    return false;
  }
  return true;
}

// Stages the data files of `method` from `sourceDir`; `files` receives how
// many there are. Each file is opened once and checked on that descriptor:
// the header names the records, and a file must be long enough for them and
// not much longer.
bool StageMethodData(const fs::path& sourceDir, int method, const fs::path& stagedDat, int& files,
                     std::string* error) {
  const fs::path headerPath = sourceDir / DataFileName(method, 0);
  struct stat st {};
  const FileDescriptor first = OpenSource(headerPath, st);
  if (!first.Ok()) {
    *error = Why("无法打开", headerPath);
    return false;
  }
  char bytes[kRecordHeaderSize];
  const auto header = ReadAt(first.Get(), bytes, sizeof bytes, 0) == sizeof bytes
                          ? DecodeRecordFileHeader(std::string_view(bytes, sizeof bytes))
                          : std::nullopt;
  if (!header || !IsConsistentHeader(*header, method)) {
    *error = headerPath.string() + "：文件头无效";
    return false;
  }
  files = header->files;
  for (int k = 0; k < files; ++k) {
    const fs::path path = sourceDir / DataFileName(method, k);
    struct stat other {};
    const FileDescriptor source = k == 0 ? FileDescriptor(-1) : OpenSource(path, other);
    const int fd = k == 0 ? first.Get() : source.Get();
    if (fd < 0) {
      *error = Why("无法打开", path);
      return false;
    }
    const std::uintmax_t size = static_cast<std::uintmax_t>(k == 0 ? st.st_size : other.st_size);
    const std::uintmax_t needed = NeededFileSize(header->count, k);
    if (size < needed) {
      *error = path.string() + "：文件短于记录数所需的长度";
      return false;
    }
    if (size > needed + kDataFileSlack) {
      *error = path.string() + "：文件远长于记录数所需的长度";
      return false;
    }
    // Only the bytes the records occupy are taken.
    if (!CopyAndFlush(fd, needed, stagedDat / DataFileName(method, k), error)) return false;
  }
  return true;
}

bool StageNotes(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  if (fs::symlink_status(from, ec).type() != fs::file_type::directory) return true;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    const std::string name = entry.path().filename().string();
    if (!IsNoteFileName(name)) continue;
    struct stat st {};
    const FileDescriptor source = OpenSource(entry.path(), st);
    // Links, folders and FIFOs named like notes are not notes.
    if (!source.Ok()) continue;
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxNoteBytes) {
      *error = entry.path().string() + "：备注文件过大";
      return false;
    }
    if (!CopyAndFlush(source.Get(), static_cast<std::uintmax_t>(st.st_size), to / name, error)) {
      return false;
    }
  }
  if (ec) {
    *error = "无法读取目录 " + from.string() + "：" + ec.message();
    return false;
  }
  return true;
}

fs::path StagingPath(const fs::path& programDir) { return programDir / kStagingFolder; }
fs::path TrashPath(const fs::path& programDir) { return programDir / kTrashFolder; }
fs::path JournalPath(const fs::path& programDir) { return programDir / kSwitchJournal; }

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

bool RemoveTree(const fs::path& path, std::string* error) {
  std::error_code ec;
  fs::remove_all(path, ec);  // never follows links
  if (ec && error != nullptr) *error = "无法删除 " + path.string() + "：" + ec.message();
  return !ec;
}

// Moves the staged files into place. Every step can be repeated, so a switch
// killed halfway is finished by running this again.
bool RollForward(const fs::path& programDir, const std::vector<int>& files, std::string* error) {
  const fs::path staging = StagingPath(programDir);
  const fs::path trash = TrashPath(programDir);
  const fs::path dat = programDir / "dat";
  std::error_code ec;
  fs::create_directories(dat, ec);
  fs::create_directories(trash, ec);
  for (int m = 0; m < kMethodCount; ++m) {
    for (int k = 0; k < files[static_cast<std::size_t>(m)]; ++k) {
      const fs::path staged = staging / "dat" / DataFileName(m, k);
      if (!Exists(staged)) continue;  // moved by an earlier run
      if (::rename(staged.c_str(), (dat / DataFileName(m, k)).c_str()) != 0) {
        if (error != nullptr) *error = Why("无法替换", dat / DataFileName(m, k));
        return false;
      }
    }
    // Data files beyond the new count belong to the old archive.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(dat, ec)) {
      const std::string name = entry.path().filename().string();
      if (!IsDataFileNameOf(name, m)) continue;
      const std::string digits =
          name.substr(MethodFileName(m).size(), name.size() - MethodFileName(m).size() - 4);
      if (digits.size() > 6 || std::stoi(digits) >= files[static_cast<std::size_t>(m)] ||
          DataFileName(m, std::stoi(digits)) != name) {
        stale.push_back(entry.path());
      }
    }
    for (const auto& path : stale) {
      if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        if (error != nullptr) *error = Why("无法删除", path);
        return false;
      }
    }
    const fs::path notes = NoteFolderPath(programDir, m);
    const fs::path stagedNotes = NoteFolderPath(staging, m);
    if (!Exists(stagedNotes)) continue;
    const fs::path oldNotes = NoteFolderPath(trash, m);
    if (Exists(notes)) {
      if (!RemoveTree(oldNotes, error)) return false;
      if (::rename(notes.c_str(), oldNotes.c_str()) != 0) {
        if (error != nullptr) *error = Why("无法移走", notes);
        return false;
      }
    }
    if (::rename(stagedNotes.c_str(), notes.c_str()) != 0) {
      if (error != nullptr) *error = Why("无法替换", notes);
      return false;
    }
  }
  SyncFolder(dat);
  SyncFolder(programDir);
  if (!RemoveTree(trash, error) || !RemoveTree(staging, error)) return false;
  if (::unlink(JournalPath(programDir).c_str()) != 0 && errno != ENOENT) {
    if (error != nullptr) *error = Why("无法删除", JournalPath(programDir));
    return false;
  }
  SyncFolder(programDir);
  return true;
}

std::string JournalText(const std::vector<int>& files) {
  std::string text = "lumora-switch 1\n";
  for (int m = 0; m < kMethodCount; ++m) {
    text += std::string(MethodFileName(m)) + ' ' +
            std::to_string(files[static_cast<std::size_t>(m)]) + '\n';
  }
  return text;
}

std::optional<std::vector<int>> ParseJournal(const std::string& text) {
  std::istringstream in(text);
  std::string magic, version;
  if (!(in >> magic >> version) || magic != "lumora-switch" || version != "1") return std::nullopt;
  std::vector<int> files;
  for (int m = 0; m < kMethodCount; ++m) {
    std::string stem;
    int count = 0;
    if (!(in >> stem >> count) || stem != MethodFileName(m) || count < 1 || count > INT16_MAX) {
      return std::nullopt;
    }
    files.push_back(count);
  }
  return files;
}

}  // namespace

bool CopyFileReplacing(const fs::path& from, const fs::path& to, std::string* error) {
  struct stat st {};
  const FileDescriptor source = OpenRegularFile(from, O_RDONLY, &st);
  if (!source.Ok()) {
    *error = Why("无法读取", from);
    return false;
  }
  const fs::path temp =
      to.parent_path() / ("." + to.filename().string() + ".tmp" + std::to_string(::getpid()));
  ::unlink(temp.c_str());
  if (!CopyAndFlush(source.Get(), static_cast<std::uintmax_t>(st.st_size), temp, error)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), to.c_str()) != 0) {
    *error = Why("无法写入", to);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool HasPendingArchiveSwitch(const fs::path& programDir) {
  return Exists(JournalPath(programDir)) || Exists(StagingPath(programDir)) ||
         Exists(TrashPath(programDir));
}

bool RecoverArchiveSwitch(const fs::path& programDir, std::string* error) {
  const fs::path journal = JournalPath(programDir);
  if (Exists(journal)) {
    // The journal is written whole (by rename) after the staging is complete,
    // so a readable journal always means the switch can be finished.
    const auto text = ReadFileBytes(journal, 4096);
    const auto files = text ? ParseJournal(*text) : std::nullopt;
    if (files) return RollForward(programDir, *files, error);
    // A journal that is not ours: the old archive is still complete.
    std::error_code ec;
    fs::remove(journal, ec);
  }
  std::string ignored;
  RemoveTree(StagingPath(programDir), &ignored);
  RemoveTree(TrashPath(programDir), &ignored);
  return true;
}

bool SwitchArchive(const fs::path& programDir, const fs::path& sourceDir, std::string* error) {
  std::string failure;
  if (!RecoverArchiveSwitch(programDir, &failure)) {
    *error = "上次未完成的导入无法完成：" + failure;
    return false;
  }
  const fs::path staging = StagingPath(programDir);
  const fs::path stagedDat = staging / "dat";
  const auto abandon = [&](const std::string& why) {
    std::string ignored;
    RemoveTree(staging, &ignored);
    *error = why;
    return false;
  };
  std::error_code ec;
  fs::create_directories(stagedDat, ec);
  if (ec) return abandon("无法创建 " + stagedDat.string() + "：" + ec.message());
  std::vector<int> files(kMethodCount, 1);
  for (int m = 0; m < kMethodCount; ++m) {
    const fs::path stagedNotes = NoteFolderPath(staging, m);
    fs::create_directories(stagedNotes, ec);
    if (ec) return abandon("无法创建 " + stagedNotes.string() + "：" + ec.message());
    const bool present = !sourceDir.empty() && Exists(sourceDir / DataFileName(m, 0));
    if (present) {
      if (!StageMethodData(sourceDir, m, stagedDat, files[static_cast<std::size_t>(m)], &failure) ||
          !StageNotes(NoteFolderPath(sourceDir, m), stagedNotes, &failure)) {
        return abandon(failure);
      }
    } else {
      RecordFileHeader fresh;
      fresh.method = static_cast<std::uint8_t>(m);
      const auto bytes = EncodeRecordFileHeader(fresh);
      if (!WriteNewFile(stagedDat / DataFileName(m, 0),
                        std::string_view(bytes.data(), bytes.size()), &failure)) {
        return abandon(failure);
      }
    }
    if (!SyncFolder(stagedNotes)) return abandon("无法写入 " + stagedNotes.string());
  }
  if (!SyncFolder(stagedDat) || !SyncFolder(staging)) {
    return abandon("无法写入 " + staging.string());
  }
  // From here on the switch happens: now or, after a kill, at the next open.
  if (!WriteFileAtomically(JournalPath(programDir), JournalText(files), &failure)) {
    return abandon(failure);
  }
  if (!RollForward(programDir, files, &failure)) {
    *error = "替换记录时出错（下次打开时会继续完成）：" + failure;
    return false;
  }
  return true;
}

}  // namespace lumora
