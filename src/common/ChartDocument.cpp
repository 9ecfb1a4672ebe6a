#include "common/ChartDocument.h"

#include <algorithm>

#include "common/Utf8.h"

namespace lumora {

namespace {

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
  std::size_t start = text.size();
  int gbkPos = 0;
  ForEachLeadChar(text, [&](std::size_t at, std::size_t) {
    if (gbkPos >= from) {
      start = at;
      return false;
    }
    gbkPos += GbkWidthOfLead(static_cast<unsigned char>(text[at]));
    return true;
  });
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
  ForEachLeadChar(text_, [&](std::size_t at, std::size_t length) {
    const int gbk = GbkWidthOfLead(static_cast<unsigned char>(text_[at]));
    if (gbkPos + gbk > gbkOffset) return false;
    gbkPos += gbk;
    // A Qt text document holds "\r\n" as one paragraph break; a character of
    // four bytes is two UTF-16 units.
    const bool crlf = text_[at] == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n';
    utf16Pos += crlf ? 0 : length == 4 ? 2 : 1;
    return true;
  });
  return utf16Pos;
}

}  // namespace lumora
