#pragma once

#include "ui/controls/canvas.h"

namespace vell {

// The canvas that shows a container. It starts with the size that the container was designed for,
// keeps the container's size in step with its own, and fires the events that no canvas has.
RuntimeCanvas* NewEmbeddedWindowPane(PanePlace place, const RuntimeView& container);

}  // namespace vell
