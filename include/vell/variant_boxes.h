// The methods and hooks of the nineteen hidden classes, "_VariantInt32" to "_VariantText", whose
// instances box the Variants that are not objects. The application's class records name them; each
// takes an instance of its own class.
#pragma once

#include "vell/types.h"

// C linkage allows no overloading, so each pair of source kind and target type needs a function
// name of its own. It also keeps the exported names unmangled, as the application's class records
// name them.
VELL_BEGIN_DECLS

// The destructor and release hooks.
VELL_API void StringObjectDestructor(RuntimeObject* box);
// StringToVariant remembers the box in the String's record, so the end of a String box concerns
// that String as well as the box's own memory.
VELL_API void StringObjectFinalizer(RuntimeObject* box);
VELL_API void StructureObjectDestructor(RuntimeObject* box);
// A structure box stands for two values, the type's name and the bytes, as StructureToVariant
// takes them.
VELL_API void StructureObjectFinalizer(RuntimeObject* box);
// The boxes of pointer strings have no hooks here, because they neither copy nor own their text
// and so have nothing to give back.
VELL_API void TextObjectDestructor(RuntimeObject* box);

// The method of the "_Hashable" interface. Strings ignore ASCII case, and a CFStringRef raises
// UnsupportedFormatException.
VELL_API int64_t Int32ObjectHash(RuntimeObject* box);
VELL_API int64_t UInt32ObjectHash(RuntimeObject* box);
VELL_API int64_t Int64ObjectHash(RuntimeObject* box);
VELL_API int64_t UInt64ObjectHash(RuntimeObject* box);
VELL_API int64_t SingleObjectHash(RuntimeObject* box);
VELL_API int64_t DoubleObjectHash(RuntimeObject* box);
VELL_API int64_t CurrencyObjectHash(RuntimeObject* box);
VELL_API int64_t BooleanObjectHash(RuntimeObject* box);
VELL_API int64_t ColorObjectHash(RuntimeObject* box);
VELL_API int64_t OSTypeObjectHash(RuntimeObject* box);
VELL_API int64_t PtrObjectHash(RuntimeObject* box);
VELL_API int64_t WindowPtrObjectHash(RuntimeObject* box);
// The 0 that comes back with the pending exception is the neutral result and not a hash, so a
// caller must look for the exception before using it.
VELL_API int64_t CFStringRefObjectHash(RuntimeObject* box);
VELL_API int64_t TextObjectHash(RuntimeObject* box);
// The text is hashed and not the address, so the memory behind the borrowed pointer must still be
// valid at this call.
VELL_API int64_t CStringObjectHash(RuntimeObject* box);
VELL_API int64_t WStringObjectHash(RuntimeObject* box);
VELL_API int64_t PStringObjectHash(RuntimeObject* box);
// "Abc" and "ABC" give the same hash. Letters outside ASCII get no such folding.
VELL_API int64_t StringObjectHash(RuntimeObject* box);
VELL_API int64_t StructureObjectHash(RuntimeObject* box);

// The name of a structure's type, and its bytes.
VELL_API stringStorage* StructureObjectName(RuntimeObject* box);
// These are raw bytes, not readable text. A box made by PluginStructureToVariant has bytes but no
// name, so its name is the empty String, which is Nil.
VELL_API stringStorage* StructureObjectToString(RuntimeObject* box);

// The rest are Operator_Convert methods.

// Integers keep their low bits in a narrower type.
VELL_API int32_t Int32ObjectToInt32(RuntimeObject* box);
VELL_API int64_t Int32ObjectToInt64(RuntimeObject* box);
// A negative Int32 has no equal among the UInt64 values. A caller that needs the sign takes the
// Int64 form.
VELL_API uint64_t Int32ObjectToUInt64(RuntimeObject* box);
VELL_API bool Int32ObjectToBoolean(RuntimeObject* box);
// A float has 24 significant bits, so large values are rounded: 16777217 cannot be held and
// becomes 16777216. A double holds every Int32 exactly.
VELL_API float Int32ObjectToSingle(RuntimeObject* box);
VELL_API double Int32ObjectToDouble(RuntimeObject* box);
VELL_API uint32_t Int32ObjectToColor(RuntimeObject* box);
// The result is in Currency's own scale, although its C type is the same as that of the Int64
// conversion. The compiler does not notice when the two are mixed up.
VELL_API int64_t Int32ObjectToCurrency(RuntimeObject* box);
VELL_API stringStorage* Int32ObjectToString(RuntimeObject* box);
VELL_API RuntimeText* Int32ObjectToText(RuntimeObject* box);

// This kind converts to UInt32 where the Int32 box converts to Int32, since a value such as
// 4294967295 fits only the unsigned type.
VELL_API uint32_t UInt32ObjectToUInt32(RuntimeObject* box);
VELL_API int64_t UInt32ObjectToInt64(RuntimeObject* box);
VELL_API uint64_t UInt32ObjectToUInt64(RuntimeObject* box);
VELL_API bool UInt32ObjectToBoolean(RuntimeObject* box);
VELL_API float UInt32ObjectToSingle(RuntimeObject* box);
VELL_API double UInt32ObjectToDouble(RuntimeObject* box);
VELL_API uint32_t UInt32ObjectToColor(RuntimeObject* box);
VELL_API int64_t UInt32ObjectToCurrency(RuntimeObject* box);
VELL_API stringStorage* UInt32ObjectToString(RuntimeObject* box);
VELL_API RuntimeText* UInt32ObjectToText(RuntimeObject* box);

// Only the low 32 bits remain: 4294967301, which is 2^32 + 5, gives 5, and 2147483648 gives
// -2147483648. No exception tells of the loss.
VELL_API int32_t Int64ObjectToInt32(RuntimeObject* box);
VELL_API uint32_t Int64ObjectToUInt32(RuntimeObject* box);
VELL_API int64_t Int64ObjectToInt64(RuntimeObject* box);
VELL_API uint64_t Int64ObjectToUInt64(RuntimeObject* box);
VELL_API bool Int64ObjectToBoolean(RuntimeObject* box);
VELL_API float Int64ObjectToSingle(RuntimeObject* box);
// Integers are exact in a double only up to 2^53. 9007199254740993 is the first that is not, and
// becomes 9007199254740992.
VELL_API double Int64ObjectToDouble(RuntimeObject* box);
VELL_API uint32_t Int64ObjectToColor(RuntimeObject* box);
VELL_API int64_t Int64ObjectToCurrency(RuntimeObject* box);
VELL_API void* Int64ObjectToPtr(RuntimeObject* box);
VELL_API stringStorage* Int64ObjectToString(RuntimeObject* box);
VELL_API RuntimeText* Int64ObjectToText(RuntimeObject* box);

VELL_API int32_t UInt64ObjectToInt32(RuntimeObject* box);
VELL_API uint32_t UInt64ObjectToUInt32(RuntimeObject* box);
// Values above 9223372036854775807 have no equal in Int64. UInt64ObjectToUInt64 keeps the full
// range.
VELL_API int64_t UInt64ObjectToInt64(RuntimeObject* box);
VELL_API uint64_t UInt64ObjectToUInt64(RuntimeObject* box);
VELL_API bool UInt64ObjectToBoolean(RuntimeObject* box);
VELL_API float UInt64ObjectToSingle(RuntimeObject* box);
VELL_API double UInt64ObjectToDouble(RuntimeObject* box);
VELL_API uint32_t UInt64ObjectToColor(RuntimeObject* box);
VELL_API int64_t UInt64ObjectToCurrency(RuntimeObject* box);
VELL_API void* UInt64ObjectToPtr(RuntimeObject* box);
VELL_API stringStorage* UInt64ObjectToString(RuntimeObject* box);
VELL_API RuntimeText* UInt64ObjectToText(RuntimeObject* box);

// Single and Double saturate. As a String they are scientific, such as "1.23e+2".
VELL_API int32_t SingleObjectToInt32(RuntimeObject* box);
// Saturating at an unsigned type also cuts off below: -1.5 gives 0 and does not wrap to a large
// number.
VELL_API uint32_t SingleObjectToUInt32(RuntimeObject* box);
VELL_API int64_t SingleObjectToInt64(RuntimeObject* box);
VELL_API uint64_t SingleObjectToUInt64(RuntimeObject* box);
VELL_API bool SingleObjectToBoolean(RuntimeObject* box);
VELL_API float SingleObjectToSingle(RuntimeObject* box);
// Widening is exact, but it shows the rounding already made in the Single: 0.1 comes out as about
// 0.10000000149.
VELL_API double SingleObjectToDouble(RuntimeObject* box);
VELL_API uint32_t SingleObjectToColor(RuntimeObject* box);
VELL_API int64_t SingleObjectToCurrency(RuntimeObject* box);
VELL_API stringStorage* SingleObjectToString(RuntimeObject* box);
VELL_API RuntimeText* SingleObjectToText(RuntimeObject* box);

// Out of range, this differs from the integer boxes: 5000000000 in a Double gives 2147483647,
// while in an Int64 box it gives its low bits, 705032704.
VELL_API int32_t DoubleObjectToInt32(RuntimeObject* box);
VELL_API uint32_t DoubleObjectToUInt32(RuntimeObject* box);
VELL_API int64_t DoubleObjectToInt64(RuntimeObject* box);
VELL_API uint64_t DoubleObjectToUInt64(RuntimeObject* box);
VELL_API bool DoubleObjectToBoolean(RuntimeObject* box);
VELL_API float DoubleObjectToSingle(RuntimeObject* box);
VELL_API double DoubleObjectToDouble(RuntimeObject* box);
VELL_API uint32_t DoubleObjectToColor(RuntimeObject* box);
VELL_API int64_t DoubleObjectToCurrency(RuntimeObject* box);
VELL_API stringStorage* DoubleObjectToString(RuntimeObject* box);
VELL_API RuntimeText* DoubleObjectToText(RuntimeObject* box);

// As a Color, True is white.
VELL_API int32_t BooleanObjectToInt32(RuntimeObject* box);
VELL_API int64_t BooleanObjectToInt64(RuntimeObject* box);
VELL_API bool BooleanObjectToBoolean(RuntimeObject* box);
VELL_API float BooleanObjectToSingle(RuntimeObject* box);
VELL_API double BooleanObjectToDouble(RuntimeObject* box);
VELL_API uint32_t BooleanObjectToColor(RuntimeObject* box);
VELL_API stringStorage* BooleanObjectToString(RuntimeObject* box);
VELL_API RuntimeText* BooleanObjectToText(RuntimeObject* box);

// As a String, "&h" and eight digits.
VELL_API int32_t ColorObjectToInt32(RuntimeObject* box);
// A Color fills 32 bits, so Int64 can hold each one as a non-negative number, which Int32 cannot.
VELL_API int64_t ColorObjectToInt64(RuntimeObject* box);
VELL_API bool ColorObjectToBoolean(RuntimeObject* box);
VELL_API float ColorObjectToSingle(RuntimeObject* box);
VELL_API double ColorObjectToDouble(RuntimeObject* box);
VELL_API uint32_t ColorObjectToColor(RuntimeObject* box);
// The result is ten characters long. Its prefix differs from the "&c" that introduces a Color in a
// String.
VELL_API stringStorage* ColorObjectToString(RuntimeObject* box);
VELL_API RuntimeText* ColorObjectToText(RuntimeObject* box);

// As an integer, the whole units.
VELL_API int32_t CurrencyObjectToInt32(RuntimeObject* box);
VELL_API uint32_t CurrencyObjectToUInt32(RuntimeObject* box);
VELL_API int64_t CurrencyObjectToInt64(RuntimeObject* box);
VELL_API uint64_t CurrencyObjectToUInt64(RuntimeObject* box);
VELL_API bool CurrencyObjectToBoolean(RuntimeObject* box);
VELL_API float CurrencyObjectToSingle(RuntimeObject* box);
VELL_API double CurrencyObjectToDouble(RuntimeObject* box);
// Unlike the integer conversions, this keeps the fraction: for 12.75 those give 12, while this
// gives the whole amount in Currency's scale.
VELL_API int64_t CurrencyObjectToCurrency(RuntimeObject* box);
VELL_API stringStorage* CurrencyObjectToString(RuntimeObject* box);
VELL_API RuntimeText* CurrencyObjectToText(RuntimeObject* box);

// As a String, 8 or 16 hexadecimal digits.
VELL_API int32_t PtrObjectToInt32(RuntimeObject* box);
// 32 bits cannot hold every address on a 64-bit platform, so a value meant to become a pointer
// again must go through a 64-bit type.
VELL_API uint32_t PtrObjectToUInt32(RuntimeObject* box);
VELL_API int64_t PtrObjectToInt64(RuntimeObject* box);
VELL_API uint64_t PtrObjectToUInt64(RuntimeObject* box);
VELL_API void* PtrObjectToPtr(RuntimeObject* box);
// Two digits make a byte, so 8 digits spell four bytes and 16 spell eight. Code that reads the
// text back must accept both lengths.
VELL_API stringStorage* PtrObjectToString(RuntimeObject* box);

// As a String, the four characters.
VELL_API int32_t OSTypeObjectToInt32(RuntimeObject* box);
VELL_API uint32_t OSTypeObjectToUInt32(RuntimeObject* box);
VELL_API int64_t OSTypeObjectToInt64(RuntimeObject* box);
VELL_API uint64_t OSTypeObjectToUInt64(RuntimeObject* box);
VELL_API stringStorage* OSTypeObjectToString(RuntimeObject* box);
// The C type is that of the UInt32 conversion, but the target differs, and an Operator_Convert
// method is looked up by its target.
VELL_API uint32_t OSTypeObjectToOSType(RuntimeObject* box);

// A String is read as Val reads it, is True when it is "true" or "1", may spell a Color as
// "&cRRGGBBAA" and may begin with a currency sign. The pointer strings are valid while the box
// lives.
VELL_API int32_t StringObjectToInt32(RuntimeObject* box);
// Whether the whole text is a number is a separate question, which RuntimeIsNumeric answers.
VELL_API uint32_t StringObjectToUInt32(RuntimeObject* box);
VELL_API int64_t StringObjectToInt64(RuntimeObject* box);
VELL_API uint64_t StringObjectToUInt64(RuntimeObject* box);
// "yes" and "2" are therefore False, although "2" is a number other than zero.
VELL_API bool StringObjectToBoolean(RuntimeObject* box);
VELL_API float StringObjectToSingle(RuntimeObject* box);
VELL_API double StringObjectToDouble(RuntimeObject* box);
// "&cFF000080" has FF for red, 00 for green and for blue, and 80 for the last pair.
VELL_API uint32_t StringObjectToColor(RuntimeObject* box);
VELL_API int64_t StringObjectToCurrency(RuntimeObject* box);
VELL_API void* StringObjectToPtr(RuntimeObject* box);
VELL_API stringStorage* StringObjectToString(RuntimeObject* box);
// The pointer is lent and carries no reference, so the caller must not free it and must keep the
// box alive while using it.
VELL_API const char* StringObjectToCString(RuntimeObject* box);
// A Pascal string keeps its length in its first byte, so it can hold at most 255 bytes of text.
VELL_API const uint8_t* StringObjectToPString(RuntimeObject* box);
VELL_API const wchar_t* StringObjectToWString(RuntimeObject* box);
VELL_API void* StringObjectToCFStringRef(RuntimeObject* box);

// The pointer strings are read like a String, except that only "true" is True.
VELL_API int32_t CStringObjectToInt32(RuntimeObject* box);
VELL_API uint32_t CStringObjectToUInt32(RuntimeObject* box);
VELL_API int64_t CStringObjectToInt64(RuntimeObject* box);
VELL_API uint64_t CStringObjectToUInt64(RuntimeObject* box);
// "1" is True in a String box but False here, so boxing the same text another way can change the
// answer.
VELL_API bool CStringObjectToBoolean(RuntimeObject* box);
VELL_API float CStringObjectToSingle(RuntimeObject* box);
VELL_API double CStringObjectToDouble(RuntimeObject* box);
VELL_API uint32_t CStringObjectToColor(RuntimeObject* box);
VELL_API int64_t CStringObjectToCurrency(RuntimeObject* box);
VELL_API void* CStringObjectToPtr(RuntimeObject* box);
VELL_API stringStorage* CStringObjectToString(RuntimeObject* box);
// Keeping the box alive is not enough here: the memory belongs to whoever supplied the pointer,
// and must outlast the use too.
VELL_API const char* CStringObjectToCString(RuntimeObject* box);

VELL_API int32_t WStringObjectToInt32(RuntimeObject* box);
VELL_API uint32_t WStringObjectToUInt32(RuntimeObject* box);
VELL_API int64_t WStringObjectToInt64(RuntimeObject* box);
VELL_API uint64_t WStringObjectToUInt64(RuntimeObject* box);
VELL_API bool WStringObjectToBoolean(RuntimeObject* box);
VELL_API float WStringObjectToSingle(RuntimeObject* box);
VELL_API double WStringObjectToDouble(RuntimeObject* box);
VELL_API uint32_t WStringObjectToColor(RuntimeObject* box);
VELL_API int64_t WStringObjectToCurrency(RuntimeObject* box);
VELL_API void* WStringObjectToPtr(RuntimeObject* box);
VELL_API stringStorage* WStringObjectToString(RuntimeObject* box);
// Each pointer string converts to its own pointer form only. The String box is the kind that
// offers all three.
VELL_API const wchar_t* WStringObjectToWString(RuntimeObject* box);

VELL_API int32_t PStringObjectToInt32(RuntimeObject* box);
VELL_API uint32_t PStringObjectToUInt32(RuntimeObject* box);
VELL_API int64_t PStringObjectToInt64(RuntimeObject* box);
VELL_API uint64_t PStringObjectToUInt64(RuntimeObject* box);
VELL_API bool PStringObjectToBoolean(RuntimeObject* box);
VELL_API float PStringObjectToSingle(RuntimeObject* box);
VELL_API double PStringObjectToDouble(RuntimeObject* box);
VELL_API uint32_t PStringObjectToColor(RuntimeObject* box);
VELL_API int64_t PStringObjectToCurrency(RuntimeObject* box);
VELL_API void* PStringObjectToPtr(RuntimeObject* box);
VELL_API stringStorage* PStringObjectToString(RuntimeObject* box);
VELL_API const uint8_t* PStringObjectToPString(RuntimeObject* box);

// All but the conversions to Ptr and CFStringRef raise UnsupportedFormatException.
VELL_API int32_t CFStringRefObjectToInt32(RuntimeObject* box);
VELL_API uint32_t CFStringRefObjectToUInt32(RuntimeObject* box);
VELL_API int64_t CFStringRefObjectToInt64(RuntimeObject* box);
VELL_API uint64_t CFStringRefObjectToUInt64(RuntimeObject* box);
// False comes with a pending exception here and says nothing about the text.
VELL_API bool CFStringRefObjectToBoolean(RuntimeObject* box);
VELL_API float CFStringRefObjectToSingle(RuntimeObject* box);
VELL_API double CFStringRefObjectToDouble(RuntimeObject* box);
VELL_API uint32_t CFStringRefObjectToColor(RuntimeObject* box);
VELL_API int64_t CFStringRefObjectToCurrency(RuntimeObject* box);
VELL_API void* CFStringRefObjectToPtr(RuntimeObject* box);
// Nil is also the empty String, so only the pending exception tells a failure from an empty text.
VELL_API stringStorage* CFStringRefObjectToString(RuntimeObject* box);
VELL_API void* CFStringRefObjectToCFStringRef(RuntimeObject* box);

VELL_API float TextObjectToSingle(RuntimeObject* box);
// Single and Double are the only numeric targets of a Text box; it declares no integer, Boolean or
// Currency conversion.
VELL_API double TextObjectToDouble(RuntimeObject* box);
VELL_API stringStorage* TextObjectToString(RuntimeObject* box);
VELL_API RuntimeText* TextObjectToText(RuntimeObject* box);

VELL_API stringStorage* WindowPtrObjectToString(RuntimeObject* box);
// A bare pointer is not among the results that carry a reference, so the caller has nothing to
// drop.
VELL_API void* WindowPtrObjectToWindowPtr(RuntimeObject* box);

VELL_END_DECLS
