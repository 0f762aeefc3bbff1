// The members of Vell.Core.TextEncoding, which live here because they deal in MemoryBlocks.

#include "core/encoding/text_encoding.h"
#include "core/exception/raise.h"
#include "values/memory/memory_block.h"
#include "vell/text.h"

using namespace vell;

// These entry points stand between the runtime's raw pointers and TextEncodingImp, which does the
// converting. The record behind an argument is fetched and tested first, then the conversion runs,
// and its result leaves through Release, so the caller owns the reference it gets. A failure comes
// back as null, and a failed ErrorOr is turned into an exception on the way.
RuntimeObject* TextEncoding_FromIANAName(RuntimeText* name) {
  std::optional<TextEncodingImp> encoding = CheckEncodingName(name);
  return encoding ? NewTextEncodingObject(std::move(*encoding)).Release() : nullptr;
}

RuntimeText* TextEncoding_IANAName(RuntimeObject* self) {
  const TextEncodingImp* encoding = GetTextEncodingImp(self);
  return encoding ? encoding->IANAName().ValueOrRaise().Release() : nullptr;
}

RuntimeObject* TextEncoding_ConvertTextToData(RuntimeObject* self, RuntimeText* text,
                                              bool allowLossy) {
  const TextEncodingImp* encoding = GetTextEncodingImp(self);
  if (!encoding) return nullptr;
  ErrorOr<std::string> bytes = encoding->ConvertTextToData(text, Lossy{allowLossy});
  // Value may be read only once an error is ruled out. Making the block is a second step that can
  // fail by itself.
  if (bytes.RaiseIfError()) return nullptr;
  return NewMemoryBlockFromBytes(bytes.Value()).ValueOrRaise().Release();
}

RuntimeText* TextEncoding_ConvertDataToText(RuntimeObject* self, RuntimeObject* data,
                                            bool allowLossy) {
  if (!data) {
    RaiseFrameworkException(NilObjectExceptionClass, "The 'data' parameter cannot be Nil.");
    return nullptr;
  }
  const MemoryBlockData* block = GetMemoryBlockData(data);
  if (!block) return nullptr;
  // Without a known size the bytes have no end, so this test has to come before Bytes is called.
  if (!block->KnowsSize()) {
    RaiseFrameworkException(UnsupportedOperationExceptionClass,
                            "Cannot convert a MemoryBlock with unknown size.");
    return nullptr;
  }
  const TextEncodingImp* encoding = GetTextEncodingImp(self);
  if (!encoding) return nullptr;
  return encoding->ConvertDataToText(block->Bytes(), Lossy{allowLossy}).ValueOrRaise().Release();
}
