// Text: the immutable Unicode value of the newer API.
//
// The empty Text is the null pointer. Positions start at 0, and positions and lengths count
// characters as a reader sees them (extended grapheme clusters).
//
// `options` is a ComparisonOptions value; any other number raises
// Vell.Core.InvalidArgumentException. `locale` is a Vell.Core.Locale, or null for "en_US".
#pragma once

#include <stddef.h>

#include "vell/types.h"

VELL_BEGIN_DECLS

// The language's ComparisonOptions. Ignoring case also ignores accents.
enum { kVellCaseInsensitive = 0, kVellCaseSensitive = 1 };

VELL_API void RuntimeLockText(RuntimeText* text);
VELL_API void RuntimeUnlockText(RuntimeText* text);
// An assignment in one call: locks the first, then unlocks the second.
VELL_API void RuntimeLockUnlockText(RuntimeText* toLock, RuntimeText* toUnlock);

// A UTF-8 String; empty when the Text holds a lone surrogate.
VELL_API stringStorage* RuntimeStringFromText(RuntimeText* text);
// The characters of a String. Malformed bytes give the empty Text.
VELL_API RuntimeText* RuntimeTextFromOldString(stringStorage* value);
// An invalid code point gives the empty Text.
VELL_API RuntimeText* RuntimeTextFromWString(const wchar_t* value);
// A new buffer with one lock, given back like the result of StringToWString.
VELL_API wchar_t* RuntimeTextToWString(RuntimeText* text);
// `encoding` is a Vell.Core.TextEncoding; what it cannot express is replaced.
VELL_API RuntimeText* RuntimeTextFromCString(const char* value, RuntimeObject* encoding);
// A new buffer with one lock, given back like the result of StringToCString.
VELL_API char* RuntimeTextToCString(RuntimeText* text, RuntimeObject* encoding);
// Raises Vell.Core.InvalidArgumentException for a surrogate or a value above U+10FFFF.
VELL_API RuntimeText* RuntimeTextFromUnicodePoint(uint32_t codePoint);
// The first code point; 0 for the empty Text and for a lone surrogate.
VELL_API uint32_t RuntimeGetUnicodePoint(RuntimeText* text);

VELL_API int64_t RuntimeTextLen(RuntimeText* text);
VELL_API bool RuntimeTextEmpty(RuntimeText* text);

// Comparisons collate; the forms without options ignore case.
VELL_API int32_t RuntimeCompareText(RuntimeText* a, RuntimeText* b);
VELL_API int32_t RuntimeCompareTextWithOptions(RuntimeText* a, RuntimeText* b, int64_t options,
                                               RuntimeObject* locale);
VELL_API bool RuntimeTextEquals(RuntimeText* a, RuntimeText* b);

// An empty `other` raises Vell.Core.InvalidArgumentException.
VELL_API bool RuntimeTextBeginsWith(RuntimeText* text, RuntimeText* other, int64_t options,
                                    RuntimeObject* locale);
VELL_API bool RuntimeTextEndsWith(RuntimeText* text, RuntimeText* other, int64_t options,
                                  RuntimeObject* locale);
// The position of the first match from `start` on, or -1.
VELL_API int64_t RuntimeTextIndexOf(RuntimeText* text, int64_t start, RuntimeText* other,
                                    int64_t options, RuntimeObject* locale);
// The same, ignoring case; an empty `other` is found at `start`.
VELL_API int64_t RuntimeTextFind(RuntimeText* text, RuntimeText* other, int64_t start);

// A range that leaves the Text raises OutOfBoundsException.
VELL_API RuntimeText* RuntimeTextLeft(RuntimeText* text, int64_t count);
VELL_API RuntimeText* RuntimeTextRight(RuntimeText* text, int64_t count);
VELL_API RuntimeText* RuntimeTextMid2(RuntimeText* text, int64_t start);
VELL_API RuntimeText* RuntimeTextMid3(RuntimeText* text, int64_t start, int64_t length);

// Full case mapping: the length may change.
VELL_API RuntimeText* RuntimeTextLCase(RuntimeText* text, RuntimeObject* locale);
VELL_API RuntimeText* RuntimeTextUCase(RuntimeText* text, RuntimeObject* locale);
VELL_API RuntimeText* RuntimeTextTitleCase(RuntimeText* text, RuntimeObject* locale);

VELL_API RuntimeText* RuntimeConcatText(RuntimeText* a, RuntimeText* b);
// An array of Text; the empty Text has no pieces. An empty separator raises.
VELL_API RuntimeArray* RuntimeTextSplit(RuntimeText* text, RuntimeText* separator, int64_t options,
                                        RuntimeObject* locale);
VELL_API RuntimeArray* RuntimeTextSplitChars(RuntimeText* text);
VELL_API RuntimeText* RuntimeTextJoin(RuntimeArray* parts, RuntimeText* separator);
// Replace changes the first match only. An empty `find` raises.
VELL_API RuntimeText* RuntimeTextReplace(RuntimeText* text, RuntimeText* find,
                                         RuntimeText* replacement, int64_t options,
                                         RuntimeObject* locale);
VELL_API RuntimeText* RuntimeTextReplaceAll(RuntimeText* text, RuntimeText* find,
                                            RuntimeText* replacement, int64_t options,
                                            RuntimeObject* locale);

// Trimming removes every kind of Unicode white space.
VELL_API RuntimeText* RuntimeTextLTrim(RuntimeText* text);
VELL_API RuntimeText* RuntimeTextRTrim(RuntimeText* text);
VELL_API RuntimeText* RuntimeTextTrim(RuntimeText* text);

// The iterator objects of For Each. Value raises an IteratorException before the first MoveNext
// and after the last element.
VELL_API RuntimeObject* TextCharacterGetIterator(RuntimeText* text);
VELL_API bool TextCharacterIteratorMoveNext(RuntimeObject* self);
// An Auto holding a Text.
VELL_API uint64_t TextCharacterIteratorValue(RuntimeObject* self);

VELL_API RuntimeObject* StringCharacterGetIterator(RuntimeText* text);
VELL_API bool StringCharacterIteratorMoveNext(RuntimeObject* self);
// A Variant holding a UTF-8 String.
VELL_API RuntimeObject* StringCharacterIteratorValue(RuntimeObject* self);

VELL_API RuntimeObject* TextCodepointGetIterator(RuntimeText* text);
VELL_API bool TextCodepointIteratorMoveNext(RuntimeObject* self);
// An Auto holding a UInt32.
VELL_API uint64_t TextCodepointIteratorValue(RuntimeObject* self);

// The members of String that think in Unicode. ToText raises for bytes that are invalid in the
// String's encoding, and UnsupportedFormatException for an encoding that it does not serve.
VELL_API RuntimeText* String_ToText(stringStorage* value);
// An array of UTF-8 Strings.
VELL_API RuntimeArray* String_Characters(stringStorage* value);
VELL_API int64_t String_CharacterCount(stringStorage* value);
// An array of Int64.
VELL_API RuntimeArray* String_Codepoints(stringStorage* value);

// Vell.Core.TextEncoding. Any name or alias of an ICU converter is accepted.
VELL_API RuntimeObject* TextEncoding_FromIANAName(RuntimeText* name);
VELL_API RuntimeText* TextEncoding_IANAName(RuntimeObject* self);
// The data are Vell.Core.MemoryBlocks. Without `allowLossy` an invalid character raises.
VELL_API RuntimeObject* TextEncoding_ConvertTextToData(RuntimeObject* self, RuntimeText* text,
                                                       bool allowLossy);
VELL_API RuntimeText* TextEncoding_ConvertDataToText(RuntimeObject* self, RuntimeObject* data,
                                                     bool allowLossy);

VELL_END_DECLS
