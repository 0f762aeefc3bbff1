/*
 * Checks the stream that reads and writes a memory block in place, looking both at what the stream
 * returns and at the block's bytes afterwards. The block is shared: the stream holds a reference
 * until it is closed, and a change of the block's length or byte order through either side affects
 * the other. Failures come as results and are raised as runtime exceptions to be compared by class
 * and message.
 */
#include "services/streams/memory_block_stream.h"

#include "standin/memory_blocks.h"
#include "tests/support/runtime.h"
#include "vell/memory_block.h"

namespace test {
namespace {

using namespace std::string_literals;
using vell::MemoryBlockStreamImp;
using vell::UTF8Encoding;

constexpr char kIOException[] = "Vell.IO.IOException";

template <typename T>
testing::AssertionResult Fails(vell::ErrorOr<T> result, const char* exception,
                               const char* message) {
  result.RaiseIfError();
  return TakeRaised(exception, message);
}

// Makes a block over memory it did not allocate, which must stay valid while the block uses it. A
// size of UINT64_MAX stands for an unknown size.
Object Wrap(void* pointer, uint64_t size) {
  Object block = New("Vell.Core.MemoryBlock");
  MemoryBlock_ConstructorFromPtrWithSize(block, pointer, size);
  return block;
}

TEST(MemoryBlockStream, AppliesItsOwnByteOrderOnTopOfTheBlocks) {
  const Object block = NewBlock("\1\2\1\2\1\2..");
  MemoryBlockStreamImp stream(block);
  EXPECT_EQ(stream.ReadValue<uint16_t>().Value(), 0x0201);
  stream.SetLittleEndian(false);
  EXPECT_EQ(stream.ReadValue<uint16_t>().Value(), 0x0102);
  // Two reversals cancel out: with block and stream both big-endian, bytes 1, 2 read as 0x0201
  // again, and 0x0304 below is stored as 4, 3.
  MemoryBlock_SetLittleEndian(block, false);
  EXPECT_EQ(stream.ReadValue<uint16_t>().Value(), 0x0201);
  EXPECT_TRUE(stream.WriteValue<uint16_t>(0x0304).Value());
  EXPECT_EQ(BlockBytes(block), "\1\2\1\2\1\2\4\3");
  EXPECT_TRUE(stream.IsEOF());
}

TEST(MemoryBlockStream, EnlargesItsBlockForBytesAndTextButNotForValues) {
  const Object block = NewBlock("abcd");
  MemoryBlockStreamImp stream(block);
  EXPECT_TRUE(stream.SetPosition(2).Value());
  // Four bytes do not fit in the two after position 2. The failure must leave block and position
  // alone, since "XYZ" then lands at 2.
  EXPECT_TRUE(Fails(stream.WriteValue<int32_t>(1), "OutOfBoundsException", ""));
  EXPECT_TRUE(stream.WriteBytes("XYZ").Value());
  EXPECT_TRUE(stream.WriteText("é", UTF8Encoding()).Value());
  // Source and target are the same block, which grows from 7 to 14 bytes during the write. Exactly
  // the seven bytes it held before must be copied.
  EXPECT_TRUE(stream.Write(block).Value());
  EXPECT_EQ(BlockBytes(block), "abXYZéabXYZé");

  // Shortening to 12 cuts off the second "é" but leaves the position at 14. The next write
  // therefore fills bytes 12 and 13 with zeros and puts "!" at 14.
  EXPECT_TRUE(stream.SetLength(12).Value());
  EXPECT_TRUE(stream.WriteBytes("!").Value());
  EXPECT_EQ(BlockBytes(block), "abXYZéabXYZ\0\0!"s);
}

TEST(MemoryBlockStream, ReadsExactlyWhatIsAskedOrNothing) {
  constexpr char kPastEnd[] = "Bytes to read exceeds MemoryBlock size";
  MemoryBlockStreamImp stream(NewBlock("abé"));
  EXPECT_EQ(BlockBytes(stream.Read(2).Value().Get()), "ab");
  EXPECT_TRUE(Fails(stream.Read(3), "OutOfBoundsException", kPastEnd));
  // Position 2 plus UINT64_MAX wraps around to 1, so a bounds check that simply adds them would
  // let this through.
  EXPECT_TRUE(Fails(stream.ReadText(UINT64_MAX, UTF8Encoding()), "OutOfBoundsException", kPastEnd));
  EXPECT_TRUE(Fails(stream.ReadValue<float>(), "OutOfBoundsException", ""));
  EXPECT_TRUE(Fails(stream.SetPosition(5), "OutOfBoundsException", "newPosition is out of range"));
  EXPECT_TRUE(Fails(stream.SetLength(UINT64_MAX), "OutOfMemoryException",
                    "Not enough memory to resize MemoryBlock"));
  // Still finds "é" at position 2, so none of the failures above moved the stream.
  EXPECT_EQ(Bytes(stream.ReadText(2, UTF8Encoding()).Value().Get()), "é");
  EXPECT_TRUE(stream.Read(0).Value());
}

TEST(MemoryBlockStream, NeverGrowsIntoForeignMemory) {
  char foreign[] = "abcd";
  const Object block = Wrap(foreign, 2);
  // Three bytes exceed the block's two, so it moves to memory of its own. Not even the first two
  // bytes may reach the old memory.
  EXPECT_TRUE(MemoryBlockStreamImp(block).WriteBytes("XYZ").Value());
  EXPECT_EQ(BlockBytes(block), "XYZ");
  EXPECT_STREQ(foreign, "abcd");

  const Object unknown = Wrap(foreign, UINT64_MAX);
  MemoryBlockStreamImp stream(unknown);
  EXPECT_TRUE(Fails(stream.SetLength(1), kIOException,
                    "Cannot set the length of a MemoryBlock with unknown size"));
  EXPECT_TRUE(
      Fails(stream.Write(unknown), kIOException, "Cannot write a MemoryBlock of unknown size"));
  EXPECT_TRUE(Fails(stream.Handle(1), kIOException, "The handle type requested is not supported"));
}

TEST(MemoryBlockStream, AcceptsOnlyEmptyWritesOnceClosed) {
  constexpr char kClosed[] = "Cannot perform this operation on a closed stream";
  const Object block = NewBlock("abcd");
  MemoryBlockStreamImp stream(block);
  EXPECT_TRUE(stream.Close().Value());
  // Only the test's own reference remains, so Close gave up the stream's.
  EXPECT_EQ(block->refCount, 1u);
  EXPECT_TRUE(stream.IsClosed() && stream.IsEOF() && stream.Flush().Value());
  EXPECT_TRUE(stream.Write(nullptr).Value() && stream.WriteText({}, UTF8Encoding()).Value());

  EXPECT_TRUE(Fails(stream.Close(), kIOException, "Stream already closed"));
  EXPECT_TRUE(Fails(stream.Length(), kIOException, kClosed));
  EXPECT_TRUE(Fails(stream.SetPosition(0), kIOException, kClosed));
  // Reading nothing still fails on a closed stream, whereas the empty writes above succeed.
  EXPECT_TRUE(Fails(stream.ReadText(0, UTF8Encoding()), kIOException, kClosed));
  EXPECT_TRUE(Fails(stream.ReadValue<int8_t>(), kIOException, kClosed));
  EXPECT_TRUE(Fails(stream.WriteValue(1.0), kIOException, kClosed));
  EXPECT_TRUE(Fails(stream.Write(block), kIOException, kClosed));
}

}  // namespace
}  // namespace test
