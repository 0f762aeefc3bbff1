#pragma once

#include <algorithm>
#include <string_view>

#include "base/bytes.h"
#include "core/encoding/encoding_code.h"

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

// UTF-16 or UTF-32 text in either byte order with every code unit put through `map`. Unit by unit,
// so that a lone surrogate stays as it is: no case pair lies beyond the basic plane. Bytes after
// the last whole unit are copied.
template <typename Unit, typename Map>
string MapCodeUnits(std::string_view bytes, Map map, TextEncodingCode encoding) {
  const bool swapped = IsBigEndianEncoding(encoding);
  const auto ordered = [swapped](Unit unit) { return swapped ? SwapEndian(unit) : unit; };
  return WriteString(bytes.size(), encoding, [&](char* out) {
    for (; bytes.size() >= sizeof(Unit); bytes.remove_prefix(sizeof(Unit))) {
      const Unit unit = ordered(LoadUnaligned<Unit>(bytes.data()));
      StoreUnaligned<Unit>(out, ordered(static_cast<Unit>(map(unit))));
      out += sizeof(Unit);
    }
    return std::ranges::copy(bytes, out).out;
  });
}

template <typename Map>
string MapUTF16(std::string_view bytes, Map map, TextEncodingCode encoding) {
  return MapCodeUnits<char16_t>(bytes, map, encoding);
}

}  // namespace vell
