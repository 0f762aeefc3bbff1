// The classic String: its record, reference counting, and its passage into structures and external
// functions. Nil (null) is the empty String and is accepted everywhere. Arguments are borrowed; a
// returned String carries one reference for the caller.
#pragma once

#include <stddef.h>

#include "vell/types.h"

VELL_BEGIN_DECLS

// A String's contents never change while it is shared, and it is never empty.
struct stringStorage {
  // Changed atomically. 0 marks a static record, which is never freed; such a record still has to
  // lie in writable memory, for the two caches below.
  uint32_t mRefCount;
  // A length byte (255 for anything longer), the contents, and four zero bytes.
  uint8_t* mBuffer;
  // The Variant box of this String while one exists. No reference is held on it.
  RuntimeObject* mCachedVariant;
  uint32_t mLength;  // in bytes
  uint32_t mEncoding;
  uint64_t mCharCount;  // 0 until the characters have been counted
};

VELL_API void RuntimeLockString(stringStorage* text);
VELL_API void RuntimeUnlockString(stringStorage* text);
// An assignment: locks the new value, then unlocks the old one.
VELL_API void RuntimeLockUnlockStrings(stringStorage* newValue, stringStorage* oldValue);
// The + operator. The result's encoding holds both texts.
VELL_API stringStorage* RuntimeAddString(stringStorage* first, stringStorage* second);

// The bytes of a structure field without trailing zeros, of unknown encoding.
VELL_API stringStorage* RuntimeGetStructureString(const void* buffer, int32_t offset, int32_t size);
// Pads the field with zeros; a longer String is cut and not terminated.
VELL_API void RuntimeSetStructureString(void* buffer, int32_t offset, int32_t size,
                                        stringStorage* value);
// The same with the text converted to UTF-16.
VELL_API void RuntimeSetStructureWString(void* buffer, int32_t offset, int32_t size,
                                         stringStorage* value);
// All the bytes of a structure, of unknown encoding.
VELL_API stringStorage* RuntimeGetStructureContents(const void* structure, uint32_t length);

// A new array with the UTF-8 form of each Text.
VELL_API RuntimeArray* RuntimeStringArrayFromTextArray(RuntimeArray* texts);

// Buffers for external functions. Each comes with one lock and is freed by its last unlock; locking
// or unlocking an address that did not come from this library does nothing. A swap locks the new
// buffer, then unlocks the old one.

// The bytes as they are, terminated.
VELL_API const char* StringToCString(stringStorage* text);
// Labelled ASCII, whatever the bytes.
VELL_API stringStorage* StringFromCString(const char* buffer);
VELL_API void RuntimeLockCString(const char* buffer);
VELL_API void RuntimeUnlockCString(const char* buffer);
VELL_API void RuntimeSwapCStringLocks(const char* newBuffer, const char* oldBuffer);

// A length byte and the first 255 bytes at most.
VELL_API const uint8_t* StringToPString(stringStorage* text);
VELL_API stringStorage* StringFromPString(const uint8_t* buffer);
VELL_API void RuntimeLockPString(const uint8_t* buffer);
VELL_API void RuntimeUnlockPString(const uint8_t* buffer);
VELL_API void RuntimeSwapPStringLocks(const uint8_t* newBuffer, const uint8_t* oldBuffer);

// UTF-32, terminated. A String of unknown encoding is read as UTF-8.
VELL_API const wchar_t* StringToWString(stringStorage* text);
VELL_API stringStorage* StringFromWString(const wchar_t* buffer);
VELL_API void LockWString(const wchar_t* buffer);
VELL_API void UnlockWString(const wchar_t* buffer);
VELL_API void SwapWStringLocks(const wchar_t* newBuffer, const wchar_t* oldBuffer);

// The first four Mac Roman bytes, the first on top and padded with zeros; "????" when empty.
VELL_API uint32_t StringToOSType(stringStorage* text);
VELL_API stringStorage* StringFromOSType(uint32_t code);

// This platform has no CF strings: the conversions give null and the locks do nothing.
VELL_API const void* StringToCFString(stringStorage* text);
VELL_API stringStorage* StringFromCFString(const void* cfString);
VELL_API void LockCFString(const void* cfString);
VELL_API void UnlockCFString(const void* cfString);
VELL_API void SwapCFStringLocks(const void* newString, const void* oldString);

VELL_END_DECLS
