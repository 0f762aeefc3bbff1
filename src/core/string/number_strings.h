// Numbers as plain Strings for messages, keys and stored records, and runs of digits as numbers.
// The Strings are labelled ASCII unless said otherwise.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/string/string.h"

namespace vell {

string FormatInt64(int64_t value);
string FormatUInt64(uint64_t value);
inline string FormatLong(int64_t value) { return FormatInt64(value); }

// As "%e" prints it when `scientific`, otherwise as "%g" does; always with a decimal point.
string FormatDouble(bool scientific, double value);

// The low 32 bits as eight upper-case digits.
string HexString32(uint64_t value);
// Eight digits when they suffice, otherwise sixteen.
string HexStringPtr(uint64_t value);

// The four characters of a code, most significant first, in Mac Roman.
string OSTypeToString(uint32_t code);

// Two bytes, the low one first.
string UInt16ToBytes(uint16_t value);
// Four bytes, the most significant first.
string UInt32ToBytes(uint32_t value);

// These skip a byte that is no digit of the base and say so in `error`. Overflow wraps.
uint64_t parseHexDigits(std::string_view digits, bool* error = nullptr);
uint64_t parseOctalDigits(std::string_view digits, bool* error = nullptr);
uint64_t parseBinaryDigits(std::string_view digits, bool* error = nullptr);

}  // namespace vell
