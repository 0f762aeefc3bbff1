#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "vell/class.h"

// What the method and property entries of a class record say, in the language's own words.
namespace vell {

// "Shared Function Find(param0 As Int32, ByRef param1() As String) As String". Nothing for a method
// without a name or without code.
std::optional<std::string> BuildMethodDeclaration(const RuntimeMethod& method);

// "Name As Double" or "Name(,) As String".
std::string BuildPropertyDeclaration(const RuntimeProperty& property);

// The type in which a property is stored, so an enumeration's base type. Nothing for an array.
std::optional<std::string> PropertyStorageType(const RuntimeProperty& property);

// A Nil class and an index out of range are reported and give Nil.
const RuntimeMethod* MethodRecordAt(const RuntimeClass* classDef, uint64_t index);

// False for a member that is Hidden without also being Deprecated.
bool IsMemberVisible(const RuntimeMethod& method);
bool IsMemberVisible(const RuntimeProperty& property);

}  // namespace vell
