// A TextInputStream in any encoding, compared with a plain walk over the same bytes.

#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "fuzz/lines.h"
#include "fuzz/strings.h"
#include "vell/streams.h"

using namespace fuzz;
using namespace standin;

namespace {

Object StreamOver(const std::string& contents) {
  const int file = memfd_create("lines", 0);
  // pwrite leaves the file offset at 0, so the stream starts reading at the first byte.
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
  // An odd count in an encoding with wider units makes the next line start in the middle of a
  // unit.
  const auto bytesBetweenLines = input.ConsumeIntegralInRange<uint8_t>(0, 3);
  const std::string contents = padding + input.ConsumeRemainingBytesAsString();

  const Object stream = StreamOver(contents);
  TextInputStreamEncodingSetter(stream, encodingObject);
  std::string_view rest = contents;
  while (!TextInputStreamEOF(stream)) {
    // The stream may not promise more once the walk has used up the bytes; the check after the
    // loop covers the opposite case.
    Require(!rest.empty());
    Require(Bytes(Checked(TextInputStreamReadLine(stream, nullptr))) ==
            ConsumeLine(rest, encoding));
    Require(Bytes(Checked(TextInputStreamRead(stream, bytesBetweenLines, nullptr))) ==
            Consume(rest, bytesBetweenLines));
    // The position must count the bytes handed out, not those buffered: with 10 bytes and 4 left
    // in rest, it is 6.
    Require(TextInputStreamGetPosition(stream) == std::ssize(contents) - std::ssize(rest));
  }
  Require(rest.empty());

  // The second pass, through the other line reader, compares nothing; it only has to reach the end
  // again after the rewind.
  TextInputStreamSetPosition(stream, 0, 0);
  while (!TextInputStreamEOF(stream)) Own(TextInputStreamReadLineT(stream, nullptr));
  return 0;
}
