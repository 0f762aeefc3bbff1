// The classic TextEncoding and TextConverter classes and the Encodings module. Nothing here raises:
// what cannot be done gives Nil.
#pragma once

#include "vell/string.h"

VELL_BEGIN_DECLS

// Encoding: the shared object of the String's encoding; Nil if that is unknown or cannot be
// converted.
VELL_API RuntimeObject* StringGetEncoding(stringStorage* text);
// DefineEncoding: the same bytes under another label, which is "unknown" for Nil.
VELL_API stringStorage* StringSetEncoding(stringStorage* text, RuntimeObject* encoding);
// ConvertEncoding: what the target lacks is transliterated, and damaged input becomes "?".
VELL_API stringStorage* StringConvertEncoding(stringStorage* text, RuntimeObject* encoding);

// A new object. The format selects among the Unicode encodings (base 0x100).
VELL_API RuntimeObject* getTextEncoding(int64_t base, int64_t variant, int64_t format);
// The encoding of that name, in any case.
VELL_API RuntimeObject* getInternetTextEncoding(stringStorage* name);
VELL_API RuntimeObject* getFontTextEncoding(stringStorage* fontName);
// ISO-2022-JP, EUC-JP or Shift-JIS for bytes of unknown encoding, or Nil when they do not tell. A
// labelled String gives its own encoding.
VELL_API RuntimeObject* guessJapaneseEncoding(stringStorage* text);

// The encodings of the Encodings module by position, 1 to 96. The last, the system's, is not
// counted.
VELL_API RuntimeObject* EncodingsGetter(int64_t position);
VELL_API int64_t EncodingsCount(void);
// The index counts from 0.
VELL_API RuntimeObject* EncodingsGetFromIndex(int64_t index);
VELL_API RuntimeObject* EncodingsGetFromCode(uint32_t code);

// The one shared object of a code; Nil if the code is "unknown" or cannot be converted.
VELL_API RuntimeObject* GetEncodingObjectFromCode(uint32_t code);
// The object's code; 0xFFFF ("unknown") for Nil.
VELL_API uint32_t GetEncodingFromTEObject(RuntimeObject* encoding);

VELL_API int64_t TextEncodingcodeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t textEncodingBaseGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t textEncodingVariantGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t textEncodingFormatGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* textEncodingInternetName(RuntimeObject* self);
// One character from its code in this encoding. UTF-16 also takes a surrogate pair packed with its
// high unit on top.
VELL_API stringStorage* TextEncodingChr(RuntimeObject* self, int64_t value);
VELL_API bool TextEncodingEquals(RuntimeObject* self, RuntimeObject* other);
VELL_API bool TextEncodingIsValidData(RuntimeObject* self, stringStorage* data);

VELL_API RuntimeObject* getTextConverter(RuntimeObject* input, RuntimeObject* output);
// Reads the bytes in the converter's input encoding, whatever their label.
VELL_API stringStorage* textConverterConvert(RuntimeObject* self, stringStorage* text);
// A converter keeps nothing between calls, so these two have nothing to do.
VELL_API void textConverterClear(RuntimeObject* self);
VELL_API void textConverterDestructor(RuntimeObject* self);

VELL_END_DECLS
