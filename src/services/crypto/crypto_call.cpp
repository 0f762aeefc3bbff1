/*
 * Guards calls into Crypto++ at both ends: it vets and unwraps MemoryBlock arguments, makes result
 * blocks and turns C++ exceptions into framework ones. An entry point runs CheckBlocks first,
 * because BlockBytes then reads the block data without a test. Work that may throw goes through
 * the header's RaisingFailures, whose catch clause calls RaiseCryptoException.
 */
#include "services/crypto/crypto_call.h"

#include <cryptopp/cryptlib.h>

#include <new>

#include "core/exception/raise.h"
#include "values/memory/memory_block.h"

namespace vell {
namespace {

ExceptionDecl CryptoExceptionClass("Vell.Crypto.CryptoException", &RuntimeExceptionClass);

}  // namespace

// Two passes let a Nil later in the list win over an unknown size earlier in it.
bool CheckBlocks(std::initializer_list<BlockArgument> arguments,
                 const ClassDeclBase& unknownSizeError) {
  for (const BlockArgument& argument : arguments) {
    if (argument.block) continue;
    RaiseFrameworkException(NilObjectExceptionClass, FormatText("%s cannot be Nil", argument.name));
    return false;
  }
  for (const BlockArgument& argument : arguments) {
    const MemoryBlockData* block = GetMemoryBlockData(argument.block);
    if (!block) return false;
    if (block->KnowsSize()) continue;
    RaiseFrameworkException(unknownSizeError, FormatText("%s has unknown size", argument.name));
    return false;
  }
  return true;
}

BlockBytes::BlockBytes(RuntimeObject* block) {
  // Crypto++ takes a null pointer for a missing argument, not for an empty one.
  static constexpr uint8_t kNothing = 0;
  const MemoryBlockData& bytes = *GetMemoryBlockData(block);
  data = bytes.Data() ? bytes.Data() : &kNothing;
  // A null pointer forces the size to 0, so kNothing is never read.
  size = bytes.Data() ? bytes.Size() : 0;
}

ObjectHandle NewMemoryBlockOrRaise(std::string_view bytes) {
  return NewMemoryBlockFromBytes(bytes).ValueOrRaise();
}

ObjectHandle NewMemoryBlockOrRaise(uint64_t size) {
  ObjectHandle block = VellMemoryBlockClass.NewInstance();
  if (!block || MemoryBlockResize(*GetMemoryBlockData(block.Get()), size).RaiseIfError()) return {};
  return block;
}

void RaiseCryptoException() {
  try {
    // The rethrow needs an exception in flight, so this must run inside a catch clause.
    // std::exception comes last because it is a base of the other two.
    throw;
  } catch (const std::bad_alloc&) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
  } catch (const CryptoPP::Exception& failure) {
    RaiseFrameworkException(CryptoExceptionClass, TextFromUTF8(failure.what()),
                            failure.GetErrorType());
  } catch (const std::exception& failure) {
    RaiseFrameworkException(CryptoExceptionClass, TextFromUTF8(failure.what()));
  }
}

}  // namespace vell
