#include "records/Database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <set>
#include <utility>

#include "chart/MethodRegistry.h"
#include "chart/ProgramDirectory.h"
#include "common/FileDescriptor.h"
#include "common/FileIo.h"
#include "records/ArchiveLock.h"
#include "records/ArchiveSwitch.h"
#include "records/RecordFileNames.h"

namespace lumora {

namespace fs = std::filesystem;
namespace L = record_layout;

namespace {

// Size of a regular file, 0 when it is missing or not a regular file.
std::uintmax_t RegularFileSize(const fs::path& path) {
  struct stat st {};
  const FileDescriptor fd = OpenRegularFile(path, O_RDONLY, &st);
  return fd.Ok() ? static_cast<std::uintmax_t>(st.st_size) : 0;
}

int FileOf(std::int64_t number) { return static_cast<int>(number / kRecordsPerFile); }

off_t OffsetOf(std::int64_t number) {
  const std::int64_t slot = number % kRecordsPerFile;
  return static_cast<off_t>(slot * L::kSize + (number < kRecordsPerFile ? kRecordHeaderSize : 0));
}

// Copies files one by one and keeps the first failure for the user. Each
// target is written as a new file renamed into place, never through a link.
class FileCopier {
 public:
  void Copy(const fs::path& from, const fs::path& to) {
    std::string failure;
    if (!CopyFileReplacing(from, to, &failure) && failure_.empty()) failure_ = failure;
  }
  // The note files of `from` (regular files named digits + ".rtf", never links)
  // into `to`, each target named from the file name alone.
  void CopyNotes(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (fs::symlink_status(from, ec).type() != fs::file_type::directory) return;
    for (const auto& entry : fs::directory_iterator(from, ec)) {
      const std::string name = entry.path().filename().string();
      std::error_code statusError;
      if (IsNoteFileName(name) &&
          entry.symlink_status(statusError).type() == fs::file_type::regular) {
        Copy(entry.path(), to / name);
      }
    }
  }
  bool Ok() const { return failure_.empty(); }
  const std::string& Failure() const { return failure_; }

 private:
  std::string failure_;
};

// Calls visit(number, bytes) for every slot below `count` in number order,
// reading whole blocks; stops at a short file or when visit returns false.
template <typename Visit>
void ScanSlots(const MDataBase& store, std::int32_t count, Visit&& visit) {
  const std::int64_t kBlock = std::clamp<std::int64_t>(count, 1, 1024);
  std::vector<char> buffer(static_cast<std::size_t>(kBlock * L::kSize));
  std::int64_t number = 0;
  while (number < count) {
    const int k = FileOf(number);
    const FileDescriptor fd = OpenRegularFile(store.DataFilePath(k), O_RDONLY);
    if (!fd.Ok()) return;
    const std::int64_t end = std::min<std::int64_t>(count, (k + 1LL) * kRecordsPerFile);
    while (number < end) {
      const std::int64_t want = std::min(kBlock, end - number);
      const std::size_t got = ReadAt(fd.Get(), buffer.data(),
                                     static_cast<std::size_t>(want * L::kSize), OffsetOf(number));
      const std::int64_t whole = static_cast<std::int64_t>(got / L::kSize);
      for (std::int64_t i = 0; i < whole; ++i) {
        if (!visit(static_cast<std::int32_t>(number + i), buffer.data() + i * L::kSize)) return;
      }
      if (whole < want) return;
      number += want;
    }
  }
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// Removes the temporary files that writers killed mid-write left in dat/ and
// the note folders: regular files of the writers' naming whose process is gone.
// The caller holds the archive lock exclusively.
void RemoveStaleTemporaryFiles(const fs::path& programDir) {
  std::vector<fs::path> folders{programDir / "dat"};
  for (int m = 0; m < kMethodCount; ++m) folders.push_back(NoteFolderPath(programDir, m));
  for (const fs::path& folder : folders) {
    std::error_code ec;
    if (fs::symlink_status(folder, ec).type() != fs::file_type::directory) continue;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      const auto writer = TemporaryFileWriter(entry.path().filename().string());
      std::error_code statusError;
      if (!writer || entry.symlink_status(statusError).type() != fs::file_type::regular) continue;
      // A live writer (this process or another instance) may still rename it.
      if (*writer == ::getpid() || ::kill(static_cast<pid_t>(*writer), 0) == 0 || errno != ESRCH)
        continue;
      std::error_code removeError;
      fs::remove(entry.path(), removeError);
    }
  }
}

// Removes the stale temporary files of `programDir` once per process, when the
// archive lock is free to take exclusively.
void CleanUpOnce(const fs::path& programDir) {
  static std::mutex mutex;
  static std::set<std::string> cleaned;
  const std::string key = programDir.lexically_normal().string();
  {
    std::lock_guard guard(mutex);
    if (cleaned.contains(key)) return;
  }
  const ArchiveLock lock = ArchiveLock::TryNow(programDir);
  if (!lock.Exclusive()) return;
  RemoveStaleTemporaryFiles(programDir);
  std::lock_guard guard(mutex);
  cleaned.insert(key);
}

}  // namespace

bool MDataBase::Open(const fs::path& programDir, int method) {
  if (method < 0 || method >= kMethodCount) return false;
  programDir_ = programDir;
  method_ = method;
  std::error_code ec;
  fs::create_directories(programDir / "dat", ec);
  if (HasPendingArchiveSwitch(programDir)) {
    // A running import holds the lock and owns its staging; only an abandoned
    // one is finished or discarded here.
    const ArchiveLock lock = ArchiveLock::TryNow(programDir);
    if (lock.Held()) RecoverArchiveSwitch(programDir);
  }
  CleanUpOnce(programDir);
  const fs::path header = DataFilePath(0);
  if (fs::exists(fs::symlink_status(header, ec))) return true;
  const ArchiveLock lock(programDir);
  if (!lock.Held()) return false;
  if (fs::exists(fs::symlink_status(header, ec))) return true;
  RecordFileHeader fresh;
  fresh.method = static_cast<std::uint8_t>(method);
  const auto bytes = EncodeRecordFileHeader(fresh);
  // Written whole or not at all, so a crash never leaves a short header.
  return WriteFileAtomically(header, std::string_view(bytes.data(), bytes.size()));
}

fs::path MDataBase::DataFilePath(int fileIndex) const {
  return DatPath(programDir_, DataFileName(method_, fileIndex));
}

fs::path MDataBase::NoteFilePath(std::int32_t number) const {
  return NoteFolderPath(programDir_, method_) / (std::to_string(number) + ".rtf");
}

std::optional<RecordFileHeader> MDataBase::ReadHeader() const {
  if (method_ < 0) return std::nullopt;
  const FileDescriptor fd = OpenRegularFile(DataFilePath(0), O_RDONLY);
  if (!fd.Ok()) return std::nullopt;
  char bytes[kRecordHeaderSize];
  if (ReadAt(fd.Get(), bytes, sizeof bytes, 0) != sizeof bytes) return std::nullopt;
  auto header = DecodeRecordFileHeader(std::string_view(bytes, sizeof bytes));
  // A damaged header is refused rather than trusted: its counts drive loops,
  // file names and arithmetic.
  if (header && (header->count < 0 || header->deleted < 0 || header->deleted > header->count)) {
    return std::nullopt;
  }
  return header;
}

std::int32_t MDataBase::StoredCount(const RecordFileHeader& header) const {
  std::int64_t stored = 0;
  for (int k = 0; stored < header.count; ++k) {
    const std::uintmax_t size = RegularFileSize(DataFilePath(k));
    const std::uintmax_t head = k == 0 ? kRecordHeaderSize : 0;
    const std::int64_t inFile =
        size <= head ? 0
                     : std::min<std::int64_t>(static_cast<std::int64_t>((size - head) / L::kSize),
                                              kRecordsPerFile);
    stored += inFile;
    if (inFile < kRecordsPerFile) break;
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(stored, header.count));
}

bool MDataBase::WriteHeader(const RecordFileHeader& header) const {
  const FileDescriptor fd = OpenRegularFile(DataFilePath(0), O_WRONLY);
  if (!fd.Ok()) return false;
  const auto bytes = EncodeRecordFileHeader(header);
  return WriteAt(fd.Get(), bytes.data(), bytes.size(), 0) &&
         (!syncWrites_ || ::fsync(fd.Get()) == 0);
}

bool MDataBase::WriteSlot(std::int32_t number, const ChartRecordBytes& bytes) const {
  const FileDescriptor fd = OpenRegularFile(DataFilePath(FileOf(number)), O_WRONLY | O_CREAT);
  // The record reaches the disk before the header counts it.
  return fd.Ok() && WriteAt(fd.Get(), bytes.data(), bytes.size(), OffsetOf(number)) &&
         (!syncWrites_ || ::fsync(fd.Get()) == 0);
}

std::optional<std::int32_t> MDataBase::FindDeletedSlot(std::int32_t count) const {
  std::optional<std::int32_t> found;
  ScanSlots(*this, count, [&](std::int32_t number, const char* bytes) {
    if (bytes[L::kDeleted] == 0) return true;
    found = number;
    return false;
  });
  return found;
}

// The record goes to disk before the header counts it, so an interrupted Add
// never leaves a counted slot that holds nothing.
std::int32_t MDataBase::Append(ChartRecord& record, RecordFileHeader header) {
  // The file count is 16 bits wide.
  if (header.count >= std::int64_t{INT16_MAX} * kRecordsPerFile) return -1;
  // A header counting records the files do not hold is damaged; appending
  // would create a data file far beyond the real ones.
  if (StoredCount(header) != header.count) return -1;
  const std::int32_t number = header.count;
  ChartRecord stored = record;
  stored.number = number;
  stored.deleted = false;
  if (!WriteSlot(number, EncodeChartRecord(stored))) return -1;
  header.count = number + 1;
  header.files = static_cast<std::int16_t>(DataFilesFor(header.count));
  if (!WriteHeader(header)) return -1;
  record = std::move(stored);
  return number;
}

std::int32_t MDataBase::Add(ChartRecord& record) {
  const ArchiveLock lock(programDir_);
  if (!lock.Held()) return -1;
  auto header = ReadHeader();
  if (!header) return -1;
  if (!header->reuse) return Append(record, *header);
  const auto slot = FindDeletedSlot(header->count);
  if (!slot) {
    // The header promised deleted slots that are not there: append instead and
    // forget the promise.
    header->deleted = 0;
    header->reuse = false;
    return Append(record, *header);
  }
  ChartRecord stored = record;
  stored.number = *slot;
  stored.deleted = false;
  if (!WriteSlot(*slot, EncodeChartRecord(stored))) return -1;
  header->deleted = std::max(0, header->deleted - 1);
  if (header->deleted == 0) header->reuse = false;
  if (!WriteHeader(*header)) return -1;
  record = std::move(stored);
  return *slot;
}

bool MDataBase::Delete(std::int32_t number) {
  const ArchiveLock lock(programDir_);
  if (!lock.Held()) return false;
  auto header = ReadHeader();
  if (!header || number < 0 || number >= header->count) return false;
  const FileDescriptor fd = OpenRegularFile(DataFilePath(FileOf(number)), O_RDWR);
  if (!fd.Ok()) return false;
  char flag = 0;
  const off_t at = OffsetOf(number) + L::kDeleted;
  if (ReadAt(fd.Get(), &flag, 1, at) != 1 || flag != 0) return false;
  flag = 1;
  if (!WriteAt(fd.Get(), &flag, 1, at)) return false;
  if (syncWrites_ && ::fsync(fd.Get()) != 0) return false;
  // ReadHeader keeps deleted ≤ count, so this cannot overflow.
  header->deleted += 1;
  if (header->deleted >= kReuseAfterDeletions) header->reuse = true;
  return WriteHeader(*header);
}

bool MDataBase::Read(std::int32_t number, ChartRecord& record) const {
  const auto header = ReadHeader();
  if (!header || number < 0 || number >= header->count) return false;
  const FileDescriptor fd = OpenRegularFile(DataFilePath(FileOf(number)), O_RDONLY);
  if (!fd.Ok()) return false;
  ChartRecordBytes bytes;
  const std::size_t got = ReadAt(fd.Get(), bytes.data(), bytes.size(), OffsetOf(number));
  auto decoded = DecodeChartRecord(std::string_view(bytes.data(), got));
  if (!decoded) return false;
  record = std::move(*decoded);
  return !record.deleted;
}

void MDataBase::ReadEach(const std::vector<std::int32_t>& numbers,
                         const std::function<void(const ChartRecord&)>& visit) const {
  const auto header = ReadHeader();
  if (!header) return;
  const auto inRange = [&header](std::int32_t n) { return n >= 0 && n < header->count; };
  ChartRecordBytes bytes;
  std::size_t i = 0;
  while (i < numbers.size()) {
    if (!inRange(numbers[i])) {
      ++i;
      continue;
    }
    // One open per run of numbers in the same data file.
    const int k = FileOf(numbers[i]);
    const FileDescriptor fd = OpenRegularFile(DataFilePath(k), O_RDONLY);
    for (; i < numbers.size(); ++i) {
      const std::int32_t n = numbers[i];
      if (!inRange(n)) continue;
      if (FileOf(n) != k) break;
      if (!fd.Ok()) continue;
      const std::size_t got = ReadAt(fd.Get(), bytes.data(), bytes.size(), OffsetOf(n));
      const auto decoded = DecodeChartRecord(std::string_view(bytes.data(), got));
      if (decoded && !decoded->deleted) visit(*decoded);
    }
  }
}

bool MDataBase::Write(std::int32_t number, const ChartRecord& record) {
  const ArchiveLock lock(programDir_);
  if (!lock.Held()) return false;
  const auto header = ReadHeader();
  if (!header || number < 0 || number >= header->count) return false;
  return WriteSlot(number, EncodeChartRecord(record));
}

std::int32_t MDataBase::Count() const {
  const auto header = ReadHeader();
  return header ? header->count : 0;
}

std::vector<std::int32_t> MDataBase::Search(const RecordSearch& criteria) const {
  std::vector<std::int32_t> numbers;
  const auto header = ReadHeader();
  if (!header) return numbers;
  // Birth charts (methods 0-2) have no question.
  const RecordMatcher matcher(criteria, method_ >= 3);
  ScanSlots(*this, header->count, [&](std::int32_t number, const char* bytes) {
    if (matcher.Matches(bytes)) numbers.push_back(number);
    return true;
  });
  return numbers;
}

ScanResult MDataBase::ForEach(const RecordSearch* criteria,
                              const std::function<void(const ChartRecord&)>& visit) const {
  ScanResult result;
  const auto header = ReadHeader();
  if (!header) {
    result.error = "无法读取 " + DataFilePath(0).string() + "（缺失、不可读或文件头损坏）";
    return result;
  }
  const RecordMatcher matcher(criteria != nullptr ? *criteria : RecordSearch{}, method_ >= 3);
  std::int32_t seen = 0;
  ScanSlots(*this, header->count, [&](std::int32_t number, const char* bytes) {
    seen = number + 1;
    if (criteria != nullptr && !matcher.Matches(bytes)) return true;
    auto record = DecodeChartRecord(std::string_view(bytes, L::kSize));
    if (record && !record->deleted) {
      record->number = number;
      visit(*record);
      ++result.shown;
    }
    return true;
  });
  if (seen < header->count) {
    result.error = DataFilePath(FileOf(seen)).string() + " 损坏：文件头记载 " +
                   std::to_string(header->count) + " 条记录，文件只有 " + std::to_string(seen) +
                   " 条";
  }
  return result;
}

bool MDataBase::Clear() {
  if (method_ < 0) return false;
  const ArchiveLock lock(programDir_);
  if (!lock.Held()) return false;
  // The header goes first: from that moment the method reads as empty (the
  // next Open writes a fresh header), whatever happens to the other files.
  std::error_code ec;
  fs::remove(DataFilePath(0), ec);
  bool ok = !ec;
  std::vector<fs::path> doomed;
  for (const auto& entry : fs::directory_iterator(programDir_ / "dat", ec)) {
    const std::string name = entry.path().filename().string();
    if (IsDataFileNameOf(name, method_)) {
      doomed.push_back(entry.path());
    }
  }
  // Never through a link: a linked note folder may point anywhere.
  const fs::path notes = NoteFolderPath(programDir_, method_);
  if (fs::symlink_status(notes, ec).type() == fs::file_type::directory) {
    for (const auto& entry : fs::directory_iterator(notes, ec)) {
      std::error_code statusError;
      if (IsNoteFileName(entry.path().filename().string()) &&
          entry.symlink_status(statusError).type() == fs::file_type::regular) {
        doomed.push_back(entry.path());
      }
    }
  }
  for (const auto& path : doomed) {
    std::error_code removeError;
    fs::remove(path, removeError);
    if (removeError) ok = false;
  }
  return ok;
}

bool IsProgramOwnFolder(const fs::path& programDir, const fs::path& dir) {
  if (SameFile(dir, programDir) || SameFile(dir, programDir / "dat")) return true;
  for (int m = 0; m < kMethodCount; ++m) {
    if (SameFile(dir, NoteFolderPath(programDir, m))) return true;
  }
  return false;
}

bool MDataBase::ExportTo(const fs::path& dir, std::string* error) {
  const ArchiveLock lock(programDir_, ArchiveLock::Mode::kShared);
  if (!lock.Held()) {
    SetError(error, lock.Failure());
    return false;
  }
  const auto header = ReadHeader();
  if (!header) {
    SetError(error, "无法读取 " + DataFilePath(0).string());
    return false;
  }
  const fs::path noteTarget = dir / NoteFolderPath({}, method_);
  if (IsProgramOwnFolder(programDir_, dir) || IsProgramOwnFolder(programDir_, noteTarget)) {
    SetError(error, "不能导出到程序自己的数据目录：" + dir.string());
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    SetError(error, "无法创建目录 " + dir.string());
    return false;
  }
  FileCopier copier;
  const int files = DataFilesFor(header->count);
  for (int k = 0; k < files; ++k) copier.Copy(DataFilePath(k), dir / DataFileName(method_, k));
  copier.CopyNotes(NoteFolderPath(programDir_, method_), noteTarget);
  if (!copier.Ok()) SetError(error, copier.Failure());
  return copier.Ok();
}

ImportSource CheckImportSource(const fs::path& dir, int method, std::string* error) {
  if (method < 0 || method >= kMethodCount) return ImportSource::Invalid;
  std::error_code ec;
  const fs::path headerPath = dir / DataFileName(method, 0);
  const auto headerType = fs::symlink_status(headerPath, ec).type();
  if (headerType == fs::file_type::not_found) return ImportSource::Absent;
  const auto invalid = [&](const std::string& why) {
    SetError(error, headerPath.filename().string() + "：" + why);
    return ImportSource::Invalid;
  };
  if (headerType != fs::file_type::regular) return invalid("不是普通文件");
  char bytes[kRecordHeaderSize];
  const FileDescriptor fd = OpenRegularFile(headerPath, O_RDONLY | O_NOFOLLOW);
  if (!fd.Ok()) return invalid("无法读取");
  // Only the header is read, whatever the size of the file.
  const auto header =
      DecodeRecordFileHeader(std::string_view(bytes, ReadAt(fd.Get(), bytes, sizeof bytes, 0)));
  if (!header) return invalid("文件头不足 20 字节");
  if (header->method != method) return invalid("文件头的方法与文件名不符");
  if (!IsConsistentHeader(*header, method)) return invalid("文件头的记录数、删除数或文件数不一致");
  for (int k = 0; k < header->files; ++k) {
    const fs::path path = dir / DataFileName(method, k);
    if (fs::symlink_status(path, ec).type() != fs::file_type::regular) {
      SetError(error, path.filename().string() + "：缺失或不是普通文件");
      return ImportSource::Invalid;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size < NeededFileSize(header->count, k)) {
      SetError(error, path.filename().string() + "：文件短于记录数所需的长度");
      return ImportSource::Invalid;
    }
    if (size > NeededFileSize(header->count, k) + kDataFileSlack) {
      SetError(error, path.filename().string() + "：文件远长于记录数所需的长度");
      return ImportSource::Invalid;
    }
  }
  const fs::path notes = dir / NoteFolderPath({}, method);
  const auto notesType = fs::symlink_status(notes, ec).type();
  if (notesType != fs::file_type::not_found && notesType != fs::file_type::directory) {
    SetError(error, notes.filename().string() + "：不是普通目录");
    return ImportSource::Invalid;
  }
  return ImportSource::Valid;
}

bool MDataBase::ImportFrom(const fs::path& headerFile, std::string* error) {
  if (method_ < 0) return false;
  const fs::path dir = headerFile.parent_path().empty() ? fs::path(".") : headerFile.parent_path();
  if (headerFile.filename() != DataFileName(method_, 0)) {
    SetError(error, headerFile.string() + " 不是 " + DataFileName(method_, 0));
    return false;
  }
  if (IsProgramOwnFolder(programDir_, dir)) {
    SetError(error, "不能从程序自己的数据目录导入：" + dir.string());
    return false;
  }
  const ImportSource source = CheckImportSource(dir, method_, error);
  if (source == ImportSource::Absent) SetError(error, headerFile.string() + " 不存在");
  if (source != ImportSource::Valid) return false;

  const ArchiveLock lock(programDir_);
  if (!lock.Held()) {
    SetError(error, lock.Failure());
    return false;
  }
  char bytes[kRecordHeaderSize];
  const FileDescriptor fd = OpenRegularFile(headerFile, O_RDONLY | O_NOFOLLOW);
  const auto header = DecodeRecordFileHeader(
      std::string_view(bytes, fd.Ok() ? ReadAt(fd.Get(), bytes, sizeof bytes, 0) : 0));
  if (!header) return false;
  Clear();
  FileCopier copier;
  for (int k = 0; k < header->files; ++k) {
    copier.Copy(dir / DataFileName(method_, k), DataFilePath(k));
  }
  copier.CopyNotes(dir / NoteFolderPath({}, method_), NoteFolderPath(programDir_, method_));
  if (!copier.Ok()) SetError(error, copier.Failure());
  return copier.Ok();
}

}  // namespace lumora
