/*
 * Carries out what an application does with a DragItem: construct it, step through its items, read
 * and write their data, and ask for the drop rectangle. Most functions go through CurrentItem,
 * which rejects Nil and an object without items, so the initializer has to run before them.
 * Rectangles are kept in window coordinates: the origin of the drag is added when they come in,
 * and the target's corner is subtracted when they are read.
 */
#include <algorithm>

#include "base/check.h"
#include "ui/control/coordinates.h"
#include "ui/pane/mouse.h"
#include "ui/transfer/application_drag.h"
#include "ui/transfer/drag_item.h"
#include "ui/window/runtime_view.h"
#include "ui/window/window.h"

using namespace vell;

namespace {

using enum DragDataType;

// Null, after a report, for Nil and for an object that was not initialized.
DragItemNode* CurrentItem(RuntimeObject* self) {
  DragItemObject* drag = self ? RecordOrRaise<DragItemObject>(self) : nullptr;
  // Nil skips the record lookup and fails here, as does an object whose initializer has not run or
  // whose finalizer has.
  if (!VELL_CHECK_AS(drag && !drag->mItems.empty(), "obj && obj->mCurrentEntry")) return nullptr;
  // This is a pointer into the vector: do not keep it across DragItemAddItem, whose insertion may
  // move the items.
  return &drag->mItems[drag->mCurrent];
}

// Only raw data is told apart by key. Text, picture and folder item use the empty key, so an item
// has at most one of each.
const DragItemEntry* FindEntry(RuntimeObject* self, DragDataType type, StringRef key = {}) {
  DragItemNode* item = CurrentItem(self);
  return item ? item->Find(type, string(key)) : nullptr;
}

stringStorage* GetData(RuntimeObject* self, DragDataType type, StringRef key) {
  const DragItemEntry* entry = FindEntry(self, type, key);
  return entry ? entry->data.Retain() : nullptr;
}

// Replaces the data of an entry that is already there. The entry itself stays whatever is stored,
// so empty text still counts as available.
void SetData(RuntimeObject* self, DragDataType type, StringRef key, StringRef data) {
  if (DragItemNode* item = CurrentItem(self))
    item->FindOrAdd(type, string(key)).data = string(data);
}

RuntimeObject* GetObject(RuntimeObject* self, DragDataType type) {
  const DragItemEntry* entry = FindEntry(self, type);
  return entry ? entry->object.Retain() : nullptr;
}

// As with SetData, storing Nil empties the entry's object but does not remove the entry.
void SetObject(RuntimeObject* self, DragDataType type, RuntimeObject* object) {
  if (DragItemNode* item = CurrentItem(self))
    item->FindOrAdd(type, {}).object = ObjectHandle(object);
}

// The current item's rectangle as its target sees it; all zero before it has had one.
Rect DropRect(RuntimeObject* self) {
  const DragItemNode* item = CurrentItem(self);
  if (!item) return {};
  const DragItemObject* drag = RecordOrRaise<DragItemObject>(self);
  // PresentTo sets this flag together with the target's corner; until then there is nothing to
  // measure from.
  if (!drag->mIsDropPositionValid) return {};
  const Rect& rect = item->rect;
  const Point corner = drag->mTargetCorner;
  // Only the position shifts: a left edge of 120 seen from a corner at 100 reads as 20, with the
  // width unchanged.
  return Rect::FromSize(rect.left - corner.x, rect.top - corner.y, rect.Width(), rect.Height());
}

// The size is cut to 16 bits with its sign and then kept from going below zero. So 300 stays 300,
// 40000 wraps to -25536 and gives 0, and 70000 wraps to 4464.
int64_t ToDropSize(Points size) {
  return std::max<int64_t>(static_cast<int16_t>(ToInteger(size)), 0);
}

// Where a container's corner is in its outermost window; (0, 0) for a window and for null.
Point OriginOf(const RuntimeView* view) {
  Point origin;
  // The outermost view's own bounds are not added, since the loop stops at the view without a
  // host. A container at (10, 20) inside one at (5, 5) of a window gives (15, 25).
  for (; view && view->mHostView; view = view->mHostView) {
    origin.x += view->mBounds.left;
    origin.y += view->mBounds.top;
  }
  return origin;
}

// Without a view the rectangle is stored as given, and mOrigin and mStartPoint keep what they had.
void Construct(RuntimeObject* self, const RuntimeView* view, Rect rect, RuntimeObject* picture) {
  DragItemNode* item = CurrentItem(self);
  if (!item) return;
  DragItemObject* drag = RecordOrRaise<DragItemObject>(self);
  if (view) {
    drag->mOrigin = OriginOf(view);
    // The rectangle was passed by value, so the caller's is not shifted.
    OffsetRect(rect, drag->mOrigin.x, drag->mOrigin.y);
    if (const Window* source = GetViewWindowPane(*view)) {
      drag->mStartPoint = GetPaneMousePosition(*source);
    }
  }
  item->rect = rect;
  drag->mDragPicture = ObjectHandle(picture);
}

}  // namespace

void DragItemInitializer(RuntimeObject* self) {
  DragItemObject* drag = RecordOrRaise<DragItemObject>(self);
  // Adds the one blank item that CurrentItem relies on. Running it again leaves existing items
  // alone.
  if (drag && drag->mItems.empty()) drag->mItems.emplace_back();
}

void DragItemFinalizer(RuntimeObject* self) {
  DragItemObject* drag = RecordOrRaise<DragItemObject>(self);
  if (!drag) return;
  drag->mMouseCursor = nullptr;
  drag->mDragPicture = nullptr;
  // The index goes back to 0 along with the items, so that it is in range again if the initializer
  // adds a first item.
  drag->mCurrent = 0;
  drag->mItems.clear();
}

void DragItemConstructorWithWindow(RuntimeObject* self, RuntimeObject* window, int64_t left,
                                   int64_t top, int64_t width, int64_t height,
                                   RuntimeObject* dragPicture) {
  Construct(self, AsView(window), RectFromIntegers(left, top, width, height), dragPicture);
}

void DragItemConstructorWithRectControl(RuntimeObject* self, RuntimeObject* control, int64_t left,
                                        int64_t top, int64_t width, int64_t height,
                                        RuntimeObject* dragPicture) {
  // Checked before anything else, because the record is dereferenced below without a test.
  if (!CurrentItem(self)) return;
  const RuntimeControl* source = AsControl(control);
  if (source) {
    const Point container = OriginOf(source->mWindow);
    // The container's corner is taken off because Construct adds it again. With the container at
    // 30, the control at 50 and a left of 5, the origin is 20, left becomes 25, and Construct
    // stores 55, which is 50 + 5.
    const Point origin = {source->mBounds.left - container.x, source->mBounds.top - container.y};
    // Lasts only if the control has no window; otherwise Construct replaces it with the
    // container's corner.
    RecordOrRaise<DragItemObject>(self)->mOrigin = origin;
    left = ToInteger(FromInteger(left) + origin.x);
    top = ToInteger(FromInteger(top) + origin.y);
  }
  Construct(self, source ? source->mWindow : nullptr, RectFromIntegers(left, top, width, height),
            dragPicture);
}

void DragItemDrag(RuntimeObject* self) {
  if (CurrentItem(self)) RunApplicationDrag(*RecordOrRaise<DragItemObject>(self));
}

RuntimeObject* DragItemMouseCursorGetter(RuntimeObject* self, uint32_t) {
  return GetField<&DragItemObject::mMouseCursor>(self);
}

void DragItemMouseCursorSetter(RuntimeObject* self, RuntimeObject* cursor) {
  SetField<&DragItemObject::mMouseCursor>(self, cursor);
}

RuntimeObject* DragItemDragPictureGetter(RuntimeObject* self, uint32_t) {
  return GetField<&DragItemObject::mDragPicture>(self);
}

void DragItemDragPictureSetter(RuntimeObject* self, RuntimeObject* picture) {
  SetField<&DragItemObject::mDragPicture>(self, picture);
}

RuntimeObject* DragItemDestinationGetter(RuntimeObject*, uint32_t) { return nullptr; }

// The answer is 0 for any object; Nil is reported as well.
int64_t dragItemGetHandle(RuntimeObject* self) {
  VELL_CHECK_AS(self, "obj");
  return 0;
}

// The new item goes right after the current one and becomes current. With A and B, and A current,
// adding C gives A, C, B with C current. The rectangle is relative to mOrigin, as set at
// construction.
void DragItemAddItem(RuntimeObject* self, int64_t left, int64_t top, int64_t width,
                     int64_t height) {
  if (!CurrentItem(self)) return;
  DragItemObject* drag = RecordOrRaise<DragItemObject>(self);
  Rect rect = RectFromIntegers(left, top, width, height);
  OffsetRect(rect, drag->mOrigin.x, drag->mOrigin.y);
  // Raised first, so that the same index serves as the place of insertion and as the new current
  // item. It is at most the old size, which inserts at the end.
  ++drag->mCurrent;
  drag->mItems.insert(drag->mItems.begin() + drag->mCurrent, {.rect = rect});
}

bool DragItemNextItem(RuntimeObject* self) {
  const DragItemNode* item = CurrentItem(self);
  if (!item) return false;
  DragItemObject* drag = RecordOrRaise<DragItemObject>(self);
  // At the last item the index stays put, so the caller can go on reading that item after a false.
  if (item == &drag->mItems.back()) return false;
  ++drag->mCurrent;
  return true;
}

// Only the index changes; the target's corner and the validity of the drop position stay, unlike
// in PresentTo.
void DragItemReset(RuntimeObject* self) { SetField<&DragItemObject::mCurrent>(self, 0); }

bool DragItemTextAvailable(RuntimeObject* self) { return FindEntry(self, kText); }
stringStorage* dragItemTextGetter(RuntimeObject* self, uint32_t) {
  return GetData(self, kText, {});
}

void dragItemTextSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  SetData(self, kText, {}, text);
}

bool DragItemPictureAvailable(RuntimeObject* self) { return FindEntry(self, kPicture); }

RuntimeObject* dragItemPictureGetter(RuntimeObject* self, uint32_t) {
  return GetObject(self, kPicture);
}

void dragItemPictureSetter(RuntimeObject* self, uint32_t, RuntimeObject* picture) {
  SetObject(self, kPicture, picture);
}

bool DragItemFolderItemAvailable(RuntimeObject* self) { return FindEntry(self, kFolderItem); }

RuntimeObject* dragItemFolderItemGetter(RuntimeObject* self, uint32_t) {
  return GetObject(self, kFolderItem);
}

void dragItemFolderItemSetter(RuntimeObject* self, uint32_t, RuntimeObject* folderItem) {
  SetObject(self, kFolderItem, folderItem);
}

bool DragItemMacDataAvailable(RuntimeObject* self, stringStorage* type) {
  return FindEntry(self, kRawData, type);
}

stringStorage* DragItemGetMacData(RuntimeObject* self, stringStorage* type) {
  return GetData(self, kRawData, type);
}

void DragItemSetMacData(RuntimeObject* self, stringStorage* type, stringStorage* data) {
  SetData(self, kRawData, type, data);
}

// Shares its entries with DragItemSetMacData: for one type the later call wins, and
// DragItemGetMacData reads either.
void DragItemSetPrivateMacData(RuntimeObject* self, stringStorage* type, stringStorage* data) {
  SetData(self, kRawData, type, data);
}

// Left and top may be negative, when the item starts before the target's corner; only the sizes
// are limited.
int64_t dragItemDropLeft(RuntimeObject* self, uint32_t) { return ToInteger(DropRect(self).left); }
int64_t dragItemDropTop(RuntimeObject* self, uint32_t) { return ToInteger(DropRect(self).top); }

int64_t dragItemDropWidth(RuntimeObject* self, uint32_t) {
  return ToDropSize(DropRect(self).Width());
}

int64_t dragItemDropHeight(RuntimeObject* self, uint32_t) {
  return ToDropSize(DropRect(self).Height());
}

// The inverse of DropRect: with the corner at 100, a left of 20 is stored as 120. The rectangle is
// rebuilt from its size, so it moves without being stretched. The corner is used even before
// PresentTo has set it.
void DragItemDropLeftSetter(RuntimeObject* self, uint32_t, int64_t left) {
  DragItemNode* item = CurrentItem(self);
  if (!item) return;
  Rect& rect = item->rect;
  const Point corner = RecordOrRaise<DragItemObject>(self)->mTargetCorner;
  rect = Rect::FromSize(corner.x + FromInteger(left), rect.top, rect.Width(), rect.Height());
}

void DragItemDropTopSetter(RuntimeObject* self, uint32_t, int64_t top) {
  DragItemNode* item = CurrentItem(self);
  if (!item) return;
  Rect& rect = item->rect;
  const Point corner = RecordOrRaise<DragItemObject>(self)->mTargetCorner;
  rect = Rect::FromSize(rect.left, corner.y + FromInteger(top), rect.Width(), rect.Height());
}

// A size is the same from any corner, so mTargetCorner plays no part here or in the height setter.
void DragItemDropWidthSetter(RuntimeObject* self, uint32_t, int64_t width) {
  if (DragItemNode* item = CurrentItem(self))
    SetPosition(item->rect, kVellWidth, FromInteger(width));
}

void DragItemDropHeightSetter(RuntimeObject* self, uint32_t, int64_t height) {
  if (DragItemNode* item = CurrentItem(self))
    SetPosition(item->rect, kVellHeight, FromInteger(height));
}
