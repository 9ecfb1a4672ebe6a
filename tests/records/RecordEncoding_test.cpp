#include "records/RecordEncoding.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/GbkText.h"
#include "records/RecordFileHeader.h"
#include "records/RecordSearch.h"

namespace lumora {
namespace {

std::string Bytes(const ChartRecordBytes& b, int offset, int size) {
  return std::string(b.data() + offset, static_cast<std::size_t>(size));
}
std::string Gbk(const char* utf8) { return GbkText::ToGbk(utf8).value(); }

TEST(RecordsChartRecord, EveryFieldAtItsOffsetAndRoundTrips) {
  ChartRecord r;
  r.number = 0x01020304;
  r.deleted = true;
  r.name = "张三";
  r.category = "客户";
  r.year = -119;
  r.month = 12;
  r.day = 31;
  r.hour = 23;
  r.minute = 59;
  r.lunar = r.leap = r.male = true;
  r.province = 34;
  r.city = 7;
  r.timeZone = 13;
  r.longitude = -117.8f;
  r.latitude = 39.5f;
  r.note = "附加信息";
  r.question = "问财运";
  r.otherLessonCode = 2;
  r.otherLessonArgs = {4, 5, 6};
  r.place = "北京-北京";
  r.mainHexagram = "123412";
  r.changedHexagram = "432143";
  r.castingMethod = "时间起卦";
  r.diFen = 11;
  r.guishenMode = 1;
  r.birthYear = 1984;
  r.zhanShiIndex = 9;
  r.guishenMode2 = 2;

  const ChartRecordBytes b = EncodeChartRecord(r);
  EXPECT_EQ(Bytes(b, 0, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(b[4], 1);
  EXPECT_EQ(Bytes(b, 5, 5), Gbk("张三") + '\0');
  EXPECT_EQ(Bytes(b, 17, 5), Gbk("客户") + '\0');
  EXPECT_EQ(Bytes(b, 32, 10), std::string("\x89\xff\x0c\x00\x1f\x00\x17\x00\x3b\x00", 10));
  EXPECT_EQ(Bytes(b, 42, 4), std::string("\x01\x01\x01\x00", 4));
  EXPECT_EQ(Bytes(b, 46, 6), std::string("\x22\x00\x07\x00\x0d\x00", 6));
  float lon = 0, lat = 0;
  std::memcpy(&lon, b.data() + 52, 4);  // the test host is little-endian
  std::memcpy(&lat, b.data() + 56, 4);
  EXPECT_EQ(lon, -117.8f);
  EXPECT_EQ(lat, 39.5f);
  EXPECT_EQ(Bytes(b, 60, 9), Gbk("附加信息") + '\0');
  EXPECT_EQ(Bytes(b, 1062, 7), Gbk("问财运") + '\0');
  EXPECT_EQ(Bytes(b, 1112, 4), std::string("\x02\x04\x05\x06", 4));
  EXPECT_EQ(Bytes(b, 1152, 10), Gbk("北京-北京") + '\0');
  EXPECT_EQ(Bytes(b, 1176, 7), std::string("123412\0", 7));
  EXPECT_EQ(Bytes(b, 1183, 7), std::string("432143\0", 7));
  EXPECT_EQ(Bytes(b, 1190, 9), Gbk("时间起卦") + '\0');
  EXPECT_EQ(Bytes(b, 1202, 10), std::string("\x0b\x00\x01\x00\xc0\x07\x09\x00\x02\x00", 10));
  // Reserved bytes stay zero.
  for (int offset : {45, 1116, 1151, 1199, 1201, 1205, 1211}) EXPECT_EQ(b[offset], 0) << offset;

  const auto back = DecodeChartRecord(std::string_view(b.data(), b.size()));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, r);
  EXPECT_FALSE(DecodeChartRecord(std::string_view(b.data(), b.size() - 1)).has_value());
}

TEST(RecordsChartRecord, LongTextsAreCutAtCharacterBoundaries) {
  ChartRecord r;
  r.name = "一二三四五六";                    // 12 bytes into at most 10
  r.place = "a一二三四五六七八九十十一十二";  // 1 + 26 bytes into at most 23
  r.question = std::string(60, 'x');
  r.note = std::string(1500, 'n');
  const auto back =
      DecodeChartRecord(std::string_view(EncodeChartRecord(r).data(), record_layout::kSize));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->name, "一二三四五");
  EXPECT_EQ(back->place, "a一二三四五六七八九十十");
  EXPECT_EQ(back->question, std::string(41, 'x'));
  EXPECT_EQ(back->note, std::string(1001, 'n'));
}

TEST(RecordsChartRecord, DateTextShowsCalendarLeapAndHistoricalYear) {
  struct Case {
    std::int16_t year;
    bool lunar, leap;
    const char* text;
  } cases[] = {
      {1990, false, false, "公1990-5-12"}, {2020, true, true, "农闰2020-5-12"},
      {2020, false, true, "公2020-5-12"},  {0, true, false, "农-1-5-12"},
      {-119, false, false, "公-120-5-12"},
  };
  for (const Case& c : cases) {
    ChartRecord r;
    r.year = c.year;
    r.month = 5;
    r.day = 12;
    r.lunar = c.lunar;
    r.leap = c.leap;
    EXPECT_EQ(RecordDateText(r), c.text) << c.year;
  }
}

TEST(RecordsHeader, FreshHeaderBytesAndConsistency) {
  RecordFileHeader fresh;
  fresh.method = 4;
  const auto bytes = EncodeRecordFileHeader(fresh);
  EXPECT_EQ(std::string(bytes.data(), bytes.size()),
            std::string("\x04\0\0\0\0\0\0\0\0\0\0\0\0\0\x01\0\0\0\0\0", 20));
  EXPECT_EQ(DecodeRecordFileHeader(std::string_view(bytes.data(), 20)), fresh);
  EXPECT_FALSE(DecodeRecordFileHeader(std::string_view(bytes.data(), 19)).has_value());

  struct Case {
    int method, count, deleted, files;
    bool consistent;
  } cases[] = {
      {4, 0, 0, 1, true},   {4, 50000, 3, 1, true},  {4, 50001, 0, 2, true},
      {3, 0, 0, 1, false},  {4, 5, 6, 1, false},     {4, 5, -1, 1, false},
      {4, -1, 0, 1, false}, {4, 50001, 0, 1, false}, {4, 10, 0, 3, false},
  };
  for (const Case& c : cases) {
    RecordFileHeader h;
    h.method = static_cast<std::uint8_t>(c.method);
    h.count = c.count;
    h.deleted = c.deleted;
    h.files = static_cast<std::int16_t>(c.files);
    EXPECT_EQ(IsConsistentHeader(h, 4), c.consistent)
        << c.method << " " << c.count << " " << c.deleted << " " << c.files;
  }
}

TEST(RecordsSearchText, MatchesWholeCharactersOnly) {
  // "张三" is D5C5 C8FD; its middle bytes C5C8 spell "湃".
  EXPECT_FALSE(GbkContains(Gbk("张三"), Gbk("湃")));
  EXPECT_TRUE(GbkContains(Gbk("张三"), Gbk("三")));
  EXPECT_TRUE(GbkContains(Gbk("a张三"), Gbk("张")));
  EXPECT_TRUE(GbkContains(Gbk("abc"), ""));
  EXPECT_FALSE(GbkContains(Gbk("ab"), Gbk("abc")));
}

}  // namespace
}  // namespace lumora
