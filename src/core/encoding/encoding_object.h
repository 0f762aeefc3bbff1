// The classic TextEncoding class, as the rest of the library sees it. The exported
// GetEncodingObjectFromCode and GetEncodingFromTEObject lead from a code to an object and back.
#pragma once

#include "core/encoding/encoding_code.h"
#include "core/string/string.h"
#include "vell/encoding.h"

namespace vell {

// The same bytes under the encoding of a classic TextEncoding object; unknown for Nil.
inline string DefineEncoding(StringRef text, RuntimeObject* encoding) {
  return string(text).WithEncoding(GetEncodingFromTEObject(encoding));
}

}  // namespace vell
