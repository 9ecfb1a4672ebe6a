#pragma once
// Floor division and the non-negative remainder. Chart rules use "mod" and
// "floor" in the mathematical sense; C++ `%`, `/` and casts truncate toward zero
// and go wrong for negative values, so every such rule goes through these.
#include <cmath>
#include <cstdint>

namespace lumora {

// Remainder in [0, n) for n > 0, whatever the sign of a.
constexpr std::int64_t Mod(std::int64_t a, std::int64_t n) {
  const std::int64_t r = a % n;
  return r < 0 ? r + n : r;
}

// ⌊a / n⌋ for n > 0.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t n) {
  const std::int64_t q = a / n;
  return (a % n != 0 && a < 0) ? q - 1 : q;
}

// ⌊x⌋ as an integer.
inline std::int64_t FloorInt(double x) { return static_cast<std::int64_t>(std::floor(x)); }

// ⌈x⌉ as an integer.
inline std::int64_t CeilInt(double x) { return static_cast<std::int64_t>(std::ceil(x)); }

}  // namespace lumora
