#include "base/bytes.h"

namespace vell {

bool AllBytesAreASCII(std::string_view bytes) {
  constexpr uint64_t kHighBits = 0x8080808080808080;
  size_t offset = 0;
  for (; offset + sizeof(uint64_t) <= bytes.size(); offset += sizeof(uint64_t)) {
    if (LoadUnaligned<uint64_t>(bytes.data() + offset) & kHighBits) return false;
  }
  return std::all_of(bytes.begin() + offset, bytes.end(), [](uint8_t byte) { return byte < 0x80; });
}

int32_t CompareBytes(std::string_view a, std::string_view b) {
  const int order = a.compare(b);
  return (order > 0) - (order < 0);
}

int32_t CompareBytesNoCase(std::string_view a, std::string_view b) {
  if (a.size() == b.size() && (!a.data() || !b.data())) {
    return (a.data() != nullptr) - (b.data() != nullptr);
  }
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (const int32_t difference = ASCIIToLower(a[i]) - ASCIIToLower(b[i])) return difference;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

int32_t CStrCaseCompare(const char* a, const char* b) {
  if (!a || !b) return (a != nullptr) - (b != nullptr);
  return CompareBytesNoCase(a, b);
}

int64_t ParseDecimalInteger(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  uint64_t value = 0;
  for (const uint8_t byte : text) {
    if (!IsASCIIDigit(byte)) break;
    value = value * 10 + (byte - '0');
  }
  return static_cast<int64_t>(negative ? 0 - value : value);
}

}  // namespace vell
