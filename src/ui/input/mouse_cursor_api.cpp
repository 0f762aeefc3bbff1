/*
 * Wraps MouseCursor in run-time objects of the class "MouseCursor", whose record owns the cursor.
 * An object gets its cursor from a picture in the constructor, or ready-made through
 * NewMouseCursorObject. The getters that take an object argument share one object per kind, made
 * on first use and kept, while the three without arguments make a new object on each call.
 */
#include "vell/mouse_cursor.h"

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "graphics/picture/picture.h"
#include "ui/input/mouse_cursor.h"

namespace vell {
namespace {

// The cursor is null until the constructor or NewMouseCursorObject fills it, and again after the
// destructor.
struct MouseCursorObject : RuntimeObject {
  std::unique_ptr<MouseCursor> mCursor;
};

ClassDecl<MouseCursorObject> MouseCursorClass("MouseCursor");
constinit const ClassDefinition kCursorsClass("_Cursors");

// Release hands the new object's reference to the caller, who has to let go of it.
RuntimeObject* NewCursor(CursorKind kind) {
  return NewMouseCursorObject(std::make_unique<MouseCursor>(kind)).Release();
}

// Each kind instantiates its own function and so has its own static object. The static keeps the
// reference from creation and the caller gets another from the lock, so the object outlives its
// callers' use. If creation gives null, the next call tries again.
template <CursorKind Kind>
RuntimeObject* StockCursor() {
  static RuntimeObject* sCursor;
  if (!sCursor) sCursor = NewCursor(Kind);
  return RuntimeLockObject(sCursor);
}

}  // namespace

ObjectHandle NewMouseCursorObject(std::unique_ptr<MouseCursor> cursor) {
  ObjectHandle object = MouseCursorClass.NewInstance();
  // When no object could be made, the cursor is destroyed with the parameter.
  if (object) MouseCursorClass.GetData(object)->mCursor = std::move(cursor);
  return object;
}

const MouseCursor* CursorOfObject(RuntimeObject* object) {
  const MouseCursorObject* record = MouseCursorClass.GetDataIfInstance(object);
  return record ? record->mCursor.get() : nullptr;
}

}  // namespace vell

using namespace vell;

// A null picture leaves the object as it was, without an exception. Saturating matters for large
// values: 4294967296 cut to 32 bits would be 0, a valid hot spot, but saturated it is 2147483647
// and gets rejected.
void mouseCursorConstructor(RuntimeObject* self, RuntimeObject* picture, int64_t hotX,
                            int64_t hotY) {
  MouseCursorObject* record = MouseCursorClass.GetDataIfInstance(self);
  if (!record || !picture) return;
  const DrawableRef image = ImageOf(picture);
  // Saturated, a hot spot far outside stays outside.
  auto cursor =
      image ? MouseCursor::FromPicture(*image, Saturate<int32_t>(hotX), Saturate<int32_t>(hotY))
            : nullptr;
  // Reached for a picture without an image as well as for a rejected hot spot. The record is still
  // untouched, so a cursor from an earlier call stays.
  if (!cursor) return RaiseFrameworkException(PlatformNotSupportedExceptionClass);

  // Panes may have borrowed the cursor that an earlier call made.
  if (record->mCursor) {
    *record->mCursor = std::move(*cursor);
  } else {
    // Only an object without a cursor takes the new pointer. Otherwise the GdkCursor is replaced
    // inside the existing MouseCursor, whose address stays the same for those who got it from
    // CursorOfObject.
    record->mCursor = std::move(cursor);
  }
}

// A copy made by SetCurrentCursor has its own reference to the GdkCursor and outlives this.
void mouseCursorDestructor(RuntimeObject* self) {
  if (MouseCursorObject* record = RecordOrRaise<MouseCursorObject>(self)) record->mCursor.reset();
}

RuntimeObject* getArrowCursor() { return NewCursor(CursorKind::kArrow); }
RuntimeObject* getWatchCursor() { return NewCursor(CursorKind::kWait); }
RuntimeObject* getIBeamCursor() { return NewCursor(CursorKind::kIBeam); }

RuntimeObject* GetCursorsClass(RuntimeObject*) {
  static RuntimeObject* sCursors;
  if (!sCursors) sCursors = kCursorsClass.NewInstance().Release();
  return RuntimeLockObject(sCursors);
}

RuntimeObject* GetHandOpenCursor(RuntimeObject*) { return StockCursor<CursorKind::kHandOpen>(); }
RuntimeObject* GetHandClosedCursor(RuntimeObject*) {
  return StockCursor<CursorKind::kHandClosed>();
}
RuntimeObject* GetEastWestCursor(RuntimeObject*) { return StockCursor<CursorKind::kEastWest>(); }
RuntimeObject* GetNorthSouthCursor(RuntimeObject*) {
  return StockCursor<CursorKind::kNorthSouth>();
}
RuntimeObject* GetNorthEastSouthWestCursor(RuntimeObject*) {
  return StockCursor<CursorKind::kNorthEastSouthWest>();
}
RuntimeObject* GetNorthWestSouthEastCursor(RuntimeObject*) {
  return StockCursor<CursorKind::kNorthWestSouthEast>();
}
RuntimeObject* GetAllDirectionsCursor(RuntimeObject*) {
  return StockCursor<CursorKind::kAllDirections>();
}
// Unlike getIBeamCursor, this gives the same object each time.
RuntimeObject* GetTheIBeamCursor(RuntimeObject*) { return StockCursor<CursorKind::kIBeam>(); }
// The arrow has no theme name, so this shape is the built-in one or GDK_ARROW, whatever the theme.
RuntimeObject* GetStandardPointerCursor(RuntimeObject*) {
  return StockCursor<CursorKind::kArrow>();
}
RuntimeObject* GetWaitCursor(RuntimeObject*) { return StockCursor<CursorKind::kWait>(); }
RuntimeObject* GetSplitterEastWestCursor(RuntimeObject*) {
  return StockCursor<CursorKind::kSplitterEastWest>();
}
RuntimeObject* GetSplitterNorthSouthCursor(RuntimeObject*) {
  return StockCursor<CursorKind::kSplitterNorthSouth>();
}
RuntimeObject* GetFingerPointerCursor(RuntimeObject*) {
  return StockCursor<CursorKind::kFingerPointer>();
}
RuntimeObject* GetCopyCursor(RuntimeObject*) { return StockCursor<CursorKind::kCopy>(); }
RuntimeObject* GetShortcutCursor(RuntimeObject*) { return StockCursor<CursorKind::kShortcut>(); }
RuntimeObject* GetNotAllowedCursor(RuntimeObject*) {
  return StockCursor<CursorKind::kNotAllowed>();
}
RuntimeObject* GetMagLargeCursor(RuntimeObject*) {
  return StockCursor<CursorKind::kMagnifyLarger>();
}
RuntimeObject* GetMagSmallCursor(RuntimeObject*) {
  return StockCursor<CursorKind::kMagnifySmaller>();
}
// No theme name here either: without a built-in bitmap the shape is GDK_BLANK_CURSOR.
RuntimeObject* GetInvisibleCursor(RuntimeObject*) { return StockCursor<CursorKind::kInvisible>(); }

void ShowMouseCursor(RuntimeObject*) {}
void HideMouseCursor(RuntimeObject*) {}
