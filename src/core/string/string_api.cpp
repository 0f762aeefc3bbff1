// What compiled code needs to hold Strings in variables and structures.
#include "base/bytes.h"
#include "base/check.h"
#include "core/string/string.h"
#include "core/string/string_ops.h"
#include "vell/string.h"

using namespace vell;

namespace {

void SetStructureField(void* buffer, int32_t offset, int32_t size, StringRef value) {
  if (size == 0 || !VELL_CHECK(offset >= 0) || !VELL_CHECK_AS(buffer, "buf")) return;
  GetStringOps().GetBytes(value, static_cast<uint8_t*>(buffer) + offset, size, kEncodingUnknown);
}

}  // namespace

void RuntimeLockString(stringStorage* text) { RetainStringStorage(text); }

void RuntimeUnlockString(stringStorage* text) { ReleaseStringStorage(text); }

void RuntimeLockUnlockStrings(stringStorage* newValue, stringStorage* oldValue) {
  if (newValue == oldValue) return;
  RetainStringStorage(newValue);
  ReleaseStringStorage(oldValue);
}

stringStorage* RuntimeAddString(stringStorage* first, stringStorage* second) {
  return Concatenate(first, second).Release();
}

stringStorage* RuntimeGetStructureString(const void* buffer, int32_t offset, int32_t size) {
  if (!buffer || size < 1) return nullptr;
  const std::string_view field = ViewBytes(static_cast<const uint8_t*>(buffer) + offset, size);
  return string(field.substr(0, field.find_last_not_of('\0') + 1), kEncodingUnknown).Release();
}

void RuntimeSetStructureString(void* buffer, int32_t offset, int32_t size, stringStorage* value) {
  SetStructureField(buffer, offset, size, value);
}

void RuntimeSetStructureWString(void* buffer, int32_t offset, int32_t size, stringStorage* value) {
  SetStructureField(buffer, offset, size, string(value).ToUTF16());
}

stringStorage* RuntimeGetStructureContents(const void* structure, uint32_t length) {
  return structure ? string(ViewBytes(structure, length), kEncodingUnknown).Release() : nullptr;
}
