#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

// What all readers and writers of numbers share. The readers take what they read off the front of
// the text, and their values wrap around at 64 bits.
namespace vell {

enum Radix : int { kBinary = 2, kOctal = 8, kDecimal = 10, kHexadecimal = 16 };

// The blanks that may stand before a number.
inline constexpr std::string_view kBlanks = " \t\n\r";

void SkipBlanks(std::string_view& text);

// Takes the character off the text if it comes next.
template <typename Char>
bool Take(std::basic_string_view<Char>& text, char character) {
  if (!text.starts_with(static_cast<Char>(character))) return false;
  text.remove_prefix(1);
  return true;
}

// Reads up to the first character that is no digit of the radix.
template <typename Char>
uint64_t ReadDigits(std::basic_string_view<Char>& text, Radix radix) {
  uint64_t value = 0;
  for (; !text.empty(); text.remove_prefix(1)) {
    const auto code = static_cast<uint32_t>(text.front());
    const int digit = code < 0x80 ? HexDigitValue(static_cast<uint8_t>(code)) : -1;
    if (digit < 0 || digit >= radix) break;
    value = value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit);
  }
  return value;
}

// Reads decimal digits as they stand.
std::string_view TakeDecimalDigits(std::string_view& text);

// Reads "&h", "&o" or "&b", in either case.
std::optional<Radix> ReadRadixPrefix(std::string_view& text);

// A radix prefix and its digits, or else decimal digits, after a "-" if `allowSign` is set.
uint64_t ReadInteger(std::string_view text, bool allowSign);

// At least one digit, in upper case, with no sign or prefix.
std::string RadixDigits(uint64_t value, Radix radix);

}  // namespace vell
