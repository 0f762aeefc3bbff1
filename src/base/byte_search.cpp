#include "base/byte_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vell {
namespace {

// Below these sizes the skip table costs more than it saves.
constexpr size_t kMinPatternForSkipping = 5;
constexpr size_t kMinCandidatesForSkipping = 82;

using SkipTable = std::array<size_t, 256>;

// For each byte, how far its last occurrence is from the end of the pattern.
SkipTable BoyerMooreBuildSkipTable(std::string_view pattern) {
  SkipTable skips;
  skips.fill(pattern.size());
  size_t distance = pattern.size();
  for (const uint8_t byte : pattern) skips[byte] = --distance;
  return skips;
}

// Boyer-Moore with the bad-character rule alone.
size_t BoyerMooreSearch(std::string_view text, std::string_view pattern, size_t from) {
  const SkipTable skips = BoyerMooreBuildSkipTable(pattern);
  const size_t last = pattern.size() - 1;
  for (size_t end = from + last; end < text.size();) {
    size_t matched = 0;
    while (text[end - matched] == pattern[last - matched]) {
      if (matched++ == last) return end - last;
    }
    const size_t skip = skips[static_cast<uint8_t>(text[end - matched])];
    end += std::max(skip, matched + 1) - matched;
  }
  return text.npos;
}

// Sixteen bytes that the compiler keeps in one vector register, on either processor.
using ByteBlock = uint8_t __attribute__((vector_size(16)));

}  // namespace

size_t FindBytes(std::string_view text, std::string_view pattern, size_t from) {
  if (pattern.size() == 1) return text.find(pattern.front(), from);
  if (from > text.size() || text.size() - from < pattern.size()) return text.npos;
  const size_t candidates = text.size() - from - pattern.size() + 1;
  if (pattern.size() < kMinPatternForSkipping || candidates < kMinCandidatesForSkipping) {
    return text.find(pattern, from);
  }
  return BoyerMooreSearch(text, pattern, from);
}

size_t CountByte(std::string_view text, char byte) {
  // Each lane of a tally counts the matches in its column of up to 255 blocks, and then it is
  // added up. A count of the fields of a long text would otherwise cost a search for each.
  constexpr size_t kBlocksPerTally = UINT8_MAX;
  const ByteBlock wanted = ByteBlock{} + static_cast<uint8_t>(byte);
  size_t count = 0;
  size_t offset = 0;
  while (text.size() - offset >= sizeof(ByteBlock)) {
    const size_t blocks = std::min((text.size() - offset) / sizeof(ByteBlock), kBlocksPerTally);
    ByteBlock tally = {};
    for (size_t i = 0; i < blocks; ++i, offset += sizeof(ByteBlock)) {
      ByteBlock block;
      std::memcpy(&block, text.data() + offset, sizeof(block));
      // A lane that matches is all ones: taking it away adds one.
      tally -= reinterpret_cast<ByteBlock>(block == wanted);
    }
    for (size_t lane = 0; lane < sizeof(ByteBlock); ++lane) count += tally[lane];
  }
  return count + std::ranges::count(text.substr(offset), byte);
}

}  // namespace vell
