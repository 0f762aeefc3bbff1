#include "services/json/parser.h"

#include <unicode/utf8.h>
#include <yajl/yajl_parse.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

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

}  // namespace

std::optional<JSONSyntaxError> ReadJSON(std::string_view text, JSONListener& listener) {
  const NoLocale::Scope pointAsDecimalSign;
  yajl_alloc_funcs blocks = kGrowingBlocks;  // The parser copies them.
  const CHandle<yajl_handle_t, yajl_free> parser(yajl_alloc(&kCallbacks, &blocks, &listener));
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  yajl_status status = yajl_parse(parser.get(), bytes, text.size());
  if (status == yajl_status_ok) status = yajl_complete_parse(parser.get());
  if (status != yajl_status_error) return std::nullopt;

  const auto freeError = [&](unsigned char* message) { yajl_free_error(parser.get(), message); };
  const std::unique_ptr<unsigned char, decltype(freeError)> message(
      yajl_get_error(parser.get(), 0, bytes, text.size()), freeError);
  const size_t consumed = std::min(yajl_get_bytes_consumed(parser.get()), text.size());
  return JSONSyntaxError{message ? reinterpret_cast<const char*>(message.get()) : "",
                         JSONErrorCharacterOffset(bytes, consumed ? consumed - 1 : 0)};
}

}  // namespace vell
