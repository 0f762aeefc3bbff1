// The variables of an application: each holds one reference, as compiled code would.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "vell/object.h"

namespace standin {

void Lock(RuntimeObject* object);
void Lock(RuntimeArray* array);
void Lock(stringStorage* string);
void Lock(RuntimeText* text);
void Unlock(RuntimeObject* object);
void Unlock(RuntimeArray* array);
void Unlock(stringStorage* string);
void Unlock(RuntimeText* text);

// Converts to the plain pointer, so that it can be passed to an entry point as it is.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const Ref& other) : mValue(other.mValue) { Lock(mValue); }
  Ref(Ref&& other) noexcept : mValue(other.Release()) {}
  ~Ref() { Unlock(mValue); }

  Ref& operator=(Ref other) noexcept {
    std::swap(mValue, other.mValue);
    return *this;
  }

  operator T*() const { return mValue; }
  T* operator->() const { return mValue; }
  T* Get() const { return mValue; }

  // Hands the reference over, as a handler does with its result.
  [[nodiscard]] T* Release() { return std::exchange(mValue, nullptr); }

 private:
  template <typename U>
  friend Ref<U> Own(U* result);

  T* mValue = nullptr;
};

using Object = Ref<RuntimeObject>;
using String = Ref<stringStorage>;
using Text = Ref<RuntimeText>;

// Takes the result of an entry point.
template <typename T>
Ref<T> Own(T* result) {
  Ref<T> ref;
  ref.mValue = result;
  return ref;
}

// Keeps something that was only borrowed, such as a handler's argument.
template <typename T>
Ref<T> Share(T* borrowed) {
  Lock(borrowed);
  return Own(borrowed);
}

inline constexpr uint32_t kUTF8 = 0x08000100;
inline constexpr uint32_t kASCII = 0x600;
inline constexpr uint32_t kNoEncoding = 0xFFFF;

// Literals.
String Str(std::string_view bytes, uint32_t encoding = kUTF8);
Text Txt(std::string_view utf8);

// The bytes of a String, and the UTF-8 of a Text. Both only borrow.
std::string Bytes(stringStorage* string);
std::string Bytes(RuntimeText* text);

// The same for the result of an entry point, which is released.
inline std::string Take(stringStorage* result) { return Bytes(Own(result)); }
inline std::string Take(RuntimeText* result) { return Bytes(Own(result)); }

}  // namespace standin
