#pragma once

#include "core/object/class_decl.h"
#include "graphics/geometry/path.h"

namespace vell {

// The data of a language GraphicsPath.
struct BezierPathData {
  Path segments;
};

extern ClassDecl<BezierPathData> GraphicsPathClass;

// The segments of a GraphicsPath that came as an argument. Nil raises NilObjectException.
const Path* PathOrRaise(RuntimeObject* path);

}  // namespace vell
