#include "values/number/digits.h"

#include <algorithm>

namespace vell {
namespace {

std::optional<Radix> RadixOfLetter(uint8_t letter) {
  switch (ASCIIToLower(letter)) {
    case 'b': return kBinary;
    case 'o': return kOctal;
    case 'h': return kHexadecimal;
    default: return std::nullopt;
  }
}

}  // namespace

void SkipBlanks(std::string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
}

std::string_view TakeDecimalDigits(std::string_view& text) {
  const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
  text.remove_prefix(digits.size());
  return digits;
}

std::optional<Radix> ReadRadixPrefix(std::string_view& text) {
  if (text.size() < 2 || text[0] != '&') return std::nullopt;
  const std::optional<Radix> radix = RadixOfLetter(static_cast<uint8_t>(text[1]));
  if (radix) text.remove_prefix(2);
  return radix;
}

uint64_t ReadInteger(std::string_view text, bool allowSign) {
  if (const std::optional<Radix> radix = ReadRadixPrefix(text)) return ReadDigits(text, *radix);
  const bool negative = allowSign && Take(text, '-');
  const uint64_t value = ReadDigits(text, kDecimal);
  return negative ? 0 - value : value;
}

std::string RadixDigits(uint64_t value, Radix radix) {
  const auto base = static_cast<uint64_t>(radix);
  std::string digits;
  do {
    digits += kHexDigits[value % base];
    value /= base;
  } while (value != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace vell
