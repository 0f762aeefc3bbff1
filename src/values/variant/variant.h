// Variants as native code sees them. Boxing, VarType and the raising conversions are the entry
// points of vell/variant.h; this adds the conversions that report failure instead.
#pragma once

#include <cstdint>

#include "core/object/handle.h"
#include "core/string/string.h"
#include "vell/variant.h"

namespace vell {

// Each gives false and leaves `out` alone when the value is Nil or has no conversion.
bool TryConvertVariantToInt32(RuntimeObject* value, int32_t* out);
bool TryConvertVariantToUInt32(RuntimeObject* value, uint32_t* out);
bool TryConvertVariantToInt64(RuntimeObject* value, int64_t* out);
bool TryConvertVariantToUInt64(RuntimeObject* value, uint64_t* out);
// The colour is the low 32 bits.
bool TryConvertVariantToColor(RuntimeObject* value, int64_t* out);
bool TryConvertVariantToBoolean(RuntimeObject* value, bool* out);
bool TryConvertVariantToSingle(RuntimeObject* value, float* out);
bool TryConvertVariantToDouble(RuntimeObject* value, double* out);
bool TryConvertVariantToString(RuntimeObject* value, string* out);
bool TryConvertVariantToCurrency(RuntimeObject* value, int64_t* out);
bool TryConvertVariantToPtr(RuntimeObject* value, void** out);
bool TryConvertVariantToCString(RuntimeObject* value, const char** out);
bool TryConvertVariantToWString(RuntimeObject* value, const wchar_t** out);
bool TryConvertVariantToPString(RuntimeObject* value, const uint8_t** out);
bool TryConvertVariantToCFStringRef(RuntimeObject* value, void** out);
bool TryConvertVariantToWindowPtr(RuntimeObject* value, void** out);
bool TryConvertVariantToOSType(RuntimeObject* value, uint32_t* out);

// These are not silent: Nil raises NilObjectException, and a kind that cannot be a date raises
// TypeMismatchException.
bool TryConvertVariantToDate(RuntimeObject* value, ObjectHandle* out);
bool TryConvertVariantToDateTime(RuntimeObject* value, ObjectHandle* out);
bool TryConvertVariantToVellCoreDate(RuntimeObject* value, ObjectHandle* out);

// -1, 0 or 1 by address.
int32_t CompareObjectIdentity(const RuntimeObject* a, const RuntimeObject* b);

// Raises TypeMismatchException without a message.
void RaiseTypeMismatch();

}  // namespace vell
