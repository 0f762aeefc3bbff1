// The bits of an Auto word, and the box for the values that do not fit into one.
#pragma once

#include <cstdint>

#include "values/auto/auto.h"
#include "vell/object.h"

namespace vell {

enum class AutoTag : uint8_t {
  // In the low two bits.
  kInt64 = 1,
  kUInt64 = 2,
  // In the low three bits of an address.
  kObject = 0,
  kText = 3,
  kString = 4,
  // The whole low byte.
  kInt8 = 0x07,
  kInt16 = 0x0F,
  kUInt8 = 0x17,
  kUInt16 = 0x1F,
  kColor = 0x27,
  kBoolean = 0x2F,
  kInt32 = 0x3F,
  kUInt32 = 0x47,
  // Never written: what AutoTagOf gives for a word that is none of the above.
  kInvalid = 0xFF,
};

inline constexpr int kWideTagBits = 2;
inline constexpr int kSmallTagBits = 8;
inline constexpr uint64_t kPointerTagMask = 7;

// A word without a valid tag fails a check.
AutoTag AutoTagOf(RuntimeAuto value);

// The same, but kInvalid, reporting nothing, for a word that no Auto has.
AutoTag FindAutoTag(RuntimeAuto value);

template <typename T>
T* AutoPointer(RuntimeAuto value) {
  return reinterpret_cast<T*>(value & ~kPointerTagMask);
}

// What a word with a one-byte tag holds.
inline uint32_t SmallAutoValue(RuntimeAuto value) {
  return static_cast<uint32_t>(value >> kSmallTagBits);
}

// The box owns whatever its payload points to, except for Ptr and WindowPtr.
struct RuntimeAutoObject : RuntimeObject {
  AutoTypes type;
  union Payload {
    int64_t signedValue;  // Also Currency.
    uint64_t unsignedValue;
    double doubleValue;  // Also Single.
    uint32_t osType;
    void* pointer;
    RuntimeText* textValue;
    stringStorage* stringValue;
    const char* cString;
    const wchar_t* wString;
    const uint8_t* pString;
    AutoStructValue structValue;
  } u;
};

// A new box that takes over the payload; Nil, with the payload released, when memory runs out.
RuntimeAuto NewAutoBox(AutoTypes type, RuntimeAutoObject::Payload payload);

// A word that is not a box fails a check and gives a box of Nil.
const RuntimeAutoObject& AutoBoxOf(RuntimeAuto value);

}  // namespace vell
