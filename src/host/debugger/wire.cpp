#include "host/debugger/wire.h"

#include <bit>
#include <charconv>

namespace vell {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int DigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return 0;
}

void AppendHex(std::string& packet, std::string_view bytes) {
  for (const char byte : bytes) {
    const auto value = static_cast<uint8_t>(byte);
    packet += kDigits[value >> 4];
    packet += kDigits[value & 15];
  }
}

}  // namespace

uint64_t DecodeHexField(std::string_view digits, size_t bytes) {
  const size_t width = 2 * bytes;
  if (digits.size() > width) digits.remove_prefix(digits.size() - width);
  uint64_t value = 0;
  for (const char digit : digits) value = value << 4 | static_cast<uint64_t>(DigitValue(digit));
  return value;
}

PacketParser::PacketParser(std::string_view line) {
  size_t start = 0;
  for (;;) {
    const size_t space = line.find(' ', start);
    mFields.push_back(line.substr(start, space - start));
    if (mFields.size() == 2 && space != std::string_view::npos)
      mParameters = line.substr(space + 1);
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
}

std::string_view PacketParser::Field(size_t index) const {
  return index < mFields.size() ? mFields[index] : std::string_view();
}

std::optional<uint64_t> PacketParser::ResumeCount() const {
  const std::string_view field = Field(0);
  uint64_t count = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), count);
  if (field.empty() || error != std::errc() || end != field.data() + field.size()) return {};
  return count;
}

uint64_t PacketParser::Integer(size_t index, size_t bytes) const {
  return DecodeHexField(Text(index), bytes);
}

float PacketParser::Single(size_t index) const { return std::bit_cast<float>(UInt32(index)); }

double PacketParser::Double(size_t index) const { return std::bit_cast<double>(UInt64(index)); }

string PacketParser::String(size_t index) const {
  const std::string_view field = Text(index);
  const size_t colon = field.find(':');
  const auto encoding = static_cast<uint32_t>(DecodeHexField(field.substr(0, colon), 4));
  if (colon == std::string_view::npos) return {};
  std::string_view data = field.substr(colon + 1);
  while (!data.empty() && (data.back() == ' ' || data.back() == '\t')) data.remove_suffix(1);
  if (data.empty()) return {};
  std::string bytes((data.size() + 1) / 2, '\0');
  for (size_t digit = 0; digit < data.size(); ++digit) {
    const int shift = digit % 2 == 0 ? 4 : 0;
    bytes[digit / 2] = static_cast<char>(bytes[digit / 2] | DigitValue(data[digit]) << shift);
  }
  return {bytes, encoding};
}

PacketBuilder PacketBuilder::EchoOf(std::string_view name, const PacketParser& request) {
  PacketBuilder reply(name);
  if (const auto parameters = request.Parameters()) reply.Raw(*parameters);
  return reply;
}

PacketBuilder& PacketBuilder::Integer(uint64_t value, size_t bytes) {
  mPacket += ' ';
  for (size_t digit = 2 * bytes; digit-- > 0;) mPacket += kDigits[(value >> (4 * digit)) & 15];
  return *this;
}

PacketBuilder& PacketBuilder::Single(float value) { return UInt32(std::bit_cast<uint32_t>(value)); }

PacketBuilder& PacketBuilder::Double(double value) {
  return UInt64(std::bit_cast<uint64_t>(value));
}

PacketBuilder& PacketBuilder::Encoded(uint32_t encoding, std::string_view bytes) {
  Integer(encoding, 4);
  mPacket += ':';
  AppendHex(mPacket, bytes);
  return *this;
}

PacketBuilder& PacketBuilder::Raw(std::string_view text) {
  mPacket += ' ';
  mPacket += text;
  return *this;
}

}  // namespace vell
