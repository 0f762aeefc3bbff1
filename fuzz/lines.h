// A plain walk over lines, against which the text streams are compared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// An ASCII control character as one code unit of the encoding.
inline std::string Unit(char character, uint32_t encoding) {
  switch (encoding) {
    case 0x100:
    case 0x14000100: return {character, 0};
    case 0x10000100: return {0, character};
    case 0x0C000100:
    case 0x1C000100: return {character, 0, 0, 0};
    case 0x18000100: return {0, 0, 0, character};
    default: return {character};
  }
}

inline std::string_view Consume(std::string_view& rest, size_t count) {
  const std::string_view taken = rest.substr(0, count);
  rest.remove_prefix(taken.size());
  return taken;
}

inline std::string ConsumeLine(std::string_view& rest, uint32_t encoding) {
  const std::string carriageReturn = Unit('\r', encoding);
  const std::string lineFeed = Unit('\n', encoding);
  std::string line;
  while (!rest.empty()) {
    const std::string_view unit = Consume(rest, lineFeed.size());
    if (unit == carriageReturn && rest.starts_with(lineFeed)) Consume(rest, lineFeed.size());
    if (unit == carriageReturn || unit == lineFeed) break;
    line += unit;
  }
  return line;
}

}  // namespace fuzz
