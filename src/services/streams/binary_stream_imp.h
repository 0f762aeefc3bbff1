#pragma once

#include <cstdint>
#include <string_view>

#include "base/bytes.h"
#include "core/encoding/text_encoding.h"
#include "core/exception/error_or.h"
#include "core/exception/raise.h"
#include "core/object/handle.h"
#include "core/text/text.h"

namespace vell {

// A Vell.IO.IOException, as the error of a result.
inline Failure IOFailure(const TextHandle& reason, int64_t errorNumber = 0) {
  // Applications see the number's low 32 bits, without a sign.
  const auto number = static_cast<uint32_t>(errorNumber);
  return {MakeFrameworkException(FrameworkIOExceptionClass, reason, number)};
}

// The typed stream behind the newer API's streams over files and memory blocks. Nothing here
// raises: a failure is the error of the result. A Boolean result that is no error is always true.
class BinaryStreamImp {
 public:
  BinaryStreamImp() = default;
  BinaryStreamImp(const BinaryStreamImp&) = delete;
  BinaryStreamImp& operator=(const BinaryStreamImp&) = delete;
  virtual ~BinaryStreamImp() = default;

  virtual ErrorOr<bool> Close() = 0;
  virtual bool IsClosed() = 0;
  virtual bool IsEOF() = 0;
  virtual ErrorOr<bool> Flush() = 0;
  virtual ErrorOr<uint64_t> Length() = 0;
  virtual ErrorOr<bool> SetLength(uint64_t length) = 0;
  virtual ErrorOr<uint64_t> Position() = 0;
  virtual ErrorOr<bool> SetPosition(uint64_t position) = 0;
  // The native handle of that kind.
  virtual ErrorOr<intptr_t> Handle(int64_t kind) = 0;

  // Exactly `count` bytes, as a Vell.Core.MemoryBlock or decoded with replacement.
  virtual ErrorOr<ObjectHandle> Read(uint64_t count) = 0;
  virtual ErrorOr<TextHandle> ReadText(uint64_t count, const TextEncodingImp& encoding) = 0;

  virtual ErrorOr<bool> WriteBytes(std::string_view bytes) = 0;
  // All of a Vell.Core.MemoryBlock.
  virtual ErrorOr<bool> Write(RuntimeObject* block) = 0;
  virtual ErrorOr<bool> WriteText(const TextHandle& text, const TextEncodingImp& encoding) = 0;

  bool LittleEndian() const { return mLittleEndian; }
  void SetLittleEndian(bool littleEndian) { mLittleEndian = littleEndian; }

  // An integer, float or double in the stream's byte order. A Boolean travels as an int8_t and a
  // Currency as an int64_t.
  template <typename T>
  ErrorOr<T> ReadValue() {
    T value{};
    VELL_TRY(ReadValueBytes(&value, sizeof value));
    return mLittleEndian ? value : SwapEndian(value);
  }

  template <typename T>
  ErrorOr<bool> WriteValue(T value) {
    if (!mLittleEndian) value = SwapEndian(value);
    return WriteValueBytes(&value, sizeof value);
  }

 private:
  // Move all the bytes of one value, or fail.
  virtual ErrorOr<bool> ReadValueBytes(void* value, size_t size) = 0;
  virtual ErrorOr<bool> WriteValueBytes(const void* value, size_t size) = 0;

  bool mLittleEndian = true;
};

}  // namespace vell
