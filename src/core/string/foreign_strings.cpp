#include "core/string/foreign_strings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <unordered_map>

#include "base/bytes.h"
#include "base/check.h"
#include "core/encoding/conversion.h"
#include "core/string/number_strings.h"
#include "core/string/string.h"
#include "vell/string.h"

namespace vell {
namespace {

// The lock counts of the buffers of one character type. Other addresses are ignored.
template <typename Char>
class BufferLocks {
 public:
  static BufferLocks& Instance() {
    static auto& sInstance = *new BufferLocks;
    return sInstance;
  }

  Char* Register(Char* buffer) {
    if (!buffer) buffer = static_cast<Char*>(std::calloc(1, sizeof(Char)));
    const std::lock_guard lock(mMutex);
    if (buffer) mCounts[buffer] = 1;
    return buffer;
  }

  void Lock(const Char* buffer) {
    const std::lock_guard lock(mMutex);
    if (const auto found = mCounts.find(buffer); found != mCounts.end()) ++found->second;
  }

  void Unlock(const Char* buffer) {
    const std::lock_guard lock(mMutex);
    const auto found = mCounts.find(buffer);
    if (found == mCounts.end() || --found->second > 0) return;
    mCounts.erase(found);
    std::free(const_cast<Char*>(buffer));
  }

  void Swap(const Char* newBuffer, const Char* oldBuffer) {
    Lock(newBuffer);
    Unlock(oldBuffer);
  }

 private:
  std::mutex mMutex;
  std::unordered_map<const Char*, int64_t> mCounts;
};

using CStringLocks = BufferLocks<char>;
using PStringLocks = BufferLocks<uint8_t>;
using WStringLocks = BufferLocks<wchar_t>;

// What stands for Nil, and for a buffer that could not be had. It is never registered.
template <typename Char>
const Char* EmptyBuffer() {
  static Char sEmpty = 0;
  return &sEmpty;
}

// A registered copy of the bytes with a zero character after them.
template <typename Char>
const Char* NewBuffer(std::string_view bytes) {
  const size_t count = bytes.size() / sizeof(Char);
  auto* result = static_cast<Char*>(std::malloc((count + 1) * sizeof(Char)));
  if (!VELL_CHECK(result)) return EmptyBuffer<Char>();
  std::memcpy(result, bytes.data(), count * sizeof(Char));
  result[count] = 0;
  return BufferLocks<Char>::Instance().Register(result);
}

}  // namespace

char* RegisterNewCString(char* buffer) { return CStringLocks::Instance().Register(buffer); }

uint8_t* RegisterNewPString(uint8_t* buffer) { return PStringLocks::Instance().Register(buffer); }

wchar_t* RegisterNewWString(wchar_t* buffer) { return WStringLocks::Instance().Register(buffer); }

}  // namespace vell

using namespace vell;

const char* StringToCString(stringStorage* text) {
  return text ? NewBuffer<char>(StringRef(text).View()) : EmptyBuffer<char>();
}

stringStorage* StringFromCString(const char* buffer) {
  return string(buffer, kEncodingASCII).Release();
}

void RuntimeLockCString(const char* buffer) { CStringLocks::Instance().Lock(buffer); }

void RuntimeUnlockCString(const char* buffer) { CStringLocks::Instance().Unlock(buffer); }

void RuntimeSwapCStringLocks(const char* newBuffer, const char* oldBuffer) {
  CStringLocks::Instance().Swap(newBuffer, oldBuffer);
}

const uint8_t* StringToPString(stringStorage* text) {
  if (!text) return EmptyBuffer<uint8_t>();
  const std::string_view contents = StringRef(text).View().substr(0, UINT8_MAX);
  return NewBuffer<uint8_t>(std::string(1, static_cast<char>(contents.size())).append(contents));
}

stringStorage* StringFromPString(const uint8_t* buffer) {
  return string::FromPascalBuffer(buffer).Release();
}

void RuntimeLockPString(const uint8_t* buffer) { PStringLocks::Instance().Lock(buffer); }

void RuntimeUnlockPString(const uint8_t* buffer) { PStringLocks::Instance().Unlock(buffer); }

void RuntimeSwapPStringLocks(const uint8_t* newBuffer, const uint8_t* oldBuffer) {
  PStringLocks::Instance().Swap(newBuffer, oldBuffer);
}

const wchar_t* StringToWString(stringStorage* text) {
  const string source(text);
  const string labelled = source.WithEncoding(EffectiveEncoding(source.Encoding()));
  return NewBuffer<wchar_t>(ConvertStringEncoding(labelled, kEncodingUTF32LE).View());
}

stringStorage* StringFromWString(const wchar_t* buffer) {
  string result;
  if (buffer) result.AssignWString(buffer, std::wcslen(buffer));
  return result.Release();
}

void LockWString(const wchar_t* buffer) { WStringLocks::Instance().Lock(buffer); }

void UnlockWString(const wchar_t* buffer) { WStringLocks::Instance().Unlock(buffer); }

void SwapWStringLocks(const wchar_t* newBuffer, const wchar_t* oldBuffer) {
  WStringLocks::Instance().Swap(newBuffer, oldBuffer);
}

uint32_t StringToOSType(stringStorage* text) {
  const string macRoman = ConvertStringEncoding(text, kEncodingMacRoman);
  // The zeros that follow every String pad a short one.
  return LoadBigEndian<uint32_t>(macRoman.IsEmpty() ? "????" : macRoman.CString());
}

stringStorage* StringFromOSType(uint32_t code) { return OSTypeToString(code).Release(); }

const void* StringToCFString(stringStorage*) { return nullptr; }

stringStorage* StringFromCFString(const void*) { return nullptr; }

void LockCFString(const void*) {}

void UnlockCFString(const void*) {}

void SwapCFStringLocks(const void*, const void*) {}
