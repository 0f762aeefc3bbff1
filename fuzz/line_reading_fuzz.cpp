// A TextInputStream in any encoding, compared with a plain walk over the same bytes.

#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "fuzz/strings.h"
#include "vell/streams.h"

using namespace fuzz;
using namespace standin;

namespace {

// An ASCII control character as one code unit of the encoding.
std::string Unit(char character, uint32_t encoding) {
  switch (encoding) {
    case 0x100:
    case 0x14000100: return {character, 0};
    case 0x10000100: return {0, character};
    case 0x0C000100:
    case 0x1C000100: return {character, 0, 0, 0};
    case 0x18000100: return {0, 0, 0, character};
    default: return {character};
  }
}

std::string_view Consume(std::string_view& rest, size_t count) {
  const std::string_view taken = rest.substr(0, count);
  rest.remove_prefix(taken.size());
  return taken;
}

std::string ConsumeLine(std::string_view& rest, uint32_t encoding) {
  const std::string carriageReturn = Unit('\r', encoding);
  const std::string lineFeed = Unit('\n', encoding);
  std::string line;
  while (!rest.empty()) {
    const std::string_view unit = Consume(rest, lineFeed.size());
    if (unit == carriageReturn && rest.starts_with(lineFeed)) Consume(rest, lineFeed.size());
    if (unit == carriageReturn || unit == lineFeed) break;
    line += unit;
  }
  return line;
}

Object StreamOver(const std::string& contents) {
  const int file = memfd_create("lines", 0);
  Require(pwrite(file, contents.data(), contents.size(), 0) == std::ssize(contents));
  Object stream = New("TextInputStream");
  TextInputStreamHandleCtor(stream, file, kVellStreamDescriptor);
  return stream;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint32_t encoding = PickEncoding(input);
  const Object encodingObject = Own(GetEncodingObjectFromCode(encoding));
  // The padding brings the input near the edge of the stream's buffer.
  const std::string padding(input.ConsumeIntegralInRange<size_t>(0, 1100), 'x');
  const auto bytesBetweenLines = input.ConsumeIntegralInRange<uint8_t>(0, 3);
  const std::string contents = padding + input.ConsumeRemainingBytesAsString();

  const Object stream = StreamOver(contents);
  TextInputStreamEncodingSetter(stream, encodingObject);
  std::string_view rest = contents;
  while (!TextInputStreamEOF(stream)) {
    Require(!rest.empty());
    Require(Bytes(Checked(TextInputStreamReadLine(stream, nullptr))) ==
            ConsumeLine(rest, encoding));
    Require(Bytes(Checked(TextInputStreamRead(stream, bytesBetweenLines, nullptr))) ==
            Consume(rest, bytesBetweenLines));
    Require(TextInputStreamGetPosition(stream) == std::ssize(contents) - std::ssize(rest));
  }
  Require(rest.empty());

  TextInputStreamSetPosition(stream, 0, 0);
  while (!TextInputStreamEOF(stream)) Own(TextInputStreamReadLineT(stream, nullptr));
  return 0;
}
