/*
 * Pairs cairo contexts, surfaces and patterns with their destroy functions, and cairo_save with
 * cairo_restore over a scope.
 */
#pragma once

#include <cairo.h>

#include "base/c_handle.h"

namespace vell {

using CairoContext = CHandle<cairo_t, cairo_destroy>;
using CairoSurface = CHandle<cairo_surface_t, cairo_surface_destroy>;
using CairoPattern = CHandle<cairo_pattern_t, cairo_pattern_destroy>;

// Brackets changes to a context's state.
class CairoStateSaver {
 public:
  explicit CairoStateSaver(cairo_t* cr) : mContext(cr) { cairo_save(cr); }
  CairoStateSaver(const CairoStateSaver&) = delete;
  CairoStateSaver& operator=(const CairoStateSaver&) = delete;
  ~CairoStateSaver() { cairo_restore(mContext); }

 private:
  // Not owned: the context must outlive the saver, whose destructor restores it.
  cairo_t* mContext;
};

}  // namespace vell
