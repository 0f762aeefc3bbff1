#pragma once

#include <unicode/utypes.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/text/text.h"

namespace vell {

// A Text whose code units are still being written, so that they need not be copied afterwards.
class TextBuffer {
 public:
  // Raises OutOfMemoryException when a Text of that many units cannot be had.
  explicit TextBuffer(size_t capacity);
  ~TextBuffer();
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  // False when there is nothing to write to: the capacity was 0, or too large.
  explicit operator bool() const { return mRecord != nullptr; }
  char16_t* Data();

  // The Text of the whole buffer. `characterCount` is 0 when the caller has not counted them.
  TextHandle Finish(uint32_t characterCount = 0);

 private:
  RuntimeText* mRecord = nullptr;
};

// The Text made by an ICU function of the usual shape, called as `write(units, capacity, status)`
// and returning the length that it needs. Empty when it fails; `status` then tells why.
template <typename Writer>
TextHandle TextFromICU(Writer write, UErrorCode& status) {
  constexpr int32_t kSmallCapacity = 128;
  char16_t small[kSmallCapacity];
  status = U_ZERO_ERROR;
  const int32_t length = write(small, kSmallCapacity, &status);
  if (U_SUCCESS(status)) return CreateTextFromUTF16({small, static_cast<size_t>(length)});
  if (status != U_BUFFER_OVERFLOW_ERROR) return {};

  TextBuffer buffer(static_cast<size_t>(length));
  if (!buffer) return {};
  status = U_ZERO_ERROR;
  write(buffer.Data(), length, &status);
  return U_SUCCESS(status) ? buffer.Finish() : TextHandle();
}

template <typename Writer>
TextHandle TextFromICU(Writer write) {
  UErrorCode status = U_ZERO_ERROR;
  return TextFromICU(write, status);
}

}  // namespace vell
