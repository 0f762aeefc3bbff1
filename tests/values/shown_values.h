// The results of conversions written out, so that a table of them reads as text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/support/runtime.h"

namespace test {

// The type picks the overload of std::to_string; a floating-point one would print six decimals.
template <typename T>
std::string Decimal(T value) {
  return std::to_string(value);
}

// Keeps at most 63 characters and cuts the rest without notice, so a longer format needs a larger
// buffer.
template <typename... Values>
std::string Printed(const char* format, Values... values) {
  char text[64];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

inline std::string Truth(bool value) { return value ? "True" : "False"; }
// Nine significant digits tell any two floats apart, as seventeen do for doubles; fewer could make
// different results read alike.
inline std::string Single(float value) { return Printed("%.9g", double{value}); }
inline std::string Double(double value) { return Printed("%.17g", value); }
inline std::string Colour(uint32_t value) { return Printed("&h%08X", value); }

inline std::string Address(void* value) {
  return Printed("&h%lX", reinterpret_cast<uintptr_t>(value));
}

inline std::string Bytes(stringStorage* value) { return Take(value); }
inline std::string Characters(RuntimeText* value) { return Take(value); }

}  // namespace test
