#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/string/string.h"
#include "services/files/byte_store.h"

namespace vell {

// The bytes that a TextInputStream has read ahead of its position. The store stands just behind
// them. A result is labelled with the encoding; nothing is converted.
class ReadAhead {
 public:
  int64_t Count() const { return mEnd - mNext; }
  void Discard() {
    mNext = mEnd = 0;
    mLineFeedMayFollow.reset();
  }

  // Reads more behind what is left, waiting only for the first byte, so that a line that has come
  // through a pipe is read before the writer sends the next. False when nothing arrives.
  bool Refill(RandomAccessMechanism& store);

  // Takes the LF of a line end whose CR came last, once there is more to read. A pipe or a terminal
  // may wait for it as long as the application has not asked for more.
  void FinishLineEnd(RandomAccessMechanism& store) {
    if (mLineFeedMayFollow) FinishLineEndFurther(store);
  }

  // Nil, with nothing consumed, when there is no memory for `count` bytes.
  string Read(RandomAccessMechanism& store, int64_t count, TextEncodingCode encoding);

  // These two never ask for the store's length, which a pipe does not have. When the result is too
  // large it is Nil, and the store's last error is ENOMEM.
  string ReadAll(RandomAccessMechanism& store, TextEncodingCode encoding);
  string ReadLine(RandomAccessMechanism& store, TextEncodingCode encoding) {
    FinishLineEnd(store);
    // Most lines are at hand as a whole, and one search finds their end.
    if (CodeUnitSize(encoding) == 1 && !mMayHoldCarriageReturn) {
      const std::string_view bytes = Bytes();
      if (const size_t length = bytes.find('\n'); length != bytes.npos) {
        mNext += static_cast<uint32_t>(length) + 1;
        return AdoptString(NewStringStorage(bytes.substr(0, length), encoding));
      }
    }
    return ReadLineFurther(store, encoding);
  }

 private:
  static constexpr uint32_t kCapacity = 1024;

  std::string_view Bytes() const { return {mBytes.data() + mNext, mEnd - mNext}; }
  std::string_view Take(size_t count);
  // ReadLine where the line's end is not at hand, or may be a CR.
  string ReadLineFurther(RandomAccessMechanism& store, TextEncodingCode encoding);
  string GatherLine(RandomAccessMechanism& store, TextEncodingCode encoding);
  void SkipLineEnd(RandomAccessMechanism& store, TextEncodingCode encoding);
  void SkipLineFeed(TextEncodingCode encoding);
  void FinishLineEndFurther(RandomAccessMechanism& store);

  uint32_t mNext = 0;
  uint32_t mEnd = 0;
  bool mMayHoldCarriageReturn = false;
  // The encoding of a line that ended with a CR, when no byte after it was at hand.
  std::optional<TextEncodingCode> mLineFeedMayFollow;
  std::array<char, kCapacity> mBytes;
};

}  // namespace vell
