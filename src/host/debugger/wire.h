// The debugger's packets: lines of fields split by single spaces. Field 0 is the resume count in
// decimal, field 1 the message name, and the parameters follow. Integers travel as fixed-width
// upper-case hexadecimal, most significant byte first; strings as an encoding code, a colon and
// the hexadecimal of their bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/string/string.h"

namespace vell {

// Encoding codes that the debugger puts on strings besides the String's own.
inline constexpr uint32_t kWireUTF8 = 0x08000100;
inline constexpr uint32_t kWireBytes = 0x0000FFFF;
inline constexpr uint32_t kWireLengthPrefixed = 0x00000000;
inline constexpr uint32_t kWireWide = 0x14000100;

// Reads one received line. The fields are found once, when it is made.
class PacketParser {
 public:
  explicit PacketParser(std::string_view line);

  // The resume count, or none when field 0 is not a decimal number.
  std::optional<uint64_t> ResumeCount() const;
  std::string_view Command() const { return Field(1); }
  // Parameter `index` counts from the first field after the name; missing ones are empty.
  std::string_view Text(size_t index) const { return Field(index + 2); }
  // Everything from the first parameter to the end of the line, unchanged; none when the line
  // ends with the name.
  std::optional<std::string_view> Parameters() const { return mParameters; }

  uint8_t UInt8(size_t index) const { return static_cast<uint8_t>(Integer(index, 1)); }
  uint16_t UInt16(size_t index) const { return static_cast<uint16_t>(Integer(index, 2)); }
  uint32_t UInt32(size_t index) const { return static_cast<uint32_t>(Integer(index, 4)); }
  uint64_t UInt64(size_t index) const { return Integer(index, 8); }
  float Single(size_t index) const;
  double Double(size_t index) const;
  // Nil when the field has no data after its colon.
  string String(size_t index) const;

 private:
  std::string_view Field(size_t index) const;
  uint64_t Integer(size_t index, size_t bytes) const;

  std::vector<std::string_view> mFields;
  std::optional<std::string_view> mParameters;
};

// Decodes hexadecimal digits: a short field is extended with zeros on the left, a long one keeps
// its last 2 * `bytes` digits. Only 0-9 and A-F are digits.
uint64_t DecodeHexField(std::string_view digits, size_t bytes);

// Builds one packet to send, without the resume count and the line feed, which the connection adds.
class PacketBuilder {
 public:
  explicit PacketBuilder(std::string_view name) : mPacket(name) {}
  // The name, then the request's parameters as they came.
  static PacketBuilder EchoOf(std::string_view name, const PacketParser& request);

  PacketBuilder& UInt8(uint8_t value) { return Integer(value, 1); }
  PacketBuilder& UInt16(uint16_t value) { return Integer(value, 2); }
  PacketBuilder& UInt32(uint32_t value) { return Integer(value, 4); }
  PacketBuilder& UInt64(uint64_t value) { return Integer(value, 8); }
  PacketBuilder& Address(const void* address) {
    return Integer(reinterpret_cast<uintptr_t>(address), 8);
  }
  PacketBuilder& Single(float value);
  PacketBuilder& Double(double value);
  PacketBuilder& Encoded(uint32_t encoding, std::string_view bytes);
  PacketBuilder& Raw(std::string_view text);

  const std::string& Packet() const { return mPacket; }

 private:
  PacketBuilder& Integer(uint64_t value, size_t bytes);

  std::string mPacket;
};

}  // namespace vell
