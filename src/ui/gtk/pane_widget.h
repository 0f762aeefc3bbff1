#pragma once

#include <functional>
#include <optional>

#include "ui/pane/event_scope.h"
#include "ui/pane/sub_pane.h"

namespace vell {

// Puts the pane's widget at its place in the container of the nearest ancestor that has one,
// taking it out of any other. Without such an ancestor it stays where it is.
void PutPaneInContainer(SubPane& pane);

// Moves and sizes the pane's widget, in the GtkFixed that holds it, to match the pane's bounds.
void PlacePaneInFixed(SubPane& pane);

// Renders the pane's widget, on the screen or not, with its top-left corner at (left, top).
void DrawWidgetInto(SubPane& pane, Graphics& graphics, Points left, Points top);

// Disconnects the handlers that have `pane` as their data from the widget and all inside it, and
// destroys it.
void DestroyPaneWidget(GtkWidget* widget, SubPane* pane);

// GTK does not survive the removal of a widget while it draws. Runs `change` now or, inside a
// DrawingScope, as soon as the drawing is over. Changes keep their order.
void WhenNotDrawing(std::function<void()> change);

// Marks the time in which GTK draws and an application's handler can run.
class DrawingScope {
 public:
  DrawingScope();
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;
  ~DrawingScope();

  static bool IsActive();
};

// The EventScope for a signal after which GTK goes on using the widget without a reference of its
// own. The widgets of whatever was closed meanwhile last until the loop's next iteration.
class SignalScope {
 public:
  explicit SignalScope(SubPane& pane) : mScope(pane) {}
  ~SignalScope() {
    if (mScope.Closed()) mReprieve.emplace();
  }

  bool Closed() const { return mScope.Closed(); }

 private:
  std::optional<DrawingScope> mReprieve;  // outlasts mScope, whose end deletes the panes
  EventScope mScope;
};

}  // namespace vell
