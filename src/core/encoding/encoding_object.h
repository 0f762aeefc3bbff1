// The classic TextEncoding class, as the rest of the library sees it. The exported
// GetEncodingObjectFromCode and GetEncodingFromTEObject lead from a code to an object and back.
#pragma once

#include <optional>

#include "core/encoding/encoding_code.h"
#include "core/string/string.h"
#include "vell/encoding.h"

namespace vell {

// What GetEncodingFromTEObject gives for Nil or a TextEncoding, which never changes its code; none,
// and no report, for any other object.
std::optional<TextEncodingCode> KnownEncodingCode(RuntimeObject* encoding);

// The same bytes under the encoding of a classic TextEncoding object; unknown for Nil.
inline string DefineEncoding(StringRef text, RuntimeObject* encoding) {
  return string(text).WithEncoding(GetEncodingFromTEObject(encoding));
}

}  // namespace vell
