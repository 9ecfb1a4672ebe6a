#include "records/ui/RecordNotes.h"

#include "common/FileIo.h"
#include "common/ui/RtfDocument.h"

namespace lumora {

bool SaveNoteFile(const QTextDocument& document, const std::filesystem::path& path,
                  std::string* error) {
  std::error_code ec;
  // A linked note folder may point anywhere: notes are never written through it.
  if (std::filesystem::is_symlink(path.parent_path(), ec)) {
    if (error != nullptr) *error = "笔记目录是一个链接，未写入：" + path.parent_path().string();
    return false;
  }
  std::filesystem::create_directories(path.parent_path(), ec);
  return WriteFileAtomically(path, DocumentToRtf(document), error);
}

}  // namespace lumora
