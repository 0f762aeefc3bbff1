#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "base/bytes.h"
#include "base/c_handle.h"

namespace vell {

// Heap bytes for sizes that come from the application: a failed allocation is an answer, not an
// exception. Growth is geometric behind the reported size.
class GrowableBytes {
 public:
  GrowableBytes() = default;
  GrowableBytes(GrowableBytes&& other) noexcept { *this = std::move(other); }
  GrowableBytes& operator=(GrowableBytes&& other) noexcept;

  // Null exactly when the size is 0.
  uint8_t* Data() const { return mBuffer.get(); }
  uint64_t Size() const { return mSize; }
  std::string_view View() const { return ViewBytes(Data(), mSize); }

  // Keeps the leading bytes and adds zeros. False, with nothing changed, when memory runs out.
  [[nodiscard]] bool Resize(uint64_t size);
  // The same for bytes from elsewhere. It also fails when the size would pass `limit`.
  [[nodiscard]] bool Append(std::string_view bytes, uint64_t limit);

 private:
  bool SetCapacity(uint64_t capacity);

  MallocHandle<uint8_t> mBuffer;
  uint64_t mSize = 0;
  uint64_t mCapacity = 0;
};

}  // namespace vell
