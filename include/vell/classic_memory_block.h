// The classic MemoryBlock: bytes that the block owns, or foreign memory of unknown size.
//
// An access outside a block of known size, or to a block without data, raises OutOfBoundsException;
// a getter then gives zero and a setter writes nothing. A block of unknown size is never checked.
// Values are stored in the block's byte order, which starts as little-endian.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The construct and release hooks.
VELL_API void MemoryBlockInitializer(RuntimeObject* block);
VELL_API void MemoryBlockFinalizer(RuntimeObject* block);

// Both give zero bytes. For a negative or impossible size the function gives Nil, while the
// constructor raises OutOfMemoryException.
VELL_API RuntimeObject* newMemoryBlock(int64_t size);
VELL_API void memoryBlockNewConstructor(RuntimeObject* block, int64_t size);
// A block of unknown size over memory that stays the caller's.
VELL_API RuntimeObject* PtrToMemoryBlock(void* pointer);
VELL_API void ConvertPtrToMemoryBlock(RuntimeObject* block, void* pointer);
VELL_API void MemoryBlockFromStringOperator(RuntimeObject* block, stringStorage* value);
// A String without an encoding; empty for a block of unknown size.
VELL_API stringStorage* MemoryBlockToStringOperator(RuntimeObject* block);

// -1 when the size is unknown.
VELL_API int64_t memoryBlockGetSize(RuntimeObject* block);
// Keeps the leading bytes and adds zeros. Pointers into the block become invalid.
VELL_API void memoryBlockSetSize(RuntimeObject* block, int64_t size);
VELL_API void* memoryBlockGetPtr(RuntimeObject* block);
VELL_API bool MemoryBlockLittleEndianGetter(RuntimeObject* block);
VELL_API void MemoryBlockLittleEndianSetter(RuntimeObject* block, bool littleEndian);

VELL_API int8_t memoryGetInt8(RuntimeObject* block, int64_t offset);
VELL_API void memorySetInt8(RuntimeObject* block, int64_t offset, int8_t value);
VELL_API uint8_t memoryGetUInt8(RuntimeObject* block, int64_t offset);
VELL_API void memorySetUInt8(RuntimeObject* block, int64_t offset, uint8_t value);
VELL_API int16_t memoryGetInt16(RuntimeObject* block, int64_t offset);
VELL_API void memorySetInt16(RuntimeObject* block, int64_t offset, int16_t value);
VELL_API uint16_t memoryGetUInt16(RuntimeObject* block, int64_t offset);
VELL_API void memorySetUInt16(RuntimeObject* block, int64_t offset, uint16_t value);
VELL_API int32_t memoryGetLong(RuntimeObject* block, int64_t offset);
VELL_API void memorySetLong(RuntimeObject* block, int64_t offset, int32_t value);
VELL_API uint32_t memoryGetUInt32(RuntimeObject* block, int64_t offset);
VELL_API void memorySetUInt32(RuntimeObject* block, int64_t offset, uint32_t value);
VELL_API int64_t memoryGetInt64(RuntimeObject* block, int64_t offset);
VELL_API void memorySetInt64(RuntimeObject* block, int64_t offset, int64_t value);
VELL_API uint64_t memoryGetUInt64(RuntimeObject* block, int64_t offset);
VELL_API void memorySetUInt64(RuntimeObject* block, int64_t offset, uint64_t value);
VELL_API int64_t memoryGetCurrency(RuntimeObject* block, int64_t offset);
VELL_API void memorySetCurrency(RuntimeObject* block, int64_t offset, int64_t value);
VELL_API float memoryGetSingle(RuntimeObject* block, int64_t offset);
VELL_API void memorySetSingle(RuntimeObject* block, int64_t offset, float value);
VELL_API double memoryGetDouble(RuntimeObject* block, int64_t offset);
VELL_API void memorySetDouble(RuntimeObject* block, int64_t offset, double value);
VELL_API bool memoryGetBoolean(RuntimeObject* block, int64_t offset);
VELL_API void memorySetBoolean(RuntimeObject* block, int64_t offset, bool value);
// A UInt8, an Int16 and a UInt16 as an Integer; the setters keep the low bits.
VELL_API int64_t memoryGetByte(RuntimeObject* block, int64_t offset);
VELL_API void memorySetByte(RuntimeObject* block, int64_t offset, int64_t value);
VELL_API int64_t memoryGetShort(RuntimeObject* block, int64_t offset);
VELL_API void memorySetShort(RuntimeObject* block, int64_t offset, int64_t value);
VELL_API int64_t memoryGetUShort(RuntimeObject* block, int64_t offset);
// A stored pointer, as a block of unknown size; the null pointer is Nil.
VELL_API RuntimeObject* memoryGetPtr(RuntimeObject* block, int64_t offset);
VELL_API void memorySetPtr(RuntimeObject* block, int64_t offset, RuntimeObject* value);
// `depth` is 16 (5-5-5), 24 or 32 bits. A read drops the alpha.
VELL_API uint32_t memoryGetColor(RuntimeObject* block, int64_t offset, int64_t depth);
VELL_API void memorySetColor(RuntimeObject* block, int64_t offset, int64_t depth, uint32_t color);

// Bytes followed by a zero.
VELL_API stringStorage* memoryGetCString(RuntimeObject* block, int64_t offset);
VELL_API void memorySetCString(RuntimeObject* block, int64_t offset, stringStorage* value);
// A length byte followed by at most 255 bytes.
VELL_API stringStorage* memoryGetPString(RuntimeObject* block, int64_t offset);
VELL_API void memorySetPString(RuntimeObject* block, int64_t offset, stringStorage* value);
// 32-bit code points followed by a zero.
VELL_API stringStorage* memoryGetWString(RuntimeObject* block, int64_t offset);
VELL_API void memorySetWString(RuntimeObject* block, int64_t offset, stringStorage* value);
// `encoding` is a TextEncoding or Nil; it labels the bytes and converts nothing.
VELL_API stringStorage* memoryGetString(RuntimeObject* block, int64_t offset, int64_t length,
                                        RuntimeObject* encoding);
// Writes exactly `length` bytes: the String is cut, or padded with zeros.
VELL_API void memorySetString(RuntimeObject* block, int64_t offset, int64_t length,
                              stringStorage* value);

// The ranges may overlap. A source of known size needs a destination of known size.
VELL_API void memoryCopyBytes(RuntimeObject* destination, RuntimeObject* source,
                              int64_t sourceOffset, int64_t count, int64_t destinationOffset);
// A copy of the range clipped to the block, or Nil when that is empty.
VELL_API RuntimeObject* MemoryBlockLeftB(RuntimeObject* block, int64_t count);
VELL_API RuntimeObject* MemoryBlockMidB2(RuntimeObject* block, int64_t start);
VELL_API RuntimeObject* MemoryBlockMidB3(RuntimeObject* block, int64_t start, int64_t count);
VELL_API RuntimeObject* MemoryBlockRightB(RuntimeObject* block, int64_t count);
// Either operand may be Nil. A block of unknown size compares and joins as an empty one.
VELL_API int64_t MemoryBlockCompareOperator(RuntimeObject* a, RuntimeObject* b);
VELL_API RuntimeObject* MemoryBlockAddOperator(RuntimeObject* a, RuntimeObject* b);

VELL_END_DECLS
