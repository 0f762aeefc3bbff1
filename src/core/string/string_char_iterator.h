#pragma once

#include <cstdint>
#include <string_view>

#include "core/string/string.h"

namespace vell {

// Walks the characters of a String forwards, in place; the String must outlive it. A character's
// code is that of its own encoding: a code point in UTF-8, one unit in UTF-16, and both bytes,
// lead byte on top, in a double-byte encoding.
class StringCharIterator {
 public:
  // Walks `count` characters from the 1-based `start`; a negative count walks to the end.
  explicit StringCharIterator(StringRef text, int64_t start = 1, int64_t count = -1);

  bool AtEnd() const { return mRemaining == 0 || mRest.empty(); }
  // The next character's code; 0 at the end.
  uint32_t Next();
  // What Next would give.
  uint32_t Peek();
  // The bytes in the character that Next or Peek read last.
  uint8_t LastCharLength() const { return mLastLength; }

 private:
  std::string_view mRest;
  TextEncodingCode mEncoding;
  uint64_t mRemaining = UINT64_MAX;
  uint8_t mLastLength = 0;
};

}  // namespace vell
