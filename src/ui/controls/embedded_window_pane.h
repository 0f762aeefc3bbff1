#pragma once

#include "ui/controls/canvas.h"

namespace vell {

// The canvas that shows a container. It starts with the size that the container was designed for,
// keeps the container's size in step with its own, and reports when it moves or is resized. The
// delegate is not owned, and lives at least until the pane closes.
RuntimeCanvas* NewEmbeddedWindowPane(PanePlace place, CanvasDelegate* delegate,
                                     const RuntimeView& container);

}  // namespace vell
