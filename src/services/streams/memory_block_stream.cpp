/*
 * Reads and writes a MemoryBlock in place at a position that the stream keeps itself. An operation
 * that moves data first makes sure that the stream is open, then that the range fits, and moves
 * the position after that, so a range failure leaves it where it was. A closed stream gives an
 * IOException, a bad range an OutOfBoundsException.
 */
#include "services/streams/memory_block_stream.h"

#include "core/exception/raise.h"
#include "values/memory/memory_block.h"

namespace vell {
namespace {

Failure BoundsFailure(const TextHandle& reason = {}) {
  return {MakeFrameworkException(OutOfBoundsExceptionClass, reason)};
}

Failure ClosedFailure() { return IOFailure("Cannot perform this operation on a closed stream"); }

Failure ReadPastEndFailure() { return BoundsFailure("Bytes to read exceeds MemoryBlock size"); }

}  // namespace

// mBlock keeps the object alive, and with it the data that mData points to.
MemoryBlockStreamImp::MemoryBlockStreamImp(RuntimeObject* block)
    : mBlock(block), mData(GetMemoryBlockData(block)) {}

ErrorOr<bool> MemoryBlockStreamImp::Close() {
  if (IsClosed()) return IOFailure("Stream already closed");
  // Cleared before the block is let go, so that mData does not point to freed data while the
  // release runs.
  mData = nullptr;
  mBlock = nullptr;
  return true;
}

// The position can lie beyond the end when the block was shrunk: position 10 in a block of 6 bytes
// is at the end.
bool MemoryBlockStreamImp::IsEOF() { return IsClosed() || mPosition >= mData->Size(); }

ErrorOr<uint64_t> MemoryBlockStreamImp::Length() {
  if (IsClosed()) return ClosedFailure();
  return mData->Size();
}

ErrorOr<bool> MemoryBlockStreamImp::SetLength(uint64_t length) {
  if (IsClosed()) return ClosedFailure();
  if (!mData->KnowsSize()) {
    return IOFailure("Cannot set the length of a MemoryBlock with unknown size");
  }
  return MemoryBlockResize(*mData, length);
}

ErrorOr<uint64_t> MemoryBlockStreamImp::Position() {
  if (IsClosed()) return ClosedFailure();
  return mPosition;
}

ErrorOr<bool> MemoryBlockStreamImp::SetPosition(uint64_t position) {
  if (IsClosed()) return ClosedFailure();
  // Asking for 0 bytes tests the position alone.
  if (!mData->Holds(position, 0)) return BoundsFailure("newPosition is out of range");
  mPosition = position;
  return true;
}

// Memory has no system handle, so every kind is refused, whether the stream is open or closed.
ErrorOr<intptr_t> MemoryBlockStreamImp::Handle(int64_t) {
  return IOFailure("The handle type requested is not supported");
}

ErrorOr<ObjectHandle> MemoryBlockStreamImp::Read(uint64_t count) {
  if (IsClosed()) return ClosedFailure();
  if (!RangeFits(mPosition, count, mData->Size())) return ReadPastEndFailure();
  ErrorOr<ObjectHandle> copy = mData->CopyOfRange(mPosition, count);
  // A copy that failed leaves the position, so the same bytes can be asked for again.
  if (copy.HasValue()) mPosition += count;
  return copy;
}

ErrorOr<TextHandle> MemoryBlockStreamImp::ReadText(uint64_t count,
                                                   const TextEncodingImp& encoding) {
  if (IsClosed()) return ClosedFailure();
  // No bytes are needed, so the range is not checked, even if the position is beyond the end.
  if (count == 0) return TextHandle();
  if (!RangeFits(mPosition, count, mData->Size())) return ReadPastEndFailure();
  const std::string_view bytes = ViewBytes(mData->At(mPosition), count);
  // The bytes count as read whatever the conversion makes of them.
  mPosition += count;
  return encoding.ConvertDataToText(bytes, Lossy::kYes);
}

ErrorOr<bool> MemoryBlockStreamImp::WriteBytes(std::string_view bytes) {
  if (IsClosed()) return ClosedFailure();
  ErrorOr<bool> result = MemoryBlockWriteAt(*mData, mPosition, bytes);
  if (result.HasValue()) mPosition += bytes.size();
  return result;
}

ErrorOr<bool> MemoryBlockStreamImp::Write(RuntimeObject* block) {
  const MemoryBlockData* source = block ? GetMemoryBlockData(block) : nullptr;
  // Nil writes nothing and succeeds, even on a closed stream, where the file stream gives a
  // NilObjectException.
  if (!source) return true;
  if (IsClosed()) return ClosedFailure();
  if (!source->KnowsSize()) return IOFailure("Cannot write a MemoryBlock of unknown size");
  return WriteBytes(source->Bytes());
}

ErrorOr<bool> MemoryBlockStreamImp::WriteText(const TextHandle& text,
                                              const TextEncodingImp& encoding) {
  if (text.IsEmpty()) return true;
  if (IsClosed()) return ClosedFailure();
  const std::string bytes = VELL_TRY(encoding.ConvertTextToData(text, Lossy::kYes));
  // A conversion that gives no bytes is a success and leaves the block alone.
  if (bytes.empty()) return true;
  return WriteBytes(bytes);
}

ErrorOr<bool> MemoryBlockStreamImp::ReadValueBytes(void* value, size_t size) {
  if (IsClosed()) return ClosedFailure();
  if (!mData->Holds(mPosition, size)) return BoundsFailure();
  CopyBytes(value, ViewBytes(mData->At(mPosition), size));
  // The byte order is the block's own, asked at each call. In a big-endian block 5 is 00 00 00 05;
  // reversed it is 05 00 00 00, which a little-endian processor reads as 5.
  if (!mData->IsLittleEndian()) ReverseBytes(value, size);
  mPosition += size;
  return true;
}

ErrorOr<bool> MemoryBlockStreamImp::WriteValueBytes(const void* value, size_t size) {
  if (IsClosed()) return ClosedFailure();
  // Values do not enlarge the block: 4 bytes at position 6 of a block of 8 fail, and nothing is
  // written.
  if (!mData->Holds(mPosition, size)) return BoundsFailure();
  CopyBytes(mData->At(mPosition), ViewBytes(value, size));
  // Reversed in the block after copying, because the caller's value must stay as it is.
  if (!mData->IsLittleEndian()) ReverseBytes(mData->At(mPosition), size);
  mPosition += size;
  return true;
}

}  // namespace vell
