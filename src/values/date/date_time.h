#pragma once

#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "vell/date.h"

namespace vell {

// The classic API's DateTime: a shell around a Date of the newer API.
struct DateTimeObject : RuntimeObject {
  ObjectHandle date;
};

extern ClassDecl<DateTimeObject> DateTimeClass;

// A DateTime around a Date of the newer API.
ObjectHandle NewDateTime(RuntimeObject* date);

}  // namespace vell
