// Input: a series of operations, each with two numbers, on small blocks of both kinds. The blocks
// know their sizes, so no argument may make an operation touch memory outside them.

#include <fuzzer/FuzzedDataProvider.h>

#include "standin/class_builder.h"
#include "standin/memory_blocks.h"
#include "vell/array.h"
#include "vell/classic_memory_block.h"
#include "vell/exception.h"
#include "vell/memory_block.h"
#include "vell/string.h"

namespace {

using namespace standin;

// Checked between operations only, so a block of 4000 bytes can still double by being appended to
// itself.
constexpr uint64_t kLargestBlock = 4096;

// Mostly near 0 or near a point where sums wrap.
int64_t Number(FuzzedDataProvider& input) {
  // Adding -128 to 127 to the second base gives the extremes of int64_t: -1 leads to the largest
  // value, 0 to the smallest. The sum is unsigned because a signed one would overflow.
  const uint64_t base = input.ConsumeBool() ? 0 : uint64_t{1} << 63;
  return static_cast<int64_t>(base + static_cast<uint64_t>(input.ConsumeIntegral<int8_t>()));
}

// In the copying cases a is the offset written and b the offset read, both in the same block.
void UseClassicBlock(RuntimeObject* block, uint8_t operation, int64_t a, int64_t b) {
  const String text = Str("text");
  switch (operation % 16) {
    case 0: memorySetDouble(block, a, memoryGetSingle(block, b)); break;
    case 1: memorySetShort(block, a, memoryGetByte(block, b)); break;
    case 2: memorySetColor(block, a, b, memoryGetColor(block, a, b)); break;
    case 3: memorySetCString(block, a, Own(memoryGetCString(block, b))); break;
    case 4: memorySetPString(block, a, Own(memoryGetPString(block, b))); break;
    case 5: memorySetWString(block, a, Own(memoryGetWString(block, b))); break;
    case 6: Own(memoryGetString(block, a, b, nullptr)); break;
    case 7: memorySetString(block, a, b, text); break;
    // Source and destination are one block, so the ranges may overlap. This case and the next put
    // the extreme numbers into different arguments.
    case 8: memoryCopyBytes(block, block, a, b, 1); break;
    case 9: memoryCopyBytes(block, block, 1, a, b); break;
    case 10: MemoryBlockCompareOperator(block, Own(MemoryBlockMidB3(block, a, b))); break;
    case 11: Own(MemoryBlockAddOperator(Own(MemoryBlockMidB2(block, a)), block)); break;
    case 12: Own(MemoryBlockRightB(block, a)); break;
    case 13: memorySetWString(block, a, text); break;
    // The byte order stays as set for the operations that follow.
    case 14: MemoryBlockLittleEndianSetter(block, a & 1); break;
    // Later operations then meet a block of another size, perhaps a very small one.
    default: memoryBlockSetSize(block, a);
  }
}

// The numbers arrive unsigned here, so -1 is an offset or length of 2^64 - 1.
void UseBlock(RuntimeObject* block, uint8_t operation, uint64_t a, uint64_t b) {
  const auto bytes = Own(RuntimeCreateByteArrayFromBuffer("bytes", 5));
  switch (operation % 16) {
    case 0: MemoryBlock_SetInt64Value(block, a, MemoryBlock_Int16Value(block, b)); break;
    // The string comes back locked, so it is unlocked at once rather than kept.
    case 1: RuntimeUnlockCString(MemoryBlock_CStringValue(block, a)); break;
    case 2: UnlockWString(MemoryBlock_WStringValue(block, a)); break;
    case 3: MemoryBlock_SetCStringValue(block, a, "text"); break;
    case 4: MemoryBlock_SetWStringValue(block, a, L"wide"); break;
    // The block is its own source, so the bytes being copied may move as it grows.
    case 5: MemoryBlock_AppendMemoryBlock(block, block); break;
    case 6: MemoryBlock_InsertMemoryBlock(block, a, block); break;
    case 7: MemoryBlock_InsertBytes(block, a, bytes); break;
    case 8: MemoryBlock_Remove(block, a, b); break;
    case 9: MemoryBlock_Compare(block, Own(MemoryBlock_MidWithLength(block, a, b))); break;
    case 10: MemoryBlock_IndexOf(block, a, Own(MemoryBlock_Right(block, b))); break;
    case 11: Own(MemoryBlock_Mid(block, a)); break;
    case 12: MemoryBlock_MidAssignMemoryBlock(block, a, b, block); break;
    case 13: MemoryBlock_MidAssignBytes(block, a, b, bytes); break;
    case 14: MemoryBlock_RightAssignMemoryBlock(block, a, block); break;
    default: MemoryBlock_RightAssignBytes(block, a, bytes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StandinBindClasses();
  FuzzedDataProvider input(data, size);
  // The leading byte 3 is a length for the Pascal string reads: at offset 0 they find "a b".
  const Object classic = NewClassicBlock("\3a block of some thirty bytes");
  const Object block = NewBlock("a block of some thirty bytes");
  // Only the newer block's size is watched, as it is the one that operations can double.
  while (input.remaining_bytes() > 0 && MemoryBlock_Size(block) < kLargestBlock) {
    const auto operation = input.ConsumeIntegral<uint8_t>();
    // Separate statements fix which bytes become a and which b; the order of evaluation within an
    // argument list is unspecified.
    const int64_t a = Number(input);
    const int64_t b = Number(input);
    UseClassicBlock(classic, operation, a, b);
    UseBlock(block, operation, static_cast<uint64_t>(a), static_cast<uint64_t>(b));
    // Refusing bad arguments with an exception is acceptable, so it is dropped before the next
    // round.
    Own(RuntimeTakeCurrentException());
  }
  return 0;
}
