// The language counts in whole points, the panes in fractions of them.
#pragma once

#include <cstdint>

#include "base/saturate.h"
#include "graphics/geometry/rect.h"

namespace vell {

// Truncates toward zero.
constexpr int64_t ToInteger(Points length) { return Saturate<int64_t>(length.value); }

constexpr Points FromInteger(int64_t length) { return static_cast<double>(length); }

constexpr Rect RectFromIntegers(int64_t left, int64_t top, int64_t width, int64_t height) {
  return Rect::FromSize(FromInteger(left), FromInteger(top), FromInteger(width),
                        FromInteger(height));
}

// The point as seen from the rectangle's top-left corner.
constexpr Point RelativeTo(const Rect& rect, Point point) {
  return {point.x - rect.left, point.y - rect.top};
}

struct IntegerPoint {
  int64_t x = 0;
  int64_t y = 0;
};

// The same as a mouse event gives it.
constexpr IntegerPoint LocalIntegers(const Rect& rect, Point point) {
  return {ToInteger(point.x - rect.left), ToInteger(point.y - rect.top)};
}

// `which` is one of kVellLeft, kVellTop, kVellWidth and kVellHeight. Any other reads 0 and changes
// nothing. A new left or top moves the rectangle; a new size keeps its corner.
Points GetPosition(const Rect& rect, uint32_t which);
void SetPosition(Rect& rect, uint32_t which, Points value);

}  // namespace vell
