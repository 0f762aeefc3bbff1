// The stack of an exception as the language sees it. Names are looked up only here, on request.

#include <string_view>
#include <vector>

#include "base/executable.h"
#include "core/exception/exception_classes.h"
#include "values/array/array.h"
#include "vell/exception.h"

namespace vell {
namespace {

struct ExceptionStackFrame {
  void SetName(std::string_view symbol) { name = string(symbol, kEncodingASCII); }

  uint64_t address = 0;
  string name;
};

struct VellCoreExceptionStackFrame {
  void SetName(std::string_view symbol) { name = TextFromUTF8(symbol); }

  uint64_t address = 0;
  TextHandle name;
};

ClassDecl<ExceptionStackFrame> StackFrameClass("StackFrame");
ClassDecl<VellCoreExceptionStackFrame> FrameworkStackFrameClass("Vell.Core.StackFrame");

std::vector<uintptr_t> RecordedStack(RuntimeObject* exception) {
  const RuntimeExceptionObject* data = RuntimeExceptionClass.GetData(exception);
  return data ? data->stack : std::vector<uintptr_t>();
}

template <typename Frame>
RuntimeArray* MakeFrames(RuntimeObject* exception, const ClassDecl<Frame>& frameClass) {
  std::vector<ObjectHandle> frames;
  for (const uintptr_t address : RecordedStack(exception)) {
    ObjectHandle object = frameClass.NewInstance();
    if (!object) return nullptr;
    Frame& frame = *frameClass.GetData(object);
    frame.address = address;
    if (const auto symbol = LookupSymbolName(address)) frame.SetName(symbol->name);
    frames.push_back(std::move(object));
  }
  return MakeArray(frames).Release();
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeArray* RuntimeExceptionStack(RuntimeObject* self) {
  std::vector<string> names;
  for (const uintptr_t address : RecordedStack(self)) {
    if (const auto symbol = LookupSymbolName(address))
      names.emplace_back(symbol->name, kEncodingUTF8);
  }
  return MakeArray(names).Release();
}

RuntimeArray* RuntimeException_StackFrames(RuntimeObject* self) {
  return MakeFrames(self, StackFrameClass);
}

RuntimeArray* VellCoreRuntimeException_CallStack(RuntimeObject* self) {
  return MakeFrames(self, FrameworkStackFrameClass);
}

uint64_t StackFrame_Address(RuntimeObject* self) {
  const ExceptionStackFrame* frame = StackFrameClass.GetData(self);
  return frame ? frame->address : 0;
}

stringStorage* StackFrame_Name(RuntimeObject* self) {
  const ExceptionStackFrame* frame = StackFrameClass.GetData(self);
  return frame ? frame->name.Retain() : nullptr;
}

uint64_t VellCoreStackFrame_Address(RuntimeObject* self) {
  const VellCoreExceptionStackFrame* frame = FrameworkStackFrameClass.GetData(self);
  return frame ? frame->address : 0;
}

RuntimeText* VellCoreStackFrame_Name(RuntimeObject* self) {
  const VellCoreExceptionStackFrame* frame = FrameworkStackFrameClass.GetData(self);
  return frame ? frame->name.Retain() : nullptr;
}
