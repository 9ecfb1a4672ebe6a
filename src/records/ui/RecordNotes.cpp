#include "records/ui/RecordNotes.h"

#include "common/FileIo.h"
#include "common/ui/RtfDocument.h"

namespace lumora {

bool SaveNoteFile(const QTextDocument& document, const std::filesystem::path& path,
                  std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return WriteFileAtomically(path, DocumentToRtf(document), error);
}

}  // namespace lumora
