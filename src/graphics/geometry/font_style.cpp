/*
 * Compares every field and copies the other style whole on any difference; a NaN size always
 * differs.
 */
#include "graphics/geometry/font_style.h"

namespace vell {

bool FontStyle::Update(const FontStyle& other) {
  const bool same = name.Compare(other.name) == 0 && size == other.size &&
                    StyleBits() == other.StyleBits() && unit == other.unit;
  if (!same) *this = other;
  return !same;
}

}  // namespace vell
