// Input: the value of a response header, as a server sends it. libsoup splits the header lines;
// what the library reads of their values is the body's length and the charset of the
// "Content-Type". A length is given only for a plain decimal count, and it reads back from its
// own decimal text; the charset is that of the first field that names one, whatever comes before
// or after it.

#include <cstdlib>
#include <string>

#include "core/encoding/encoding_code.h"
#include "services/http/http_client.h"

namespace {

using namespace vell;

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);

  const int64_t length = ParseContentLength(value);
  Require(length >= -1);
  if (length >= 0) {
    Require(value.find_first_not_of("0123456789") == std::string::npos);
    Require(ParseContentLength(std::to_string(length)) == length);
  }

  const TextEncodingCode charset = CharsetOf(value);
  Require(CharsetOf("text/plain;" + value) == charset);
  if (charset != kEncodingUnknown) {
    Require(CharsetOf(value + "; charset=UTF-16") == charset);
  }
  return 0;
}
