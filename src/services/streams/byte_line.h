#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vell {

// The count of bytes before the first CR or LF; without either, all of them.
inline size_t LengthOfByteLine(std::string_view bytes) {
  const std::string_view beforeLineFeed = bytes.substr(0, bytes.find('\n'));
  return std::min(beforeLineFeed.find('\r'), beforeLineFeed.size());
}

}  // namespace vell
