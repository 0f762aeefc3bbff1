// Conversion of classic Strings between encodings, through iconv. Usable from any thread.
#pragma once

#include <string_view>

#include "core/encoding/encoding_code.h"
#include "core/string/string.h"

namespace vell {

// The name by which iconv knows the encoding; null when it cannot be converted.
const char* IconvNameForEncoding(TextEncodingCode code);

// Converts bytes whatever their label. A character that the target lacks is transliterated and a
// damaged code unit becomes "?". Nil when either encoding cannot be converted.
string IconvConvert(std::string_view bytes, TextEncodingCode from, TextEncodingCode to);

// The text in another encoding. It is handed back as it is when either encoding is unknown; Nil
// when either cannot be converted.
string ConvertStringEncoding(StringRef text, TextEncodingCode to);

// Like ConvertStringEncoding, but Nil unless the target can express every character.
string ConvertStringEncodingExactly(StringRef text, TextEncodingCode to);

// Whether ConvertStringEncoding leaves the bytes as they are, changing the label at most.
bool KeepsItsBytes(TextEncodingCode from, TextEncodingCode to);

// A String with the bytes that ConvertStringEncoding gives, for a caller that needs no label.
inline string WithBytesIn(TextEncodingCode encoding, StringRef text) {
  return KeepsItsBytes(text.Encoding(), encoding) ? string(text)
                                                  : ConvertStringEncoding(text, encoding);
}

string ConvertToSystemEncoding(StringRef text);

// How bytes of unknown encoding are read when they have to be read as text.
constexpr TextEncodingCode GetSystemTextEncoding() { return kEncodingUTF8; }

// The encoding itself, or the system's in place of an unknown one.
constexpr TextEncodingCode EffectiveEncoding(TextEncodingCode code) {
  return code == kEncodingUnknown ? GetSystemTextEncoding() : code;
}

// The encoding of the characters that key presses deliver.
constexpr TextEncodingCode GetKeyboardTextEncoding() { return kEncodingISOLatin1; }

// UTF-8 for every font. Without a name the last answer is repeated, which is ASCII at first.
TextEncodingCode FontNameTextEncoding(StringRef fontName);

// The encoding in which two Strings can be joined without losing text. Unless `allowUnicode` is
// set, that is kEncodingUnknown whenever one of them would have to be converted.
TextEncodingCode CombineEncodings(TextEncodingCode a, TextEncodingCode b, bool allowUnicode);

// Converts the two Strings as far as needed to join or compare their bytes, and returns the
// encoding that then fits both; kEncodingUnknown when there is none.
TextEncodingCode MakeEncodingsCompatible(string& first, string& second);

// Returns use(bytes of a, bytes of b, encoding) for the two Strings made compatible.
template <typename Use>
auto WithCompatibleBytes(StringRef a, StringRef b, Use use) {
  const TextEncodingCode shared = CombineEncodings(a.Encoding(), b.Encoding(), false);
  if (shared != kEncodingUnknown) return use(a.View(), b.View(), shared);

  string first(a);
  string second(b);
  const TextEncodingCode encoding = MakeEncodingsCompatible(first, second);
  return use(first.View(), second.View(), encoding);
}

}  // namespace vell
