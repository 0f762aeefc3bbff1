// The newer API's files: vell.IO.FolderItem, SpecialFolder and the streams of Vell.IO.
//
// Every failure raises. An object whose constructor has not succeeded raises NilObjectException, as
// does Nil in place of a FolderItem, an encoding or a Date.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// FolderItem. A failed operation raises a RuntimeException whose number is the errno value, or 102
// for a name that is taken. A path or name with a zero character or a lone surrogate raises
// Vell.Core.InvalidArgumentException. Where an alias is followed, it is by one level.

// The path is absolute, and need not lead anywhere.
VELL_API void FolderItem_Constructor(RuntimeObject* self, RuntimeText* path, bool followAlias);
VELL_API RuntimeObject* FolderItem_Child(RuntimeObject* self, RuntimeText* name, bool followAlias);
// Nil for the root.
VELL_API RuntimeObject* FolderItem_Parent(RuntimeObject* self);
VELL_API int64_t FolderItem_Count(RuntimeObject* self);

// The names are taken at once: a child added later is not seen, and one that has gone is skipped.
// A folder that cannot be read raises.
VELL_API RuntimeObject* VellIOFolderItem_Children(RuntimeObject* self, bool followAlias);
VELL_API bool VellIOFolderItemIterator_MoveNext(RuntimeObject* iterator);
// Nil before the first child and after the last.
VELL_API RuntimeObject* VellIOFolderItemIterator_Value(RuntimeObject* iterator);

VELL_API RuntimeText* FolderItem_Name(RuntimeObject* self);
// Renames the item. It never replaces another.
VELL_API void FolderItem_SetName(RuntimeObject* self, RuntimeText* name);
VELL_API RuntimeText* FolderItem_DisplayName(RuntimeObject* self);
// A folder's ends with "/".
VELL_API RuntimeText* FolderItem_Path(RuntimeObject* self);
VELL_API RuntimeText* FolderItem_URLPath(RuntimeObject* self);

VELL_API bool FolderItem_Exists(RuntimeObject* self);
VELL_API bool FolderItem_IsAlias(RuntimeObject* self);
// False for a link to a folder.
VELL_API bool FolderItem_IsFolder(RuntimeObject* self);
VELL_API bool FolderItem_IsExtensionVisible(RuntimeObject* self);
VELL_API bool FolderItem_IsReadable(RuntimeObject* self);
VELL_API bool FolderItem_IsWriteable(RuntimeObject* self);
VELL_API bool FolderItem_IsVisible(RuntimeObject* self);
VELL_API int64_t FolderItem_Length(RuntimeObject* self);

// Vell.Core.Dates in the current time zone, in whole seconds. The creation date is the time of the
// last change of status, and setting it has no effect.
VELL_API RuntimeObject* FolderItem_CreationDate(RuntimeObject* self);
VELL_API void FolderItem_SetCreationDate(RuntimeObject* self, RuntimeObject* date);
VELL_API RuntimeObject* FolderItem_ModificationDate(RuntimeObject* self);
VELL_API void FolderItem_SetModificationDate(RuntimeObject* self, RuntimeObject* date);

VELL_API void FolderItem_CreateAsFolder(RuntimeObject* self);
// A folder must be empty.
VELL_API void FolderItem_Delete(RuntimeObject* self);
// As FolderItemCopyFileTo, with its error code as the RuntimeException's ErrorNumber. A file that
// can only be written over is left alone when the disk is too small for the copy (ENOSPC), but is
// cut short by another writer or a quota that fills the disk meanwhile.
VELL_API void FolderItem_CopyTo(RuntimeObject* self, RuntimeObject* destination);
VELL_API void FolderItem_MoveTo(RuntimeObject* self, RuntimeObject* destination);

// SpecialFolder. One that this system lacks raises Vell.Core.PlatformNotSupportedException.

// The home folder.
VELL_API RuntimeObject* SpecialFolder_ApplicationSupport(void);
VELL_API RuntimeObject* SpecialFolder_Caches(void);
VELL_API RuntimeObject* SpecialFolder_Documents(void);
VELL_API RuntimeObject* SpecialFolder_Temporary(void);
// An item in the resources folder. A missing one raises Vell.Core.InvalidArgumentException.
VELL_API RuntimeObject* SpecialFolder_GetResource(RuntimeText* name);

// The streams. A failure on a file is a Vell.IO.IOException. Writes are buffered, so one may show
// only when the stream is flushed or closed. No file is locked, and text that an encoding cannot
// express or read is replaced.

// The kinds of native handle: a FILE pointer and a file descriptor. A stream that is made from one
// takes it over, and may do what the handle was opened for.
enum { kVellIOFilePointer = 1, kVellIODescriptor = 2 };

enum {
  kVellLockRead = 0,
  kVellLockWrite = 1,  // Creates the file or empties it.
  kVellLockReadWrite = 2
};

// BinaryStream. One from a FolderItem starts big-endian, any other little-endian.

// Creates the file or empties it, for reading and writing.
VELL_API RuntimeObject* BinaryStream_Create(RuntimeObject* file);
VELL_API RuntimeObject* BinaryStream_Open(RuntimeObject* file, int64_t lockMode);
VELL_API RuntimeObject* BinaryStream_FromHandle(int64_t handle, int64_t handleType);
// The block's byte order applies on top of the stream's. Writing bytes or text enlarges the block;
// a value past its end raises OutOfBoundsException.
VELL_API void BinaryStream_ConstructorFromMemoryBlock(RuntimeObject* self, RuntimeObject* block);
VELL_API void BinaryStream_Close(RuntimeObject* self);
VELL_API bool BinaryStream_IsClosed(RuntimeObject* self);
// True for a closed stream.
VELL_API bool BinaryStream_EOF(RuntimeObject* self);
VELL_API void BinaryStream_Flush(RuntimeObject* self);
VELL_API int64_t BinaryStream_Length(RuntimeObject* self);
VELL_API void BinaryStream_SetLength(RuntimeObject* self, int64_t length);
VELL_API int64_t BinaryStream_Position(RuntimeObject* self);
VELL_API void BinaryStream_SetPosition(RuntimeObject* self, int64_t position);
VELL_API bool BinaryStream_LittleEndian(RuntimeObject* self);
// Any value but 0 is true.
VELL_API void BinaryStream_SetLittleEndian(RuntimeObject* self, uint8_t littleEndian);
VELL_API int64_t BinaryStream_Handle(RuntimeObject* self, int64_t handleType);

// With too few bytes left, every read raises. This one gives a Vell.Core.MemoryBlock.
VELL_API RuntimeObject* BinaryStream_Read(RuntimeObject* self, int64_t count);
// The count is in bytes.
VELL_API RuntimeText* BinaryStream_ReadText(RuntimeObject* self, int64_t count,
                                            RuntimeObject* encoding);
VELL_API bool BinaryStream_ReadBoolean(RuntimeObject* self);
VELL_API int8_t BinaryStream_ReadInt8(RuntimeObject* self);
VELL_API int16_t BinaryStream_ReadInt16(RuntimeObject* self);
VELL_API int32_t BinaryStream_ReadInt32(RuntimeObject* self);
VELL_API int64_t BinaryStream_ReadInt64(RuntimeObject* self);
VELL_API uint8_t BinaryStream_ReadUInt8(RuntimeObject* self);
VELL_API uint16_t BinaryStream_ReadUInt16(RuntimeObject* self);
VELL_API uint32_t BinaryStream_ReadUInt32(RuntimeObject* self);
VELL_API uint64_t BinaryStream_ReadUInt64(RuntimeObject* self);
VELL_API int64_t BinaryStream_ReadCurrency(RuntimeObject* self);
VELL_API float BinaryStream_ReadSingle(RuntimeObject* self);
VELL_API double BinaryStream_ReadDouble(RuntimeObject* self);

VELL_API void BinaryStream_Write(RuntimeObject* self, RuntimeObject* block);
// Without a length or a terminator.
VELL_API void BinaryStream_WriteText(RuntimeObject* self, RuntimeText* text,
                                     RuntimeObject* encoding);
VELL_API void BinaryStream_WriteBoolean(RuntimeObject* self, bool value);
VELL_API void BinaryStream_WriteInt8(RuntimeObject* self, int8_t value);
VELL_API void BinaryStream_WriteInt16(RuntimeObject* self, int16_t value);
VELL_API void BinaryStream_WriteInt32(RuntimeObject* self, int32_t value);
VELL_API void BinaryStream_WriteInt64(RuntimeObject* self, int64_t value);
VELL_API void BinaryStream_WriteUInt8(RuntimeObject* self, uint8_t value);
VELL_API void BinaryStream_WriteUInt16(RuntimeObject* self, uint16_t value);
VELL_API void BinaryStream_WriteUInt32(RuntimeObject* self, uint32_t value);
VELL_API void BinaryStream_WriteUInt64(RuntimeObject* self, uint64_t value);
VELL_API void BinaryStream_WriteCurrency(RuntimeObject* self, int64_t value);
VELL_API void BinaryStream_WriteSingle(RuntimeObject* self, float value);
VELL_API void BinaryStream_WriteDouble(RuntimeObject* self, double value);

// TextInputStream. Positions and counts are in bytes. The encodings "UTF-16" and "UTF-32" take
// their byte order from the mark at the file's start, and are big-endian without one.

VELL_API RuntimeObject* TextInputStream_Open(RuntimeObject* file, RuntimeObject* encoding);
VELL_API void TextInputStream_Constructor(RuntimeObject* self, int64_t handle, int64_t handleType,
                                          RuntimeObject* encoding);
VELL_API void TextInputStream_Close(RuntimeObject* self);
VELL_API bool TextInputStream_EOF(RuntimeObject* self);
VELL_API int64_t TextInputStream_BytePosition(RuntimeObject* self);
VELL_API void TextInputStream_SetBytePosition(RuntimeObject* self, int64_t position);
VELL_API RuntimeObject* TextInputStream_Encoding(RuntimeObject* self);
VELL_API void TextInputStream_SetEncoding(RuntimeObject* self, RuntimeObject* encoding);
VELL_API int64_t TextInputStream_Handle(RuntimeObject* self, int64_t handleType);
// With too few bytes left, it raises.
VELL_API RuntimeText* TextInputStream_Read(RuntimeObject* self, int64_t count);
// Both give the empty Text at the end. A line ends with CR, LF or CR LF, which is left out.
VELL_API RuntimeText* TextInputStream_ReadAll(RuntimeObject* self);
VELL_API RuntimeText* TextInputStream_ReadLine(RuntimeObject* self);

// TextOutputStream. "UTF-16" and "UTF-32" begin an empty file with a byte-order mark, and go on in
// any other as a TextInputStream would read it.

// Creates the file or empties it.
VELL_API RuntimeObject* TextOutputStream_Create(RuntimeObject* file, RuntimeObject* encoding);
// The file must exist. Each write goes to its end as it is then, after what others have added.
VELL_API RuntimeObject* TextOutputStream_Append(RuntimeObject* file, RuntimeObject* encoding);
VELL_API void TextOutputStream_Close(RuntimeObject* self);
VELL_API void TextOutputStream_Flush(RuntimeObject* self);
VELL_API int64_t TextOutputStream_Handle(RuntimeObject* self, int64_t handleType);
VELL_API RuntimeObject* TextOutputStream_Encoding(RuntimeObject* self);
VELL_API void TextOutputStream_SetEncoding(RuntimeObject* self, RuntimeObject* encoding);
// What ends a line: a line feed at first. It may be empty.
VELL_API RuntimeText* TextOutputStream_Delimiter(RuntimeObject* self);
VELL_API void TextOutputStream_SetDelimiter(RuntimeObject* self, RuntimeText* delimiter);
VELL_API void TextOutputStream_Write(RuntimeObject* self, RuntimeText* text);
VELL_API void TextOutputStream_WriteLine(RuntimeObject* self, RuntimeText* text);

VELL_END_DECLS
