// The entry points that put a value into an Auto.

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/c_handle.h"
#include "base/check.h"
#include "core/exception/raise.h"
#include "core/string/foreign_strings.h"
#include "values/auto/auto_word.h"

using namespace vell;

namespace {

// Widens to 64 bits before shifting, so a negative number fills the upper bits: Int8 -1 becomes
// 0xFFFFFFFFFFFFFF07. Bits shifted out at the top are lost, so the caller must know that the value
// fits.
template <typename Integer>
RuntimeAuto Tagged(Integer value, int tagBits, AutoTag tag) {
  return static_cast<uint64_t>(value) << tagBits | static_cast<uint64_t>(tag);
}

// A one-byte tag leaves 56 bits, enough for any integer of up to 32 bits, so no fit test is
// needed.
template <typename Integer>
RuntimeAuto Small(Integer value, AutoTag tag) {
  return Tagged(value, kSmallTagBits, tag);
}

// Shifts the top two bits out and back to see whether they carried anything. Signed values fit
// from -2^61 to 2^61 - 1: 2^61 itself comes back negative and is refused. Unsigned ones fit up to
// 2^62 - 1.
template <typename Integer>
bool FitsBesideWideTag(Integer value) {
  return value << kWideTagBits >> kWideTagBits == value;
}

// True for addresses that are multiples of 8, and for null.
bool HasRoomForTag(const void* address) {
  return (reinterpret_cast<uintptr_t>(address) & kPointerTagMask) == 0;
}

// Needs an address that passed HasRoomForTag, because the tag is OR-ed into its low bits: 0x1000
// as a String becomes 0x1004, and AutoPointer masks it back.
RuntimeAuto TaggedAddress(const void* address, AutoTag tag) {
  return Tagged(reinterpret_cast<uintptr_t>(address), 0, tag);
}

// A copy from malloc; null when the count is 0 or memory runs out.
uint8_t* Duplicate(const void* bytes, size_t count) {
  // With a count of 0 the bytes are not read, so their pointer may be null then.
  void* const copy = count > 0 ? std::malloc(count) : nullptr;
  return copy ? static_cast<uint8_t*>(std::memcpy(copy, bytes, count)) : nullptr;
}

}  // namespace

RuntimeAuto RuntimeCreateAutoFromInt8(int8_t value) { return Small(value, AutoTag::kInt8); }
RuntimeAuto RuntimeCreateAutoFromInt16(int16_t value) { return Small(value, AutoTag::kInt16); }
RuntimeAuto RuntimeCreateAutoFromInt32(int32_t value) { return Small(value, AutoTag::kInt32); }
RuntimeAuto RuntimeCreateAutoFromUInt8(uint8_t value) { return Small(value, AutoTag::kUInt8); }
RuntimeAuto RuntimeCreateAutoFromUInt16(uint16_t value) { return Small(value, AutoTag::kUInt16); }
RuntimeAuto RuntimeCreateAutoFromUInt32(uint32_t value) { return Small(value, AutoTag::kUInt32); }
RuntimeAuto RuntimeCreateAutoFromColor(uint32_t value) { return Small(value, AutoTag::kColor); }

// Any nonzero byte is stored as 1, so 5 and 1 give the same word, 0x12F.
RuntimeAuto RuntimeCreateAutoFromBoolean(uint8_t value) {
  return Small(value != 0, AutoTag::kBoolean);
}

RuntimeAuto RuntimeCreateAutoFromInt64(int64_t value) {
  // A small value needs no allocation: 5 becomes 5 * 4 + 1 = 21. Only values that need the top two
  // bits go into a box.
  if (FitsBesideWideTag(value)) return Tagged(value, kWideTagBits, AutoTag::kInt64);
  return NewAutoBox(AutoTypes::Int64, {.signedValue = value});
}

RuntimeAuto RuntimeCreateAutoFromUInt64(uint64_t value) {
  if (FitsBesideWideTag(value)) return Tagged(value, kWideTagBits, AutoTag::kUInt64);
  return NewAutoBox(AutoTypes::UInt64, {.unsignedValue = value});
}

// The float widens to double without loss, and the type code alone remembers that it was a Single.
RuntimeAuto RuntimeCreateAutoFromSingle(float value) {
  return NewAutoBox(AutoTypes::Single, {.doubleValue = value});
}

RuntimeAuto RuntimeCreateAutoFromDouble(double value) {
  return NewAutoBox(AutoTypes::Double, {.doubleValue = value});
}

RuntimeAuto RuntimeCreateAutoFromCurrency(int64_t value) {
  return NewAutoBox(AutoTypes::Currency, {.signedValue = value});
}

RuntimeAuto RuntimeCreateAutoFromString(stringStorage* value) {
  // The lock comes before the choice of form because the word owns a reference either way, and
  // NewAutoBox releases that reference if it cannot make the box.
  RuntimeLockString(value);
  // A null string has room for the tag, so it becomes a String word with a null address, not Nil.
  if (HasRoomForTag(value)) return TaggedAddress(value, AutoTag::kString);
  return NewAutoBox(AutoTypes::String, {.stringValue = value});
}

RuntimeAuto RuntimeCreateAutoFromText(RuntimeText* value) {
  RuntimeLockText(value);
  if (HasRoomForTag(value)) return TaggedAddress(value, AutoTag::kText);
  return NewAutoBox(AutoTypes::Text, {.textValue = value});
}

// Even a null pointer is boxed and keeps the kind Ptr instead of becoming Nil. The box does not
// release the address later.
RuntimeAuto RuntimeCreateAutoFromPtr(void* value) {
  return NewAutoBox(AutoTypes::Ptr, {.pointer = value});
}

RuntimeAuto RuntimeCreateAutoFromWindowPtr(void* value) {
  return NewAutoBox(AutoTypes::WindowPtr, {.pointer = value});
}

RuntimeAuto RuntimeCreateAutoFromOSType(uint32_t value) {
  return NewAutoBox(AutoTypes::OSType, {.osType = value});
}

RuntimeAuto RuntimeCreateAutoFromCString(const char* value) {
  // The box holds a registered copy, so the caller keeps its own buffer. A null input gives a
  // CString box with a null pointer.
  const char* const copy = value ? RegisterNewCString(strdup(value)) : nullptr;
  return NewAutoBox(AutoTypes::CString, {.cString = copy});
}

RuntimeAuto RuntimeCreateAutoFromWString(const wchar_t* value) {
  const wchar_t* const copy = value ? RegisterNewWString(wcsdup(value)) : nullptr;
  return NewAutoBox(AutoTypes::WString, {.wString = copy});
}

RuntimeAuto RuntimeCreateAutoFromPString(const uint8_t* value) {
  // The first byte is the length, and it is copied as well: a string of 3 characters takes 4
  // bytes, the longest 256.
  const uint8_t* const copy = value ? RegisterNewPString(Duplicate(value, value[0] + 1U)) : nullptr;
  return NewAutoBox(AutoTypes::PString, {.pString = copy});
}

// The argument is ignored, so the result does not remember that a CFString was given.
RuntimeAuto RuntimeCreateAutoFromCFString(void*) { return kNilAuto; }

RuntimeAuto RuntimeCreateAutoFromObject(RuntimeObject* value) {
  // Objects have no boxed form to fall back on, unlike String and Text. The check runs before the
  // lock, so a refused object leaves no reference behind.
  if (!VELL_CHECK_AS(HasRoomForTag(value), "(reinterpret_cast<uintptr_t>(value) % 8) == 0")) {
    return kNilAuto;
  }
  return TaggedAddress(RuntimeLockObject(value), AutoTag::kObject);
}

// Copies both the name and the bytes, so the box depends on nothing of the caller's. Until they
// are released, the handles free whichever copy succeeded if the other one failed.
RuntimeAuto RuntimeCreateAutoFromStruct(uint32_t size, const void* data, const char* structName) {
  MallocHandle<char> name(strdup(structName ? structName : ""));
  MallocHandle<uint8_t> bytes(Duplicate(data, size));
  // A null copy of the bytes means lack of memory only when there was something to copy; a
  // structure of size 0 is valid without data.
  if (!name || (size > 0 && !bytes)) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
    return kNilAuto;
  }
  // Ownership moves to the payload here. NewAutoBox frees both parts if it fails, so nothing may
  // release them again.
  return NewAutoBox(AutoTypes::Structure, {.structValue = {name.release(), bytes.release(), size}});
}
