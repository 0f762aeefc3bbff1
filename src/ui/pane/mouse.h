#pragma once

#include "ui/pane/sub_pane.h"

namespace vell {

// The pointer on the screen, in pixels; at the corner when there is no display.
struct ScreenPointer {
  int x = 0;
  int y = 0;
  bool isPrimaryButtonHeld = false;
};

ScreenPointer ReadScreenPointer();

// The pointer relative to the GdkWindow of the pane's widget; (0, 0) before it has one.
Point GetPaneMousePosition(const SubPane& pane);

// The same for where the pointer was at an event, given on the screen.
Point GetPaneEventPosition(const SubPane& pane, double screenX, double screenY);

// The same for a move. One that came to the pane's own GdkWindow says where it was there, which
// spares every move a question to the X server about where the window is.
Point GetPaneMotionPosition(const SubPane& pane, const GdkEventMotion& event);

// The pointer in the coordinates of the pane's window.
Point GetMousePositionInWindow(const SubPane& pane);

// Whether a button that was pressed in the pane's window is still held.
bool IsMouseButtonDown(const SubPane& pane);

// A release in any window ends the press in all: while a handler of the press runs a modal window,
// that window takes the release from the one that was pressed.
void NoteMouseButtonReleased();

// The capturing pane gets MouseDrag every 30 ms while the button is held, also when the pointer
// stands still, and MouseUp when it is released.
SubPane* GetMouseCapture();
void SetMouseCapture(SubPane* pane);
void ReleaseMouseCapture();

// Ends the press under way without a MouseUp, before a menu or a dialog takes the mouse and with it
// the release.
void AbandonMousePress();

}  // namespace vell
