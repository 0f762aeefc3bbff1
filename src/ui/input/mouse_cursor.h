#pragma once

#include <cstdint>
#include <memory>

#include "base/gobject_ref.h"
#include "core/object/handle.h"

typedef struct _GdkCursor GdkCursor;

namespace vell {

class Drawable;

enum class CursorKind {
  kHandOpen,
  kHandClosed,
  kEastWest,
  kNorthSouth,
  kNorthEastSouthWest,
  kNorthWestSouthEast,
  kAllDirections,
  kIBeam,
  kArrow,
  kWait,
  kSplitterEastWest,
  kSplitterNorthSouth,
  kFingerPointer,
  kCopy,
  kShortcut,
  kNotAllowed,
  kMagnifyLarger,
  kMagnifySmaller,
  kInvisible,
  kColumnResize,
  kColumnResizeLeft,
  kColumnResizeRight,
};

// A cursor of 16 by 16 pixels as resources store it. Each row is two bytes, and the top bit of a
// byte is its leftmost pixel. A pixel is black or white as the image says where the mask is set.
struct CursorBitmap {
  static constexpr int kSide = 16;

  uint8_t image[2 * kSide];
  uint8_t mask[2 * kSide];
  int16_t hotRow;
  int16_t hotColumn;
};
static_assert(sizeof(CursorBitmap) == 68);

// A shape of the mouse pointer. A copy shares the GdkCursor.
class MouseCursor {
 public:
  // From the theme, or built in when the theme has none. An unknown kind gives the arrow.
  explicit MouseCursor(CursorKind kind);

  // A hot spot outside the bitmap is moved to its edge.
  explicit MouseCursor(const CursorBitmap& bitmap);
  MouseCursor(const MouseCursor& other);
  MouseCursor& operator=(MouseCursor&&) = default;

  // Null when the picture has no pixels or the hot spot is outside it.
  static std::unique_ptr<MouseCursor> FromPicture(Drawable& picture, int32_t hotX, int32_t hotY);

  GdkCursor* GetGdkCursor() const { return mCursor.Get(); }

 private:
  explicit MouseCursor(GObjectRef<GdkCursor> cursor) : mCursor(std::move(cursor)) {}

  GObjectRef<GdkCursor> mCursor;
};

// The arrow for 0, and the list box's three resizing cursors for 6601 to 6603; else null.
std::unique_ptr<MouseCursor> MakeStandardCursor(int32_t identifier);
std::unique_ptr<MouseCursor> NewStockCursor(int32_t identifier);

// The cursor that windows show where no pane has its own. A copy is kept; null removes it.
void SetCurrentCursor(const MouseCursor* cursor);
const MouseCursor* GetCurrentCursor();

// A new "MouseCursor" object that owns the cursor.
ObjectHandle NewMouseCursorObject(std::unique_ptr<MouseCursor> cursor);

// The cursor of a "MouseCursor" object, for as long as that lives. Null when it has none, and for
// Nil.
const MouseCursor* CursorOfObject(RuntimeObject* object);

}  // namespace vell
