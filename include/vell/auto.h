// Auto values: one value of any kind, together with its kind, in a 64-bit word.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The word 0 is Nil. Otherwise its low bits say how to read the rest:
//
//   ...01, ...10   an Int64 or UInt64 that fits the upper 62 bits
//   ..000          the address of an object, an array or a box
//   ..011, ..100   the address of a Text or a String
//   ..111          the low byte names a kind of up to 32 bits, whose value lies above it
typedef uint64_t RuntimeAuto;

VELL_API void RuntimeLockAuto(RuntimeAuto value);
VELL_API void RuntimeUnlockAuto(RuntimeAuto value);
VELL_API void RuntimeLockUnlockAuto(RuntimeAuto valueToLock, RuntimeAuto valueToUnlock);

// Negative, zero or positive. Nil sorts last, numbers by value, Strings and Texts ignoring case,
// and kinds that have nothing in common by their words.
VELL_API int32_t RuntimeCompareAuto(RuntimeAuto left, RuntimeAuto right);

// Each new Auto carries one reference for the caller.
VELL_API RuntimeAuto RuntimeCreateAutoFromInt8(int8_t value);
VELL_API RuntimeAuto RuntimeCreateAutoFromInt16(int16_t value);
VELL_API RuntimeAuto RuntimeCreateAutoFromInt32(int32_t value);
VELL_API RuntimeAuto RuntimeCreateAutoFromInt64(int64_t value);
VELL_API RuntimeAuto RuntimeCreateAutoFromUInt8(uint8_t value);
VELL_API RuntimeAuto RuntimeCreateAutoFromUInt16(uint16_t value);
VELL_API RuntimeAuto RuntimeCreateAutoFromUInt32(uint32_t value);
VELL_API RuntimeAuto RuntimeCreateAutoFromUInt64(uint64_t value);
VELL_API RuntimeAuto RuntimeCreateAutoFromColor(uint32_t value);
// Any byte but 0 is True.
VELL_API RuntimeAuto RuntimeCreateAutoFromBoolean(uint8_t value);
VELL_API RuntimeAuto RuntimeCreateAutoFromSingle(float value);
VELL_API RuntimeAuto RuntimeCreateAutoFromDouble(double value);
VELL_API RuntimeAuto RuntimeCreateAutoFromCurrency(int64_t value);
VELL_API RuntimeAuto RuntimeCreateAutoFromString(stringStorage* value);
VELL_API RuntimeAuto RuntimeCreateAutoFromText(RuntimeText* value);
VELL_API RuntimeAuto RuntimeCreateAutoFromPtr(void* value);
VELL_API RuntimeAuto RuntimeCreateAutoFromWindowPtr(void* value);
VELL_API RuntimeAuto RuntimeCreateAutoFromOSType(uint32_t value);
// The three pointer strings are copied.
VELL_API RuntimeAuto RuntimeCreateAutoFromCString(const char* value);
VELL_API RuntimeAuto RuntimeCreateAutoFromWString(const wchar_t* value);
VELL_API RuntimeAuto RuntimeCreateAutoFromPString(const uint8_t* value);
// Always Nil: this platform has no such strings.
VELL_API RuntimeAuto RuntimeCreateAutoFromCFString(void* value);
// Takes arrays too.
VELL_API RuntimeAuto RuntimeCreateAutoFromObject(RuntimeObject* value);
VELL_API RuntimeAuto RuntimeCreateAutoFromStruct(uint32_t size, const void* data,
                                                 const char* structName);

// A kind that a conversion does not accept raises TypeMismatchException, "Expected ... but got
// ...". Numbers convert among themselves: integers wrap, floating-point values saturate.
VELL_API int8_t RuntimeConvertAutoToInt8(RuntimeAuto value);
VELL_API int16_t RuntimeConvertAutoToInt16(RuntimeAuto value);
VELL_API int32_t RuntimeConvertAutoToInt32(RuntimeAuto value);
VELL_API int64_t RuntimeConvertAutoToInt64(RuntimeAuto value);
VELL_API uint8_t RuntimeConvertAutoToUInt8(RuntimeAuto value);
VELL_API uint16_t RuntimeConvertAutoToUInt16(RuntimeAuto value);
VELL_API uint32_t RuntimeConvertAutoToUInt32(RuntimeAuto value);
VELL_API uint64_t RuntimeConvertAutoToUInt64(RuntimeAuto value);
VELL_API float RuntimeConvertAutoToSingle(RuntimeAuto value);
VELL_API double RuntimeConvertAutoToDouble(RuntimeAuto value);
VELL_API int64_t RuntimeConvertAutoToCurrency(RuntimeAuto value);
VELL_API bool RuntimeConvertAutoToBoolean(RuntimeAuto value);
VELL_API uint32_t RuntimeConvertAutoToColor(RuntimeAuto value);
// Accepts a Text or a WString, but not a String.
VELL_API RuntimeText* RuntimeConvertAutoToText(RuntimeAuto value);
// Accepts a String, a Text, an OSType and the pointer strings.
VELL_API stringStorage* RuntimeConvertAutoToString(RuntimeAuto value);
// Each accepts its own kind and a String, the second also a Text. The caller unlocks the result.
VELL_API const char* RuntimeConvertAutoToCString(RuntimeAuto value);
VELL_API const wchar_t* RuntimeConvertAutoToWString(RuntimeAuto value);
VELL_API const uint8_t* RuntimeConvertAutoToPString(RuntimeAuto value);
// Also accepts a String.
VELL_API uint32_t RuntimeConvertAutoToOSType(RuntimeAuto value);
// Always raises.
VELL_API void* RuntimeConvertAutoToCFString(RuntimeAuto value);
// These three also accept Nil. An array is not an Object.
VELL_API void* RuntimeConvertAutoToPtr(RuntimeAuto value);
VELL_API void* RuntimeConvertAutoToWindowPtr(RuntimeAuto value);
VELL_API RuntimeObject* RuntimeConvertAutoToObject(RuntimeAuto value);
// Structure names must match exactly.
VELL_API void RuntimeConvertAutoToStruct(RuntimeAuto value, const char* structName, uint32_t size,
                                         void* destination);
VELL_API RuntimeArray* RuntimeConvertAutoToStructArray(RuntimeAuto value, const char* structName);
// The number of dimensions is not compared.
VELL_API RuntimeArray* RuntimeConvertAutoToArray(RuntimeAuto value, int32_t elementType);
// Accepts only a cast wrapper for exactly this class.
VELL_API RuntimeArray* RuntimeConvertAutoToObjectArray(RuntimeAuto value,
                                                       RuntimeClass* elementClass);

VELL_END_DECLS
