// Classic Strings in encodings other than UTF-8.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "standin/values.h"

namespace test {

inline constexpr uint32_t kMacRoman = 0x0;
inline constexpr uint32_t kUTF16 = 0x100;
inline constexpr uint32_t kWindows1252 = 0x500;
inline constexpr uint32_t kWindows1251 = 0x502;
inline constexpr uint32_t kJohab = 0x510;
inline constexpr uint32_t kISO2022JP = 0x820;
inline constexpr uint32_t kEUCJP = 0x920;
inline constexpr uint32_t kShiftJIS = 0xA01;
inline constexpr uint32_t kKOI8R = 0xA02;
inline constexpr uint32_t kUnconvertibleBig5 = 0xA03;
inline constexpr uint32_t kEBCDIC = 0xC02;
inline constexpr uint32_t kUTF32 = 0x0C000100;
inline constexpr uint32_t kUTF16BE = 0x10000100;
inline constexpr uint32_t kUTF16LE = 0x14000100;
inline constexpr uint32_t kUTF32BE = 0x18000100;

// All that there is to a String, for comparing.
struct Labelled {
  std::string bytes;
  uint32_t encoding = standin::kUTF8;

  standin::String Make() const { return standin::Str(bytes, encoding); }
  bool operator==(const Labelled&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Labelled& value);

// Releases the result of an entry point, which must be a well-formed record. Nil counts as ASCII.
Labelled TakeLabelled(stringStorage* result);

// The text in another encoding, converted without the library's help.
Labelled In(uint32_t encoding, std::string_view utf8);

inline standin::String StrIn(uint32_t encoding, std::string_view utf8) {
  return In(encoding, utf8).Make();
}

}  // namespace test
