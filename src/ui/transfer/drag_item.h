#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/object/class_decl.h"
#include "core/string/string.h"
#include "graphics/geometry/rect.h"
#include "vell/drag_item.h"

namespace vell {

class SubPane;

enum class DragDataType { kText, kPicture, kFolderItem, kRawData };

// One piece of an item's data. Its type and its key identify it.
struct DragItemEntry {
  DragDataType type;
  string key;           // the type name of raw data, in any case
  string data;          // text or raw data
  ObjectHandle object;  // a Picture or a FolderItem
};

uint64_t NewDragItemNodeId();

// One of the things that are dragged together.
struct DragItemNode {
  DragItemEntry* Find(DragDataType type, const string& key);
  DragItemEntry& FindOrAdd(DragDataType type, const string& key);

  Rect rect;  // in the coordinates of the window that the drag is over
  std::vector<DragItemEntry> entries;
  // Stays with the item when one is added before it.
  uint64_t id = NewDragItemNodeId();
};

// The record of a "DragItem".
struct DragItemObject : RuntimeObject {
  // Makes the first item current and the drop rectangles readable, as seen from `targetCorner`.
  void PresentTo(Point targetCorner);

  std::vector<DragItemNode> mItems;  // never empty between the initializer and the finalizer
  size_t mCurrent = 0;

  ObjectHandle mMouseCursor;
  ObjectHandle mDragPicture;
  int64_t mAction = kVellDragActionDefault;

  Point mOrigin;      // of the container that the drag starts in; added items are relative to it
  Point mStartPoint;  // where the pointer was in the source window at construction
  Point mTargetCorner;
  bool mIsDropPositionValid = false;
};

using DragItemHandle = Handle<DragItemObject>;

extern ClassDecl<DragItemObject> DragItemClass;

// Whether the drag carries something that the pane could take, or nothing at all. Only files are
// told apart: any other data will do, whatever types the pane accepts.
bool SuitsPane(const DragItemObject& item, const SubPane& pane);

}  // namespace vell
