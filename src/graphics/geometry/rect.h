#pragma once

#include <algorithm>
#include <cstdint>

#include "graphics/geometry/units.h"

namespace vell {

// No edge of a rectangle is ever moved beyond this coordinate.
inline constexpr double kMaxCoordinate = 32767;

// A rectangle by its edges. They are stored top, left, bottom, right, while every function takes
// them left, top, right, bottom: prefer the named makers to braces.
template <typename L>
struct BasicRect {
  L top;
  L left;
  L bottom;
  L right;

  static constexpr BasicRect FromEdges(L left, L top, L right, L bottom) {
    return {top, left, bottom, right};
  }
  static constexpr BasicRect FromSize(L left, L top, L width, L height) {
    return FromEdges(left, top, left + width, top + height);
  }

  constexpr void Set(L newLeft, L newTop, L newRight, L newBottom) {
    *this = FromEdges(newLeft, newTop, newRight, newBottom);
  }

  constexpr L Width() const { return right - left; }
  constexpr L Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return !(left < right && top < bottom); }

  bool operator==(const BasicRect&) const = default;
};

using Rect = BasicRect<Points>;
using PixelsRect = BasicRect<Pixels>;
static_assert(sizeof(Rect) == 32);

constexpr Rect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return Rect::FromEdges(left, top, right, bottom);
}

// The left and top edges are inside, the right and bottom edges outside.
constexpr bool PointInRect(Point point, const Rect& rect) {
  return rect.left <= point.x && point.x < rect.right && rect.top <= point.y &&
         point.y < rect.bottom;
}

// Moves the edges inwards. A rectangle that would turn inside out becomes all zero.
constexpr void InsetRect(Rect& rect, Points dh, Points dv) {
  rect.Set(rect.left + dh, rect.top + dv, rect.right - dh, rect.bottom - dv);
  if (rect.left > rect.right || rect.top > rect.bottom) rect = {};
}

// Moves the rectangle. Edges pile up at kMaxCoordinate; there is no lower limit.
constexpr void OffsetRect(Rect& rect, Points dh, Points dv) {
  rect.Set(std::min(rect.left + dh, kMaxCoordinate), std::min(rect.top + dv, kMaxCoordinate),
           std::min(rect.right + dh, kMaxCoordinate), std::min(rect.bottom + dv, kMaxCoordinate));
}

// Moves the rectangle, wherever that takes it: a scale can bring edges beyond any window's
// coordinates onto a picture or page.
constexpr void MoveRect(Rect& rect, Points dh, Points dv) {
  rect.Set(rect.left + dh, rect.top + dv, rect.right + dh, rect.bottom + dv);
}

// Writes what the two have in common, or all zero when they do not overlap, and says which.
// `overlap` may be one of the two.
constexpr bool IntersectRect(const Rect& a, const Rect& b, Rect& overlap) {
  const Rect common = Rect::FromEdges(std::max(a.left, b.left), std::max(a.top, b.top),
                                      std::min(a.right, b.right), std::min(a.bottom, b.bottom));
  overlap = common.IsEmpty() ? Rect{} : common;
  return !common.IsEmpty();
}

// The 16-bit rectangle that plug-ins and custom controls exchange.
struct ShortRect {
  int16_t top = 0;
  int16_t left = 0;
  int16_t bottom = 0;
  int16_t right = 0;
};
static_assert(sizeof(ShortRect) == 8);

// Stores the low 16 bits of each edge.
constexpr void SetRect(ShortRect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  rect = {static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
          static_cast<int16_t>(right)};
}

}  // namespace vell
