#pragma once
// Whole-file reads and crash-safe whole-file writes, plus the line splitting
// every text file shares. Bytes only: encoding is GbkText's business.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// Settings, place lists and the trailer are small; a larger file is damaged or
// hostile and is not read at all.
constexpr std::size_t kMaxReadBytes = 8u << 20;

// The bytes of a regular file; nullopt when it is missing, cannot be read, is
// not a regular file (a FIFO never blocks the call) or holds more than
// `maxBytes`.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                         std::size_t maxBytes = kMaxReadBytes);

// Replaces `path` with `bytes` atomically: a temporary file in the same folder
// is written, flushed to disk and renamed over the target, so readers and a
// crash see either the old or the new file. An existing file keeps its
// permissions; a symbolic link at `path` is replaced, never written through. On failure the old
// file is untouched, no temporary file is left, and `error` receives a short description.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// The process id in the name of a temporary file of a replacing write
// (".<name>.tmp<pid>" or ".<name>.tmp<pid>-<n>"); nullopt for any other name.
std::optional<long> TemporaryFileWriter(std::string_view fileName);

// Lines of a text separated by CR LF, LF or CR. A line break at the very end
// does not start another (empty) line, so "a\r\nb\r\n" is two lines.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace lumora
