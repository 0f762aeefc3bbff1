// Variants: dynamically typed values. A Variant is Nil, an object that stands for itself, or an
// immutable box (see vell/variant_boxes.h).
#pragma once

#include "vell/auto.h"
#include "vell/types.h"

VELL_BEGIN_DECLS

// The codes that VarType gives.
enum VariantType {
  kVarTypeNil = 0,
  kVarTypeInt32 = 2,  // Also UInt32.
  kVarTypeInt64 = 3,  // Also UInt64.
  kVarTypeSingle = 4,
  kVarTypeDouble = 5,
  kVarTypeCurrency = 6,
  kVarTypeDate = 7,
  kVarTypeString = 8,
  kVarTypeObject = 9,
  kVarTypeBoolean = 11,
  kVarTypeColor = 16,
  kVarTypeCString = 18,
  kVarTypeWString = 19,
  kVarTypePString = 20,
  kVarTypeCFStringRef = 21,
  kVarTypeWindowPtr = 22,
  kVarTypeOSType = 23,
  kVarTypePtr = 26,
  kVarTypeStructure = 36,
  kVarTypeText = 37,
  kVarTypeDateTime = 38,
  kVarTypeDelegate = 39,
  kVarTypeArray = 4096  // Added to the code of the elements.
};

VELL_API bool IsNull(RuntimeObject* value);
VELL_API int64_t VarType(RuntimeObject* value);
VELL_API bool VariantIsArray(RuntimeObject* value);
// The VarType of the elements, or -1 when the value is not an array.
VELL_API int64_t VariantGetArrayElementType(RuntimeObject* value);
// A code that has no VarType, such as that of Auto, comes back unchanged.
VELL_API int64_t MapArrayElementTypeToVarType(int32_t elementType);
// True for the numeric kinds, and for a string kind whose whole text reads as a number.
VELL_API bool RuntimeIsNumeric(RuntimeObject* value);
// Asks the "_Hashable" interface; dates hash their moment and other objects their address.
VELL_API int64_t VariantHash(RuntimeObject* value);

VELL_API RuntimeObject* Int32ToVariant(int32_t value);
VELL_API RuntimeObject* UInt32ToVariant(uint32_t value);
VELL_API RuntimeObject* Int64ToVariant(int64_t value);
VELL_API RuntimeObject* IntegerToVariant(int64_t value);
VELL_API RuntimeObject* UInt64ToVariant(uint64_t value);
VELL_API RuntimeObject* SingleToVariant(float value);
VELL_API RuntimeObject* DoubleToVariant(double value);
VELL_API RuntimeObject* CurrencyToVariant(int64_t value);
VELL_API RuntimeObject* BooleanToVariant(bool value);
VELL_API RuntimeObject* ColorToVariant(uint32_t value);
VELL_API RuntimeObject* PtrToVariant(void* value);
// The box of a pointer string neither copies nor owns the text.
VELL_API RuntimeObject* CStringToVariant(const char* value);
VELL_API RuntimeObject* WStringToVariant(const wchar_t* value);
VELL_API RuntimeObject* PStringToVariant(const uint8_t* value);
VELL_API RuntimeObject* CFStringRefToVariant(void* value);
VELL_API RuntimeObject* WindowPtrToVariant(void* value);
VELL_API RuntimeObject* OSTypeToVariant(uint32_t value);
// Remembers the box in the String's record, which must therefore be writable.
VELL_API RuntimeObject* StringToVariant(stringStorage* value);
VELL_API RuntimeObject* TextToVariant(RuntimeText* value);
VELL_API RuntimeObject* StructureToVariant(stringStorage* structName, stringStorage* bytes);
// A structure without a name.
VELL_API RuntimeObject* PluginStructureToVariant(const void* data, size_t size);
VELL_API RuntimeObject* DateToVariant(RuntimeObject* date);
VELL_API RuntimeObject* DateTimeToVariant(RuntimeObject* dateTime);
VELL_API RuntimeObject* ObjectToVariant(RuntimeObject* object);
VELL_API RuntimeObject* AutoToVariant(RuntimeAuto value);

// A conversion calls the Operator_Convert method that the value's class has for the target; dates
// also convert to numbers and Strings. Nil gives the target's zero, and a value that cannot be
// converted raises TypeMismatchException.
VELL_API int32_t VariantToInt32(RuntimeObject* value);
VELL_API uint32_t VariantToUInt32(RuntimeObject* value);
VELL_API int64_t VariantToInt64(RuntimeObject* value);
VELL_API uint64_t VariantToUInt64(RuntimeObject* value);
VELL_API uint32_t VariantToColor(RuntimeObject* value);
VELL_API bool VariantToBoolean(RuntimeObject* value);
VELL_API float VariantToSingle(RuntimeObject* value);
VELL_API double VariantToDouble(RuntimeObject* value);
VELL_API stringStorage* VariantToString(RuntimeObject* value);
VELL_API RuntimeText* VariantToText(RuntimeObject* value);
VELL_API int64_t VariantToCurrency(RuntimeObject* value);
VELL_API void* VariantToPtr(RuntimeObject* value);
// The pointer strings are lent for as long as the Variant lives.
VELL_API const char* VariantToCString(RuntimeObject* value);
VELL_API const wchar_t* VariantToWString(RuntimeObject* value);
VELL_API const uint8_t* VariantToPString(RuntimeObject* value);
VELL_API void* VariantToCFStringRef(RuntimeObject* value);
VELL_API void* VariantToWindowPtr(RuntimeObject* value);
VELL_API uint32_t VariantToOSType(RuntimeObject* value);
// An Int32, Boolean, Color or Double counts seconds; a String is an SQL date and time.
VELL_API RuntimeObject* VariantToDate(RuntimeObject* value);
VELL_API RuntimeObject* VariantToDateTime(RuntimeObject* value);
VELL_API RuntimeObject* VariantToVellCoreDate(RuntimeObject* value);
// The value itself, whatever its kind.
VELL_API RuntimeObject* VariantToObject(RuntimeObject* value);
VELL_API RuntimeAuto VariantToAuto(RuntimeObject* value);
// Copies at most `size` bytes of the value's String form. False when it has none.
VELL_API bool PluginStructureFromVariant(RuntimeObject* value, void* destination, size_t size);

// The digits of an integer or a String; empty for every other kind.
VELL_API stringStorage* RuntimeBinVariant(RuntimeObject* value);
VELL_API stringStorage* RuntimeHexVariant(RuntimeObject* value);
VELL_API stringStorage* RuntimeOctVariant(RuntimeObject* value);

// The checks made when a Variant is assigned to an array or a structure. A mismatch raises
// TypeMismatchException. Element types match when they have the same VarType, and structure names
// ignoring case.
VELL_API RuntimeArray* VariantArrayAssignmentWithTypeCheck(int32_t elementType,
                                                           RuntimeObject* value);
VELL_API RuntimeArray* VariantStructureArrayAssignmentWithTypeCheck(stringStorage* structName,
                                                                    RuntimeObject* value);
VELL_API void VariantStructureTypeCheck(RuntimeObject* value, stringStorage* structName);

// The operators convert both operands to their common type first. In arithmetic other than Mod a
// Nil operand raises NilObjectException. Integers wrap; an integer divided by 0 is 0, and Mod 0
// gives the dividend.
VELL_API RuntimeObject* VariantAdd(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantSubtract(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantMultiply(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantDivide(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantIntegerDivide(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantModulo(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantPower(RuntimeObject* a, RuntimeObject* b);
// The same with `b` as the left operand.
VELL_API RuntimeObject* VariantAddRight(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantSubtractRight(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantDivideRight(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantIntegerDivideRight(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantModuloRight(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantPowerRight(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantNegate(RuntimeObject* a);
// Bitwise for integers, and on the Boolean values for everything else.
VELL_API RuntimeObject* VariantNot(RuntimeObject* a);
VELL_API RuntimeObject* VariantAnd(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantOr(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* VariantXOr(RuntimeObject* a, RuntimeObject* b);

// -1, 0 or 1. Nil sorts last and True before False; values without a common type compare by
// identity.
VELL_API int32_t VariantCompare(RuntimeObject* a, RuntimeObject* b);
VELL_API bool VariantEqual(RuntimeObject* a, RuntimeObject* b);

VELL_END_DECLS
