#include "common/StyledRuns.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/Utf8.h"

namespace lumora {

namespace {

int ClampSize(int size) { return std::clamp(size, kMinPointSize, kMaxPointSize); }

}  // namespace

void AppendRun(std::vector<StyledRun>& runs, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().style == style) {
    runs.back().text.append(text);
  } else {
    runs.push_back({std::string(text), style});
  }
}

std::vector<StyledRun> ResolveRuns(const ChartDocument& document, int pointSize) {
  const std::string_view text = document.Text();
  const int length = document.GbkLength();
  const TextStyle base{kBlack, false, ClampSize(pointSize)};
  const std::vector<StyledSpan>& spans = document.Spans();

  // Span starts and ends in offset order. A character belongs to a span when
  // its last byte does, which moves a boundary inside it to its start.
  struct Event {
    int at;
    int span;
    bool start;
  };
  std::vector<Event> events;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const int from = std::max(spans[i].start, 0);
    const int to = static_cast<int>(
        std::min<long long>(static_cast<long long>(spans[i].start) + spans[i].length, length));
    if (to <= from) continue;
    events.push_back({from, static_cast<int>(i), true});
    events.push_back({to, static_cast<int>(i), false});
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.at < b.at; });

  std::set<int> active;  // spans covering the current character, applied in order
  std::size_t next = 0;
  TextStyle style = base;
  std::vector<StyledRun> runs;
  std::size_t runStart = 0;
  int gbk = 0;
  ForEachLeadChar(text, [&](std::size_t at, std::size_t) {
    gbk += GbkWidthOfLead(static_cast<unsigned char>(text[at]));
    if (next < events.size() && events[next].at <= gbk - 1) {
      for (; next < events.size() && events[next].at <= gbk - 1; ++next) {
        if (events[next].start) {
          active.insert(events[next].span);
        } else {
          active.erase(events[next].span);
        }
      }
      TextStyle now = base;
      for (const int i : active) {
        const SpanStyle& s = spans[static_cast<std::size_t>(i)].style;
        if (s.color) now.color = *s.color;
        if (s.bold) now.bold = *s.bold;
        if (s.sizeDelta) now.pointSize = ClampSize(base.pointSize + *s.sizeDelta);
      }
      if (now != style) {
        AppendRun(runs, text.substr(runStart, at - runStart), style);
        runStart = at;
        style = now;
      }
    }
    return true;
  });
  AppendRun(runs, text.substr(runStart), style);
  return runs;
}

std::vector<StyledRun> ResolveRuns(const StyledDocument& styled) {
  return ResolveRuns(styled.document, styled.pointSize);
}

StyledDocument FromRuns(const std::vector<StyledRun>& runs, int fallbackPointSize) {
  StyledDocument out;
  std::string text;
  std::vector<std::size_t> ends;  // byte offset where each run ends
  for (const StyledRun& run : runs) {
    text += run.text;
    ends.push_back(text.size());
  }
  // GBK offset of each run's end; an end inside a character (malformed UTF-8
  // split between runs) counts from the character's start.
  std::vector<int> gbkEnds(runs.size(), 0);
  {
    std::size_t r = 0;
    int gbk = 0;
    ForEachLeadChar(text, [&](std::size_t at, std::size_t) {
      while (r < ends.size() && ends[r] <= at) gbkEnds[r++] = gbk;
      gbk += GbkWidthOfLead(static_cast<unsigned char>(text[at]));
      return true;
    });
    while (r < ends.size()) gbkEnds[r++] = gbk;
  }

  std::map<int, long long> widthBySize;
  int start = 0;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    widthBySize[ClampSize(runs[r].style.pointSize)] += gbkEnds[r] - start;
    start = gbkEnds[r];
  }
  out.pointSize = ClampSize(fallbackPointSize);
  long long best = 0;
  for (const auto& [size, width] : widthBySize) {
    if (width > best) {
      best = width;
      out.pointSize = size;
    }
  }

  std::vector<StyledSpan> spans;
  start = 0;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const TextStyle& s = runs[r].style;
    SpanStyle span;
    if (s.color != kBlack) span.color = s.color;
    if (s.bold) span.bold = true;
    const int size = ClampSize(s.pointSize);
    if (size != out.pointSize) span.sizeDelta = size - out.pointSize;
    if (span != SpanStyle{}) spans.push_back({start, gbkEnds[r] - start, span});
    start = gbkEnds[r];
  }
  out.document = ChartDocument(std::move(text), spans);
  return out;
}

}  // namespace lumora
