// The numbers that name text encodings.
#pragma once

#include <cstdint>

namespace vell {

// Bits 0 to 15 are the base (the character set), 16 to 25 a variant of it, and 26 to 31 the format
// of a Unicode encoding.
using TextEncodingCode = uint32_t;

inline constexpr TextEncodingCode kEncodingMacRoman = 0x0;
inline constexpr TextEncodingCode kEncodingUTF16 = 0x100;  // Host order, no byte-order mark.
inline constexpr TextEncodingCode kEncodingISOLatin1 = 0x201;
inline constexpr TextEncodingCode kEncodingWindowsLatin1 = 0x500;
inline constexpr TextEncodingCode kEncodingASCII = 0x600;
inline constexpr TextEncodingCode kEncodingISO2022JP = 0x820;
inline constexpr TextEncodingCode kEncodingEUCJP = 0x920;
inline constexpr TextEncodingCode kEncodingShiftJIS = 0xA01;
inline constexpr TextEncodingCode kEncodingEBCDICLatinCore = 0xC01;
inline constexpr TextEncodingCode kEncodingEBCDIC037 = 0xC02;
inline constexpr TextEncodingCode kEncodingUnknown = 0xFFFF;  // Plain bytes.
inline constexpr TextEncodingCode kEncodingUTF8 = 0x08000100;
inline constexpr TextEncodingCode kEncodingUTF32 = 0x0C000100;  // Host order.
inline constexpr TextEncodingCode kEncodingUTF16BE = 0x10000100;
inline constexpr TextEncodingCode kEncodingUTF16LE = 0x14000100;
inline constexpr TextEncodingCode kEncodingUTF32BE = 0x18000100;
inline constexpr TextEncodingCode kEncodingUTF32LE = 0x1C000100;

constexpr uint32_t TextEncodingBase(TextEncodingCode code) { return code & 0xFFFF; }

// Whether the value lies in the range of bases that is set aside for Unicode.
constexpr bool IsUnicodeBase(uint32_t base) { return base >= 0x100 && base < 0x200; }

constexpr bool IsUTF16Encoding(TextEncodingCode code) {
  return code == kEncodingUTF16 || code == kEncodingUTF16BE || code == kEncodingUTF16LE;
}

constexpr bool IsUTF32Encoding(TextEncodingCode code) {
  return code == kEncodingUTF32 || code == kEncodingUTF32BE || code == kEncodingUTF32LE;
}

constexpr bool IsBigEndianEncoding(TextEncodingCode code) {
  return code == kEncodingUTF16BE || code == kEncodingUTF32BE;
}

// The bytes in the encoding's smallest unit: 1, 2 or 4.
constexpr uint32_t CodeUnitSize(TextEncodingCode code) {
  if (IsUTF16Encoding(code)) return 2;
  return IsUTF32Encoding(code) ? 4 : 1;
}

}  // namespace vell
