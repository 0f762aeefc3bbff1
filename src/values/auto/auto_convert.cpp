// The entry points that take a value out of an Auto.

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "base/check.h"
#include "base/saturate.h"
#include "core/string/string.h"
#include "core/text/text.h"
#include "values/array/array.h"
#include "values/auto/auto_mismatch.h"
#include "values/auto/auto_word.h"
#include "vell/arithmetic.h"

using namespace vell;

namespace {

// The value-initialised result (zero, false or null) lets a converter end with a single return
// statement when the Auto holds the wrong kind.
template <typename T>
T Mismatch(RuntimeAuto value, std::string_view expected) {
  RaiseAutoTypeMismatch(value, expected);
  return T{};
}

// A floating-point value saturates at 32 bits at least, and only then is cut to a narrower type.
template <typename T>
T FromFloating(double value) {
  // The two-step cut shows in narrow integer types: 300.0 as Int8 first becomes the 32-bit 300 and
  // then keeps its low byte, 44. Types of 32 bits or more saturate at their own limits, so 5e9 as
  // Int32 gives 2147483647.
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(value);
  } else {
    using Word = std::conditional_t<std::is_signed_v<T>, int32_t, uint32_t>;
    return static_cast<T>(Saturate<std::conditional_t<sizeof(T) < sizeof(Word), Word, T>>(value));
  }
}

// Reals and integers take different routes out of the raw amount. An integer type narrower than 64
// bits is cut from the 64-bit result without saturating, unlike in FromFloating.
template <typename T>
T FromCurrency(int64_t amount) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(RuntimeCvtCurrencyToReal64(amount));
  } else {
    return static_cast<T>(RuntimeCvtCurrencyToSInt64(amount));
  }
}

// Picks the accessor that matches the stored kind, then casts to T. Integers are not
// range-checked: an Int32 of 300 read as Int8 gives 44.
template <typename T>
T ToNumber(RuntimeAuto value, std::string_view expected) {
  const AutoTypes type = AutoTypeCodeOf(value);
  if (IsSignedInteger(type)) return static_cast<T>(AutoSignedValue(value));
  if (IsUnsignedInteger(type)) return static_cast<T>(AutoUnsignedValue(value));
  // Currency is taken before the IsNumber branch because AutoDoubleValue reads only Single and
  // Double boxes and would fail its check on a Currency box.
  if (type == AutoTypes::Currency) return FromCurrency<T>(AutoCurrencyValue(value));
  if (IsNumber(type)) return FromFloating<T>(AutoDoubleValue(value));
  return Mismatch<T>(value, expected);
}

// Nil counts as a null pointer and raises nothing. Otherwise the kind must match exactly, so a
// WindowPtr is not accepted where a Ptr is wanted. The pointer is handed out without any lock, as
// the box does not own it.
void* ToPointer(RuntimeAuto value, AutoTypes type, std::string_view expected) {
  if (value == kNilAuto) return nullptr;
  if (AutoTypeCodeOf(value) == type) return AutoBoxOf(value).u.pointer;
  return Mismatch<void*>(value, expected);
}

// Gives back the same buffer, not a copy. The box drops its own hold on the buffer when it is
// destroyed, so the caller needs this extra lock to keep the pointer past the life of the Auto.
template <typename Unit>
const Unit* Locked(const Unit* buffer, void (*lock)(const Unit*)) {
  lock(buffer);
  return buffer;
}

// The array in the Auto, lent, if it has this element type.
RuntimeArray* ArrayOf(RuntimeAuto value, int32_t elementType) {
  // This test has to come first: a String or Text word also yields an address from AutoPointer,
  // but not that of an array that ElementTypeOf could read.
  if (AutoTypeCodeOf(value) != AutoTypes::Array) return nullptr;
  auto* const array = AutoPointer<RuntimeArray>(value);
  return ElementTypeOf(array) == elementType ? array : nullptr;
}

// With "Int32" as the elements, the message begins "Expected array of Int32 but got".
RuntimeArray* ArrayMismatch(RuntimeAuto value, std::string_view elements) {
  return Mismatch<RuntimeArray*>(value, "array of " + std::string(elements));
}

}  // namespace

int8_t RuntimeConvertAutoToInt8(RuntimeAuto value) { return ToNumber<int8_t>(value, "Int8"); }
int16_t RuntimeConvertAutoToInt16(RuntimeAuto value) { return ToNumber<int16_t>(value, "Int16"); }
int32_t RuntimeConvertAutoToInt32(RuntimeAuto value) { return ToNumber<int32_t>(value, "Int32"); }
int64_t RuntimeConvertAutoToInt64(RuntimeAuto value) { return ToNumber<int64_t>(value, "Int64"); }
uint8_t RuntimeConvertAutoToUInt8(RuntimeAuto value) { return ToNumber<uint8_t>(value, "UInt8"); }
// Integers beyond the 24 significant bits of a float are rounded, so 16777217 comes back as
// 16777216.
float RuntimeConvertAutoToSingle(RuntimeAuto value) { return ToNumber<float>(value, "Single"); }
double RuntimeConvertAutoToDouble(RuntimeAuto value) { return ToNumber<double>(value, "Double"); }

uint16_t RuntimeConvertAutoToUInt16(RuntimeAuto value) {
  return ToNumber<uint16_t>(value, "UInt16");
}

// The sign is treated differently by kind: an Int32 of -1 wraps to 4294967295, while a Double of
// -1 saturates to 0.
uint32_t RuntimeConvertAutoToUInt32(RuntimeAuto value) {
  return ToNumber<uint32_t>(value, "UInt32");
}

uint64_t RuntimeConvertAutoToUInt64(RuntimeAuto value) {
  return ToNumber<uint64_t>(value, "UInt64");
}

// Shares its return type with the Int64 conversion but gives the raw Currency amount, so each kind
// of number goes through its own Currency conversion instead of the plain cast in ToNumber. A
// value that is Currency already is returned unchanged.
int64_t RuntimeConvertAutoToCurrency(RuntimeAuto value) {
  const AutoTypes type = AutoTypeCodeOf(value);
  if (IsSignedInteger(type)) return RuntimeCvtSInt64ToCurrency(AutoSignedValue(value));
  if (IsUnsignedInteger(type)) return RuntimeCvtUInt64ToCurrency(AutoUnsignedValue(value));
  if (type == AutoTypes::Currency) return AutoCurrencyValue(value);
  if (IsNumber(type)) return RuntimeCvtReal64ToCurrency(AutoDoubleValue(value));
  return Mismatch<int64_t>(value, "Currency");
}

// Accepts only a Boolean; a number is a mismatch, even 0 or 1. The shift drops the tag byte, so
// 0x12F reads as true and 0x2F as false.
bool RuntimeConvertAutoToBoolean(RuntimeAuto value) {
  if (AutoTypeCodeOf(value) == AutoTypes::Boolean) return value >> kSmallTagBits != 0;
  return Mismatch<bool>(value, "Boolean");
}

uint32_t RuntimeConvertAutoToColor(RuntimeAuto value) {
  if (AutoTypeCodeOf(value) == AutoTypes::Color) return AutoColorValue(value);
  return Mismatch<uint32_t>(value, "Color");
}

// The caller receives a reference of its own. A String is a mismatch here, although the String
// conversion below does accept a Text.
RuntimeText* RuntimeConvertAutoToText(RuntimeAuto value) {
  switch (AutoTypeCodeOf(value)) {
    case AutoTypes::Text: return TextHandle(AutoTextValue(value)).Release();
    case AutoTypes::WString: return RuntimeTextFromWString(AutoBoxOf(value).u.wString);
    default: return Mismatch<RuntimeText*>(value, "Text");
  }
}

// Converts between kinds of string only; a number is not formatted but raises a mismatch.
// AutoStringValue merely lends its pointer, so the String case goes through a handle whose
// reference is released to the caller.
stringStorage* RuntimeConvertAutoToString(RuntimeAuto value) {
  switch (AutoTypeCodeOf(value)) {
    case AutoTypes::String: return string(AutoStringValue(value)).Release();
    case AutoTypes::Text: return RuntimeStringFromText(AutoTextValue(value));
    case AutoTypes::OSType: return StringFromOSType(AutoBoxOf(value).u.osType);
    case AutoTypes::CString: return StringFromCString(AutoBoxOf(value).u.cString);
    case AutoTypes::WString: return StringFromWString(AutoBoxOf(value).u.wString);
    case AutoTypes::PString: return StringFromPString(AutoBoxOf(value).u.pString);
    default: return Mismatch<stringStorage*>(value, "String");
  }
}

// A String is converted into a C string, while a CString is shared by locking the buffer in the
// box. Text is not accepted, in contrast to the WString conversion.
const char* RuntimeConvertAutoToCString(RuntimeAuto value) {
  switch (AutoTypeCodeOf(value)) {
    case AutoTypes::String: return StringToCString(AutoStringValue(value));
    case AutoTypes::CString: return Locked(AutoBoxOf(value).u.cString, RuntimeLockCString);
    default: return Mismatch<const char*>(value, "CString");
  }
}

const wchar_t* RuntimeConvertAutoToWString(RuntimeAuto value) {
  switch (AutoTypeCodeOf(value)) {
    case AutoTypes::Text: return RuntimeTextToWString(AutoTextValue(value));
    case AutoTypes::String: return StringToWString(AutoStringValue(value));
    case AutoTypes::WString: return Locked(AutoBoxOf(value).u.wString, LockWString);
    default: return Mismatch<const wchar_t*>(value, "WString");
  }
}

const uint8_t* RuntimeConvertAutoToPString(RuntimeAuto value) {
  switch (AutoTypeCodeOf(value)) {
    case AutoTypes::String: return StringToPString(AutoStringValue(value));
    case AutoTypes::PString: return Locked(AutoBoxOf(value).u.pString, RuntimeLockPString);
    default: return Mismatch<const uint8_t*>(value, "PString");
  }
}

// The result is a plain number, so unlike the other string kinds there is nothing to lock or to
// hand over.
uint32_t RuntimeConvertAutoToOSType(RuntimeAuto value) {
  switch (AutoTypeCodeOf(value)) {
    case AutoTypes::String: return StringToOSType(AutoStringValue(value));
    case AutoTypes::OSType: return AutoBoxOf(value).u.osType;
    default: return Mismatch<uint32_t>(value, "OSType");
  }
}

// No kind of Auto is accepted, not even Nil, which the pointer conversions below turn into null.
void* RuntimeConvertAutoToCFString(RuntimeAuto value) {
  return Mismatch<void*>(value, "CFStringRef (on Windows or Linux)");
}

void* RuntimeConvertAutoToPtr(RuntimeAuto value) { return ToPointer(value, AutoTypes::Ptr, "Ptr"); }

void* RuntimeConvertAutoToWindowPtr(RuntimeAuto value) {
  return ToPointer(value, AutoTypes::WindowPtr, "WindowPtr");
}

RuntimeObject* RuntimeConvertAutoToObject(RuntimeAuto value) {
  // Nil passes along with objects instead of raising. Arrays and boxes are runtime objects too,
  // but they have type codes of their own and so end in the mismatch.
  if (value == kNilAuto || AutoTypeCodeOf(value) == AutoTypes::Object) {
    return RuntimeLockObject(AutoPointer<RuntimeObject>(value));
  }
  return Mismatch<RuntimeObject*>(value, "Object");
}

// Copies the bytes of the structure out of the box. The destination must have room for size bytes,
// and it stays untouched on each failing path.
void RuntimeConvertAutoToStruct(RuntimeAuto value, const char* structName, uint32_t size,
                                void* destination) {
  const std::string_view name = structName ? structName : "";
  // The kind is tested before the name because GetAutoStructValue fails a check on any other kind.
  // Names are compared by their characters, not by address.
  if (AutoTypeCodeOf(value) != AutoTypes::Structure || GetAutoStructValue(value).name != name) {
    return RaiseAutoTypeMismatch(value, "structure " + std::string(name));
  }
  const AutoStructValue structure = GetAutoStructValue(value);
  // A different size under the same name is a failed check, not a type mismatch exception. Testing
  // it before the copy keeps copy_n within the stored data.
  if (!VELL_CHECK_AS(size == structure.size, "size == obj->u.structValue.size")) return;
  std::copy_n(structure.data, size, static_cast<uint8_t*>(destination));
}

RuntimeArray* RuntimeConvertAutoToArray(RuntimeAuto value, int32_t elementType) {
  // ArrayOf only lends the array for the test; GetAutoArrayValue then gives the caller its own
  // reference. The test uses the stored element type, while the message below names the type that
  // was asked for.
  if (ArrayOf(value, StoredElementType(elementType))) return GetAutoArrayValue(value);
  return ArrayMismatch(value, ExpectedElementName(elementType));
}

RuntimeArray* RuntimeConvertAutoToStructArray(RuntimeAuto value, const char* structName) {
  const std::string_view name = structName ? structName : "";
  RuntimeArray* const array = ArrayOf(value, kArrayOfStructure);
  // The array pointer is tested first, so StructureNameOf is reached only for an array whose
  // elements are structures.
  if (array && StructureNameOf(array) == name) return GetAutoArrayValue(value);
  return ArrayMismatch(value, "structure " + std::string(name));
}

RuntimeArray* RuntimeConvertAutoToObjectArray(RuntimeAuto value, RuntimeClass* elementClass) {
  RuntimeArray* const array = ArrayOf(value, kArrayOfObject);
  // The class must be the very same one; an array of a subclass does not match. A null class
  // matches no array, and the message then reads "array of Object".
  if (array && elementClass && ElementClassOf(array) == elementClass) {
    return GetAutoArrayValue(value);
  }
  return ArrayMismatch(value, ClassDescription(elementClass));
}
