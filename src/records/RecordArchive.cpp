#include "records/RecordArchive.h"

#include "chart/MethodRegistry.h"
#include "chart/ProgramDirectory.h"
#include "records/ArchiveLock.h"
#include "records/ArchiveSwitch.h"
#include "records/Database.h"

namespace lumora {

namespace fs = std::filesystem;

bool ExportAllRecords(const fs::path& programDir, const fs::path& targetDir, std::string* error) {
  if (IsProgramOwnFolder(programDir, targetDir)) {
    if (error != nullptr) *error = "不能导出到程序自己的数据目录：" + targetDir.string();
    return false;
  }
  if (targetDir.empty()) {
    if (error != nullptr) *error = "导出目录为空";
    return false;
  }
  // A method opened for the first time gets its header here, before the
  // shared lock, under which nothing is written.
  MDataBase store;
  for (int m = 0; m < kMethodCount; ++m) store.Open(programDir, m);
  // Held across the methods so the copy is one consistent moment; shared, as
  // reading needs no write access.
  const ArchiveLock lock(programDir, ArchiveLock::Mode::kShared);
  if (!lock.Held()) {
    if (error != nullptr) *error = lock.Failure();
    return false;
  }
  for (int m = 0; m < kMethodCount; ++m) {
    // Without a header (a read-only archive) the method has no records to copy.
    if (!store.Open(programDir, m)) continue;
    if (!store.ExportTo(targetDir, error)) return false;
  }
  return true;
}

bool ImportAllRecords(const fs::path& programDir, const fs::path& sourceDir, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  std::error_code ec;
  if (sourceDir.empty() || !fs::is_directory(sourceDir, ec)) {
    *error = "导入目录不存在：" + sourceDir.string();
    return false;
  }
  if (IsProgramOwnFolder(programDir, sourceDir)) {
    *error = "不能从程序自己的数据目录导入：" + sourceDir.string();
    return false;
  }
  const ArchiveLock lock(programDir);
  if (!lock.Held()) {
    *error = lock.Failure();
    return false;
  }
  // Every method is checked before anything changes, so one bad file cannot
  // leave part of the history erased.
  bool any = false;
  for (int m = 0; m < kMethodCount; ++m) {
    const ImportSource source = CheckImportSource(sourceDir, m, error);
    if (source == ImportSource::Invalid) return false;
    any = any || source == ImportSource::Valid;
  }
  // A folder without a single record file is a wrong choice, not a wish to
  // erase the history.
  if (!any) {
    *error = sourceDir.string() + " 中没有任何记录文件（如 bazi0.dat），未做任何改动";
    return false;
  }
  return SwitchArchive(programDir, sourceDir, error);
}

bool ClearAllRecords(const fs::path& programDir, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  const ArchiveLock lock(programDir);
  if (!lock.Held()) {
    *error = lock.Failure();
    return false;
  }
  return SwitchArchive(programDir, {}, error);
}

}  // namespace lumora
