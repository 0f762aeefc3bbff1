#include "core/string/number_strings.h"

#include <cinttypes>
#include <string>

#include "base/bytes.h"
#include "base/c_locale.h"

namespace vell {
namespace {

template <typename T>
string BytesOf(T value, TextEncodingCode encoding) {
  return string(ViewBytes(&value, sizeof value), encoding);
}

uint64_t ParseDigits(std::string_view digits, int base, bool* error) {
  if (error) *error = false;
  uint64_t value = 0;
  for (const uint8_t byte : digits) {
    const int digit = HexDigitValue(byte);
    if (digit >= 0 && digit < base) {
      value = value * base + digit;
    } else if (error) {
      *error = true;
    }
  }
  return value;
}

}  // namespace

string FormatInt64(int64_t value) { return string(std::to_string(value), kEncodingASCII); }

string FormatUInt64(uint64_t value) { return string(std::to_string(value), kEncodingASCII); }

string FormatDouble(bool scientific, double value) {
  return string(NoLocale::Format(scientific ? "%e" : "%g", value), kEncodingASCII);
}

string HexString32(uint64_t value) {
  return string(NoLocale::Format("%08" PRIX32, static_cast<uint32_t>(value)), kEncodingASCII);
}

string HexStringPtr(uint64_t value) {
  if (value <= UINT32_MAX) return HexString32(value);
  return string(NoLocale::Format("%016" PRIX64, value), kEncodingASCII);
}

string OSTypeToString(uint32_t code) { return BytesOf(SwapEndian(code), kEncodingMacRoman); }

string UInt16ToBytes(uint16_t value) { return BytesOf(value, kEncodingASCII); }

string UInt32ToBytes(uint32_t value) { return BytesOf(SwapEndian(value), kEncodingASCII); }

uint64_t parseHexDigits(std::string_view digits, bool* error) {
  return ParseDigits(digits, 16, error);
}

uint64_t parseOctalDigits(std::string_view digits, bool* error) {
  return ParseDigits(digits, 8, error);
}

uint64_t parseBinaryDigits(std::string_view digits, bool* error) {
  return ParseDigits(digits, 2, error);
}

}  // namespace vell
