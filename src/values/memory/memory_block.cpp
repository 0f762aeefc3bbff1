#include "values/memory/memory_block.h"

#include "base/check.h"
#include "core/exception/raise.h"

namespace vell {

ClassDecl<MemoryBlockData> VellMemoryBlockClass("vell.Core.MemoryBlock");

namespace {

Failure ResizeFailure() {
  return {
      MakeFrameworkException(OutOfMemoryExceptionClass, "Not enough memory to resize MemoryBlock")};
}

}  // namespace

ErrorOr<ObjectHandle> MemoryBlockData::CopyOfRange(uint64_t offset, uint64_t count) const {
  ErrorOr<ObjectHandle> copy = NewMemoryBlockFromBytes(ViewBytes(At(offset), count));
  if (copy.HasValue()) GetMemoryBlockData(copy.Value().Get())->SetLittleEndian(mLittleEndian);
  return copy;
}

void MemoryBlockData::Wrap(void* pointer, uint64_t size) {
  mStorage = {};
  mData = static_cast<uint8_t*>(pointer);
  mSize = size;
  mKnowsSize = size != kUnknownSize;
}

void MemoryBlockData::WrapView(void* pointer) {
  Wrap(pointer, kUnknownSize);
  mSize = 0;
}

void MemoryBlockData::Own(GrowableBytes storage) {
  mStorage = std::move(storage);
  ShowStorage();
}

void MemoryBlockData::ShowStorage() {
  mData = mStorage.Data();
  mSize = mStorage.Size();
  mKnowsSize = true;
}

bool MemoryBlockData::CopyFrom(const MemoryBlockData& other) {
  mLittleEndian = other.mLittleEndian;
  if (other.OwnsData()) return Assign(other.Bytes());
  const bool knowsSize = other.mKnowsSize;
  Wrap(other.mData, other.mSize);
  mKnowsSize = knowsSize;
  return true;
}

bool MemoryBlockData::Assign(std::string_view bytes) {
  GrowableBytes storage;
  if (!storage.Resize(bytes.size())) return false;
  CopyBytes(storage.Data(), bytes);
  Own(std::move(storage));
  return true;
}

bool MemoryBlockData::WriteAt(uint64_t offset, std::string_view bytes) {
  if (!Holds(offset, bytes.size())) {
    // Growing may move the block, and with it bytes that lie inside.
    const uint64_t source =
        reinterpret_cast<uintptr_t>(bytes.data()) - reinterpret_cast<uintptr_t>(mData);
    const bool movesAlong = OwnsData() && source < mSize;
    if (!RangeFits(offset, bytes.size(), UINT64_MAX) || !Resize(offset + bytes.size())) {
      return false;
    }
    if (movesAlong) bytes = ViewBytes(At(source), bytes.size());
  }
  CopyBytes(At(offset), bytes);
  return true;
}

bool MemoryBlockData::Replace(uint64_t offset, uint64_t count, std::string_view bytes) {
  if (count == 0 && bytes.empty()) return true;
  const uint64_t kept = mSize - count;
  GrowableBytes storage;
  if (!RangeFits(kept, bytes.size(), UINT64_MAX) || !storage.Resize(kept + bytes.size())) {
    return false;
  }
  CopyBytes(storage.Data(), Bytes().substr(0, offset));
  CopyBytes(storage.Data() + offset, bytes);
  CopyBytes(storage.Data() + offset + bytes.size(), Bytes().substr(offset + count));
  Own(std::move(storage));
  return true;
}

bool MemoryBlockData::Resize(uint64_t size) {
  if (size == mSize) return true;
  const bool wasWrapped = !OwnsData();
  if (!mStorage.Resize(size)) return false;
  if (wasWrapped) CopyBytes(mStorage.Data(), Bytes().substr(0, size));
  ShowStorage();
  return true;
}

ErrorOr<ObjectHandle> NewMemoryBlockFromBytes(std::string_view bytes) {
  ObjectHandle block = VellMemoryBlockClass.NewInstance();
  if (block && GetMemoryBlockData(block.Get())->Assign(bytes)) return block;
  return Failure{MakeFrameworkException(OutOfMemoryExceptionClass)};
}

ErrorOr<bool> MemoryBlockResize(MemoryBlockData& block, uint64_t size) {
  if (!VELL_CHECK_AS(block.KnowsSize(), "data.knowsSize") || !block.Resize(size)) {
    return ResizeFailure();
  }
  return true;
}

ErrorOr<bool> MemoryBlockWriteAt(MemoryBlockData& block, uint64_t offset, std::string_view bytes) {
  if (!block.WriteAt(offset, bytes)) return ResizeFailure();
  return true;
}

}  // namespace vell
