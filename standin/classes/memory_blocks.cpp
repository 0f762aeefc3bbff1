#include "standin/memory_blocks.h"

#include "standin/class_builder.h"
#include "vell/classic_memory_block.h"
#include "vell/memory_block.h"

namespace standin {
namespace {

const BuiltInClasses kMemoryBlocks = {
    {.name = "MemoryBlock",
     .construct = MemoryBlockInitializer,
     .release = MemoryBlockFinalizer,
     .methods = {{"Operator_Convert", "%s%", MemoryBlockToStringOperator},
                 {"Operator_Convert", "%p%", memoryBlockGetPtr}}},
    {.name = "Vell.Core.MemoryBlock", .destructor = MemoryBlock_Destructor},
};

}  // namespace

Object NewClassicBlock(std::string_view bytes) {
  Object block = New("MemoryBlock");
  MemoryBlockFromStringOperator(block, Str(bytes, kNoEncoding));
  return block;
}

Object NewBlock(std::string_view bytes) {
  Object block = New("Vell.Core.MemoryBlock");
  MemoryBlock_ConstructorFromSize(block, bytes.size());
  bytes.copy(static_cast<char*>(MemoryBlock_Data(block)), bytes.size());
  return block;
}

std::string BlockBytes(RuntimeObject* block) {
  if (!block || IsA(block, "MemoryBlock")) return Take(MemoryBlockToStringOperator(block));
  return std::string(
      std::string_view(static_cast<const char*>(MemoryBlock_Data(block)), MemoryBlock_Size(block)));
}

}  // namespace standin
