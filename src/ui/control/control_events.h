#pragma once

#include "core/string/string.h"
#include "graphics/geometry/units.h"

// The events that every control has, which its router fires. The caller keeps the control alive,
// through an EventScope on its pane or a handle. Positions are relative to the control.
namespace vell {

class ClassDeclBase;
struct DragItemObject;
struct RuntimeControl;

// Each fires at most once between the making of the control's pane and its end.
void FireControlOpening(RuntimeControl& control);
void FireControlClosing(RuntimeControl& control);

// A newer control's come from "DesktopUIControl", a classic one's from `classic`, which declares
// them itself if it has them. True from the press takes it.
bool FireControlMouseDown(RuntimeControl& control, const ClassDeclBase& classic, Point position);
void FireControlMouseDrag(RuntimeControl& control, const ClassDeclBase& classic, Point position);
void FireControlMouseUp(RuntimeControl& control, const ClassDeclBase& classic, Point position);
void FireControlFocusReceived(RuntimeControl& control, const ClassDeclBase& classic);
void FireControlFocusLost(RuntimeControl& control, const ClassDeclBase& classic);

// These also set and clear the control's mouse-inside flag.
void FireControlMouseEnter(RuntimeControl& control);
void FireControlMouseExit(RuntimeControl& control);

void FireControlMouseMove(RuntimeControl& control, Point position);

// True when the handler used the wheel.
bool FireControlMouseWheel(RuntimeControl& control, Point position, Points deltaX, Points deltaY);

// True when the handler used the key. A control's "KeyUp" has no result.
bool FireControlKeyDown(RuntimeControl& control, const string& key);
void FireControlKeyUp(RuntimeControl& control, const string& key);

// With the item's action code. True from the first two refuses the drag.
bool FireControlDragEnter(RuntimeControl& control, DragItemObject* item);
bool FireControlDragOver(RuntimeControl& control, DragItemObject* item, Point position);
void FireControlDragExit(RuntimeControl& control, DragItemObject* item);
void FireControlDropObject(RuntimeControl& control, DragItemObject* item);

}  // namespace vell
