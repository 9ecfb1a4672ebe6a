#pragma once
// Little-endian integer fields inside byte buffers, independent of the host.
#include <cstdint>

namespace lumora {

inline std::uint32_t LoadU32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}
inline std::int32_t LoadI32(const char* p) { return static_cast<std::int32_t>(LoadU32(p)); }
inline std::int16_t LoadI16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
}
inline std::uint8_t LoadU8(const char* p) { return static_cast<std::uint8_t>(*p); }

inline void StoreU32(char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void StoreI32(char* p, std::int32_t v) { StoreU32(p, static_cast<std::uint32_t>(v)); }
inline void StoreI16(char* p, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  p[0] = static_cast<char>(u & 0xFF);
  p[1] = static_cast<char>(u >> 8);
}
inline void StoreU8(char* p, std::uint8_t v) { *p = static_cast<char>(v); }

}  // namespace lumora
