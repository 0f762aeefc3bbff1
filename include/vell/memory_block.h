// Vell.Core.MemoryBlock: bytes that the block owns, or a wrapped pointer with or without a size.
//
// A range outside a block of known size raises OutOfBoundsException. A block of unknown size is
// never checked, and what needs its size raises UnsupportedOperationException. `bytes` is always a
// one-dimension array of UInt8.
#pragma once

#include <stddef.h>

#include "vell/types.h"

VELL_BEGIN_DECLS

VELL_API void MemoryBlock_ConstructorFromSize(RuntimeObject* block, uint64_t size);
VELL_API void MemoryBlock_ConstructorFromBytes(RuntimeObject* block, RuntimeArray* bytes);
// The memory stays the caller's. A change of size moves the bytes into the block's own storage.
VELL_API void MemoryBlock_ConstructorFromPtr(RuntimeObject* block, void* pointer);
VELL_API void MemoryBlock_ConstructorFromPtrWithSize(RuntimeObject* block, void* pointer,
                                                     uint64_t size);
// Owned bytes are copied; a wrapped pointer is shared.
VELL_API void MemoryBlock_ConstructorCopy(RuntimeObject* block, RuntimeObject* source);
VELL_API RuntimeObject* MemoryBlock_Clone(RuntimeObject* block);
VELL_API void MemoryBlock_Destructor(RuntimeObject* block);

VELL_API void* MemoryBlock_Data(RuntimeObject* block);
// All bits set for a pointer that was given without a size.
VELL_API uint64_t MemoryBlock_Size(RuntimeObject* block);
VELL_API bool MemoryBlock_LittleEndian(RuntimeObject* block);
VELL_API void MemoryBlock_SetLittleEndian(RuntimeObject* block, uint8_t littleEndian);
// Nil first, then by size, then by bytes; by address when a size is unknown. Blocks with one data
// pointer are equal.
VELL_API int64_t MemoryBlock_Compare(RuntimeObject* a, RuntimeObject* b);
// The position of the first match, counted from `offset`, or -1.
VELL_API int64_t MemoryBlock_IndexOf(RuntimeObject* block, uint64_t offset, RuntimeObject* other);

VELL_API void MemoryBlock_AppendMemoryBlock(RuntimeObject* block, RuntimeObject* other);
VELL_API void MemoryBlock_AppendBytes(RuntimeObject* block, RuntimeArray* bytes);
VELL_API void MemoryBlock_InsertMemoryBlock(RuntimeObject* block, uint64_t offset,
                                            RuntimeObject* other);
VELL_API void MemoryBlock_InsertBytes(RuntimeObject* block, uint64_t offset, RuntimeArray* bytes);
VELL_API void MemoryBlock_Remove(RuntimeObject* block, uint64_t offset, uint64_t count);

// Copies with the block's byte order. Only Mid of a block of unknown size gives a view instead.
VELL_API RuntimeObject* MemoryBlock_Left(RuntimeObject* block, uint64_t count);
VELL_API RuntimeObject* MemoryBlock_Mid(RuntimeObject* block, uint64_t offset);
VELL_API RuntimeObject* MemoryBlock_MidWithLength(RuntimeObject* block, uint64_t offset,
                                                  uint64_t length);
VELL_API RuntimeObject* MemoryBlock_Right(RuntimeObject* block, uint64_t count);

// Each overwrites a range with the first `count` bytes of its source.
VELL_API void MemoryBlock_LeftAssignMemoryBlock(RuntimeObject* block, uint64_t count,
                                                RuntimeObject* other);
VELL_API void MemoryBlock_LeftAssignBytes(RuntimeObject* block, uint64_t count,
                                          RuntimeArray* bytes);
VELL_API void MemoryBlock_MidAssignMemoryBlock(RuntimeObject* block, uint64_t offset,
                                               uint64_t count, RuntimeObject* other);
VELL_API void MemoryBlock_MidAssignBytes(RuntimeObject* block, uint64_t offset, uint64_t count,
                                         RuntimeArray* bytes);
VELL_API void MemoryBlock_RightAssignMemoryBlock(RuntimeObject* block, uint64_t count,
                                                 RuntimeObject* other);
VELL_API void MemoryBlock_RightAssignBytes(RuntimeObject* block, uint64_t count,
                                           RuntimeArray* bytes);

// Values in the block's byte order. A setter never enlarges the block.
VELL_API int8_t MemoryBlock_Int8Value(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetInt8Value(RuntimeObject* block, uint64_t offset, int8_t value);
VELL_API uint8_t MemoryBlock_UInt8Value(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetUInt8Value(RuntimeObject* block, uint64_t offset, uint8_t value);
VELL_API int16_t MemoryBlock_Int16Value(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetInt16Value(RuntimeObject* block, uint64_t offset, int16_t value);
VELL_API uint16_t MemoryBlock_UInt16Value(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetUInt16Value(RuntimeObject* block, uint64_t offset, uint16_t value);
VELL_API int32_t MemoryBlock_Int32Value(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetInt32Value(RuntimeObject* block, uint64_t offset, int32_t value);
VELL_API uint32_t MemoryBlock_UInt32Value(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetUInt32Value(RuntimeObject* block, uint64_t offset, uint32_t value);
VELL_API int64_t MemoryBlock_Int64Value(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetInt64Value(RuntimeObject* block, uint64_t offset, int64_t value);
VELL_API uint64_t MemoryBlock_UInt64Value(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetUInt64Value(RuntimeObject* block, uint64_t offset, uint64_t value);
VELL_API float MemoryBlock_SingleValue(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetSingleValue(RuntimeObject* block, uint64_t offset, float value);
VELL_API double MemoryBlock_DoubleValue(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetDoubleValue(RuntimeObject* block, uint64_t offset, double value);
VELL_API int64_t MemoryBlock_CurrencyValue(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetCurrencyValue(RuntimeObject* block, uint64_t offset, int64_t value);
VELL_API void* MemoryBlock_PtrValue(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetPtrValue(RuntimeObject* block, uint64_t offset, void* value);
// The Boolean's byte as it stands, which need not be 0 or 1.
VELL_API int8_t MemoryBlock_BooleanValue(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetBooleanValue(RuntimeObject* block, uint64_t offset, int8_t value);

// The getters give a new buffer with one lock, like StringToCString and StringToWString.
VELL_API char* MemoryBlock_CStringValue(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetCStringValue(RuntimeObject* block, uint64_t offset, const char* value);
VELL_API wchar_t* MemoryBlock_WStringValue(RuntimeObject* block, uint64_t offset);
VELL_API void MemoryBlock_SetWStringValue(RuntimeObject* block, uint64_t offset,
                                          const wchar_t* value);

VELL_END_DECLS
