// The language's functions and methods on classic Strings. Nil is the empty String. Unless said
// otherwise nothing here raises: ranges are clipped to the String.
#pragma once

#include "vell/string.h"

VELL_BEGIN_DECLS

// The classic functions count from 1 and give 0 for "not found". Of each pair, the one with DBCS in
// its name works in characters (Left) and the other in bytes (LeftB).

VELL_API int64_t StringDBCSLen(stringStorage* text);
VELL_API int64_t StringLen(stringStorage* text);
VELL_API stringStorage* StringDBCSLeft(stringStorage* text, int64_t count);
VELL_API stringStorage* StringLeft(stringStorage* text, int64_t count);
VELL_API stringStorage* StringDBCSRight(stringStorage* text, int64_t count);
VELL_API stringStorage* StringRight(stringStorage* text, int64_t count);
VELL_API stringStorage* StringDBCSMid2(stringStorage* text, int64_t start);
VELL_API stringStorage* StringMid2(stringStorage* text, int64_t start);
VELL_API stringStorage* StringDBCSMid3(stringStorage* text, int64_t start, int64_t count);
VELL_API stringStorage* StringMid3(stringStorage* text, int64_t start, int64_t count);
// The code of the first character in the String's own encoding.
VELL_API int64_t StringDBCSAsc(stringStorage* text);
VELL_API int64_t StringAsc(stringStorage* text);
// A Unicode character, in ASCII below 128 and otherwise in UTF-8.
VELL_API stringStorage* StringDBCSChr(int64_t codePoint);
// The low eight bits as one byte of unknown encoding.
VELL_API stringStorage* StringChr(int64_t value);

// Case is mapped one character to one, and never by a locale.
VELL_API stringStorage* StringLCase(stringStorage* text);
VELL_API stringStorage* StringUCase(stringStorage* text);
VELL_API stringStorage* StringTitleCase(stringStorage* text);

VELL_API stringStorage* runTrim(stringStorage* text);
VELL_API stringStorage* runLTrim(stringStorage* text);
VELL_API stringStorage* runRTrim(stringStorage* text);

// StrComp: -1, 0 or 1. Mode 0 compares bytes and any other characters; case matters in all.
VELL_API int64_t StringStrCompare(stringStorage* a, stringStorage* b, int64_t mode);
// The comparison operators, which ignore case: -1, 0 or 1.
VELL_API int32_t RuntimeStringCompare(stringStorage* a, stringStorage* b);

// Searches, fields and replacement ignore case; the twins with a B match exact bytes.

// Positions count characters in UTF-8 and ASCII, units in host-order UTF-16 and bytes in any other
// encoding. An empty `find` gives `start` back.
VELL_API int64_t StringInStr(int32_t start, stringStorage* source, stringStorage* find);
VELL_API int64_t StringDBCSInStr(int64_t start, stringStorage* source, stringStorage* find);
VELL_API int64_t StringExtendsInStr(stringStorage* source, int32_t start, stringStorage* find);
VELL_API int64_t StringInStrB(int64_t start, stringStorage* source, stringStorage* find);
VELL_API int64_t StringExtendsInStrB(stringStorage* source, int64_t start, stringStorage* find);

VELL_API int64_t StringCountFields(stringStorage* source, stringStorage* separator);
VELL_API int64_t StringCountFieldsB(stringStorage* source, stringStorage* separator);
VELL_API stringStorage* StringNthField(stringStorage* source, stringStorage* separator,
                                       int64_t index);
VELL_API stringStorage* StringNthFieldB(stringStorage* source, stringStorage* separator,
                                        int64_t index);
// A new String array, empty for an empty source. An empty delimiter gives the characters.
VELL_API RuntimeArray* StringSplit(stringStorage* source, stringStorage* delimiter);
VELL_API RuntimeArray* StringSplitB(stringStorage* source, stringStorage* delimiter);
VELL_API stringStorage* StringJoin(RuntimeArray* fields, stringStorage* delimiter);

VELL_API stringStorage* StringReplace(stringStorage* source, stringStorage* find,
                                      stringStorage* replacement);
VELL_API stringStorage* StringReplaceB(stringStorage* source, stringStorage* find,
                                       stringStorage* replacement);
VELL_API stringStorage* StringReplaceAll(stringStorage* source, stringStorage* find,
                                         stringStorage* replacement);
VELL_API stringStorage* StringReplaceAllB(stringStorage* source, stringStorage* find,
                                          stringStorage* replacement);

// The newer methods count from 0 and give -1 for "not found".

VELL_API bool StringIsEmpty(stringStorage* text);
VELL_API stringStorage* StringMiddle(stringStorage* text, int64_t start);
VELL_API stringStorage* StringMiddleWithLength(stringStorage* text, int64_t start, int64_t count);
VELL_API stringStorage* StringMiddleBytes(stringStorage* text, int64_t start);
VELL_API stringStorage* StringMiddleBytesWithLength(stringStorage* text, int64_t start,
                                                    int64_t count);
VELL_API int64_t StringIndexOfBytes(stringStorage* text, int64_t start, stringStorage* find);
// What follows the last separator, in UTF-8; empty when there is no separator.
VELL_API stringStorage* StringLastField(stringStorage* text, stringStorage* separator);
// Stops at the first byte outside the alphabet, a line break included.
VELL_API stringStorage* StringExtends_DecodeBase64(stringStorage* text);

// `options` is 0 to ignore case and 1 to respect it. With a Locale these collate, and raise, as the
// Text methods do. With Nil they use the classic comparisons, and a case-sensitive IndexOf then
// counts bytes.
VELL_API bool StringExtends_BeginsWith(stringStorage* text, stringStorage* value, int64_t options,
                                       RuntimeObject* locale);
VELL_API bool StringExtends_EndsWith(stringStorage* text, stringStorage* value, int64_t options,
                                     RuntimeObject* locale);
VELL_API int64_t StringExtends_Compare(stringStorage* text, stringStorage* value, int64_t options,
                                       RuntimeObject* locale);
VELL_API int64_t StringExtends_IndexOf(stringStorage* text, int64_t start, stringStorage* find,
                                       int64_t options, RuntimeObject* locale);

// The forms for scripts, which always compare as Text. They raise InvalidArgumentException for
// other options and, but for StringCompare, for an empty `other`; OutOfBoundsException for a start
// outside 0 to the byte length.
VELL_API bool StringBeginsWith(stringStorage* text, stringStorage* other, int64_t options);
VELL_API bool StringEndsWith(stringStorage* text, stringStorage* other, int64_t options);
VELL_API int64_t StringCompare(stringStorage* text, stringStorage* other, int64_t options);
VELL_API int64_t StringIndexOf(stringStorage* text, stringStorage* other, int64_t options);
VELL_API int64_t StringIndexOfWithStartPosition(stringStorage* text, int64_t start,
                                                stringStorage* other, int64_t options);
VELL_API bool StringContainsNoLocale(stringStorage* text, stringStorage* other, int64_t options);

// Line endings. Every EndOfLine object stands for a line feed, so `self` is not looked at.

// Replaces every CR LF pair, lone CR and lone LF.
VELL_API stringStorage* RuntimeReplaceLineEndings(stringStorage* source,
                                                  stringStorage* replacement);
VELL_API RuntimeObject* RuntimeGetEndOfLineObject(void);
VELL_API stringStorage* RuntimeEndOfLine(RuntimeObject* self);
VELL_API stringStorage* getMacEndOfLine(RuntimeObject* self);
VELL_API stringStorage* getWin32EndOfLine(RuntimeObject* self);
VELL_API stringStorage* getUNIXEndOfLine(RuntimeObject* self);
// EndOfLine + text
VELL_API stringStorage* RuntimeEndOfLineAdd(RuntimeObject* self, stringStorage* text);
// text + EndOfLine
VELL_API stringStorage* RuntimeEndOfLineAddRight(RuntimeObject* self, stringStorage* text);
VELL_API int32_t RuntimeEndOfLineCompare(RuntimeObject* self, stringStorage* text);

// The translation of `key` (ASCII case is ignored) in the gettext catalogue
// "<language>.UTF-8/LC_MESSAGES/localizable.mo" of the resources folder, else `fallback`. An empty
// language means that of LANG; "fr_CA" falls back to "fr". A catalogue is read once.
VELL_API stringStorage* SystemGetLocalizedString(stringStorage* key, stringStorage* fallback,
                                                 stringStorage* language);

VELL_END_DECLS
