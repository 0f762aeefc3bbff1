// Bytes spelled as printable text. The bytes are taken as they are, never converted.
#pragma once

#include "core/string/string.h"

namespace vell {

// Escapes everything but ASCII letters, digits, "-", "_" and "."; labelled ASCII.
string URLPercentEncode(StringRef bytes);
// A "%" without two hexadecimal digits after it stands for itself.
string URLPercentDecode(StringRef text, TextEncodingCode encoding);

// Two upper-case digits for each byte; labelled UTF-8.
string EncodeHexString(StringRef bytes, bool withSpaces);
// Skips separators between pairs and drops a lone last digit; labelled UTF-8.
string DecodeHexString(StringRef text);

// Stops at the first byte outside the alphabet, be it padding or a line break. Unlabelled.
string DecodeBase64String(StringRef text);

}  // namespace vell
