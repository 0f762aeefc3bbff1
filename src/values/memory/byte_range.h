#pragma once

#include <cstdint>

namespace vell {

// Whether `count` bytes at `offset` lie within `size` bytes. Nothing can overflow, and a negative
// offset or count, which arrives here as a huge one, never fits a real size.
constexpr bool RangeFits(uint64_t offset, uint64_t count, uint64_t size) {
  return offset <= size && count <= size - offset;
}

}  // namespace vell
