// Drags that the application starts. They follow the pointer across its own windows and never
// leave it.
#pragma once

namespace vell {

struct DragItemObject;

// Turns GTK's loop until the primary button is released, then drops. Does nothing while another
// drag runs.
void RunApplicationDrag(DragItemObject& item);

bool IsApplicationDragRunning();

// Reports that the primary button was released.
void EndApplicationDrag();

}  // namespace vell
