#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vell {

// Class records describe types by compact codes: "i4" is Int32, "o<Window>" a Window, "A2s" a
// two-dimension array of Strings and "i4<Weekday>" an enumeration that is stored as an Int32.

// Which name an enumeration's code gives.
enum class EnumerationName {
  kOwn,
  kBaseType,  // leaves the "<Name>" suffix in the code
};

// Removes the first code from `code` and returns its type name, which is empty for an unknown code.
std::string DecodeTypeCode(std::string_view& code, EnumerationName naming = EnumerationName::kOwn);

// The shape of an array type.
struct ArrayTypeName {
  int32_t dimensions = 0;
  std::string element;
};

bool IsArrayTypeCode(std::string_view code);

// Removes the array code at the start of `code`.
ArrayTypeName DecodeArrayTypeCode(std::string_view& code);

// Removes the first code from `code` and returns "name As Double" or "name(,) As String".
std::string DeclareVariable(std::string_view name, std::string_view& code);

}  // namespace vell
