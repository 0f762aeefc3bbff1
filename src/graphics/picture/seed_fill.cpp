/*
 * Fills a connected area run by run with a stack of spans in place of recursion, so a large area
 * cannot exhaust the call stack. Filled pixels stop matching the seed, which serves as the record
 * of what has been visited.
 */
#include "graphics/picture/seed_fill.h"

#include <algorithm>
#include <vector>

namespace vell {
namespace {

// Part of a row that touches what has been filled, from `left` up to but not including `right`.
struct Span {
  int32_t y;
  int32_t left;
  int32_t right;
};

}  // namespace

void SeedFill(const PixelBuffer& pixels, int32_t x, int32_t y, uint32_t replacement,
              uint32_t significantBits) {
  const uint32_t seed = pixels.Row(y)[x];
  const auto matches = [=](uint32_t pixel) { return ((pixel ^ seed) & significantBits) == 0; };
  // Otherwise filled pixels would still match, and the loop would never end.
  if (matches(replacement)) return;

  std::vector<Span> pending{{y, x, x + 1}};
  while (!pending.empty()) {
    const Span span = pending.back();
    pending.pop_back();
    const std::span<uint32_t> row = pixels.Row(span.y);
    for (int32_t next = span.left; next < span.right; ++next) {
      if (!matches(row[next])) continue;
      // A run may reach beyond its span: with matches in columns 2 to 5 and a span starting at 3,
      // left becomes 2 and next 6.
      int32_t left = next;
      while (left > 0 && matches(row[left - 1])) --left;
      while (next < pixels.width && matches(row[next])) ++next;
      std::fill(row.begin() + left, row.begin() + next, replacement);
      if (span.y > 0) pending.push_back({span.y - 1, left, next});
      if (span.y + 1 < pixels.height) pending.push_back({span.y + 1, left, next});
    }
  }
}

}  // namespace vell
