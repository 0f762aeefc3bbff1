#pragma once

#include "graphics/drawing/graphics.h"

namespace vell {

// The window that `pane` is in, or is; null when it is in none.
const Pane* WindowOf(const Pane& pane);

// The GdkWindow that drawing on `pane` goes to: its own or its window's. May be null.
GdkWindow* NativeWindowOf(const Pane& pane);

// The outermost pane that draws on the same GdkWindow, and so has its corner at that window's.
const Pane& NativeWindowOwner(const Pane& pane);

// What of the pane's bounds all its ancestors show.
Rect VisibleBounds(const Pane& pane);

// The colour that clearing paints in `window`.
RGBAColor WindowBackground(const Pane& window);

// Where the whole pixel that holds a coordinate starts. A coordinate that falls short of a pixel's
// edge by less than cairo can tell apart lies on it.
double PixelStart(double coordinate);

// The colour of the pixel of the pane's GdkWindow that holds a point; black where it cannot be
// read.
RGBAColor ReadScreenPixel(const Pane& pane, Point point);

// Whether the right and bottom edges are first limited to those of the control drawn on.
enum class EdgeLimit { kNone, kOwner };

// From the coordinates of a Graphics to those of the GdkWindow or surface that it draws on.
Rect ConvertRectToNativeWindow(const Graphics& graphics, Rect rect, EdgeLimit limit);

}  // namespace vell
