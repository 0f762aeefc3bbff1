#include "services/json/parser.h"

#include <unicode/utf8.h>
#include <yajl/yajl_parse.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/c_handle.h"
#include "base/c_locale.h"
#include "core/exception/raise.h"

namespace vell {
namespace {

// What yajl skips between tokens.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// yajl's words for a number that no value can hold. It says them itself only while it converts
// numbers, which it cannot do for Int64's minimum; so it hands the characters over instead.
constexpr std::string_view kIntegerOverflow = "parse error: integer overflow\n";
constexpr std::string_view kDoubleOverflow = "parse error: numeric (floating point) overflow\n";

struct NumberRefusal {
  std::string_view message;
  size_t consumed;  // As yajl counts them at a refused number: up to the number's first byte.
};

// What the callbacks share during one reading.
struct Reading {
  JSONListener& listener;
  yajl_handle parser = nullptr;
  int64_t depth = 0;  // The containers that are open.
  // Just past the outer value, once that is complete.
  std::optional<size_t> valueEnd;
  std::optional<NumberRefusal> refusal;

  // yajl holds back a token that more text could still finish, and its completion step finishes
  // only a token that a space ends. So an open string after the value would go unseen.
  bool HasTextAfterTheValue(std::string_view text) const {
    return valueEnd && text.find_first_not_of(kWhiteSpace, *valueEnd) != std::string_view::npos;
  }

  int Refuse(std::string_view message, size_t length) {
    const size_t consumed = yajl_get_bytes_consumed(parser);
    refusal = {message, consumed >= length ? consumed - length : 0};
    return 0;
  }
};

// Nothing may be thrown through the parser, which is written in C. `kNesting` is +1 for a callback
// that opens a container and -1 for one that closes it.
template <auto Method, int kNesting = 0, typename... Args>
int Tell(void* context, Args... args) {
  Reading& reading = *static_cast<Reading*>(context);
  reading.depth += kNesting;
  if (reading.depth == 0) reading.valueEnd = yajl_get_bytes_consumed(reading.parser);
  return RaisingIfOutOfMemory([&]() -> int { return (reading.listener.*Method)(args...); });
}

template <auto Method>
int TellBytes(void* context, const unsigned char* bytes, size_t count) {
  return Tell<Method>(context, ViewBytes(bytes, count));
}

// Nothing for a number too large for a Double. A tiny one becomes 0 or a subnormal, rounded as the
// C library rounds it for yajl.
std::optional<double> DoubleFrom(std::string_view characters) {
  double value = 0;
  const char* const end = characters.data() + characters.size();
  if (std::from_chars(characters.data(), end, value).ec != std::errc::result_out_of_range) {
    return value;
  }
  const NoLocale::Scope pointAsDecimalSign;
  errno = 0;
  value = std::strtod(std::string(characters).c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

// Numbers come as yajl found them in the text: an integer has neither fraction nor exponent.
int TellNumber(void* context, const char* characters, size_t count) {
  Reading& reading = *static_cast<Reading*>(context);
  const std::string_view number(characters, count);
  if (number.find_first_of(".eE") == std::string_view::npos) {
    int64_t value = 0;
    if (std::from_chars(characters, characters + count, value).ec != std::errc()) {
      return reading.Refuse(kIntegerOverflow, count);
    }
    return Tell<&JSONListener::Integer>(context, value);
  }
  const std::optional<double> value = DoubleFrom(number);
  return value ? Tell<&JSONListener::Double>(context, *value)
               : reading.Refuse(kDoubleOverflow, count);
}

constexpr yajl_callbacks kCallbacks = {
    .yajl_null = Tell<&JSONListener::Null>,
    .yajl_boolean = Tell<&JSONListener::Boolean, 0, int>,
    .yajl_number = TellNumber,
    .yajl_string = TellBytes<&JSONListener::String>,
    .yajl_start_map = Tell<&JSONListener::OpenMap, +1>,
    .yajl_map_key = TellBytes<&JSONListener::Key>,
    .yajl_end_map = Tell<&JSONListener::Close, -1>,
    .yajl_start_array = Tell<&JSONListener::OpenArray, +1>,
    .yajl_end_array = Tell<&JSONListener::Close, -1>,
};

// yajl grows its stack of open containers 128 bytes at a time, and a reallocation that copies the
// whole stack each time makes a deep text cost the square of its depth. So a block keeps its
// capacity in a header before it, and at least doubles that when it must grow.
constexpr size_t kHeaderSize = alignof(std::max_align_t);
constexpr size_t kMaxBlockSize = SIZE_MAX - kHeaderSize;

uint8_t* StartOf(void* block) { return static_cast<uint8_t*>(block) - kHeaderSize; }

size_t CapacityOf(void* block) {
  size_t capacity = 0;
  std::memcpy(&capacity, StartOf(block), sizeof capacity);
  return capacity;
}

void* BlockAt(void* start, size_t capacity) {
  if (!start) return nullptr;
  std::memcpy(start, &capacity, sizeof capacity);
  return static_cast<uint8_t*>(start) + kHeaderSize;
}

void* AllocateBlock(void*, size_t size) {
  return size > kMaxBlockSize ? nullptr : BlockAt(std::malloc(kHeaderSize + size), size);
}

// Where memory is short, it settles for the size asked.
void* ResizeBlock(void* context, void* block, size_t size) {
  if (!block) return AllocateBlock(context, size);
  const size_t capacity = CapacityOf(block);
  if (size <= capacity) return block;
  if (size > kMaxBlockSize) return nullptr;
  const size_t doubled = capacity <= kMaxBlockSize / 2 ? 2 * capacity : kMaxBlockSize;
  for (const size_t wanted : {std::max(size, doubled), size}) {
    if (void* const moved = std::realloc(StartOf(block), kHeaderSize + wanted)) {
      return BlockAt(moved, wanted);
    }
  }
  return nullptr;
}

void FreeBlock(void*, void* block) {
  if (block) std::free(StartOf(block));
}

constexpr yajl_alloc_funcs kGrowingBlocks = {
    .malloc = AllocateBlock, .realloc = ResizeBlock, .free = FreeBlock, .ctx = nullptr};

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

// What yajl found wrong, at the last of the bytes that it had read. After the completion step, or
// the control character, it counts only that one byte.
JSONSyntaxError SyntaxError(std::string_view text, std::string message, size_t consumed) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  consumed = std::min(consumed, text.size());
  return {std::move(message), JSONErrorCharacterOffset(bytes, consumed ? consumed - 1 : 0)};
}

// The code unit of the escape \uXXXX at `at`, if one stands there.
std::optional<uint16_t> EscapedUnitAt(std::string_view text, size_t at) {
  constexpr size_t kLength = 6;
  if (at + kLength > text.size() || text.substr(at, 2) != "\\u") return std::nullopt;
  const char* const digits = text.data() + at + 2;
  uint16_t unit = 0;
  const auto [end, error] = std::from_chars(digits, digits + 4, unit, 16);
  if (error != std::errc() || end != digits + 4) return std::nullopt;
  return unit;
}

bool IsHighSurrogate(std::optional<uint16_t> unit) {
  return unit && *unit >= 0xD800 && *unit <= 0xDBFF;
}
bool IsLowSurrogate(std::optional<uint16_t> unit) {
  return unit && *unit >= 0xDC00 && *unit <= 0xDFFF;
}

// yajl joins a high surrogate with whatever escape follows it, so "\ud800\u0041" would become one
// character that the text never had, and the A would be lost. Such a surrogate stands alone, and
// becomes "?" as yajl makes of one that no escape follows. "\u003f" is as long as what it
// replaces, so an error is still found where it is in the text. Nothing when nothing is replaced.
std::optional<std::string> WithLoneHighSurrogatesReplaced(std::string_view text) {
  std::optional<std::string> replaced;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') inString = !inString;
    if (!inString || text[i] != '\\') continue;
    constexpr size_t kEscapeLength = 6;
    const std::optional<uint16_t> next = EscapedUnitAt(text, i + kEscapeLength);
    if (IsHighSurrogate(EscapedUnitAt(text, i)) && next && !IsLowSurrogate(next)) {
      if (!replaced) replaced.emplace(text);
      replaced->replace(i, kEscapeLength, "\\u003f");
    }
    ++i;  // The escaped character, which may be a quotation mark.
  }
  return replaced;
}

// The position of the first byte that begins no well-formed UTF-8 character.
std::optional<size_t> FirstMalformedByte(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  for (size_t position = 0; position < text.size();) {
    const size_t start = position;
    UChar32 character;
    U8_NEXT(bytes, position, text.size(), character);
    if (character < 0) return start;
  }
  return std::nullopt;
}

// What yajl is to read in place of the text, where it would misread the text. Nothing when it
// reads the text as it is. yajl tests only the shape of UTF-8, so it takes an overlong form such as
// C0 AF for "/", a surrogate, or a code point past U+10FFFF. The first byte of the first malformed
// character becomes one that it refuses, so that it stops there, with its own words.
std::optional<std::string> TextForYajl(std::string_view text) {
  std::optional<std::string> replaced = WithLoneHighSurrogatesReplaced(text);
  const std::optional<size_t> malformed = FirstMalformedByte(replaced ? *replaced : text);
  if (!malformed) return replaced;
  if (!replaced) replaced.emplace(text);
  constexpr char kNeverInUTF8 = '\xFF';
  (*replaced)[*malformed] = kNeverInUTF8;
  return replaced;
}

}  // namespace

std::optional<JSONSyntaxError> ReadJSON(std::string_view original, JSONListener& listener) {
  std::optional<std::string> replaced;
  const bool scanned = RaisingIfOutOfMemory([&] {
    replaced = TextForYajl(original);
    return true;
  });
  if (!scanned) return std::nullopt;
  const std::string_view text = replaced ? *replaced : original;
  yajl_alloc_funcs blocks = kGrowingBlocks;  // The parser copies them.
  Reading reading{listener};
  const CHandle<yajl_handle_t, yajl_free> parser(yajl_alloc(&kCallbacks, &blocks, &reading));
  reading.parser = parser.get();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  yajl_status status = yajl_parse(parser.get(), bytes, text.size());
  if (status == yajl_status_ok && reading.HasTextAfterTheValue(text)) {
    // No token takes in a control character, an open string included, so yajl now sees the text
    // after the value and refuses it, as its own completion step does with a token that a space
    // ends.
    constexpr uint8_t kControlCharacter = 0x01;
    status = yajl_parse(parser.get(), &kControlCharacter, 1);
  }
  if (status == yajl_status_ok) status = yajl_complete_parse(parser.get());

  if (reading.refusal) {
    const auto& [message, consumed] = *reading.refusal;
    return SyntaxError(text, std::string(message), consumed);
  }
  if (status != yajl_status_error) return std::nullopt;

  const auto freeError = [&](unsigned char* message) { yajl_free_error(parser.get(), message); };
  const std::unique_ptr<unsigned char, decltype(freeError)> message(
      yajl_get_error(parser.get(), 0, bytes, text.size()), freeError);
  return SyntaxError(text, message ? reinterpret_cast<const char*>(message.get()) : "",
                     yajl_get_bytes_consumed(parser.get()));
}

}  // namespace vell
