// The words in which a failed conversion of an Auto is reported.
#pragma once

#include <string>
#include <string_view>

#include "values/auto/auto.h"

namespace vell {

// Such as "Int32", "class Timer" or "2D array of String".
std::string AutoTypeDescription(RuntimeAuto value);

// "class Name", "interface Name", or "Object" for Nil.
std::string ClassDescription(const RuntimeClass* record);

// What an element type is called where an array of it was expected.
std::string_view ExpectedElementName(int32_t elementType);

// Raises TypeMismatchException: "Expected <expected> but got <description of the value>".
[[gnu::cold]] void RaiseAutoTypeMismatch(RuntimeAuto value, std::string_view expected);

}  // namespace vell
