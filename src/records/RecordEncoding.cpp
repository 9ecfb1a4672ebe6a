#include "records/RecordEncoding.h"

#include <bit>
#include <cstring>

#include "common/GbkText.h"
#include "records/LittleEndian.h"

namespace lumora {

namespace {

namespace L = record_layout;

// The field is zero-filled beforehand, so the text stays NUL-terminated.
void PutText(char* out, int offset, int maxBytes, std::string_view utf8) {
  const std::string gbk = GbkText::ToGbkCut(utf8, maxBytes);
  std::memcpy(out + offset, gbk.data(), gbk.size());
}

std::string GetText(const char* in, int offset, int width) {
  return GbkText::FromGbkField(in + offset, width);
}

}  // namespace

ChartRecordBytes EncodeChartRecord(const ChartRecord& r) {
  ChartRecordBytes bytes{};
  char* b = bytes.data();
  StoreI32(b + L::kNumber, r.number);
  StoreU8(b + L::kDeleted, r.deleted ? 1 : 0);
  PutText(b, L::kName, L::kNameMax, r.name);
  PutText(b, L::kCategory, L::kCategoryMax, r.category);
  StoreI16(b + L::kYear, r.year);
  StoreI16(b + L::kMonth, r.month);
  StoreI16(b + L::kDay, r.day);
  StoreI16(b + L::kHour, r.hour);
  StoreI16(b + L::kMinute, r.minute);
  StoreU8(b + L::kLunar, r.lunar ? 1 : 0);
  StoreU8(b + L::kLeap, r.leap ? 1 : 0);
  StoreU8(b + L::kMale, r.male ? 1 : 0);
  StoreI16(b + L::kProvince, r.province);
  StoreI16(b + L::kCity, r.city);
  StoreI16(b + L::kTimeZone, r.timeZone);
  StoreU32(b + L::kLongitude, std::bit_cast<std::uint32_t>(r.longitude));
  StoreU32(b + L::kLatitude, std::bit_cast<std::uint32_t>(r.latitude));
  PutText(b, L::kNote, L::kNoteMax, r.note);
  PutText(b, L::kQuestion, L::kQuestionMax, r.question);
  StoreU8(b + L::kOtherLessonCode, r.otherLessonCode);
  for (int i = 0; i < 3; ++i) StoreU8(b + L::kOtherLessonArgs + i, r.otherLessonArgs[i]);
  PutText(b, L::kPlace, L::kPlaceMax, r.place);
  PutText(b, L::kMainHexagram, L::kHexagramMax, r.mainHexagram);
  PutText(b, L::kChangedHexagram, L::kHexagramMax, r.changedHexagram);
  PutText(b, L::kCastingMethod, L::kCastingMethodMax, r.castingMethod);
  StoreI16(b + L::kDiFen, r.diFen);
  StoreU8(b + L::kGuishenMode, r.guishenMode);
  StoreI16(b + L::kBirthYear, r.birthYear);
  StoreI16(b + L::kZhanShiIndex, r.zhanShiIndex);
  StoreU8(b + L::kGuishenMode2, r.guishenMode2);
  return bytes;
}

std::optional<ChartRecord> DecodeChartRecord(std::string_view bytes) {
  if (bytes.size() < static_cast<std::size_t>(L::kSize)) return std::nullopt;
  const char* b = bytes.data();
  ChartRecord r;
  r.number = LoadI32(b + L::kNumber);
  r.deleted = LoadU8(b + L::kDeleted) != 0;
  r.name = GetText(b, L::kName, L::kNameWidth);
  r.category = GetText(b, L::kCategory, L::kCategoryWidth);
  r.year = LoadI16(b + L::kYear);
  r.month = LoadI16(b + L::kMonth);
  r.day = LoadI16(b + L::kDay);
  r.hour = LoadI16(b + L::kHour);
  r.minute = LoadI16(b + L::kMinute);
  r.lunar = LoadU8(b + L::kLunar) != 0;
  r.leap = LoadU8(b + L::kLeap) != 0;
  r.male = LoadU8(b + L::kMale) != 0;
  r.province = LoadI16(b + L::kProvince);
  r.city = LoadI16(b + L::kCity);
  r.timeZone = LoadI16(b + L::kTimeZone);
  r.longitude = std::bit_cast<float>(LoadU32(b + L::kLongitude));
  r.latitude = std::bit_cast<float>(LoadU32(b + L::kLatitude));
  r.note = GetText(b, L::kNote, L::kNoteWidth);
  r.question = GetText(b, L::kQuestion, L::kQuestionWidth);
  r.otherLessonCode = LoadU8(b + L::kOtherLessonCode);
  for (int i = 0; i < 3; ++i) r.otherLessonArgs[i] = LoadU8(b + L::kOtherLessonArgs + i);
  r.place = GetText(b, L::kPlace, L::kPlaceWidth);
  r.mainHexagram = GetText(b, L::kMainHexagram, L::kHexagramWidth);
  r.changedHexagram = GetText(b, L::kChangedHexagram, L::kHexagramWidth);
  r.castingMethod = GetText(b, L::kCastingMethod, L::kCastingMethodWidth);
  r.diFen = LoadI16(b + L::kDiFen);
  r.guishenMode = LoadU8(b + L::kGuishenMode);
  r.birthYear = LoadI16(b + L::kBirthYear);
  r.zhanShiIndex = LoadI16(b + L::kZhanShiIndex);
  r.guishenMode2 = LoadU8(b + L::kGuishenMode2);
  return r;
}

std::string RecordDateText(const ChartRecord& r) {
  std::string text = r.lunar ? "农" : "公";
  if (r.lunar && r.leap) text += "闰";
  const int shownYear = r.year > 0 ? r.year : r.year - 1;
  text += std::to_string(shownYear) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day);
  return text;
}

}  // namespace lumora
