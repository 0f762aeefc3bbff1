#include "services/files/byte_store.h"

#include <algorithm>
#include <cstring>

#include "base/check.h"

namespace vell {

void FilePtr::SetBuffer(const void* data, int64_t length) {
  mData = static_cast<const uint8_t*>(data);
  mLength = std::max<int64_t>(length, 0);
  mPosition = 0;
}

bool FilePtr::Read(void* buffer, int64_t count, uint32_t* countRead) {
  if (countRead) *countRead = 0;
  if (count == 0) return true;
  if (count < 0 || IsEOF()) return false;
  count = std::min(count, mLength - mPosition);
  std::memmove(buffer, mData + mPosition, static_cast<size_t>(count));
  mPosition += count;
  if (countRead) *countRead = static_cast<uint32_t>(count);
  return true;
}

bool FilePtr::Write(const void*, int64_t) {
  VELL_FAIL("0");
  return false;
}

bool FilePtr::SetPosition(int64_t position) {
  mPosition = position < 0 ? mLength : std::min(position, mLength);
  return true;
}

bool FilePtr::SetLength(int64_t) {
  VELL_FAIL("0");
  return false;
}

void StringStorageMechanism::SetString(StringRef text) {
  mText = string(text);
  SetBuffer(mText.Data(), static_cast<int64_t>(mText.Length()));
}

bool StringStorageMechanism::Write(const void*, int64_t) {
  SetLastError(kReadOnlyError);
  return false;
}

bool StringStorageMechanism::Close() {
  SetString({});
  return true;
}

bool StringStorageMechanism::SetLength(int64_t) {
  SetLastError(kReadOnlyError);
  return false;
}

bool FileHandle::Write(const void* buffer, int64_t count) {
  if (count == 0) return true;
  const int64_t start = Position();
  if (count < 0 || count > INT64_MAX - start) return false;
  if (start + count > Length() && !SetLength(start + count)) return false;
  std::memmove(mBytes.Data() + start, buffer, static_cast<size_t>(count));
  return SetPosition(start + count);
}

bool FileHandle::SetLength(int64_t length) {
  if (length < 0 || !mBytes.Resize(static_cast<uint64_t>(length))) return false;
  const int64_t position = Position();
  SetBuffer(mBytes.Data(), length);
  return SetPosition(position);
}

}  // namespace vell
