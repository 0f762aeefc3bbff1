#pragma once

#include <cstdint>
#include <optional>

#include "services/files/byte_store.h"
#include "values/memory/classic_memory_block.h"

namespace vell {

// The byte store over a classic MemoryBlock. Writing enlarges the block in steps, and closing gives
// back what was not used. A block of unknown size is read and written without any limit.
class MemoryBlockMechanism final : public RandomAccessMechanism {
 public:
  ~MemoryBlockMechanism() override { Close(); }

  // Raises NilObjectException, and changes nothing, for Nil.
  void Open(RuntimeObject* block);

  bool Read(void* buffer, int64_t count, uint32_t* countRead) override;
  bool Write(const void* buffer, int64_t count) override;
  bool Close() override;
  bool IsEOF() override;
  bool SetPosition(int64_t position) override;
  // -1 for a block of unknown size.
  int64_t Length() override;
  bool SetLength(int64_t length) override;
  int64_t Position() override { return mPosition; }

 private:
  bool GrowForWriting(int64_t count);

  vell::Handle<MemoryBlockObject> mBlock;
  int64_t mPosition = 0;
  int64_t mLength = 0;
  // The size to which Write last enlarged the block. Any other size is the application's choice.
  std::optional<int64_t> mGrownSize;
};

}  // namespace vell
