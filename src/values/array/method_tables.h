// The method tables that arrays point to.
#pragma once

#include "core/object/code.h"
#include "vell/array.h"

// A function as the table stores it. Written out in place, the cast leaves the table a constant.
#define VELL_ARRAY_SLOT(function) ::vell::UntypedCode(&function)

namespace vell {

// An unknown type, that of structures included, fails a check and gives null.
const ArrayMethodTable* ArrayMethodTableForType(int32_t dimensions, int32_t elementType);

// These two serve every number of dimensions.
extern const ArrayMethodTable kStructureArrayMethods;
extern const ArrayMethodTable kCastWrapperMethods;

}  // namespace vell
