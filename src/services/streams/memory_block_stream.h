#pragma once

#include <cstdint>

#include "services/streams/binary_stream_imp.h"

namespace vell {

class MemoryBlockData;

// The stream over a Vell.Core.MemoryBlock, whose size is the stream's length. Writing bytes or text
// enlarges the block, but writing a value does not. The block's byte order applies on top of the
// stream's, so that two big-endian flags cancel.
class MemoryBlockStreamImp final : public BinaryStreamImp {
 public:
  // Keeps the block until the stream is closed.
  explicit MemoryBlockStreamImp(RuntimeObject* block);

  ErrorOr<bool> Close() override;
  bool IsClosed() override { return mData == nullptr; }
  bool IsEOF() override;
  ErrorOr<bool> Flush() override { return true; }
  ErrorOr<uint64_t> Length() override;
  ErrorOr<bool> SetLength(uint64_t length) override;
  ErrorOr<uint64_t> Position() override;
  ErrorOr<bool> SetPosition(uint64_t position) override;
  ErrorOr<intptr_t> Handle(int64_t kind) override;

  ErrorOr<ObjectHandle> Read(uint64_t count) override;
  ErrorOr<TextHandle> ReadText(uint64_t count, const TextEncodingImp& encoding) override;

  ErrorOr<bool> WriteBytes(std::string_view bytes) override;
  ErrorOr<bool> Write(RuntimeObject* block) override;
  ErrorOr<bool> WriteText(const TextHandle& text, const TextEncodingImp& encoding) override;

 private:
  ErrorOr<bool> ReadValueBytes(void* value, size_t size) override;
  ErrorOr<bool> WriteValueBytes(const void* value, size_t size) override;

  ObjectHandle mBlock;
  MemoryBlockData* mData;  // the block's; null once closed
  uint64_t mPosition = 0;
};

}  // namespace vell
