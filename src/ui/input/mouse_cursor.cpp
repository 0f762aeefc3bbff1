/*
 * Turns a cursor kind, a 16 by 16 bitmap or a picture into a GdkCursor that a MouseCursor holds by
 * reference. A kind goes through up to three sources in turn: the cursor theme, a built-in bitmap
 * and an X cursor. Bitmaps and pictures both become a GdkPixbuf first, and share the last step
 * from there. The current cursor is a copy in one static pointer, so a caller may destroy its own
 * after setting it.
 */
#include "ui/input/mouse_cursor.h"

#include <algorithm>
#include <cstring>

#include "graphics/surface/drawable.h"
#include "ui/gtk/gtk.h"
#include "ui/input/cursor_bitmaps.h"

namespace vell {
namespace {

using CursorRef = GObjectRef<GdkCursor>;

// A kind's name in cursor themes, and the X cursor to use when it has no built-in picture either.
struct CursorSource {
  const char* themeName = nullptr;
  GdkCursorType fallback = GDK_ARROW;
};

CursorSource SourceOf(CursorKind kind) {
  switch (kind) {
    case CursorKind::kHandOpen: return {"grab"};
    case CursorKind::kHandClosed: return {"grabbing"};
    case CursorKind::kEastWest: return {"ew-resize"};
    case CursorKind::kNorthSouth: return {"ns-resize"};
    case CursorKind::kNorthEastSouthWest: return {"nesw-resize"};
    case CursorKind::kNorthWestSouthEast: return {"nwse-resize"};
    case CursorKind::kAllDirections: return {"move", GDK_FLEUR};
    case CursorKind::kIBeam: return {"text", GDK_XTERM};
    case CursorKind::kWait: return {"wait", GDK_WATCH};
    case CursorKind::kSplitterEastWest: return {"col-resize"};
    case CursorKind::kSplitterNorthSouth: return {"row-resize"};
    case CursorKind::kFingerPointer: return {"pointer"};
    case CursorKind::kCopy: return {"copy", GDK_PLUS};
    case CursorKind::kShortcut: return {"alias"};
    case CursorKind::kNotAllowed: return {"not-allowed"};
    case CursorKind::kMagnifyLarger: return {"zoom-in"};
    case CursorKind::kMagnifySmaller: return {"zoom-out"};
    case CursorKind::kInvisible: return {nullptr, GDK_BLANK_CURSOR};
    case CursorKind::kColumnResize: return {"ew-resize", GDK_SB_H_DOUBLE_ARROW};
    case CursorKind::kColumnResizeLeft: return {"w-resize", GDK_LEFT_SIDE};
    case CursorKind::kColumnResizeRight: return {"e-resize", GDK_RIGHT_SIDE};
    // The arrow lands here, as does a value outside the enumeration: with no theme name the theme
    // is never asked, and GDK_ARROW is the last resort.
    default: return {};
  }
}

// GDK wants the hot spot inside the pixbuf, which both callers see to: one clamps it, the other
// rejects it.
CursorRef CursorOfPixbuf(GdkPixbuf* pixbuf, int hotX, int hotY) {
  return CursorRef::Adopt(
      gdk_cursor_new_from_pixbuf(gdk_display_get_default(), pixbuf, hotX, hotY));
}

CursorRef CursorOfBitmap(const CursorBitmap& bitmap) {
  constexpr int kSide = CursorBitmap::kSide;
  constexpr uint8_t kClear[] = {0, 0, 0, 0};
  constexpr uint8_t kWhite[] = {255, 255, 255, 255};
  constexpr uint8_t kBlack[] = {0, 0, 0, 255};

  // With alpha and 8 bits a sample, a pixel takes four bytes, the size of the colours above.
  const auto pixbuf =
      GObjectRef<GdkPixbuf>::Adopt(gdk_pixbuf_new(GDK_COLORSPACE_RGB, true, 8, kSide, kSide));
  uint8_t* pixels = gdk_pixbuf_get_pixels(pixbuf.Get());
  // GDK may pad its rows, so a row's start is found by this stride and not by 16 * 4.
  const int rowStride = gdk_pixbuf_get_rowstride(pixbuf.Get());
  for (int pixel = 0; pixel < kSide * kSide; ++pixel) {
    // Pixel 19 is row 1, column 3: its bit is 0x80 >> 3 = 0x10 in byte 2, and its colour goes to
    // rowStride + 12.
    const uint8_t bit = 0x80 >> pixel % 8;
    const uint8_t* color = bitmap.image[pixel / 8] & bit ? kBlack : kWhite;
    // The mask wins over the image. Clear pixels are written too, since a new pixbuf's memory is
    // not cleared.
    if (!(bitmap.mask[pixel / 8] & bit)) color = kClear;
    std::memcpy(pixels + pixel / kSide * rowStride + pixel % kSide * sizeof kClear, color,
                sizeof kClear);
  }
  // GDK takes x before y, while the bitmap stores the row first. A hot column of 20 becomes 15,
  // and one of -3 becomes 0.
  return CursorOfPixbuf(pixbuf.Get(), std::clamp<int>(bitmap.hotColumn, 0, kSide - 1),
                        std::clamp<int>(bitmap.hotRow, 0, kSide - 1));
}

CursorRef CursorOfKind(CursorKind kind) {
  GdkDisplay* display = gdk_display_get_default();
  const CursorSource source = SourceOf(kind);
  GdkCursor* themed =
      source.themeName ? gdk_cursor_new_from_name(display, source.themeName) : nullptr;
  // Null here means that the theme lacks the name or that none was given; both go on to the
  // built-in bitmap.
  if (themed) return CursorRef::Adopt(themed);
  if (const std::optional<CursorBitmap> bitmap = BuiltInCursorBitmap(kind))
    return CursorOfBitmap(*bitmap);
  return CursorRef::Adopt(gdk_cursor_new_for_display(display, source.fallback));
}

// Never deleted, so no static destructor releases a GdkCursor while the process exits.
auto& sCurrentCursor = *new std::unique_ptr<MouseCursor>;

}  // namespace

MouseCursor::MouseCursor(CursorKind kind) : mCursor(CursorOfKind(kind)) {}
MouseCursor::MouseCursor(const CursorBitmap& bitmap) : mCursor(CursorOfBitmap(bitmap)) {}
// Takes a reference of its own, so the copy and the original can be destroyed in either order.
MouseCursor::MouseCursor(const MouseCursor& other)
    : mCursor(CursorRef::Retain(other.GetGdkCursor())) {}

std::unique_ptr<MouseCursor> MouseCursor::FromPicture(Drawable& picture, int32_t hotX,
                                                      int32_t hotY) {
  const auto pixbuf =
      GObjectRef<GdkPixbuf>::Adopt(static_cast<GdkPixbuf*>(picture.NativeHandle(kPixbufHandle)));
  // A picture 32 pixels wide takes a hotX of 0 to 31; 32 is already outside.
  if (!pixbuf || hotX < 0 || hotX >= gdk_pixbuf_get_width(pixbuf.Get()) || hotY < 0 ||
      hotY >= gdk_pixbuf_get_height(pixbuf.Get())) {
    return nullptr;
  }
  CursorRef cursor = CursorOfPixbuf(pixbuf.Get(), hotX, hotY);
  // The constructor from a CursorRef is private, which std::make_unique could not call.
  return cursor ? std::unique_ptr<MouseCursor>(new MouseCursor(std::move(cursor))) : nullptr;
}

std::unique_ptr<MouseCursor> MakeStandardCursor(int32_t identifier) {
  return identifier == 0 ? std::make_unique<MouseCursor>(CursorKind::kArrow) : nullptr;
}

std::unique_ptr<MouseCursor> NewStockCursor(int32_t identifier) {
  switch (identifier) {
    case 6601: return std::make_unique<MouseCursor>(CursorKind::kColumnResize);
    case 6602: return std::make_unique<MouseCursor>(CursorKind::kColumnResizeLeft);
    case 6603: return std::make_unique<MouseCursor>(CursorKind::kColumnResizeRight);
    default: return nullptr;
  }
}

// The copy is made before the old cursor is destroyed, so passing the result of GetCurrentCursor()
// back in works.
void SetCurrentCursor(const MouseCursor* cursor) {
  sCurrentCursor = cursor ? std::make_unique<MouseCursor>(*cursor) : nullptr;
}

// The pointer is good only until the next SetCurrentCursor, which destroys what it points to.
const MouseCursor* GetCurrentCursor() { return sCurrentCursor.get(); }

}  // namespace vell
