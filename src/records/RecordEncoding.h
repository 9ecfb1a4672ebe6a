#pragma once
// A saved chart's fixed 1212-byte form in the record files (little-endian,
// GBK text NUL-terminated within each field).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chart/ChartRecord.h"

namespace lumora {

// Byte layout of a record on disk. Offsets are shared with the search, which
// works on raw records so that it need not decode every text.
namespace record_layout {
constexpr int kSize = 1212;
constexpr int kNumber = 0;
constexpr int kDeleted = 4;
constexpr int kName = 5, kNameWidth = 12, kNameMax = 10;
constexpr int kCategory = 17, kCategoryWidth = 15, kCategoryMax = 13;
constexpr int kYear = 32, kMonth = 34, kDay = 36, kHour = 38, kMinute = 40;
constexpr int kLunar = 42, kLeap = 43, kMale = 44;
constexpr int kProvince = 46, kCity = 48, kTimeZone = 50;
constexpr int kLongitude = 52, kLatitude = 56;
constexpr int kNote = 60, kNoteWidth = 1002, kNoteMax = 1001;
constexpr int kQuestion = 1062, kQuestionWidth = 50, kQuestionMax = 41;
constexpr int kOtherLessonCode = 1112, kOtherLessonArgs = 1113;
constexpr int kPlace = 1152, kPlaceWidth = 24, kPlaceMax = 23;
constexpr int kMainHexagram = 1176, kChangedHexagram = 1183, kHexagramWidth = 7, kHexagramMax = 6;
constexpr int kCastingMethod = 1190, kCastingMethodWidth = 9, kCastingMethodMax = 8;
constexpr int kDiFen = 1202, kGuishenMode = 1204;
constexpr int kBirthYear = 1206, kZhanShiIndex = 1208, kGuishenMode2 = 1210;
}  // namespace record_layout

using ChartRecordBytes = std::array<char, record_layout::kSize>;

ChartRecordBytes EncodeChartRecord(const ChartRecord& record);
// nullopt when fewer than 1212 bytes are given (a truncated file).
std::optional<ChartRecord> DecodeChartRecord(std::string_view bytes);

// The date column of the record lists: "农" or "公", "闰" for a leap lunar
// month, then year-month-day with the year shown historically (y ≤ 0 as y − 1).
std::string RecordDateText(const ChartRecord& record);

}  // namespace lumora
