#include "values/memory/classic_memory_block.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/c_handle.h"
#include "base/check.h"
#include "base/three_way.h"
#include "core/exception/raise.h"
#include "core/string/string.h"

namespace vell {

ClassDecl<MemoryBlockObject> MemoryBlockClass("MemoryBlock");

namespace {

using Storage = MallocHandle<uint8_t>;

// Null for a size below 1 and when memory runs out.
Storage AllocateZeros(int64_t size) {
  return Storage(size > 0 ? static_cast<uint8_t*>(std::calloc(static_cast<size_t>(size), 1))
                          : nullptr);
}

void Wrap(MemoryBlockObject& block, void* pointer) {
  if (block.mSizeKnown) std::free(block.mData);
  block.mData = static_cast<uint8_t*>(pointer);
  block.mSize = 0;
  block.mSizeKnown = false;
}

void Own(MemoryBlockObject& block, Storage storage, int64_t size) {
  Wrap(block, storage.release());
  block.mSize = size;
  block.mSizeKnown = true;
}

// New storage of that size, which starts with as many of the bytes as fit.
bool ReplaceStorage(MemoryBlockObject& block, int64_t size, std::string_view bytes) {
  Storage storage = AllocateZeros(size);
  if (!storage && size != 0) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
    return false;
  }
  CopyBytes(storage.get(), bytes.substr(0, static_cast<size_t>(size)));
  Own(block, std::move(storage), size);
  return true;
}

Handle<MemoryBlockObject> NewBlock() {
  return Handle<MemoryBlockObject>::Adopt(
      static_cast<MemoryBlockObject*>(MemoryBlockClass.NewInstance().Release()));
}

const MemoryBlockObject* BlockOrNil(RuntimeObject* block) {
  return block ? MemoryBlockClass.GetData(block) : nullptr;
}

std::string_view BytesOrEmpty(RuntimeObject* block) {
  const MemoryBlockObject* object = BlockOrNil(block);
  return object ? object->Bytes() : std::string_view();
}

// Nil equals an empty block, but not one that points somewhere.
bool EqualsNil(const MemoryBlockObject* block) {
  return !block || (block->mSizeKnown ? block->mSize == 0 : block->mData == nullptr);
}

bool CanCopy(const MemoryBlockObject& destination, int64_t destinationOffset,
             const MemoryBlockObject& source, int64_t sourceOffset, int64_t count) {
  if (count < 0 || (count > 0 && (!source.mData || !destination.mData))) return false;
  if (source.mSizeKnown && !source.Contains(sourceOffset, count)) return false;
  const bool checksDestination = source.mSizeKnown || destination.mSizeKnown;
  return !checksDestination || destination.Contains(destinationOffset, count);
}

}  // namespace

Handle<MemoryBlockObject> CreateMemoryBlock(int64_t size) {
  Storage storage = AllocateZeros(size);
  if (!storage && size != 0) return nullptr;
  Handle<MemoryBlockObject> block = NewBlock();
  if (block) Own(*block, std::move(storage), size);
  return block;
}

Handle<MemoryBlockObject> CreateMemoryBlock(std::string_view bytes) {
  Handle<MemoryBlockObject> block = CreateMemoryBlock(std::ssize(bytes));
  if (block) CopyBytes(block->mData, bytes);
  return block;
}

bool SetMemoryBlockSize(MemoryBlockObject& block, int64_t size) {
  if (size < 0) {
    RaiseOutOfBoundsException();
    return false;
  }
  return size == block.mSize || ReplaceStorage(block, size, block.Bytes());
}

bool EnlargeMemoryBlock(MemoryBlockObject& block, int64_t size) {
  auto* data = static_cast<uint8_t*>(std::realloc(block.mData, static_cast<size_t>(size)));
  if (!data) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
    return false;
  }
  std::fill(data + block.mSize, data + size, 0);
  block.mData = data;
  block.mSize = size;
  return true;
}

}  // namespace vell

using namespace vell;

void MemoryBlockInitializer(RuntimeObject* block) { MemoryBlockLittleEndianSetter(block, true); }

void MemoryBlockFinalizer(RuntimeObject* block) {
  if (MemoryBlockObject* object = MemoryBlockClass.GetData(block)) Wrap(*object, nullptr);
}

RuntimeObject* newMemoryBlock(int64_t size) { return CreateMemoryBlock(size).Release(); }

void memoryBlockNewConstructor(RuntimeObject* block, int64_t size) {
  if (MemoryBlockObject* object = MemoryBlockClass.RecordOrRaise(block))
    ReplaceStorage(*object, size, {});
}

RuntimeObject* PtrToMemoryBlock(void* pointer) {
  Handle<MemoryBlockObject> block = NewBlock();
  if (block) Wrap(*block, pointer);
  return block.Release();
}

void ConvertPtrToMemoryBlock(RuntimeObject* block, void* pointer) {
  if (!VELL_CHECK_AS(block, "self")) return;
  if (MemoryBlockObject* object = MemoryBlockClass.GetData(block)) Wrap(*object, pointer);
}

void MemoryBlockFromStringOperator(RuntimeObject* block, stringStorage* value) {
  MemoryBlockObject* object = MemoryBlockClass.RecordOrRaise(block);
  if (!object) return;
  // Even the empty String gives a block with data, so that reading nothing from it does not raise.
  const std::string_view bytes = StringRef(value).View();
  if (ReplaceStorage(*object, std::max<int64_t>(std::ssize(bytes), 1), bytes)) {
    object->mSize = std::ssize(bytes);
  }
}

stringStorage* MemoryBlockToStringOperator(RuntimeObject* block) {
  return string(BytesOrEmpty(block), kEncodingUnknown).Release();
}

int64_t memoryBlockGetSize(RuntimeObject* block) {
  const MemoryBlockObject* object = MemoryBlockClass.RecordOrRaise(block);
  if (!object) return 0;
  return object->mSizeKnown ? object->mSize : -1;
}

void memoryBlockSetSize(RuntimeObject* block, int64_t size) {
  if (MemoryBlockObject* object = MemoryBlockClass.RecordOrRaise(block))
    SetMemoryBlockSize(*object, size);
}

void* memoryBlockGetPtr(RuntimeObject* block) {
  const MemoryBlockObject* object = BlockOrNil(block);
  return object ? object->mData : nullptr;
}

bool MemoryBlockLittleEndianGetter(RuntimeObject* block) {
  const MemoryBlockObject* object = MemoryBlockClass.RecordOrRaise(block);
  return object && object->mLittleEndian;
}

void MemoryBlockLittleEndianSetter(RuntimeObject* block, bool littleEndian) {
  if (MemoryBlockObject* object = MemoryBlockClass.RecordOrRaise(block))
    object->mLittleEndian = littleEndian;
}

void memoryCopyBytes(RuntimeObject* destination, RuntimeObject* source, int64_t sourceOffset,
                     int64_t count, int64_t destinationOffset) {
  const MemoryBlockObject* to = BlockOrNil(destination);
  const MemoryBlockObject* from = BlockOrNil(source);
  if (!to || !from || !CanCopy(*to, destinationOffset, *from, sourceOffset, count)) {
    return RaiseOutOfBoundsException();
  }
  if (count == 0) return;
  std::memmove(to->mData + destinationOffset, from->mData + sourceOffset,
               static_cast<size_t>(count));
}

RuntimeObject* MemoryBlockLeftB(RuntimeObject* block, int64_t count) {
  return MemoryBlockMidB3(block, 0, count);
}

RuntimeObject* MemoryBlockMidB2(RuntimeObject* block, int64_t start) {
  const MemoryBlockObject* object = MemoryBlockClass.RecordOrRaise(block);
  return object ? MemoryBlockMidB3(block, std::max<int64_t>(start, 0), object->mSize) : nullptr;
}

RuntimeObject* MemoryBlockMidB3(RuntimeObject* block, int64_t start, int64_t count) {
  const MemoryBlockObject* object = MemoryBlockClass.RecordOrRaise(block);
  if (!object || !object->mData || count < 1) return nullptr;
  if (start < 0) count += std::exchange(start, 0);
  if (object->mSizeKnown) count = std::min(count, object->mSize - start);
  if (count < 1) return nullptr;

  Handle<MemoryBlockObject> slice =
      CreateMemoryBlock(ViewBytes(object->mData + start, static_cast<size_t>(count)));
  if (slice) slice->mLittleEndian = object->mLittleEndian;
  return slice.Release();
}

RuntimeObject* MemoryBlockRightB(RuntimeObject* block, int64_t count) {
  const MemoryBlockObject* object = MemoryBlockClass.RecordOrRaise(block);
  if (!object) return nullptr;
  count = std::clamp<int64_t>(count, 0, object->mSize);
  return MemoryBlockMidB3(block, object->mSize - count, count);
}

int64_t MemoryBlockCompareOperator(RuntimeObject* a, RuntimeObject* b) {
  const MemoryBlockObject* first = BlockOrNil(a);
  const MemoryBlockObject* second = BlockOrNil(b);
  if (!first || !second) return EqualsNil(second) - EqualsNil(first);
  if (first->mData == second->mData) return 0;

  const uint8_t* end = first->mData + std::min(first->mSize, second->mSize);
  const auto [left, right] = std::mismatch<const uint8_t*>(first->mData, end, second->mData);
  if (left != end) return *left - *right;
  return CompareThreeWay(first->mSize, second->mSize);
}

RuntimeObject* MemoryBlockAddOperator(RuntimeObject* a, RuntimeObject* b) {
  const std::string_view first = BytesOrEmpty(a);
  const std::string_view second = BytesOrEmpty(b);
  Handle<MemoryBlockObject> sum = CreateMemoryBlock(std::ssize(first) + std::ssize(second));
  if (!sum) return nullptr;
  CopyBytes(sum->mData, first);
  CopyBytes(sum->mData + first.size(), second);
  return sum.Release();
}
