// The classic BinaryStream, TextInputStream and TextOutputStream.
//
// A failed read or write raises nothing. The stream's last error code keeps the errno value of the
// latest failure, also after closing; writes are buffered, so it is final only then. A closed
// stream does nothing and gives 0 or Nil. UseIOExceptions is stored, without effect.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The kinds of native handle: a FILE pointer and a file descriptor. A constructor takes its handle
// over, and raises UnsupportedFormatException for one that it cannot use. A getter gives -1 for a
// kind that the stream does not have.
enum { kVellStreamFilePointer = 2, kVellStreamDescriptor = 3 };

// Opening the file of a FolderItem. Each gives Nil on failure, and the item's last error says why.
// A file has only one writer at a time; a second fails with EWOULDBLOCK and changes nothing.

VELL_API RuntimeObject* FolderItemOpenBinaryFile(RuntimeObject* item, bool readWrite);
// Both create the file or empty it. The type has no effect.
VELL_API RuntimeObject* FolderItemCreateBinaryFile(RuntimeObject* item, stringStorage* type);
VELL_API RuntimeObject* FolderItemCreateTextFile(RuntimeObject* item);
// Creates a missing file.
VELL_API RuntimeObject* FolderItemAppendTextFile(RuntimeObject* item);
VELL_API RuntimeObject* FolderItemOpenTextFile(RuntimeObject* item);

// BinaryStream: big-endian at first.

VELL_API void BinaryStreamInitializer(RuntimeObject* self);
VELL_API void BinaryStreamDestructor(RuntimeObject* self);
// Read-only: a write sets the last error code to 100.
VELL_API void BinaryStringStringCtor(RuntimeObject* self, stringStorage* bytes);
// Takes on the block's byte order. Writing enlarges the block.
VELL_API void BinaryStringMemoryBlockCtor(RuntimeObject* self, RuntimeObject* block);
VELL_API void BinaryStreamHandleCtor(RuntimeObject* self, int64_t handle, int64_t kind);
VELL_API int64_t BinaryStreamHandleGetter(RuntimeObject* self, int64_t kind);
VELL_API void BinaryStreamFlush(RuntimeObject* self);
VELL_API void BinaryStreamClose(RuntimeObject* self);
// True for a closed stream.
VELL_API bool BinaryStreamEOF(RuntimeObject* self);
VELL_API int64_t BinaryStreamGetLength(RuntimeObject* self);
VELL_API void BinaryStreamSetLength(RuntimeObject* self, uint32_t parameter, int64_t length);
VELL_API int64_t BinaryStreamGetPosition(RuntimeObject* self);
VELL_API void BinaryStreamSetPosition(RuntimeObject* self, uint32_t parameter, int64_t position);
VELL_API int64_t BinaryStreamLastErrorGetter(RuntimeObject* self);
VELL_API bool BinaryStreamLittleEndianGetter(RuntimeObject* self);
VELL_API void BinaryStreamLittleEndianSetter(RuntimeObject* self, bool littleEndian);
VELL_API bool BinaryStreamGetUseIOExceptions(RuntimeObject* self);
VELL_API void BinaryStreamSetUseIOExceptions(RuntimeObject* self, bool use);

// With too few bytes left, a read consumes them and gives 0.
VELL_API bool BinaryStreamReadBoolean(RuntimeObject* self);
VELL_API int64_t BinaryStreamReadByte(RuntimeObject* self);
VELL_API int8_t BinaryStreamReadInt8(RuntimeObject* self);
VELL_API int16_t BinaryStreamReadInt16(RuntimeObject* self);
VELL_API int32_t BinaryStreamReadInt32(RuntimeObject* self);
VELL_API int64_t BinaryStreamReadInt64(RuntimeObject* self);
VELL_API uint8_t BinaryStreamReadUInt8(RuntimeObject* self);
VELL_API uint16_t BinaryStreamReadUInt16(RuntimeObject* self);
VELL_API uint32_t BinaryStreamReadUInt32(RuntimeObject* self);
VELL_API uint64_t BinaryStreamReadUInt64(RuntimeObject* self);
VELL_API int64_t BinaryStreamReadCurrency(RuntimeObject* self);
// A Single, widened.
VELL_API double BinaryStreamReadFloat(RuntimeObject* self);
VELL_API double BinaryStreamReadDouble(RuntimeObject* self);
// Up to `count` bytes. The encoding may be Nil.
VELL_API stringStorage* BinaryStreamRead(RuntimeObject* self, int64_t count,
                                         RuntimeObject* encoding);
VELL_API RuntimeText* BinaryStreamReadT(RuntimeObject* self, int64_t count,
                                        RuntimeObject* encoding);
// A length byte and that many bytes.
VELL_API stringStorage* BinaryStreamReadPString(RuntimeObject* self, RuntimeObject* encoding);

VELL_API void BinaryStreamWriteBoolean(RuntimeObject* self, bool value);
// The low eight bits.
VELL_API void BinaryStreamWriteByte(RuntimeObject* self, int64_t value);
VELL_API void BinaryStreamWriteInt8(RuntimeObject* self, int8_t value);
VELL_API void BinaryStreamWriteInt16(RuntimeObject* self, int16_t value);
VELL_API void BinaryStreamWriteInt32(RuntimeObject* self, int32_t value);
VELL_API void BinaryStreamWriteInt64(RuntimeObject* self, int64_t value);
VELL_API void BinaryStreamWriteUInt8(RuntimeObject* self, uint8_t value);
VELL_API void BinaryStreamWriteUInt16(RuntimeObject* self, uint16_t value);
VELL_API void BinaryStreamWriteUInt32(RuntimeObject* self, uint32_t value);
VELL_API void BinaryStreamWriteUInt64(RuntimeObject* self, uint64_t value);
VELL_API void BinaryStreamWriteCurrency(RuntimeObject* self, int64_t value);
// Narrowed to a Single.
VELL_API void BinaryStreamWriteFloat(RuntimeObject* self, double value);
VELL_API void BinaryStreamWriteDouble(RuntimeObject* self, double value);
// The bytes as they are.
VELL_API void BinaryStreamWrite(RuntimeObject* self, stringStorage* bytes);
// A length byte and the first 255 bytes at most.
VELL_API void BinaryStreamWritePString(RuntimeObject* self, stringStorage* bytes);

// TextInputStream: UTF-8 at first. A read takes the bytes to be in `encoding` or, if that is Nil,
// in the stream's; a String is labelled so, not converted. A byte-order mark is text like any.

VELL_API void TextInputStreamInitializer(RuntimeObject* self);
VELL_API void TextInputStreamDestructor(RuntimeObject* self);
VELL_API void TextInputStreamHandleCtor(RuntimeObject* self, int64_t handle, int64_t kind);
VELL_API int64_t TextInputStreamHandleGetter(RuntimeObject* self, int64_t kind);
VELL_API void TextInputStreamClose(RuntimeObject* self);
// False for a closed stream.
VELL_API bool TextInputStreamEOF(RuntimeObject* self);
// In bytes.
VELL_API int64_t TextInputStreamGetPosition(RuntimeObject* self);
VELL_API void TextInputStreamSetPosition(RuntimeObject* self, uint32_t parameter, int64_t position);
VELL_API RuntimeObject* TextInputStreamEncodingGetter(RuntimeObject* self);
VELL_API void TextInputStreamEncodingSetter(RuntimeObject* self, RuntimeObject* encoding);
VELL_API int64_t TextInputStreamLastErrorGetter(RuntimeObject* self);
VELL_API bool TextInputStreamGetUseIOExceptions(RuntimeObject* self);
VELL_API void TextInputStreamSetUseIOExceptions(RuntimeObject* self, bool use);
// Up to `count` bytes.
VELL_API stringStorage* TextInputStreamRead(RuntimeObject* self, int64_t count,
                                            RuntimeObject* encoding);
VELL_API RuntimeText* TextInputStreamReadT(RuntimeObject* self, int64_t count,
                                           RuntimeObject* encoding);
// Up to the next CR, LF or CR LF, which is consumed and left out.
VELL_API stringStorage* TextInputStreamReadLine(RuntimeObject* self, RuntimeObject* encoding);
VELL_API RuntimeText* TextInputStreamReadLineT(RuntimeObject* self, RuntimeObject* encoding);
VELL_API stringStorage* TextInputStreamReadAll(RuntimeObject* self, RuntimeObject* encoding);
VELL_API RuntimeText* TextInputStreamReadAllT(RuntimeObject* self, RuntimeObject* encoding);

// TextOutputStream: converts to its encoding, which is UTF-8 at first and when Nil. A String of
// unknown encoding is written as it is, and no byte-order mark is added.

VELL_API void TextOutputStreamInitializer(RuntimeObject* self);
VELL_API void TextOutputStreamDestructor(RuntimeObject* self);
VELL_API void TextOutputStreamHandleCtor(RuntimeObject* self, int64_t handle, int64_t kind);
VELL_API int64_t TextOutputStreamHandleGetter(RuntimeObject* self, int64_t kind);
VELL_API void TextOutputStreamFlush(RuntimeObject* self);
VELL_API void TextOutputStreamClose(RuntimeObject* self);
VELL_API RuntimeObject* TextOutputStreamEncodingGetter(RuntimeObject* self);
VELL_API void TextOutputStreamEncodingSetter(RuntimeObject* self, RuntimeObject* encoding);
// What ends a line. Empty, as at first, stands for a line feed.
VELL_API stringStorage* TextOutputStreamDelimiterGetter(RuntimeObject* self);
VELL_API void TextOutputStreamDelimiterSetter(RuntimeObject* self, stringStorage* delimiter);
VELL_API int64_t TextOutputStreamLastErrorGetter(RuntimeObject* self);
VELL_API bool TextOutputStreamGetUseIOExceptions(RuntimeObject* self);
VELL_API void TextOutputStreamSetUseIOExceptions(RuntimeObject* self, bool use);
VELL_API void TextOutputStreamWrite(RuntimeObject* self, stringStorage* text);
VELL_API void TextOutputStreamWriteLine(RuntimeObject* self, stringStorage* text);

VELL_END_DECLS
