#include "common/ChartDocument.h"

#include <algorithm>

#include "common/Utf8.h"

namespace lumora {

namespace {

// Visits each character: its UTF-8 bytes, GBK width and UTF-16 length.
template <typename Visit>
void ForEachChar(std::string_view text, Visit visit) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t len = std::min<std::size_t>(Utf8LeadLength(lead), text.size() - i);
    const int gbk = lead < 0x80 ? 1 : 2;
    const int utf16 = len == 4 ? 2 : 1;
    if (!visit(text.substr(i, len), gbk, utf16)) return;
    i += len;
  }
}

// GBK width of UTF-8 text by its bytes: an ASCII byte is one GBK byte, a
// lead byte starts a character of two, continuation bytes add nothing.
int GbkWidth(std::string_view text) {
  int total = 0;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    total += b < 0x80 ? 1 : b >= 0xC0 ? 2 : 0;
  }
  return total;
}

}  // namespace

int ChartDocument::GbkLength() const { return GbkWidth(text_); }

int ChartDocument::Find(std::string_view needle, int from) const {
  if (needle.empty()) return -1;
  const std::string_view text(text_);
  // Walk to the first character at or after GBK offset `from`.
  std::size_t start = 0;
  int gbkPos = 0;
  while (start < text.size() && gbkPos < from) {
    const auto lead = static_cast<unsigned char>(text[start]);
    start += std::min<std::size_t>(Utf8LeadLength(lead), text.size() - start);
    gbkPos += lead < 0x80 ? 1 : 2;
  }
  // A byte search; a hit inside a character (on a UTF-8 continuation byte) is
  // no match of whole characters, so the search goes on past it.
  for (std::size_t at = text.find(needle, start); at != std::string_view::npos;
       at = text.find(needle, at + 1)) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    return gbkPos + GbkWidth(text.substr(start, at - start));
  }
  return -1;
}

namespace {

void AddSpanWithin(std::vector<StyledSpan>& spans, int start, int length, const SpanStyle& style,
                   int textLength) {
  if (start < 0 || length <= 0) return;
  const int end =
      static_cast<int>(std::min<long long>(static_cast<long long>(start) + length, textLength));
  if (end <= start) return;
  spans.push_back({start, end - start, style});
}

}  // namespace

ChartDocument::ChartDocument(std::string text, const std::vector<StyledSpan>& spans)
    : text_(std::move(text)) {
  const int length = GbkLength();
  spans_.reserve(spans.size());
  for (const StyledSpan& span : spans) {
    AddSpanWithin(spans_, span.start, span.length, span.style, length);
  }
}

void ChartDocument::AddSpan(int start, int length, const SpanStyle& style) {
  AddSpanWithin(spans_, start, length, style, GbkLength());
}

int ChartDocument::Utf16Offset(int gbkOffset) const {
  int gbkPos = 0;
  int utf16Pos = 0;
  ForEachChar(text_, [&](std::string_view ch, int gbk, int utf16) {
    if (gbkPos + gbk > gbkOffset) return false;
    gbkPos += gbk;
    // A Qt text document holds "\r\n" as one paragraph break.
    const auto next = static_cast<std::size_t>(ch.data() - text_.data()) + 1;
    utf16Pos += ch == "\r" && next < text_.size() && text_[next] == '\n' ? 0 : utf16;
    return true;
  });
  return utf16Pos;
}

}  // namespace lumora
