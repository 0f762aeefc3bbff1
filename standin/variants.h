// Variant and Auto values as an application writes them.
//
//   dictionaryValueSetter(prices, Box("tea"), Box(2.5));
//   EXPECT_EQ(Describe(Own(VariantAdd(Box(2), Box(3)))), "Int32 5");
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "standin/values.h"
#include "vell/auto.h"
#include "vell/variant.h"

namespace standin {

// The Variant of a value. A C string stands for a String literal.
inline Object Box(bool value) { return Own(BooleanToVariant(value)); }
inline Object Box(int32_t value) { return Own(Int32ToVariant(value)); }
inline Object Box(uint32_t value) { return Own(UInt32ToVariant(value)); }
inline Object Box(int64_t value) { return Own(Int64ToVariant(value)); }
inline Object Box(uint64_t value) { return Own(UInt64ToVariant(value)); }
inline Object Box(float value) { return Own(SingleToVariant(value)); }
inline Object Box(double value) { return Own(DoubleToVariant(value)); }
inline Object Box(const String& value) { return Own(StringToVariant(value)); }
inline Object Box(const Text& value) { return Own(TextToVariant(value)); }
inline Object Box(std::string_view value) { return Box(Str(value)); }
inline Object Box(const char* value) { return Box(Str(value)); }

// A Variant's kind and value, such as "Int32 5", "Double 2.5" or "String abc". Nil is "Nil", and
// any other object is the name of its class.
std::string Describe(RuntimeObject* variant);

// An Auto variable. It converts to the plain word, so that it can be passed to an entry point.
class Auto {
 public:
  Auto() = default;
  Auto(const Auto& other) : mWord(other.mWord) { RuntimeLockAuto(mWord); }
  ~Auto() { RuntimeUnlockAuto(mWord); }

  Auto& operator=(Auto other) {
    std::swap(mWord, other.mWord);
    return *this;
  }

  operator RuntimeAuto() const { return mWord; }

 private:
  friend Auto OwnAuto(RuntimeAuto result);

  RuntimeAuto mWord = 0;
};

// Takes the result of an entry point.
inline Auto OwnAuto(RuntimeAuto result) {
  Auto value;
  value.mWord = result;
  return value;
}

// The Auto of a value. A C string stands for a Text literal.
inline Auto ToAuto(bool value) { return OwnAuto(RuntimeCreateAutoFromBoolean(value)); }
inline Auto ToAuto(int32_t value) { return OwnAuto(RuntimeCreateAutoFromInt32(value)); }
inline Auto ToAuto(uint32_t value) { return OwnAuto(RuntimeCreateAutoFromUInt32(value)); }
inline Auto ToAuto(int64_t value) { return OwnAuto(RuntimeCreateAutoFromInt64(value)); }
inline Auto ToAuto(uint64_t value) { return OwnAuto(RuntimeCreateAutoFromUInt64(value)); }
inline Auto ToAuto(float value) { return OwnAuto(RuntimeCreateAutoFromSingle(value)); }
inline Auto ToAuto(double value) { return OwnAuto(RuntimeCreateAutoFromDouble(value)); }
inline Auto ToAuto(const String& value) { return OwnAuto(RuntimeCreateAutoFromString(value)); }
inline Auto ToAuto(const Text& value) { return OwnAuto(RuntimeCreateAutoFromText(value)); }
inline Auto ToAuto(const char* value) { return ToAuto(Txt(value)); }
inline Auto ToAuto(const Object& value) { return OwnAuto(RuntimeCreateAutoFromObject(value)); }

inline Auto ToAuto(const Ref<RuntimeArray>& value) {
  return OwnAuto(RuntimeCreateAutoFromObject(reinterpret_cast<RuntimeObject*>(value.Get())));
}

// Describes an Auto as the Variant that it converts to.
inline std::string Describe(const Auto& value) { return Describe(Own(AutoToVariant(value))); }

}  // namespace standin
