// The objects that carry the Variants which are not objects themselves. A box never changes once it
// is filled, so any number of holders may share it.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/object/class_decl.h"
#include "core/string/string.h"
#include "core/text/text.h"

namespace vell {

template <typename T>
struct Box : RuntimeObject {
  T value;
};

struct Int32Object : Box<int32_t> {};
struct UInt32Object : Box<uint32_t> {};
struct Int64Object : Box<int64_t> {};
struct UInt64Object : Box<uint64_t> {};
struct SingleObject : Box<float> {};
struct DoubleObject : Box<double> {};
struct CurrencyObject : Box<int64_t> {};
struct BooleanObject : Box<bool> {};
struct ColorObject : Box<uint32_t> {};
struct OSTypeObject : Box<uint32_t> {};
struct PtrObject : Box<void*> {};
struct WindowPtrObject : Box<void*> {};
struct CFStringRefObject : Box<void*> {};
struct TextObject : Box<TextHandle> {};

// These three do not own their text.
struct CStringObject : Box<const char*> {};
struct WStringObject : Box<const wchar_t*> {};
struct PStringObject : Box<const uint8_t*> {};

struct StringObject : Box<string> {
  // The text as a locked WString, from the first time that somebody asks for it.
  std::atomic<const wchar_t*> wideCopy;
};

// The value is the structure's bytes.
struct StructureObject : Box<string> {
  string name;
};

static_assert(offsetof(Int32Object, value) == 48 && sizeof(Int32Object) == 56);
static_assert(offsetof(StructureObject, name) == 56 && sizeof(StructureObject) == 64);

extern ClassDecl<Int32Object> Int32BoxClass;
extern ClassDecl<UInt32Object> UInt32BoxClass;
extern ClassDecl<Int64Object> Int64BoxClass;
extern ClassDecl<UInt64Object> UInt64BoxClass;
extern ClassDecl<SingleObject> SingleBoxClass;
extern ClassDecl<DoubleObject> DoubleBoxClass;
extern ClassDecl<CurrencyObject> CurrencyBoxClass;
extern ClassDecl<BooleanObject> BooleanBoxClass;
extern ClassDecl<ColorObject> ColorBoxClass;
extern ClassDecl<OSTypeObject> OSTypeBoxClass;
extern ClassDecl<PtrObject> PtrBoxClass;
extern ClassDecl<WindowPtrObject> WindowPtrBoxClass;
extern ClassDecl<CFStringRefObject> CFStringRefBoxClass;
extern ClassDecl<TextObject> TextBoxClass;
extern ClassDecl<CStringObject> CStringBoxClass;
extern ClassDecl<WStringObject> WStringBoxClass;
extern ClassDecl<PStringObject> PStringBoxClass;
extern ClassDecl<StringObject> StringBoxClass;
extern ClassDecl<StructureObject> StructureBoxClass;

// The value of an object that is known to be such a box, as it is inside the methods of its class.
template <typename BoxType>
const auto& Unbox(RuntimeObject* box) {
  return static_cast<BoxType*>(box)->value;
}

// Whether both are String boxes, which compare as Variants without running any of the application's
// code.
inline bool AreStringBoxes(const RuntimeObject* a, const RuntimeObject* b) {
  const RuntimeClass* const stringBox = StringBoxClass.Class();
  return a && b && a->classPtr == stringBox && b->classPtr == stringBox;
}

// Whether both are String boxes with the same bytes under the same label, which every comparison of
// Variants takes for the same value. Most keys of a Dictionary are such boxes.
inline bool HoldSameString(const RuntimeObject* a, const RuntimeObject* b) {
  if (!AreStringBoxes(a, b)) return false;
  const StringRef left = static_cast<const StringObject*>(a)->value.Get();
  const StringRef right = static_cast<const StringObject*>(b)->value.Get();
  return left.Encoding() == right.Encoding() && left.HasSameBytes(right);
}

}  // namespace vell
