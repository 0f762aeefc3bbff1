/*
 * Reads or changes one measure of a rectangle, chosen by number.
 */
#include "ui/control/coordinates.h"

#include "vell/control.h"

namespace vell {

Points GetPosition(const Rect& rect, uint32_t which) {
  switch (which) {
    case kVellLeft: return rect.left;
    case kVellTop: return rect.top;
    case kVellWidth: return rect.Width();
    case kVellHeight: return rect.Height();
    default: return 0;
  }
}

void SetPosition(Rect& rect, uint32_t which, Points value) {
  switch (which) {
    // Both edges shift: 10 to 50 with a new left of 30 becomes 30 to 70.
    case kVellLeft: OffsetRect(rect, value - rect.left, 0); break;
    case kVellTop: OffsetRect(rect, 0, value - rect.top); break;
    // Only the far edge moves: left 10 and width 80 put right at 90.
    case kVellWidth: rect.right = rect.left + value; break;
    case kVellHeight: rect.bottom = rect.top + value; break;
    default: break;
  }
}

}  // namespace vell
