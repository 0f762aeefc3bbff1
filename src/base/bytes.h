// Runs of bytes: ASCII classes, comparison, unaligned access and byte order.
// Nothing here depends on the process locale.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vell {

static_assert(std::endian::native == std::endian::little, "stored formats assume this host order");

constexpr uint8_t ASCIIToLower(uint8_t byte) {
  return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

constexpr uint8_t ASCIIToUpper(uint8_t byte) {
  return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte;
}

constexpr bool IsASCIIDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

constexpr bool IsASCIILetter(uint8_t byte) { return ASCIIToLower(byte) != ASCIIToUpper(byte); }

inline constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The value of a hexadecimal digit of either case; -1 for any other byte.
constexpr int HexDigitValue(uint8_t byte) {
  if (IsASCIIDigit(byte)) return byte - '0';
  const uint8_t letter = ASCIIToLower(byte);
  return letter >= 'a' && letter <= 'f' ? letter - 'a' + 10 : -1;
}

// Whether every byte is below 0x80.
bool AllBytesAreASCII(std::string_view bytes);

// Orders two runs by unsigned byte value, zero bytes included; a prefix sorts first. -1, 0 or 1.
int32_t CompareBytes(std::string_view a, std::string_view b);

// The same ignoring ASCII case; only the sign counts. Of two runs of one length, one without
// memory behind it sorts first.
int32_t CompareBytesNoCase(std::string_view a, std::string_view b);

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || CompareBytesNoCase(a, b) == 0);
}

// Orders two C strings ignoring ASCII case. Either may be null, which sorts first.
int32_t CStrCaseCompare(const char* a, const char* b);

// Reads spaces, an optional sign and decimal digits, up to the first other byte. No digits give 0
// and overflow wraps.
int64_t ParseDecimalInteger(std::string_view text);

inline int64_t CStrToInteger(const char* text) { return text ? ParseDecimalInteger(text) : 0; }

// Raw memory as a run of bytes.
inline std::string_view ViewBytes(const void* data, size_t count) {
  return {static_cast<const char*>(data), count};
}

// Copies the bytes to `out` and returns the end of the copy. The copy of a range of bytes is not
// always a call of memcpy, and with short ranges one after the other, a byte loop costs more.
inline char* CopyBytes(std::string_view bytes, char* out) {
  if (bytes.empty()) return out;
  std::memcpy(out, bytes.data(), bytes.size());
  return out + bytes.size();
}

inline void ReverseBytes(void* buffer, size_t count) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  std::reverse(bytes, bytes + count);
}

// An integer or floating-point value of any width with its bytes in the opposite order.
template <typename T>
constexpr T SwapEndian(T value) {
  auto bytes = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
  std::reverse(bytes.begin(), bytes.end());
  return std::bit_cast<T>(bytes);
}

// Reverses the low four bytes, a four-character code, and keeps the high four.
constexpr uint64_t SwapEndianLong(uint64_t value) {
  return (value & ~uint64_t{UINT32_MAX}) | SwapEndian(static_cast<uint32_t>(value));
}

// Reads a value in host (little-endian) order from memory of any alignment.
template <typename T>
T LoadUnaligned(const void* source) {
  T value;
  std::memcpy(&value, source, sizeof value);
  return value;
}

// Writes a value in host (little-endian) order to memory of any alignment.
template <typename T>
void StoreUnaligned(void* destination, T value) {
  std::memcpy(destination, &value, sizeof value);
}

template <typename T>
T LoadBigEndian(const void* source) {
  return SwapEndian(LoadUnaligned<T>(source));
}

template <typename T>
void StoreBigEndian(void* destination, T value) {
  StoreUnaligned(destination, SwapEndian(value));
}

// Reads what UInt16ToBytes wrote: the low byte comes first.
inline uint16_t BytesToUInt16(const void* bytes) { return LoadUnaligned<uint16_t>(bytes); }

// Reads what UInt32ToBytes wrote: the most significant byte comes first.
inline int64_t BytesToInt32(const void* bytes) { return LoadBigEndian<int32_t>(bytes); }

}  // namespace vell
