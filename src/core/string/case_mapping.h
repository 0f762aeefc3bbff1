#pragma once

#include <string>
#include <string_view>

#include "core/encoding/unicode.h"

namespace vell {

// UTF-8 text with every code point put through `map`, in order. Malformed bytes are copied.
template <typename Map>
std::string MapUTF8(std::string_view text, Map map) {
  std::string result;
  result.reserve(text.size());
  while (!text.empty()) {
    size_t length = WellFormedUTF8Length(text);
    if (length == 0) {
      result += text.front();
      length = 1;
    } else {
      EncodeUTF8(map(DecodeUTF8(text)), result);
    }
    text.remove_prefix(length);
  }
  return result;
}

}  // namespace vell
