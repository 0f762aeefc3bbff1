// The ways in which applications name a classic encoding: by fields, by name and by position.
#pragma once

#include <cstdint>

#include "core/encoding/encoding_code.h"
#include "core/string/string.h"

namespace vell {

inline constexpr uint32_t kUnicodeBase = TextEncodingBase(kEncodingUTF16);

// The last position of the Encodings module, which holds the system's encoding.
inline constexpr int64_t kSystemEncodingPosition = 96;

// An encoding as the properties of a TextEncoding show it.
struct EncodingFields {
  uint32_t base;
  uint32_t variant;
  uint32_t format;
};

// Only the Unicode codes are taken apart; any other is its own base.
EncodingFields DecomposeTextEncoding(TextEncodingCode code);

// The variant never enters the code. A Unicode format that has no code gives kEncodingUnknown.
TextEncodingCode ComposeTextEncoding(const EncodingFields& fields);

// Null when there is none.
const char* InternetName(const EncodingFields& fields);

// The encoding at a 1-based position of the Encodings module; kEncodingUnknown outside it.
TextEncodingCode EncodingAtPosition(int64_t position);

// The first position of that name, preferring one that can be converted; 0 when there is none.
int64_t PositionOfEncodingName(const string& name);

}  // namespace vell
