// Variants of the kinds that have no literal of their own.
#pragma once

#include "standin/arrays.h"
#include "tests/support/runtime.h"
#include "vell/date.h"

namespace test {

// The amount is in ten-thousandths: 15000 is 1.5. Own takes over the new reference, so the variant
// is released with the Object.
inline Object Currency(int64_t amount) { return Own(CurrencyToVariant(amount)); }
inline Object Color(uint32_t color) { return Own(ColorToVariant(color)); }
inline Object OSType(uint32_t code) { return Own(OSTypeToVariant(code)); }
// The bits only serve as a value to compute with and need not be a valid address.
inline Object Ptr(uintptr_t bits) { return Own(PtrToVariant(reinterpret_cast<void*>(bits))); }
inline Object CString(const char* text) { return Own(CStringToVariant(text)); }
inline Object WString(const wchar_t* text) { return Own(WStringToVariant(text)); }
inline Object CFString() { return Own(CFStringRefToVariant(nullptr)); }

inline Object WindowPtr(uintptr_t bits) {
  return Own(WindowPtrToVariant(reinterpret_cast<void*>(bits)));
}

// The text is passed on unchanged, so the caller has to supply the length byte that starts a
// Pascal string.
inline Object PString(const char* text) {
  return Own(PStringToVariant(reinterpret_cast<const uint8_t*>(text)));
}

inline Object Structure(const char* name, const char* bytes) {
  return Own(StructureToVariant(Str(name), Str(bytes, kNoEncoding)));
}

inline Object Date(double secondsFrom1904) {
  Object date = New("Date");
  dateTotalSecondsSetter(date, 0, secondsFrom1904);
  return date;
}

// Counts from 1970, whereas Date counts from 1904, so equal arguments give different moments.
inline Object DateTime(double secondsFrom1970) {
  return Own(VariantToDateTime(Box(secondsFrom1970)));
}

inline Object PlainObject() { return New("WeakRef"); }
// Share adds a reference instead of taking one over, because the array still belongs to the
// caller, who will release it.
inline Object AsVariant(RuntimeArray* array) { return Share(&array->header); }

inline Object SomeDelegate() {
  return Delegate([] {}, [] {});
}

}  // namespace test
