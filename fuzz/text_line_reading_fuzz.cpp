// The newer API's ReadLine, compared with a plain walk over the same bytes.

#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "fuzz/lines.h"
#include "fuzz/strings.h"
#include "standin/io.h"
#include "standin/memory_blocks.h"
#include "vell/io.h"
#include "vell/text.h"

using namespace fuzz;
using namespace standin;

namespace {

struct Form {
  const char* name;
  std::string_view mark;
  const char* nameWithoutMark;
  uint32_t classicCode;  // Of an encoding with the same code units.
};

constexpr Form kForms[] = {
    {"UTF-8", "", "UTF-8", kUTF8},
    {"Shift_JIS", "", "Shift_JIS", kUTF8},
    {"UTF-16LE", "", "UTF-16LE", 0x14000100},
    {"UTF-32BE", "", "UTF-32BE", 0x18000100},
    {"UTF-16", "\xFE\xFF", "UTF-16BE", 0x10000100},
    {"UTF-16", "\xFF\xFE", "UTF-16LE", 0x14000100},
    {"UTF-32", {"\xFF\xFE\0\0", 4}, "UTF-32LE", 0x1C000100},
};

// Only the file's first character can be its mark; further on, the same character is text.
std::string Decoded(const std::string& bytes, const Form& form, bool atStart) {
  constexpr std::string_view kMark = "\uFEFF";
  const Object encoding = EncodingNamed(form.nameWithoutMark);
  const std::string text = Take(TextEncoding_ConvertDataToText(encoding, NewBlock(bytes), true));
  return atStart && !form.mark.empty() && text.starts_with(kMark) ? text.substr(kMark.size())
                                                                  : text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  FuzzedDataProvider input(data, size);
  const Form form = input.PickValueInArray(kForms);
  // The padding brings the input near the edge of the stream's buffer.
  const std::string padding(input.ConsumeBool() ? 4080 : 0, 'x');
  const std::string contents =
      std::string(form.mark) + padding + input.ConsumeRemainingBytesAsString();

  const int file = memfd_create("lines", 0);
  Require(pwrite(file, contents.data(), contents.size(), 0) == std::ssize(contents));
  const Object stream = New("Vell.IO.TextInputStream");
  TextInputStream_Constructor(stream, file, kVellIODescriptor, EncodingNamed(form.name));

  std::string_view rest = contents;
  while (!TextInputStream_EOF(stream)) {
    Require(!rest.empty());
    const std::string line = Take(TextInputStream_ReadLine(stream));
    const bool atStart = rest.size() == contents.size();
    Require(line == Decoded(ConsumeLine(rest, form.classicCode), form, atStart));
    Require(TextInputStream_BytePosition(stream) == std::ssize(contents) - std::ssize(rest));
  }
  Require(rest.empty());
  return 0;
}
