#include "services/json/parser.h"

#include <unicode/utf8.h>
#include <yajl/yajl_parse.h>

#include <algorithm>

#include "base/bytes.h"
#include "base/c_handle.h"
#include "base/c_locale.h"
#include "core/exception/raise.h"

namespace vell {
namespace {

// Nothing may be thrown through the parser, which is written in C.
template <auto Method, typename... Args>
int Tell(void* listener, Args... args) {
  return RaisingIfOutOfMemory(
      [&]() -> int { return (static_cast<JSONListener*>(listener)->*Method)(args...); });
}

template <auto Method>
int TellBytes(void* listener, const unsigned char* bytes, size_t count) {
  return Tell<Method>(listener, ViewBytes(bytes, count));
}

constexpr yajl_callbacks kCallbacks = {
    .yajl_null = Tell<&JSONListener::Null>,
    .yajl_boolean = Tell<&JSONListener::Boolean, int>,
    .yajl_integer = Tell<&JSONListener::Integer, long long>,
    .yajl_double = Tell<&JSONListener::Double, double>,
    .yajl_string = TellBytes<&JSONListener::String>,
    .yajl_start_map = Tell<&JSONListener::OpenMap>,
    .yajl_map_key = TellBytes<&JSONListener::Key>,
    .yajl_end_map = Tell<&JSONListener::Close>,
    .yajl_start_array = Tell<&JSONListener::OpenArray>,
    .yajl_end_array = Tell<&JSONListener::Close>,
};

// The complete characters before `limit`, up to the first zero byte or malformed sequence.
int64_t JSONErrorCharacterOffset(const uint8_t* bytes, size_t limit) {
  int64_t count = 0;
  for (size_t position = 0; position < limit; ++count) {
    UChar32 character;
    U8_NEXT(bytes, position, limit, character);
    if (character <= 0) break;
  }
  return count;
}

}  // namespace

std::optional<JSONSyntaxError> ReadJSON(std::string_view text, JSONListener& listener) {
  const NoLocale::Scope pointAsDecimalSign;
  const CHandle<yajl_handle_t, yajl_free> parser(yajl_alloc(&kCallbacks, nullptr, &listener));
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  yajl_status status = yajl_parse(parser.get(), bytes, text.size());
  if (status == yajl_status_ok) status = yajl_complete_parse(parser.get());
  if (status != yajl_status_error) return std::nullopt;

  const MallocHandle<unsigned char> message(yajl_get_error(parser.get(), 0, bytes, text.size()));
  const size_t consumed = std::min(yajl_get_bytes_consumed(parser.get()), text.size());
  return JSONSyntaxError{message ? reinterpret_cast<const char*>(message.get()) : "",
                         JSONErrorCharacterOffset(bytes, consumed ? consumed - 1 : 0)};
}

}  // namespace vell
