#include "values/memory/growable_bytes.h"

#include <algorithm>
#include <cstring>

namespace vell {

GrowableBytes& GrowableBytes::operator=(GrowableBytes&& other) noexcept {
  mBuffer = std::move(other.mBuffer);
  mSize = std::exchange(other.mSize, 0);
  mCapacity = std::exchange(other.mCapacity, 0);
  return *this;
}

bool GrowableBytes::Resize(uint64_t size) {
  if (size == 0) {
    *this = {};
    return true;
  }
  if (size > PTRDIFF_MAX) return false;
  if (!mBuffer) {
    // Large zeroed blocks come from the kernel untouched.
    mBuffer.reset(static_cast<uint8_t*>(std::calloc(size, 1)));
    if (mBuffer) mSize = mCapacity = size;
    return mBuffer != nullptr;
  }

  const uint64_t roomy = std::max(size, mCapacity + mCapacity / 2);
  if (size > mCapacity && !SetCapacity(roomy) && !SetCapacity(size)) return false;
  if (size < mCapacity / 2) SetCapacity(size);
  if (size > mSize) std::memset(Data() + mSize, 0, size - mSize);
  mSize = size;
  return true;
}

bool GrowableBytes::Append(std::string_view bytes, uint64_t limit) {
  const uint64_t start = mSize;
  if (start + bytes.size() > limit || !Resize(start + bytes.size())) return false;
  if (!bytes.empty()) std::memcpy(Data() + start, bytes.data(), bytes.size());
  return true;
}

bool GrowableBytes::SetCapacity(uint64_t capacity) {
  if (!Reallocate(mBuffer, capacity)) return false;
  mCapacity = capacity;
  return true;
}

}  // namespace vell
