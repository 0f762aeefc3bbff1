// The life cycle, ranges and search of a Vell.Core.MemoryBlock.
#include <cstring>
#include <optional>

#include "base/check.h"
#include "base/three_way.h"
#include "core/exception/raise.h"
#include "values/array/array.h"
#include "values/memory/memory_block.h"

namespace vell {
namespace {

constexpr char kNilAssignment[] = "Cannot assign a Nil MemoryBlock";
constexpr char kAssignsTooMuch[] = "Amount to assign is greater than MemoryBlock size";
constexpr char kRetrievesTooMuch[] = "Amount to retrieve is greater than MemoryBlock size";
constexpr char kInsertsPastEnd[] = "Offset is greater than MemoryBlock size";
constexpr char kNeedsKnownSize[] = "This function requires a known MemoryBlock size";

// Raises unless the condition holds, and gives the condition.
bool Require(bool condition, const ExceptionDecl& exception, const char* reason = "") {
  if (!condition) RaiseFrameworkException(exception, TextFromUTF8(reason));
  return condition;
}

bool RequireInBounds(bool inBounds, const char* reason = "") {
  return Require(inBounds, OutOfBoundsExceptionClass, reason);
}

bool RequireKnownSize(const MemoryBlockData& data, const char* reason) {
  return Require(data.KnowsSize(), UnsupportedOperationExceptionClass, reason);
}

bool RequireArgument(bool valid, const char* reason) {
  return Require(valid, FrameworkInvalidArgumentExceptionClass, reason);
}

bool RequireMemory(bool allocated) { return Require(allocated, OutOfMemoryExceptionClass); }

const MemoryBlockData* OtherBlock(RuntimeObject* other, const char* reasonIfNil) {
  return Require(other, NilObjectExceptionClass, reasonIfNil) ? GetMemoryBlockData(other) : nullptr;
}

// The elements of an array of UInt8.
std::optional<std::string_view> CheckByteArray(RuntimeArray* bytes) {
  if (!Require(bytes, NilObjectExceptionClass, "Cannot perform this operation with a Nil array") ||
      !VELL_CHECK_AS(DimensionsOf(bytes) == 1, "1 == dimensions") ||
      !VELL_CHECK_AS(ElementTypeOf(bytes) == kArrayOfUInt8,
                     "RuntimeArray::Types::UInt8 == elementTypePtr(bytes)")) {
    return std::nullopt;
  }
  return ViewBytes(bytes->buffer, static_cast<size_t>(ElementCountOf(bytes)));
}

RuntimeObject* CopyOfRange(const MemoryBlockData& source, uint64_t offset, uint64_t count) {
  if (!RequireInBounds(source.Holds(offset, count), kRetrievesTooMuch)) return nullptr;
  return source.CopyOfRange(offset, count).ValueOrRaise().Release();
}

RuntimeObject* ViewFrom(const MemoryBlockData& source, uint64_t offset) {
  ObjectHandle view = VellMemoryBlockClass.NewInstance();
  if (!view) return nullptr;
  MemoryBlockData& data = *GetMemoryBlockData(view.Get());
  data.WrapView(source.At(offset));
  data.SetLittleEndian(source.IsLittleEndian());
  return view.Release();
}

void Overwrite(MemoryBlockData& data, uint64_t offset, std::string_view bytes) {
  if (RequireInBounds(data.Holds(offset, bytes.size()), kAssignsTooMuch)) {
    CopyBytes(data.At(offset), bytes);
  }
}

void Overwrite(MemoryBlockData& data, uint64_t offset, uint64_t count,
               const MemoryBlockData& source) {
  if (!RequireInBounds(source.Holds(0, count), kAssignsTooMuch)) return;
  Overwrite(data, offset, ViewBytes(source.Data(), count));
}

// Where the last `count` bytes start. A count above the size wraps to an offset that no block
// holds.
uint64_t OffsetOfLast(const MemoryBlockData& data, uint64_t count) { return data.Size() - count; }

}  // namespace
}  // namespace vell

using namespace vell;

void MemoryBlock_ConstructorFromSize(RuntimeObject* block, uint64_t size) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  if (!data) return;
  *data = {};
  RequireMemory(data->Resize(size));
}

void MemoryBlock_ConstructorFromBytes(RuntimeObject* block, RuntimeArray* bytes) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  const std::optional<std::string_view> source = CheckByteArray(bytes);
  if (!data || !source || !RequireInBounds(!source->empty())) return;
  *data = {};
  RequireMemory(data->Assign(*source));
}

void MemoryBlock_ConstructorFromPtr(RuntimeObject* block, void* pointer) {
  MemoryBlock_ConstructorFromPtrWithSize(block, pointer, MemoryBlockData::kUnknownSize);
}

void MemoryBlock_ConstructorFromPtrWithSize(RuntimeObject* block, void* pointer, uint64_t size) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  if (!data || !Require(pointer, NilObjectExceptionClass, "Cannot construct from a Nil pointer")) {
    return;
  }
  if (!RequireArgument(size != 0, "Size parameter cannot be 0")) return;
  *data = {};
  data->Wrap(pointer, size);
}

void MemoryBlock_ConstructorCopy(RuntimeObject* block, RuntimeObject* source) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  const MemoryBlockData* original = GetMemoryBlockData(source);
  if (data && original) RequireMemory(data->CopyFrom(*original));
}

RuntimeObject* MemoryBlock_Clone(RuntimeObject* block) {
  const MemoryBlockData* original = GetMemoryBlockData(block);
  ObjectHandle clone = original ? VellMemoryBlockClass.NewInstance() : nullptr;
  if (!clone || !RequireMemory(GetMemoryBlockData(clone.Get())->CopyFrom(*original))) {
    return nullptr;
  }
  return clone.Release();
}

void MemoryBlock_Destructor(RuntimeObject* block) {
  if (MemoryBlockData* data = GetMemoryBlockData(block)) *data = {};
}

void* MemoryBlock_Data(RuntimeObject* block) {
  const MemoryBlockData* data = GetMemoryBlockData(block);
  return data ? data->Data() : nullptr;
}

uint64_t MemoryBlock_Size(RuntimeObject* block) {
  const MemoryBlockData* data = GetMemoryBlockData(block);
  return data ? data->Size() : 0;
}

bool MemoryBlock_LittleEndian(RuntimeObject* block) {
  const MemoryBlockData* data = GetMemoryBlockData(block);
  return data && data->IsLittleEndian();
}

void MemoryBlock_SetLittleEndian(RuntimeObject* block, uint8_t littleEndian) {
  if (MemoryBlockData* data = GetMemoryBlockData(block)) data->SetLittleEndian(littleEndian != 0);
}

int64_t MemoryBlock_Compare(RuntimeObject* a, RuntimeObject* b) {
  if (!a || !b) return CompareThreeWay(a != nullptr, b != nullptr);
  const MemoryBlockData* first = GetMemoryBlockData(a);
  const MemoryBlockData* second = GetMemoryBlockData(b);
  if (!first || !second || first->Data() == second->Data()) return 0;
  // A block of unknown size orders by its Size like any other, all bits set or 0 for a view.
  if (first->Size() != second->Size()) return CompareThreeWay(first->Size(), second->Size());
  // Two blocks without an end cannot be read through, so their addresses order them.
  if (first->Size() == MemoryBlockData::kUnknownSize) {
    return CompareThreeWay(first->Data(), second->Data());
  }
  return CompareBytes(first->Bytes(), second->Bytes());
}

int64_t MemoryBlock_IndexOf(RuntimeObject* block, uint64_t offset, RuntimeObject* other) {
  const MemoryBlockData* data = GetMemoryBlockData(block);
  if (!data || !RequireArgument(data->KnowsSize(), "IndexOf requires a known MemoryBlock size") ||
      !RequireArgument(offset <= data->Size(),
                       "The search offset must be less than the MemoryBlock's size")) {
    return 0;
  }
  const MemoryBlockData* pattern = OtherBlock(other, "The MemoryBlock to search for cannot be Nil");
  if (!pattern ||
      !RequireArgument(pattern->KnowsSize(),
                       "The MemoryBlock to search for must have a known size") ||
      !RequireArgument(pattern->Size() != 0,
                       "The IndexOf function's 'other' argument cannot be an empty MemoryBlock")) {
    return 0;
  }
  if (!data->Holds(offset, pattern->Size())) return -1;
  const void* match =
      memmem(data->At(offset), data->Size() - offset, pattern->Data(), pattern->Size());
  return match ? static_cast<const uint8_t*>(match) - data->At(offset) : -1;
}

void MemoryBlock_AppendMemoryBlock(RuntimeObject* block, RuntimeObject* other) {
  constexpr char kUnknownSize[] = "Cannot append to/from MemoryBlock with unknown size";
  MemoryBlockData* data = GetMemoryBlockData(block);
  const MemoryBlockData* source = OtherBlock(other, "Cannot append a Nil MemoryBlock");
  if (!data || !source) return;
  if (!RequireKnownSize(*data, kUnknownSize) || !RequireKnownSize(*source, kUnknownSize)) return;
  RequireMemory(data->WriteAt(data->Size(), source->Bytes()));
}

void MemoryBlock_AppendBytes(RuntimeObject* block, RuntimeArray* bytes) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  const std::optional<std::string_view> source = CheckByteArray(bytes);
  if (!data || !source) return;
  if (!RequireKnownSize(*data, "Cannot append to MemoryBlock with unknown size")) return;
  if (!RequireInBounds(!source->empty())) return;
  RequireMemory(data->WriteAt(data->Size(), *source));
}

void MemoryBlock_InsertMemoryBlock(RuntimeObject* block, uint64_t offset, RuntimeObject* other) {
  constexpr char kUnknownSize[] = "Cannot insert MemoryBlock with unknown size";
  MemoryBlockData* data = GetMemoryBlockData(block);
  const MemoryBlockData* source = OtherBlock(other, "Cannot insert a Nil MemoryBlock");
  if (!data || !source) return;
  if (!RequireKnownSize(*data, kUnknownSize) || !RequireKnownSize(*source, kUnknownSize)) return;
  if (!RequireInBounds(offset <= data->Size(), kInsertsPastEnd)) return;
  RequireMemory(data->Replace(offset, 0, source->Bytes()));
}

void MemoryBlock_InsertBytes(RuntimeObject* block, uint64_t offset, RuntimeArray* bytes) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  const std::optional<std::string_view> source = CheckByteArray(bytes);
  if (!data || !source) return;
  if (!RequireKnownSize(*data, "Cannot insert to MemoryBlock with unknown size")) return;
  if (!RequireInBounds(offset <= data->Size(), kInsertsPastEnd)) return;
  if (!RequireInBounds(!source->empty())) return;
  RequireMemory(data->Replace(offset, 0, *source));
}

void MemoryBlock_Remove(RuntimeObject* block, uint64_t offset, uint64_t count) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  if (!data) return;
  if (!RequireKnownSize(*data, "Cannot remove bytes of a MemoryBlock with unknown size")) return;
  if (!RequireInBounds(data->Holds(offset, count), "Bytes to remove overruns MemoryBlock bounds")) {
    return;
  }
  RequireMemory(data->Replace(offset, count, {}));
}

RuntimeObject* MemoryBlock_Left(RuntimeObject* block, uint64_t count) {
  return MemoryBlock_MidWithLength(block, 0, count);
}

RuntimeObject* MemoryBlock_Mid(RuntimeObject* block, uint64_t offset) {
  const MemoryBlockData* data = GetMemoryBlockData(block);
  if (!data) return nullptr;
  return data->KnowsSize() ? CopyOfRange(*data, offset, data->Size() - offset)
                           : ViewFrom(*data, offset);
}

RuntimeObject* MemoryBlock_MidWithLength(RuntimeObject* block, uint64_t offset, uint64_t length) {
  const MemoryBlockData* data = GetMemoryBlockData(block);
  return data ? CopyOfRange(*data, offset, length) : nullptr;
}

RuntimeObject* MemoryBlock_Right(RuntimeObject* block, uint64_t count) {
  const MemoryBlockData* data = GetMemoryBlockData(block);
  if (!data || !RequireKnownSize(*data, kNeedsKnownSize)) return nullptr;
  return CopyOfRange(*data, OffsetOfLast(*data, count), count);
}

void MemoryBlock_LeftAssignMemoryBlock(RuntimeObject* block, uint64_t count, RuntimeObject* other) {
  MemoryBlock_MidAssignMemoryBlock(block, 0, count, other);
}

void MemoryBlock_LeftAssignBytes(RuntimeObject* block, uint64_t count, RuntimeArray* bytes) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  const std::optional<std::string_view> source = CheckByteArray(bytes);
  if (!data || !source || !RequireInBounds(data->Holds(0, count), kAssignsTooMuch)) return;
  if (RequireInBounds(count <= source->size())) Overwrite(*data, 0, source->substr(0, count));
}

void MemoryBlock_MidAssignMemoryBlock(RuntimeObject* block, uint64_t offset, uint64_t count,
                                      RuntimeObject* other) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  const MemoryBlockData* source = OtherBlock(other, kNilAssignment);
  if (data && source) Overwrite(*data, offset, count, *source);
}

void MemoryBlock_MidAssignBytes(RuntimeObject* block, uint64_t offset, uint64_t count,
                                RuntimeArray* bytes) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  const std::optional<std::string_view> source = CheckByteArray(bytes);
  if (!data || !source || !RequireInBounds(!source->empty() && count <= source->size())) return;
  Overwrite(*data, offset, source->substr(0, count));
}

void MemoryBlock_RightAssignMemoryBlock(RuntimeObject* block, uint64_t count,
                                        RuntimeObject* other) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  const MemoryBlockData* source = OtherBlock(other, kNilAssignment);
  if (!data || !source || !RequireKnownSize(*data, kNeedsKnownSize)) return;
  Overwrite(*data, OffsetOfLast(*data, count), count, *source);
}

void MemoryBlock_RightAssignBytes(RuntimeObject* block, uint64_t count, RuntimeArray* bytes) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  const std::optional<std::string_view> source = CheckByteArray(bytes);
  if (!data || !source || !RequireKnownSize(*data, kNeedsKnownSize)) return;
  if (!RequireInBounds(!source->empty() && count <= source->size(), kAssignsTooMuch)) return;
  Overwrite(*data, OffsetOfLast(*data, count), source->substr(0, count));
}
