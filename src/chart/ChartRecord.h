#pragma once
// One saved chart as a value: the panel's moment, person and place, and each
// method's own fields. The record files' encoding of it lives with the store.
#include <array>
#include <cstdint>
#include <string>

#include "chart/ChartInput.h"

namespace lumora {

// Texts are UTF-8 here; on encoding each is cut at a character boundary to the
// most its field may hold.
struct ChartRecord {
  std::int32_t number = 0;
  bool deleted = false;
  std::string name;
  std::string category;
  std::int16_t year = 0;  // astronomical: 1 BC = 0
  std::int16_t month = 0;
  std::int16_t day = 0;
  std::int16_t hour = 0;
  std::int16_t minute = 0;
  bool lunar = false;
  bool leap = false;
  bool male = false;
  std::int16_t province = 0;
  std::int16_t city = 0;
  std::int16_t timeZone = 0;
  float longitude = 0;
  float latitude = 0;
  std::string note;
  std::string question;
  std::uint8_t otherLessonCode = 0;
  std::array<std::uint8_t, 3> otherLessonArgs{};
  std::string place;
  std::string mainHexagram;
  std::string changedHexagram;
  std::string castingMethod;
  std::int16_t diFen = 0;  // 亥 = 0, 子 = 1, …, 戌 = 11
  std::uint8_t guishenMode = 0;
  std::int16_t birthYear = 0;
  std::int16_t zhanShiIndex = 0;
  std::uint8_t guishenMode2 = 0;

  bool operator==(const ChartRecord&) const = default;
};

// The input panel's fields of a chart (moment, person, place and
// coordinates) copied into a record; the record's other fields stay.
inline void CopyPanelFields(const ChartInput& input, ChartRecord& record) {
  record.name = input.name;
  record.year = input.year;
  record.month = input.month;
  record.day = input.day;
  record.hour = input.hour;
  record.minute = input.minute;
  record.lunar = input.lunar;
  record.leap = input.leap;
  record.male = input.male;
  record.province = input.province;
  record.city = input.city;
  record.longitude = input.longitude;
  record.latitude = input.latitude;
  record.place = input.place;
}

}  // namespace lumora
