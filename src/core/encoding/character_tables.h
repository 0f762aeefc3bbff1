// What is known of the characters of each encoding without converting them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/encoding/encoding_code.h"

namespace vell {

// Tells the characters of a double-byte encoding apart. Such a character is a lead byte with the
// byte after it, or any other single byte.
class LeadByteSet {
 public:
  struct Range {
    uint8_t first = 1;
    uint8_t last = 0;
  };

  constexpr LeadByteSet(Range low, Range high) : mLow(low), mHigh(high) {}
  constexpr explicit LeadByteSet(Range only) : LeadByteSet(only, only) {}

  constexpr bool IsLeadByte(uint8_t byte) const {
    return (byte >= mLow.first && byte <= mLow.last) || (byte >= mHigh.first && byte <= mHigh.last);
  }

  // The bytes in the first character of a text that is not empty.
  constexpr size_t CharLength(std::string_view text) const {
    return text.size() > 1 && IsLeadByte(text.front()) ? 2 : 1;
  }

 private:
  Range mLow;
  Range mHigh;
};

// Null unless the encoding is a double-byte one.
const LeadByteSet* GetDoubleByteParseTable(TextEncodingCode code);

// The case maps of a single-byte encoding.
struct SingleByteCharacterTable {
  std::array<uint8_t, 256> upper;
  std::array<uint8_t, 256> lower;
};

// Null for an encoding without a table, which includes all that are not single-byte.
const SingleByteCharacterTable* GetSingleByteCharacterTable(TextEncodingCode code);

// The place of a byte in the one order in which all encodings with a table sort.
uint8_t SortWeight(uint8_t byte);

// The first code unit, of whatever size and byte order. Missing bytes read as zero.
char32_t CodeUnitAt(std::string_view text, TextEncodingCode code);

// Orders by bytes, ignoring the case of ASCII letters but not of bytes that are merely a part of
// another character. Only the sign counts.
int32_t CompareIgnoringASCIICase(std::string_view a, std::string_view b, TextEncodingCode code);

}  // namespace vell
