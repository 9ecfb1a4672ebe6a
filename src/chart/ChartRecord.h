#pragma once
// One saved chart as a value: the panel's moment, person and place, and each
// method's own fields. The record files' encoding of it lives with the store.
#include <array>
#include <cstdint>
#include <string>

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

}  // namespace lumora
