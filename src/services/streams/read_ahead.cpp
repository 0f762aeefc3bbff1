#include "services/streams/read_ahead.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/bytes.h"
#include "services/streams/byte_line.h"
#include "services/streams/classic_stream.h"
#include "values/memory/growable_bytes.h"

namespace vell {
namespace {

template <typename Unit>
Unit LoadUnit(const char* bytes, TextEncodingCode encoding) {
  return IsBigEndianEncoding(encoding) ? LoadBigEndian<Unit>(bytes) : LoadUnaligned<Unit>(bytes);
}

// The first code unit of the bytes, which hold at least one.
uint32_t FirstUnit(std::string_view bytes, TextEncodingCode encoding) {
  if (IsUTF16Encoding(encoding)) return LoadUnit<uint16_t>(bytes.data(), encoding);
  if (IsUTF32Encoding(encoding)) return LoadUnit<uint32_t>(bytes.data(), encoding);
  return static_cast<uint8_t>(bytes.front());
}

// The bytes before the first CR or LF; without either, all that make up whole code units.
size_t LengthOfLine(std::string_view bytes, TextEncodingCode encoding) {
  const size_t unitSize = CodeUnitSize(encoding);
  if (unitSize == 1) return LengthOfByteLine(bytes);
  size_t length = 0;
  for (; length + unitSize <= bytes.size(); length += unitSize) {
    const uint32_t unit = FirstUnit(bytes.substr(length), encoding);
    if (unit == '\r' || unit == '\n') break;
  }
  return length;
}

// Nil for no bytes, and Nil with ENOMEM when there is no memory for them.
string LineOf(RandomAccessMechanism& store, std::string_view bytes, TextEncodingCode encoding) {
  string line(bytes, encoding);
  if (line.IsEmpty() && !bytes.empty()) store.SetLastError(ENOMEM);
  return line;
}

// Collects the pieces of one result.
class Gatherer {
 public:
  explicit Gatherer(RandomAccessMechanism& store) : mStore(store) {}

  bool Append(std::string_view piece) {
    if (mBytes.Append(piece, kMaxStringLength)) return true;
    mStore.SetLastError(ENOMEM);
    return false;
  }

  string Finish(std::string_view lastPiece, TextEncodingCode encoding) {
    if (mBytes.Size() == 0) return {lastPiece, encoding};
    if (!Append(lastPiece)) return {};
    string result(mBytes.View(), encoding);
    if (result.IsEmpty()) mStore.SetLastError(ENOMEM);
    return result;
  }

 private:
  RandomAccessMechanism& mStore;
  GrowableBytes mBytes;
};

}  // namespace

bool ReadAhead::Refill(RandomAccessMechanism& store) {
  const uint32_t kept = mEnd - mNext;
  std::memmove(mBytes.data(), mBytes.data() + mNext, kept);
  uint32_t arrived = 0;
  store.ReadSome(mBytes.data() + kept, kCapacity - kept, &arrived);
  mNext = 0;
  mEnd = kept + arrived;
  mMayHoldCarriageReturn = Bytes().find('\r') != std::string_view::npos;
  return arrived > 0;
}

std::string_view ReadAhead::Take(size_t count) {
  const std::string_view taken = Bytes().substr(0, count);
  mNext += static_cast<uint32_t>(taken.size());
  return taken;
}

string ReadAhead::Read(RandomAccessMechanism& store, int64_t count, TextEncodingCode encoding) {
  string bytes;
  char* contents = count > 0 ? bytes.Allocate(static_cast<uint64_t>(count)) : nullptr;
  if (!contents) return {};
  FinishLineEnd(store);
  const size_t buffered = Take(bytes.Length()).copy(contents, bytes.Length());
  const int64_t missing = count - static_cast<int64_t>(buffered);
  uint32_t arrived = 0;
  if (missing > 0) store.Read(contents + buffered, missing, &arrived);
  return FinishRead(std::move(bytes), buffered + arrived, encoding);
}

string ReadAhead::ReadAll(RandomAccessMechanism& store, TextEncodingCode encoding) {
  FinishLineEnd(store);
  Gatherer all(store);
  do {
    if (!all.Append(Take(kCapacity))) return {};
  } while (Refill(store));
  return all.Finish({}, encoding);
}

string ReadAhead::ReadLineFurther(RandomAccessMechanism& store, TextEncodingCode encoding) {
  if (CodeUnitSize(encoding) > 1) return GatherLine(store, encoding);
  // The start of a line that runs past the buffer's end is moved to its front, to be joined there
  // by what follows.
  for (size_t searched = 0; !mMayHoldCarriageReturn;) {
    const std::string_view bytes = Bytes();
    const size_t length = bytes.find('\n', searched);
    if (length != bytes.npos) {
      mNext += static_cast<uint32_t>(length) + 1;
      return LineOf(store, bytes.substr(0, length), encoding);
    }
    if (bytes.size() == kCapacity) break;
    searched = bytes.size();
    // What is left is the last line. A second read could wait again for a terminal's end.
    if (!Refill(store)) return LineOf(store, Take(kCapacity), encoding);
  }
  return GatherLine(store, encoding);
}

string ReadAhead::GatherLine(RandomAccessMechanism& store, TextEncodingCode encoding) {
  Gatherer line(store);
  do {
    const std::string_view piece = Take(LengthOfLine(Bytes(), encoding));
    if (Count() >= CodeUnitSize(encoding)) {
      string result = line.Finish(piece, encoding);
      SkipLineEnd(store, encoding);
      return result;
    }
    if (!line.Append(piece)) return {};
  } while (Refill(store));
  // A file may end in the middle of a code unit.
  return line.Finish(Take(kCapacity), encoding);
}

void ReadAhead::SkipLineEnd(RandomAccessMechanism& store, TextEncodingCode encoding) {
  if (FirstUnit(Take(CodeUnitSize(encoding)), encoding) != '\r') return;
  // A writer that waits for an answer to each line would wait for ever.
  if (Count() < CodeUnitSize(encoding) && !store.IsInputAtHand()) {
    mLineFeedMayFollow = encoding;
    return;
  }
  if (Count() < CodeUnitSize(encoding)) Refill(store);
  SkipLineFeed(encoding);
}

void ReadAhead::SkipLineFeed(TextEncodingCode encoding) {
  const uint32_t unitSize = CodeUnitSize(encoding);
  if (Count() >= unitSize && FirstUnit(Bytes(), encoding) == '\n') Take(unitSize);
}

void ReadAhead::FinishLineEndFurther(RandomAccessMechanism& store) {
  const TextEncodingCode encoding = *std::exchange(mLineFeedMayFollow, std::nullopt);
  if (Count() < CodeUnitSize(encoding)) Refill(store);
  SkipLineFeed(encoding);
}

}  // namespace vell
