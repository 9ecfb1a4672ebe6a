// libFuzzer target for the plain-text and RTF import decoder: arbitrary bytes
// must be sorted without a crash, and plain text must come out as well-formed
// UTF-8 with "\n" line ends only.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "common/TextFiles.h"

using namespace lumora;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte's low bit says whether the file was named .rtf.
  const bool namedRtf = size > 0 && (data[0] & 1) != 0;
  const ImportedText result = DecodeImportedFile(bytes.substr(size > 0 ? 1 : 0), namedRtf);
  if (const auto* text = std::get_if<std::string>(&result)) {
    Check(!namedRtf);
    Check(IsValidUtf8(*text));
    Check(text->find('\r') == std::string::npos);
  } else if (const auto* styled = std::get_if<StyledDocument>(&result)) {
    const int length = styled->document.GbkLength();
    for (const StyledSpan& span : styled->document.Spans()) {
      Check(span.start >= 0 && span.length > 0 && span.start + span.length <= length);
    }
  }
  return 0;
}
