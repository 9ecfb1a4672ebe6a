#pragma once
// A record's note file: the chart text as the user last saw it, as RTF.
#include <QTextDocument>
#include <filesystem>
#include <string>

namespace lumora {

// A note larger than this was not written by the program and is not loaded.
constexpr std::size_t kMaxNoteFileBytes = 10u << 20;

// Writes `document` as RTF to `path` (temporary file renamed over it; the
// note folder is created when missing; a note folder that is a symbolic link
// is refused). False with `error` set on failure.
bool SaveNoteFile(const QTextDocument& document, const std::filesystem::path& path,
                  std::string* error = nullptr);

}  // namespace lumora
