#pragma once
// Text files the user brings in and takes out of a chart text control: an
// imported file is sorted into RTF, plain text (UTF-8 or GBK) or refused; a
// saved plain text is GBK with CR LF line ends, as the program's other files.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/StyledRuns.h"

namespace lumora {

// Files larger than this are refused before they are read.
inline constexpr std::size_t kMaxImportBytes = 10u << 20;

enum class ImportRefusal {
  kTooLarge,  // over kMaxImportBytes
  kNotRtf,    // named .rtf, but not RTF inside
  kNotText,   // control or NUL bytes, or neither UTF-8 nor GBK
};

// What an imported file holds: styled text from RTF, or plain UTF-8 text with
// its line ends made "\n".
using ImportedText = std::variant<StyledDocument, std::string, ImportRefusal>;

// Sorts `bytes` by content: RTF when it opens with "{\rtf" (whatever the
// name), otherwise plain text: UTF-8 (a byte-order mark is dropped) when it is
// valid UTF-8 and, where the bytes are GBK as well, reads as Chinese text;
// else GBK. `namedRtf` says the user chose a .rtf file: such a
// file must be RTF.
ImportedText DecodeImportedFile(std::string_view bytes, bool namedRtf);

// True when `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// A UTF-8 text as a GBK file: every line ("\n", "\r\n" or "\r" between lines)
// followed by CR LF. nullopt when a character is not in GBK; `unencodable`
// receives the first such character.
std::optional<std::string> EncodePlainTextFile(std::string_view utf8,
                                               std::string* unencodable = nullptr);

}  // namespace lumora
