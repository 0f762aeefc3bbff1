// ReplaceLineEndings and the EndOfLine class.
#include <atomic>

#include "core/object/class_decl.h"
#include "core/string/line_endings.h"
#include "vell/string_functions.h"

namespace vell {
namespace {

struct EndOfLineObject : RuntimeObject {
  uint64_t reserved;
};
static_assert(sizeof(EndOfLineObject) == 56);

ClassDecl<EndOfLineObject> EndOfLineClass("EndOfLine");

// Made on first use and kept. Of two threads that make it at once, one drops its own.
ObjectHandle SharedEndOfLineObject() {
  static constinit std::atomic<RuntimeObject*> sObject = nullptr;
  if (!sObject) {
    ObjectHandle fresh = EndOfLineClass.NewInstance();
    RuntimeObject* none = nullptr;
    if (sObject.compare_exchange_strong(none, fresh.Get())) return ObjectHandle(fresh.Release());
  }
  return ObjectHandle(sObject.load());
}

// The one String of these bytes, with a reference for the caller.
template <char... kBytes>
stringStorage* SharedLineEnding() {
  static constexpr char kText[] = {kBytes..., '\0'};
  static auto& sEnding = *new string(kText, kEncodingASCII);
  sEnding.SetEncoding(kEncodingASCII);  // A plug-in may have relabelled it in place.
  return sEnding.Retain();
}

}  // namespace
}  // namespace vell

using namespace vell;

stringStorage* RuntimeReplaceLineEndings(stringStorage* source, stringStorage* replacement) {
  return ReplaceLineEndings(source, replacement).Release();
}

RuntimeObject* RuntimeGetEndOfLineObject() { return SharedEndOfLineObject().Release(); }

stringStorage* RuntimeEndOfLine(RuntimeObject*) { return EndOfLineString().Release(); }

stringStorage* getMacEndOfLine(RuntimeObject*) { return SharedLineEnding<'\r'>(); }

stringStorage* getWin32EndOfLine(RuntimeObject*) { return SharedLineEnding<'\r', '\n'>(); }

stringStorage* getUNIXEndOfLine(RuntimeObject*) { return SharedLineEnding<'\n'>(); }

stringStorage* RuntimeEndOfLineAdd(RuntimeObject*, stringStorage* text) {
  return Concatenate(EndOfLineString(), text).Release();
}

stringStorage* RuntimeEndOfLineAddRight(RuntimeObject*, stringStorage* text) {
  return Concatenate(text, EndOfLineString()).Release();
}

int32_t RuntimeEndOfLineCompare(RuntimeObject*, stringStorage* text) {
  return EndOfLineString().Compare(text);
}
