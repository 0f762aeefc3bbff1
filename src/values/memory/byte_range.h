#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vell {

// Whether `count` bytes at `offset` lie within `size` bytes. Nothing can overflow, and a negative
// offset or count, which arrives here as a huge one, never fits a real size.
constexpr bool RangeFits(uint64_t offset, uint64_t count, uint64_t size) {
  return offset <= size && count <= size - offset;
}

// The ranges may overlap, and with nothing to copy either pointer may be null.
inline void CopyBytes(void* destination, std::string_view bytes) {
  if (!bytes.empty()) std::memmove(destination, bytes.data(), bytes.size());
}

}  // namespace vell
