// What every Crypto entry point does around its algorithm.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/exception/exception_classes.h"

namespace vell {

// A MemoryBlock argument, with the name that messages give it.
struct BlockArgument {
  const char* name;
  RuntimeObject* block;
};

// Raises and gives false for the first Nil block, or else for the first of unknown size.
bool CheckBlocks(std::initializer_list<BlockArgument> arguments,
                 const ClassDeclBase& unknownSizeError = FrameworkInvalidArgumentExceptionClass);

// The bytes of a block that has been checked, as Crypto++ takes them.
struct BlockBytes {
  explicit BlockBytes(RuntimeObject* block);

  const uint8_t* data;
  size_t size;
};

// Each is Nil after raising OutOfMemoryException.
ObjectHandle NewMemoryBlockOrRaise(std::string_view bytes);
ObjectHandle NewMemoryBlockOrRaise(uint64_t size);

// Raises the language's counterpart of the C++ exception that is being handled.
void RaiseCryptoException();

// Crypto++ reports by throwing, and nothing may be thrown at the application.
template <typename Work>
auto RaisingFailures(Work work) -> decltype(work()) {
  try {
    return work();
  } catch (...) {
    RaiseCryptoException();
    return {};
  }
}

}  // namespace vell
