// The values and strings of a Vell.Core.MemoryBlock.
#include <cstdlib>
#include <optional>
#include <string>

#include "core/exception/raise.h"
#include "core/string/foreign_strings.h"
#include "values/memory/memory_block.h"

namespace vell {
namespace {

// The block if it holds that range; otherwise null, with an exception pending.
[[gnu::always_inline]] inline MemoryBlockData* BlockHolding(RuntimeObject* block, uint64_t offset,
                                                            uint64_t count) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  if (!data || data->Holds(offset, count)) return data;
  RaiseOutOfBoundsException();
  return nullptr;
}

template <typename T>
T Read(RuntimeObject* block, uint64_t offset) {
  const MemoryBlockData* data = BlockHolding(block, offset, sizeof(T));
  return data ? data->Load<T>(offset) : T{};
}

template <typename T>
void Write(RuntimeObject* block, uint64_t offset, T value) {
  if (MemoryBlockData* data = BlockHolding(block, offset, sizeof(T))) data->Store(offset, value);
}

// The number of units up to and including the first zero.
template <typename Unit>
std::optional<size_t> TerminatedLength(const MemoryBlockData& data, uint64_t offset) {
  for (size_t count = 1; data.Holds(offset, sizeof(Unit)); ++count, offset += sizeof(Unit)) {
    if (data.Load<Unit>(offset) == 0) return count;
  }
  return std::nullopt;
}

// A buffer from malloc, or null with an exception pending.
template <typename Unit>
Unit* ReadTerminated(RuntimeObject* block, uint64_t offset) {
  const MemoryBlockData* data = GetMemoryBlockData(block);
  if (!data) return nullptr;
  if (!data->Holds(offset, 0)) {
    RaiseFrameworkException(OutOfBoundsExceptionClass, "offset parameter exceeds MemoryBlock size");
    return nullptr;
  }
  const std::optional<size_t> count = TerminatedLength<Unit>(*data, offset);
  if (!count) {
    RaiseFrameworkException(OutOfBoundsExceptionClass, "Terminating NULL character was not found");
    return nullptr;
  }
  auto* units = static_cast<Unit*>(std::malloc(*count * sizeof(Unit)));
  if (!units) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
    return nullptr;
  }
  for (size_t i = 0; i < *count; ++i) units[i] = data->Load<Unit>(offset + i * sizeof(Unit));
  return units;
}

// False when the units and their terminator do not fit. A null string is an empty one.
template <typename Unit>
bool WriteTerminated(MemoryBlockData& data, uint64_t offset, const Unit* value) {
  const size_t size = value ? std::char_traits<Unit>::length(value) * sizeof(Unit) : 0;
  if (!data.Holds(offset, size + sizeof(Unit))) return false;
  // The value may lie inside the block, so it is moved first and put into the byte order there.
  CopyBytes(data.At(offset), ViewBytes(value, size));
  for (size_t at = 0; at < size; at += sizeof(Unit)) {
    data.Store(offset + at, LoadUnaligned<Unit>(data.At(offset + at)));
  }
  data.Store(offset + size, Unit{0});
  return true;
}

}  // namespace
}  // namespace vell

using namespace vell;

#define VELL_VALUE_ACCESSORS(Getter, Setter, Value)                                          \
  Value Getter(RuntimeObject* block, uint64_t offset) { return Read<Value>(block, offset); } \
  void Setter(RuntimeObject* block, uint64_t offset, Value value) { Write(block, offset, value); }

VELL_VALUE_ACCESSORS(MemoryBlock_Int8Value, MemoryBlock_SetInt8Value, int8_t)
VELL_VALUE_ACCESSORS(MemoryBlock_UInt8Value, MemoryBlock_SetUInt8Value, uint8_t)
VELL_VALUE_ACCESSORS(MemoryBlock_Int16Value, MemoryBlock_SetInt16Value, int16_t)
VELL_VALUE_ACCESSORS(MemoryBlock_UInt16Value, MemoryBlock_SetUInt16Value, uint16_t)
VELL_VALUE_ACCESSORS(MemoryBlock_Int32Value, MemoryBlock_SetInt32Value, int32_t)
VELL_VALUE_ACCESSORS(MemoryBlock_UInt32Value, MemoryBlock_SetUInt32Value, uint32_t)
VELL_VALUE_ACCESSORS(MemoryBlock_Int64Value, MemoryBlock_SetInt64Value, int64_t)
VELL_VALUE_ACCESSORS(MemoryBlock_UInt64Value, MemoryBlock_SetUInt64Value, uint64_t)
VELL_VALUE_ACCESSORS(MemoryBlock_SingleValue, MemoryBlock_SetSingleValue, float)
VELL_VALUE_ACCESSORS(MemoryBlock_DoubleValue, MemoryBlock_SetDoubleValue, double)
VELL_VALUE_ACCESSORS(MemoryBlock_CurrencyValue, MemoryBlock_SetCurrencyValue, int64_t)
VELL_VALUE_ACCESSORS(MemoryBlock_PtrValue, MemoryBlock_SetPtrValue, void*)
VELL_VALUE_ACCESSORS(MemoryBlock_BooleanValue, MemoryBlock_SetBooleanValue, int8_t)

#undef VELL_VALUE_ACCESSORS

char* MemoryBlock_CStringValue(RuntimeObject* block, uint64_t offset) {
  char* buffer = ReadTerminated<char>(block, offset);
  return buffer ? RegisterNewCString(buffer) : nullptr;
}

void MemoryBlock_SetCStringValue(RuntimeObject* block, uint64_t offset, const char* value) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  if (data && !WriteTerminated(*data, offset, value)) {
    RaiseFrameworkException(OutOfBoundsExceptionClass, "CString exceeds MemoryBlock size");
  }
}

wchar_t* MemoryBlock_WStringValue(RuntimeObject* block, uint64_t offset) {
  wchar_t* buffer = ReadTerminated<wchar_t>(block, offset);
  return buffer ? RegisterNewWString(buffer) : nullptr;
}

void MemoryBlock_SetWStringValue(RuntimeObject* block, uint64_t offset, const wchar_t* value) {
  MemoryBlockData* data = GetMemoryBlockData(block);
  if (data && !WriteTerminated(*data, offset, value)) {
    RaiseFrameworkException(OutOfBoundsExceptionClass, "WString exceeds MemoryBlock size");
  }
}
