#pragma once

#include <string_view>

#include "core/encoding/unicode.h"
#include "core/string/string.h"

namespace vell {

// UTF-8 text with every code point put through `map`, in order. Malformed bytes are copied. `map`
// must not lengthen a character, which no change of case does.
template <typename Map>
string MapUTF8(std::string_view text, Map map, TextEncodingCode label = kEncodingUTF8) {
  return WriteString(text.size(), label, [&](char* out) {
    while (!text.empty()) {
      const size_t length = WellFormedUTF8Length(text);
      if (length == 0) {
        *out++ = text.front();
        text.remove_prefix(1);
        continue;
      }
      out = EncodeUTF8(map(DecodeUTF8(text)), out);
      text.remove_prefix(length);
    }
    return out;
  });
}

}  // namespace vell
