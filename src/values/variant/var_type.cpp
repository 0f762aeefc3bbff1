// What kind of value a Variant holds, and the checks that typed variables make of it.

#include <algorithm>

#include "base/bytes.h"
#include "core/exception/raise.h"
#include "core/string/string_functions.h"
#include "values/array/array.h"
#include "values/number/number_format.h"
#include "values/number/val.h"
#include "values/variant/boxes.h"
#include "values/variant/class_traits.h"
#include "values/variant/variant.h"

// Gives a Variant its VarType code and builds checks on that code. VarType sorts out Nil first,
// then arrays, whose code is kVarTypeArray plus the code of their elements, and leaves other
// objects to their class traits. RuntimeIsNumeric judges numbers by code alone but strings by
// their text. The assignment checks compare an element type or structure name with the one
// expected, and a mismatch ends in RaiseTypeMismatch.
void vell::RaiseTypeMismatch() { RaiseFrameworkException(TypeMismatchExceptionClass); }

using namespace vell;

namespace {

// "NaN" or "Inf", alone or with three digits in parentheses.
bool IsSpecialNumber(std::string_view text) {
  // Shorter text gives a shorter name, which fails the comparison. Cutting at name.size() rather
  // than 3 keeps the second substr within range.
  const std::string_view name = text.substr(0, 3);
  if (!EqualsIgnoringCase(name, "NaN") && !EqualsIgnoringCase(name, "Inf")) return false;
  const std::string_view code = text.substr(name.size());
  return code.empty() || (code.size() == 5 && code.front() == '(' && code.back() == ')' &&
                          std::ranges::all_of(code.substr(1, 3), IsASCIIDigit));
}

bool IsNumericText(const string& text) {
  if (text.IsEmpty()) return false;
  if (IsSpecialNumber(text.View())) return true;

  NumberSeparators separators = GetLocaleSeparators();
  // With this pair the text is read by the default separators instead of the locale's.
  if (separators.thousands == "." && separators.decimal == ",") separators = {};
  // Grouping may not open the number. Where "," groups and "." is the decimal separator, ",123" is
  // refused, while "1,234.5" goes on as "1234.5".
  if (text.View().substr(0, 1) == separators.thousands) return false;
  const string ungrouped = replaceAll(text, string(separators.thousands, kEncodingUTF8), {});
  return IsNumericString(
      replaceAll(ungrouped, string(separators.decimal, kEncodingUTF8), string('.')));
}

// The temporary handle takes a reference and Release passes it to the caller, who then owns it.
// Callers let `matches` be true only for an array that is not null.
RuntimeArray* ArrayIf(bool matches, RuntimeArray* array) {
  if (matches) return ArrayHandle(array).Release();
  RaiseTypeMismatch();
  return nullptr;
}

}  // namespace

bool IsNull(RuntimeObject* value) { return value == nullptr; }

int64_t VarType(RuntimeObject* value) {
  if (!value) return kVarTypeNil;
  // Arrays are caught before the traits lookup. An array of Int16 gives kVarTypeArray +
  // kVarTypeInt32, because small integers share one code.
  if (RuntimeObjectIsArray(value)) return kVarTypeArray + VariantGetArrayElementType(value);
  return TraitsOf(value).varType;
}

bool VariantIsArray(RuntimeObject* value) { return RuntimeObjectIsArray(value); }

int64_t VariantGetArrayElementType(RuntimeObject* value) {
  RuntimeArray* const array = AsArray(value);
  return array ? MapArrayElementTypeToVarType(ElementTypeOf(array)) : -1;
}

int64_t MapArrayElementTypeToVarType(int32_t elementType) {
  switch (elementType) {
    case kArrayOfInt8:
    case kArrayOfInt16:
    case kArrayOfInt32:
    case kArrayOfUInt8:
    case kArrayOfUInt16:
    case kArrayOfUInt32: return kVarTypeInt32;
    case kArrayOfInt64:
    case kArrayOfUInt64: return kVarTypeInt64;
    case kArrayOfSingle: return kVarTypeSingle;
    case kArrayOfDouble: return kVarTypeDouble;
    case kArrayOfString: return kVarTypeString;
    case kArrayOfObject: return kVarTypeObject;
    case kArrayOfStructure: return kVarTypeStructure;
    case kArrayOfPtr: return kVarTypePtr;
    case kArrayOfColor: return kVarTypeColor;
    case kArrayOfCurrency: return kVarTypeCurrency;
    case kArrayOfBoolean: return kVarTypeBoolean;
    case kArrayOfText: return kVarTypeText;
    case kArrayOfDelegate: return kVarTypeDelegate;
    // Element types without a case, such as kArrayOfAuto, pass through unchanged.
    default: return elementType;
  }
}

bool RuntimeIsNumeric(RuntimeObject* value) {
  switch (VarType(value)) {
    case kVarTypeInt32:
    case kVarTypeInt64:
    case kVarTypeSingle:
    case kVarTypeDouble:
    case kVarTypeCurrency:
    case kVarTypeOSType:
    case kVarTypePtr: return true;
    case kVarTypeString:
    case kVarTypeCString:
    case kVarTypeWString:
    case kVarTypePString:
    // Only text is examined by content. AdoptString takes over the string that the conversion
    // returns, so it is let go after the test.
    case kVarTypeCFStringRef: return IsNumericText(AdoptString(VariantToString(value)));
    default: return false;
  }
}

RuntimeArray* VariantArrayAssignmentWithTypeCheck(int32_t elementType, RuntimeObject* value) {
  RuntimeArray* const array = AsArray(value);
  // Both sides are brought to VarType codes before they are compared, since the value's raw
  // element type has already been mapped by VariantGetArrayElementType.
  const int64_t expected = MapArrayElementTypeToVarType(StoredElementType(elementType));
  return ArrayIf(array && VariantGetArrayElementType(value) == expected, array);
}

RuntimeArray* VariantStructureArrayAssignmentWithTypeCheck(stringStorage* structName,
                                                           RuntimeObject* value) {
  RuntimeArray* const array = AsArray(value);
  const char* const name = array ? StructureNameOf(array) : nullptr;
  // A value that is no array, or an array without a structure name, leaves `name` null and is
  // refused before any string is built from it.
  return ArrayIf(name && string(name, kEncodingUTF8) == string(structName), array);
}

void VariantStructureTypeCheck(RuntimeObject* value, stringStorage* structName) {
  const StructureObject* const structure = StructureBoxClass.GetDataIfInstance(value);
  if (!structure || structure->name != string(structName)) RaiseTypeMismatch();
}
