// Properties of language objects, read and written by name in the types a plug-in holds.
#pragma once

#include <cstdint>

#include "core/string/string.h"
#include "vell/types.h"

namespace vell {

// The property's type as the typed members compare it ("Int32" also for an enumeration stored as
// one, a class name, "Variant", "Text"), and its accessors. False without the accessors asked for.
// Answers are kept per class, misses too.
bool LookupPluginProperty(RuntimeObject* object, const char* name, string* outType,
                          RuntimeCode* outGetter, RuntimeCode* outSetter, uint32_t* outParameter);

// Drops what was kept for a class record that is being destroyed.
void ForgetCachedProperties(const RuntimeClass* record);

#define VELL_PLUGIN_PROPERTY_TYPES(X) \
  X(Int, int32_t)                     \
  X(UInt32, uint32_t)                 \
  X(Color, uint32_t)                  \
  X(Integer, int64_t)                 \
  X(UInteger, uint64_t)               \
  X(Int64, int64_t)                   \
  X(UInt64, uint64_t)                 \
  X(UInt16, uint16_t)                 \
  X(Int16, int16_t)                   \
  X(UInt8, uint8_t)                   \
  X(Int8, int8_t)                     \
  X(Currency, int64_t)                \
  X(Double, double)                   \
  X(Single, float)                    \
  X(String, stringStorage*)           \
  X(Ptr, void*)                       \
  X(CString, const char*)             \
  X(WString, const wchar_t*)          \
  X(PString, const uint8_t*)          \
  X(CFStringRef, void*)               \
  X(Object, RuntimeObject*)

#define VELL_DECLARE_GETTER(Name, Type) \
  bool QUIMGetPropValue##Name(RuntimeObject* object, const char* name, Type* out);
VELL_PLUGIN_PROPERTY_TYPES(VELL_DECLARE_GETTER)
#undef VELL_DECLARE_GETTER
bool PluginGetPropValueText(RuntimeObject* object, const char* name, RuntimeText** out);

bool QUIMSetPropValueColor(RuntimeObject* object, const char* name, uint32_t value);
bool QUIMSetPropValueCurrency(RuntimeObject* object, const char* name, int64_t value);
bool QUIMSetPropValueInteger(RuntimeObject* object, const char* name, int64_t value);
bool QUIMSetPropValueUInteger(RuntimeObject* object, const char* name, uint64_t value);
bool QUIMSetPropValueInt(RuntimeObject* object, const char* name, int32_t value);
bool QUIMSetPropValueUInt32(RuntimeObject* object, const char* name, uint32_t value);
bool QUIMSetPropValueUInt64(RuntimeObject* object, const char* name, uint64_t value);
bool QUIMSetPropValueInt64(RuntimeObject* object, const char* name, int64_t value);
bool QUIMSetPropValueUInt16(RuntimeObject* object, const char* name, uint16_t value);
bool QUIMSetPropValueInt16(RuntimeObject* object, const char* name, int16_t value);
bool QUIMSetPropValueBoolean(RuntimeObject* object, const char* name, uint8_t value);
bool QUIMSetPropValueInt8(RuntimeObject* object, const char* name, int8_t value);
bool QUIMSetPropValueSingle(RuntimeObject* object, const char* name, float value);
bool QUIMSetPropValueDouble(RuntimeObject* object, const char* name, double value);
bool QUIMSetPropValueString(RuntimeObject* object, const char* name, stringStorage* value);
bool QUIMSetPropValuePtr(RuntimeObject* object, const char* name, void* value);
bool QUIMSetPropValueCString(RuntimeObject* object, const char* name, const char* value);
bool QUIMSetPropValueWString(RuntimeObject* object, const char* name, const wchar_t* value);
bool QUIMSetPropValuePString(RuntimeObject* object, const char* name, const uint8_t* value);
bool QUIMSetPropValueCFStringRef(RuntimeObject* object, const char* name, void* value);
bool QUIMSetPropValueObject(RuntimeObject* object, const char* name, RuntimeObject* value);
bool PluginSetPropValueText(RuntimeObject* object, const char* name, RuntimeText* value);

}  // namespace vell
