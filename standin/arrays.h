// Arrays as an application uses them: every operation is a call through the method table.
//
//   Array<int64_t> scores = {3, 1, 2};
//   scores.Append(7);
//   EXPECT_THAT(Strings(Own(StringSplit(text, comma))), ElementsAre("a", "b"));
#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "standin/code.h"
#include "standin/values.h"
#include "standin/variants.h"
#include "vell/array.h"

namespace standin {

// The element type of the arrays that hold a T.
template <typename T>
inline constexpr int32_t kElementTypeOf = -1;
template <>
inline constexpr int32_t kElementTypeOf<bool> = kArrayOfBoolean;
template <>
inline constexpr int32_t kElementTypeOf<int8_t> = kArrayOfInt8;
template <>
inline constexpr int32_t kElementTypeOf<int16_t> = kArrayOfInt16;
template <>
inline constexpr int32_t kElementTypeOf<int32_t> = kArrayOfInt32;
template <>
inline constexpr int32_t kElementTypeOf<int64_t> = kArrayOfInt64;
template <>
inline constexpr int32_t kElementTypeOf<uint8_t> = kArrayOfUInt8;
template <>
inline constexpr int32_t kElementTypeOf<uint16_t> = kArrayOfUInt16;
template <>
inline constexpr int32_t kElementTypeOf<uint32_t> = kArrayOfUInt32;
template <>
inline constexpr int32_t kElementTypeOf<uint64_t> = kArrayOfUInt64;
template <>
inline constexpr int32_t kElementTypeOf<float> = kArrayOfSingle;
template <>
inline constexpr int32_t kElementTypeOf<double> = kArrayOfDouble;
template <>
inline constexpr int32_t kElementTypeOf<void*> = kArrayOfPtr;
template <>
inline constexpr int32_t kElementTypeOf<String> = kArrayOfString;
template <>
inline constexpr int32_t kElementTypeOf<Text> = kArrayOfText;
template <>
inline constexpr int32_t kElementTypeOf<Object> = kArrayOfObject;
template <>
inline constexpr int32_t kElementTypeOf<Auto> = kArrayOfAuto;

// How a T passes into and out of a slot.
template <typename T>
struct Passed {
  using Raw = T;
  static T Adopt(Raw result) { return result; }
};

template <typename T>
struct Passed<Ref<T>> {
  using Raw = T*;
  static Ref<T> Adopt(Raw result) { return Own(result); }
};

template <>
struct Passed<Auto> {
  using Raw = RuntimeAuto;
  static Auto Adopt(Raw result) { return OwnAuto(result); }
};

// An array variable. T is a number, bool, void*, String, Text, Object or Auto; for a structure
// array it is void*, the address of an element. Copies share the array.
template <typename T>
class Array : public Ref<RuntimeArray> {
 public:
  using Raw = typename Passed<T>::Raw;

  // A new, empty array.
  Array() : Array(WithBounds(-1)) {}
  Array(std::initializer_list<T> values) : Array() {
    for (const T& value : values) Append(value);
  }
  // An existing array, such as Own(result) or Share(argument).
  explicit Array(Ref<RuntimeArray> array) : Ref(std::move(array)) {}

  template <typename... Bounds>
  static Array WithBounds(Bounds... bounds) {
    return Array(Own(CreateArray(sizeof...(bounds), kElementTypeOf<T>, int32_t{bounds}...)));
  }

  const ArrayMethodTable& Methods() const { return *Get()->methodTable; }
  RuntimeObject* AsObject() const { return &Get()->header; }
  int64_t UBound(int64_t dimension = 1) const { return Methods().UBound(*this, dimension); }
  int32_t Count() const { return static_cast<int32_t>(UBound() + 1); }

  template <typename... Indexes>
  T At(Indexes... indexes) const {
    return Passed<T>::Adopt(Call<Raw>(Methods().Get, static_cast<int32_t>(indexes)...));
  }

  template <typename... Indexes>
  void Set(Raw value, Indexes... indexes) const {
    Call<void>(Methods().Set, value, static_cast<int32_t>(indexes)...);
  }

  template <typename... Bounds>
  void Redim(Bounds... bounds) const {
    Call<void>(Methods().Redim, static_cast<int32_t>(bounds)...);
  }

  void Insert(int32_t index, Raw value) const { Call<void>(Methods().Insert, index, value); }
  void Append(Raw value) const { Insert(Count(), value); }
  void Remove(int32_t index) const { Methods().Remove(*this, index); }
  void Shuffle() const { Methods().Shuffle(*this); }
  void Sort() const { Methods().Sort(*this); }
  void Sort(RuntimeObject* delegate) const { Methods().SortWithDelegate(*this, delegate); }

  template <typename... Companions>
  void SortWith(const Companions&... companions) const {
    Methods().SortWith(*this, companions.Get()..., static_cast<RuntimeArray*>(nullptr));
  }

  int32_t IndexOf(Raw value, int32_t start = 0) const {
    return Call<int32_t>(Methods().IndexOf, value, start);
  }

  std::vector<T> Elements() const {
    std::vector<T> elements;
    for (int32_t index = 0; index < Count(); ++index) elements.push_back(At(index));
    return elements;
  }

 private:
  template <typename Result, typename... Args>
  Result Call(RuntimeCode slot, Args... args) const {
    return Code(slot).As<Result(RuntimeArray*, Args...)>()(*this, args...);
  }
};

// An array is its own Variant.
template <typename T>
Object Box(const Array<T>& array) {
  return Share(array.AsObject());
}

// The elements of a one-dimension array, which is only borrowed.
template <typename T>
std::vector<T> Elements(RuntimeArray* array) {
  return Array<T>(Share(array)).Elements();
}

// The bytes of the Strings, or the UTF-8 of the Texts, in an array that is only borrowed.
std::vector<std::string> Strings(RuntimeArray* array);

// Arrays of literals.
Array<String> StringArray(const std::vector<std::string>& elements);
Array<Text> TextArray(const std::vector<std::string>& elements);

}  // namespace standin
