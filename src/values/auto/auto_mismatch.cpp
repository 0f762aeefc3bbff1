/*
 * Turns the run-time type of an Auto into words and raises the type mismatch exception with them.
 * The kind decides the path: objects are described by their class, structures by their name,
 * arrays by rank and element type, and the rest by a table lookup. Both tables are indexed by enum
 * values, so their order has to follow the enums.
 */
#include "values/auto/auto_mismatch.h"

#include <iterator>

#include "core/exception/raise.h"
#include "values/array/array.h"
#include "values/auto/auto_word.h"

namespace vell {
namespace {

// In the order of AutoTypes.
constexpr std::string_view kKindNames[] = {
    "Nil",    "Int8",   "Int16",  "Int32",    "Int64",   "UInt8",   "UInt16",   "UInt32",
    "UInt64", "Single", "Double", "Currency", "Text",    "Object",  "Ptr",      "Boolean",
    "Color",  "String", "OSType", "CString",  "WString", "PString", "CFString", "WindowPtr"};

// In the order of ArrayElementType.
constexpr std::string_view kExpectedElementNames[] = {
    "Int32",  "Float32",  "Float64", "String", "Object", "UInt8",     "Int8",
    "UInt16", "Int16",    "UInt32",  "UInt64", "Int64",  "Structure", "Ptr",
    "Color",  "Currency", "Boolean", "Text",   "Auto",   "Object"};

std::string StructureDescription(const char* name) { return std::string("structure ") + name; }

// Describes the elements an array really has. Single and Double are named here because the table
// for expected types calls them Float32 and Float64. An object array without a class reads "array
// of objects".
std::string ElementDescription(RuntimeArray* array) {
  switch (const int32_t elementType = ElementTypeOf(array)) {
    case kArrayOfSingle: return "Single";
    case kArrayOfDouble: return "Double";
    case kArrayOfStructure: return StructureDescription(StructureNameOf(array));
    case kArrayOfObject:
      return ElementClassOf(array) ? ClassDescription(ElementClassOf(array)) : "objects";
    default: return std::string(ExpectedElementName(elementType));
  }
}

std::string ArrayDescription(RuntimeArray* array) {
  const int32_t dimensions = DimensionsOf(array);
  // One dimension is left unsaid; two give "2D array of String", for example.
  const std::string rank = dimensions == 1 ? "" : std::to_string(dimensions) + "D ";
  return rank + "array of " + ElementDescription(array);
}

}  // namespace

std::string AutoTypeDescription(RuntimeAuto value) {
  switch (const AutoTypes type = AutoTypeCodeOf(value)) {
    case AutoTypes::Object: return ClassDescription(AutoPointer<RuntimeObject>(value)->classPtr);
    case AutoTypes::Structure: return StructureDescription(GetAutoStructValue(value).name);
    case AutoTypes::Array: return ArrayDescription(AutoPointer<RuntimeArray>(value));
    // The table ends at WindowPtr and has no entry for Structure or Array, so those two must be
    // handled by the cases above.
    default: return std::string(kKindNames[static_cast<size_t>(type)]);
  }
}

// A class record without a name yields just the prefix, as a null name must not reach std::string.
std::string ClassDescription(const RuntimeClass* record) {
  if (!record) return "Object";
  return std::string(IsInterface(*record) ? "interface " : "class ") +
         (record->name ? record->name : "");
}

std::string_view ExpectedElementName(int32_t elementType) {
  // The table has 20 entries: 3 gives "String", while -1 and 20 give "an unknown type". The view
  // refers to static text, so it stays valid.
  const bool isKnown = elementType >= 0 && elementType < std::ssize(kExpectedElementNames);
  return isKnown ? kExpectedElementNames[elementType] : "an unknown type";
}

void RaiseAutoTypeMismatch(RuntimeAuto value, std::string_view expected) {
  // For a String where an Int32 was wanted this gives "Expected Int32 but got String".
  const std::string message =
      "Expected " + std::string(expected) + " but got " + AutoTypeDescription(value);
  RaiseFrameworkException(TypeMismatchExceptionClass, TextFromUTF8(message));
}

}  // namespace vell
