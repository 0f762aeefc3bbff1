#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace vell {

// Bytes that arrive at the back and leave from the front. Both ends cost time in proportion to
// the bytes that they move, however the buffer is used.
class SerialBuffer {
 public:
  std::string_view View() const { return std::string_view(mBytes).substr(mFront); }
  size_t Size() const { return mBytes.size() - mFront; }
  bool IsEmpty() const { return Size() == 0; }

  void Append(std::string_view bytes) { mBytes.append(bytes); }

  // Room for `count` more bytes at the back, to be filled; DropBack gives back what was not.
  char* Extend(size_t count) {
    mBytes.resize(mBytes.size() + count);
    return mBytes.data() + mBytes.size() - count;
  }
  void DropBack(size_t count) { mBytes.resize(mBytes.size() - std::min(count, Size())); }

  void Consume(size_t count) {
    mFront += std::min(count, Size());
    // What lies before the front goes once it outnumbers the rest, so that no byte is moved
    // more than a few times.
    if (mFront == mBytes.size()) {
      Clear();
    } else if (mFront > mBytes.size() / 2) {
      mBytes.erase(0, mFront);
      mFront = 0;
    }
  }

  void Clear() {
    mBytes.clear();
    mFront = 0;
  }

 private:
  std::string mBytes;
  size_t mFront = 0;
};

}  // namespace vell
