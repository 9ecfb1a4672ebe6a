#pragma once
// MDataBase: the saved charts of the seven methods. Each method keeps its
// records in fixed 1212-byte slots in dat/<stem><k>.dat (50000 per file, the
// first file led by a 20-byte header) and one note file <stem>_f/<n>.rtf per
// record. The caller points the store at a method with Open before each use;
// no file stays open between operations.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/RecordEncoding.h"
#include "records/RecordFileHeader.h"
#include "records/RecordSearch.h"

namespace lumora {

// Deleted slots start being reused once this many deletions have piled up.
constexpr std::int32_t kReuseAfterDeletions = 30;

// What a listing pass found: how many records it showed, and why it stopped
// early (empty when it read every record the header counts).
struct ScanResult {
  std::int32_t shown = 0;
  std::string error;
};

class MDataBase {
 public:
  MDataBase() = default;
  virtual ~MDataBase() = default;

  // Points the store at `method` (0-6) of `programDir`, creating dat/ and the
  // header file with a fresh header when missing. False for a method outside
  // 0..6 or when the header file cannot be created.
  bool Open(const std::filesystem::path& programDir, int method);

  // Add, Delete, Write, Clear and ImportFrom hold the ArchiveLock exclusively,
  // ExportTo shared; when another instance holds it past the wait they fail.
  // Stores the record (in a deleted slot once reuse is on, else at the end),
  // sets its number and clears its deleted flag. Returns the number, or -1
  // when nothing could be stored.
  std::int32_t Add(ChartRecord& record);
  // Marks a record in use as deleted. False, with nothing changed, for a
  // number out of range or a record already deleted.
  bool Delete(std::int32_t number);
  // Fills `record` and returns true for a record in use. A deleted record is
  // still filled but gives false; a number out of range or a short (damaged)
  // record gives false and leaves `record` as it was.
  bool Read(std::int32_t number, ChartRecord& record) const;
  // Calls `visit` for each of `numbers` that is a record in use, in the given
  // order: Read for many records at once, with the header read once and each
  // data file opened once (the record lists show hundreds of rows).
  void ReadEach(const std::vector<std::int32_t>& numbers,
                const std::function<void(const ChartRecord&)>& visit) const;
  // Overwrites slot `number` (0 .. count − 1) with the record as it is.
  bool Write(std::int32_t number, const ChartRecord& record);
  // Slots in use, deleted ones included; 0 when the header cannot be read.
  std::int32_t Count() const;
  // Numbers of the matching records in use, ascending.
  std::vector<std::int32_t> Search(const RecordSearch& criteria) const;
  // Calls `visit` for every record in use (matching `criteria` when given)
  // in number order, as it is read, so output can be streamed. Stops at the
  // end of what the files hold; a header that promises more, or that cannot
  // be read, is reported in the result's error.
  ScanResult ForEach(const RecordSearch* criteria,
                     const std::function<void(const ChartRecord&)>& visit) const;
  // Removes the method's data files, the header first, and its note files
  // (regular files named digits + ".rtf"; links are never followed).
  bool Clear();

  // Writes are flushed to disk (record before header) before a change is
  // reported; off only to measure what the flushes cost.
  void SetSyncWrites(bool on) { syncWrites_ = on; }
  // How many of the header's records the data files really hold.
  std::int32_t StoredCount(const RecordFileHeader& header) const;

  // Copies the method's data files and notes into `dir` (created if missing).
  // Refuses the program directory and its own data and note folders.
  bool ExportTo(const std::filesystem::path& dir, std::string* error = nullptr);
  // Replaces the method's records and notes with those beside `headerFile`
  // (which must be named <stem>0.dat). Nothing changes unless the source
  // passes CheckImportSource and is not one of the program's own folders.
  bool ImportFrom(const std::filesystem::path& headerFile, std::string* error = nullptr);

  int Method() const { return method_; }
  std::optional<RecordFileHeader> ReadHeader() const;
  std::filesystem::path DataFilePath(int fileIndex) const;
  std::filesystem::path NoteFilePath(std::int32_t number) const;

 private:
  bool WriteHeader(const RecordFileHeader& header) const;
  bool WriteSlot(std::int32_t number, const ChartRecordBytes& bytes) const;
  std::optional<std::int32_t> FindDeletedSlot(std::int32_t count) const;
  std::int32_t Append(ChartRecord& record, RecordFileHeader header);

  std::filesystem::path programDir_;
  int method_ = -1;
  bool syncWrites_ = true;
};

enum class ImportSource { Absent, Valid, Invalid };

// Checks the files that an import of `method` from `dir` would copy: the
// header (at least 20 bytes, the same method, 0 ≤ deleted ≤ count, a file
// count that agrees with the record count), every data file it names (a
// regular file long enough for its records) and the note folder (a real
// folder when present). Absent when the folder has no header file for the
// method; Invalid with a message for the user otherwise.
ImportSource CheckImportSource(const std::filesystem::path& dir, int method,
                               std::string* error = nullptr);

// Whether `dir` is the program directory, its dat/ folder or a note folder of
// a method, where an export would copy files onto themselves and an import
// would erase its own source.
bool IsProgramOwnFolder(const std::filesystem::path& programDir, const std::filesystem::path& dir);

}  // namespace lumora
