// Input: a line that the debugging environment sends to a program that it debugs. Its fields,
// written back as the program writes its own packets, must read the same again: the echo of a
// request is the request, and each integer and string parameter keeps its value.

#include <cstdlib>

#include "host/debugger/wire.h"

namespace {

using namespace vell;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The line as a packet of the program's, which has no resume count before its name.
std::string_view WithoutResumeCount(std::string_view line) {
  const size_t space = line.find(' ');
  return space == line.npos ? std::string_view() : line.substr(space + 1);
}

void CheckParameter(const PacketParser& request, size_t index) {
  const uint64_t value = request.UInt64(index);
  const std::string integer = PacketBuilder("0 N").UInt64(value).Packet();
  Require(PacketParser(integer).UInt64(0) == value);
  Require(request.UInt8(index) == (value & 0xFF));
  Require(request.UInt32(index) == (value & 0xFFFFFFFF));
  Require(DecodeHexField(request.Text(index), 8) == value);

  const string text = request.String(index);
  if (!text.Get()) return;
  const std::string packet = PacketBuilder("0 N").Encoded(text.Encoding(), text.View()).Packet();
  const string reread = PacketParser(packet).String(0);
  Require(reread.Get() && reread.Encoding() == text.Encoding() && reread.View() == text.View());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const PacketParser request(line);
  const std::string_view packet = WithoutResumeCount(line);
  if (packet.empty() && line.find(' ') == line.npos) {
    Require(request.Command().empty() && !request.Parameters());
  } else {
    Require(packet.starts_with(request.Command()));
    Require(PacketBuilder::EchoOf(request.Command(), request).Packet() == packet);
  }
  for (size_t index = 0; index < 6; ++index) CheckParameter(request, index);
  return 0;
}
