#pragma once

#include "base/gobject_ref.h"
#include "graphics/drawing/graphics.h"

typedef struct _GdkPixbuf GdkPixbuf;

namespace vell {

// The theme's dialog icon at that size, or null when there is none.
GObjectRef<GdkPixbuf> ScaledStockIcon(StockIcon icon, int width, int height);

}  // namespace vell
