// Auto values as native code sees them: their kinds, their readers and an owning handle.
#pragma once

#include <cstdint>
#include <utility>

#include "vell/auto.h"

namespace vell {

// The kinds of Auto values. Applications see these numbers through introspection.
enum class AutoTypes : int64_t {
  Nil = 0,
  Int8 = 1,
  Int16 = 2,
  Int32 = 3,
  Int64 = 4,
  UInt8 = 5,
  UInt16 = 6,
  UInt32 = 7,
  UInt64 = 8,
  Single = 9,
  Double = 10,
  Currency = 11,
  Text = 12,
  Object = 13,
  Ptr = 14,
  Boolean = 15,
  Color = 16,
  String = 17,
  OSType = 18,
  CString = 19,
  WString = 20,
  PString = 21,
  CFString = 22,  // Never made.
  WindowPtr = 23,
  Structure = 24,
  Array = 25,
};

inline constexpr RuntimeAuto kNilAuto = 0;

constexpr bool IsSignedInteger(AutoTypes type) {
  return type >= AutoTypes::Int8 && type <= AutoTypes::Int64;
}

constexpr bool IsUnsignedInteger(AutoTypes type) {
  return type >= AutoTypes::UInt8 && type <= AutoTypes::UInt64;
}

// The integers, Single, Double and Currency.
constexpr bool IsNumber(AutoTypes type) {
  return type >= AutoTypes::Int8 && type <= AutoTypes::Currency;
}

AutoTypes AutoTypeCodeOf(RuntimeAuto value);

// Each reader wants a value of its own kind; any other fails a check and reads as zero. The String
// and the Text are lent.
stringStorage* AutoStringValue(RuntimeAuto value);
RuntimeText* AutoTextValue(RuntimeAuto value);
int64_t AutoSignedValue(RuntimeAuto value);
uint64_t AutoUnsignedValue(RuntimeAuto value);
// Reads Singles too.
double AutoDoubleValue(RuntimeAuto value);
int64_t AutoCurrencyValue(RuntimeAuto value);
uint32_t AutoColorValue(RuntimeAuto value);

// A structure held by an Auto, which owns the name and the bytes.
struct AutoStructValue {
  char* name;
  uint8_t* data;  // Null when the size is 0.
  uint64_t size;
};

// Lends the structure. Another kind fails a check and gives all zeros.
AutoStructValue GetAutoStructValue(RuntimeAuto value);

// The array, with a reference for the caller. Another kind fails a check and gives Nil.
RuntimeArray* GetAutoArrayValue(RuntimeAuto value);

// Holds one reference to an Auto value. An assignment lets go of the old value last.
class AutoRef {
 public:
  AutoRef() = default;
  explicit AutoRef(RuntimeAuto value) : mValue(value) { RuntimeLockAuto(mValue); }
  AutoRef(const AutoRef& other) : AutoRef(other.mValue) {}
  AutoRef(AutoRef&& other) noexcept : mValue(other.Release()) {}
  ~AutoRef() {
    if (mValue != kNilAuto) RuntimeUnlockAuto(mValue);
  }

  AutoRef& operator=(AutoRef other) noexcept {
    std::swap(mValue, other.mValue);
    return *this;
  }

  // Takes over a reference that the caller holds.
  static AutoRef Adopt(RuntimeAuto value) {
    AutoRef result;
    result.mValue = value;
    return result;
  }

  RuntimeAuto Get() const { return mValue; }

  // The value with a new reference for the caller.
  [[nodiscard]] RuntimeAuto Retain() const {
    RuntimeLockAuto(mValue);
    return mValue;
  }

  // Hands the held reference to the caller.
  [[nodiscard]] RuntimeAuto Release() { return std::exchange(mValue, kNilAuto); }

 private:
  RuntimeAuto mValue = kNilAuto;
};

}  // namespace vell
