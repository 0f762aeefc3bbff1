/*
 * Carries out the reference counting behind Ref and converts between plain bytes and the library's
 * strings and texts. Text takes a detour through a String in both directions.
 */
#include "standin/values.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "vell/string.h"
#include "vell/text.h"

namespace standin {

void Lock(RuntimeObject* object) { RuntimeLockObject(object); }
void Lock(RuntimeArray* array) { Lock(reinterpret_cast<RuntimeObject*>(array)); }
void Lock(stringStorage* string) { RuntimeLockString(string); }
void Lock(RuntimeText* text) { RuntimeLockText(text); }
void Unlock(RuntimeObject* object) { RuntimeUnlockObject(object); }
void Unlock(RuntimeArray* array) { Unlock(reinterpret_cast<RuntimeObject*>(array)); }
void Unlock(stringStorage* string) { RuntimeUnlockString(string); }
void Unlock(RuntimeText* text) { RuntimeUnlockText(text); }

// An empty literal is the null string, which Bytes turns back into an empty one.
String Str(std::string_view bytes, uint32_t encoding) {
  if (bytes.empty()) return nullptr;
  // A pad byte and the length byte precede the contents, and four zero bytes follow them.
  auto* record =
      static_cast<stringStorage*>(std::calloc(1, sizeof(stringStorage) + bytes.size() + 6));
  // This one reference is the one that Own takes over below, so no Lock is needed.
  record->mRefCount = 1;
  record->mLength = bytes.size();
  record->mEncoding = encoding;
  record->mBuffer = reinterpret_cast<uint8_t*>(record + 1) + 1;
  // The length byte stops at 255, while mLength holds the full size: 300 bytes give 255 here and
  // 300 there.
  record->mBuffer[0] = std::min<size_t>(bytes.size(), 255);
  std::memcpy(record->mBuffer + 1, bytes.data(), bytes.size());
  return Own(record);
}

Text Txt(std::string_view utf8) { return Own(RuntimeTextFromOldString(Str(utf8))); }

std::string Bytes(stringStorage* string) {
  if (!string) return {};
  return {reinterpret_cast<const char*>(string->mBuffer + 1), string->mLength};
}

// The conversion makes a new String, which Take releases once its bytes are copied.
std::string Bytes(RuntimeText* text) { return Take(RuntimeStringFromText(text)); }

}  // namespace standin
