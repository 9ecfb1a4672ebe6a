#include "common/ChartDocument.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(ChartDocument, FindCountsGbkBytes) {
  const ChartDocument doc("乾造  庚辰 排大运：\n大运 abc 大运");
  EXPECT_EQ(doc.GbkLength(), 33);
  EXPECT_EQ(doc.Find("造  "), 2);
  EXPECT_EQ(doc.Find("排大运"), 11);
  EXPECT_EQ(doc.Find("大运"), 13);
  EXPECT_EQ(doc.Find("大运", 14), 20);  // the match must start at or after `from`
  EXPECT_EQ(doc.Find("大运", 21), 29);
  EXPECT_EQ(doc.Find("大运", 30), -1);
  EXPECT_EQ(doc.Find("ABC"), -1);  // case-sensitive
  // A byte pair spanning two characters never matches: 运 is E8 BF 90, 大 is E5 A4 A7.
  EXPECT_EQ(ChartDocument("造大").Find("\xA0\xE5"), -1);
}

TEST(ChartDocument, SpansAreKeptInsideTheText) {
  ChartDocument doc("一二三abc");
  doc.AddSpan(2, 4, {kRed, true, std::nullopt});
  doc.AddSpan(-1, 8, {kBlue, std::nullopt, std::nullopt});  // a search that found nothing
  doc.AddSpan(6, 100, {std::nullopt, std::nullopt, -2});
  doc.AddSpan(9, 4, {kBlue, std::nullopt, std::nullopt});  // past the end
  ASSERT_EQ(doc.Spans().size(), 2u);
  EXPECT_EQ(doc.Spans()[0], (StyledSpan{2, 4, {kRed, true, std::nullopt}}));
  EXPECT_EQ(doc.Spans()[1].length, 3);
  // Given all at once, the spans are kept to the text the same way.
  const ChartDocument whole("一二三abc", {{2, 4, {kRed, true, std::nullopt}},
                                          {-1, 8, {}},
                                          {6, 100, {std::nullopt, std::nullopt, -2}},
                                          {9, 4, {}},
                                          {0, 0, {}},
                                          {3, 2147483647, {}}});
  ASSERT_EQ(whole.Spans().size(), 3u);
  EXPECT_EQ(whole.Spans()[0], doc.Spans()[0]);
  EXPECT_EQ(whole.Spans()[1], doc.Spans()[1]);
  EXPECT_EQ(whole.Spans()[2], (StyledSpan{3, 6, {}}));
}

TEST(ChartDocument, MapsGbkOffsetsToUtf16) {
  const ChartDocument doc("a三命b😀c");
  EXPECT_EQ(doc.Utf16Offset(0), 0);
  EXPECT_EQ(doc.Utf16Offset(1), 1);
  EXPECT_EQ(doc.Utf16Offset(2), 1);  // inside 三: snaps to its start
  EXPECT_EQ(doc.Utf16Offset(3), 2);
  EXPECT_EQ(doc.Utf16Offset(5), 3);
  EXPECT_EQ(doc.Utf16Offset(6), 4);  // the emoji takes two UTF-16 units
  EXPECT_EQ(doc.Utf16Offset(8), 6);
  EXPECT_EQ(doc.Utf16Offset(100), 7);
  // "\r\n" is one position in the view, a lone "\r" one as well.
  const ChartDocument lines("a\r\nb\rc");
  EXPECT_EQ(lines.Utf16Offset(3), 2);
  EXPECT_EQ(lines.Utf16Offset(5), 4);
}

}  // namespace
}  // namespace lumora
