/*
 * Tests byte stores through their common read and write interface: one that keeps its own memory,
 * read-only ones, and one that works on an application's memory block. Helpers turn a read into
 * its bytes or nothing, so a short read and a failed one look different. Other tests put numbers
 * on top of a store and compare the exact bytes. The position carries over from one step to the
 * next, so the order of the statements matters.
 */
#include "services/files/byte_store.h"

#include "services/streams/byte_store_values.h"
#include "services/streams/memory_block_mechanism.h"
#include "standin/memory_blocks.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

using namespace std::string_literals;
using vell::FileHandle;
using vell::MemoryBlockMechanism;

// Nothing when the read fails.
std::optional<std::string> Read(vell::RandomAccessMechanism& store, size_t count) {
  std::string bytes(count, '?');
  // Starts at a wrong count so that a failing store which does not set it to 0 is caught below.
  uint32_t countRead = 99;
  const bool succeeded = store.Read(bytes.data(), std::ssize(bytes), &countRead);
  EXPECT_TRUE(succeeded || countRead == 0);
  return succeeded ? std::optional(bytes.substr(0, countRead)) : std::nullopt;
}

bool Write(vell::RandomAccessMechanism& store, std::string_view bytes) {
  return store.Write(bytes.data(), std::ssize(bytes));
}

std::string_view Contents(FileHandle& store) {
  return vell::ViewBytes(store.Data(), static_cast<size_t>(store.Length()));
}

TEST(FileHandle, OverwritesExtendsAndReadsUpToItsEnd) {
  FileHandle store;
  Write(store, "abcd");
  store.SetPosition(3);
  Write(store, "XYZ");
  EXPECT_EQ(Contents(store), "abcXYZ");
  // Two bytes are left here, so a request for ten succeeds with a short count. At the end a
  // request for one byte fails, while one for none still succeeds.
  store.SetPosition(4);
  EXPECT_EQ(Read(store, 10), "YZ");
  EXPECT_TRUE(store.IsEOF());
  EXPECT_EQ(Read(store, 1), std::nullopt);
  EXPECT_EQ(Read(store, 0), "");

  // The position was 6, so cutting to 4 pulls it back. Growing again must show zeros, not the old
  // "YZ".
  store.SetLength(4);
  EXPECT_EQ(store.Position(), 4);
  store.SetLength(6);
  EXPECT_EQ(Contents(store), "abcX\0\0"s);
}

TEST(FileHandle, IsUnchangedByImpossibleRequests) {
  FileHandle store;
  Write(store, "abcd");
  store.SetPosition(-1);
  EXPECT_EQ(store.Position(), 4);
  // A negative count or one beyond what can be allocated must be refused before a byte is touched.
  for (int64_t count : {int64_t{-1}, INT64_MAX / 2, INT64_MAX}) {
    EXPECT_FALSE(store.SetLength(count));
    EXPECT_FALSE(store.Write("", count));
  }
  EXPECT_EQ(Contents(store), "abcd");
}

TEST(ReadOnlyStores, RefuseToBeWritten) {
  vell::StringStorageMechanism text;
  text.SetString(Str("abc").Get());
  EXPECT_FALSE(Write(text, "x"));
  EXPECT_EQ(text.LastError(), 100);
  EXPECT_EQ(Read(text, 2), "ab");
  text.Close();
  EXPECT_EQ(Read(text, 1), std::nullopt);

  vell::FilePtr memory;
  EXPECT_FALSE(Write(memory, "x"));
  EXPECT_FALSE(memory.SetLength(1));
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("0", "0"));
}

TEST(ByteStoreValues, FollowTheStoresByteOrder) {
  FileHandle store;
  // Unswapped numbers put the low byte first: 2, 1. After SetSwapBytes() 258 becomes 0, 0, 1, 2.
  // Doubles have a switch of their own, so the first -2 still ends in 0xC0 and the second begins
  // with it.
  PutUInt16(store, 0x0102);
  store.SetSwapBytes();
  PutUInt32(store, 258);
  PutDouble(store, -2);
  store.SetSwapDoubles(true);
  PutDouble(store, -2);
  EXPECT_EQ(Contents(store), "\2\1\0\0\1\2\0\0\0\0\0\0\0\xC0\xC0\0\0\0\0\0\0\0"s);

  uint32_t integer = 0;
  double real = 0;
  store.SetPosition(2);
  EXPECT_TRUE(GetUInt32(store, integer));
  // 2 + 4 + 8 = 14 is the second double, which matches the order now set.
  store.SetPosition(14);
  EXPECT_TRUE(GetDouble(store, real));
  // Three bytes are too few for the integer; the failed read must leave 258 in place.
  store.SetPosition(store.Length() - 3);
  EXPECT_FALSE(GetUInt32(store, integer));
  EXPECT_EQ(integer, 258u);
  EXPECT_EQ(real, -2);
}

TEST(CompactInteger, HasAFixedFormat) {
  // The first byte holds six bits of the magnitude, 0x40 for a minus and 0x80 if more follow;
  // later bytes add seven higher bits. So 300 = 44 + 4 * 64 is 0xAC, 0x04. INT32_MIN has no sign
  // bit: its magnitude is 16 << 27.
  const std::pair<int32_t, std::string> cases[] = {{0, "\0"s},
                                                   {-5, "\x45"},
                                                   {63, "\x3F"},
                                                   {64, "\x80\x01"},
                                                   {-64, "\xC0\x01"},
                                                   {300, "\xAC\x04"},
                                                   {8192, "\x80\x80\x01"},
                                                   {1000000, "\x80\x89\x7A"},
                                                   {INT32_MAX, "\xBF\xFF\xFF\xFF\x0F"},
                                                   {INT32_MIN, "\x80\x80\x80\x80\x10"}};
  for (const auto& [value, bytes] : cases) {
    FileHandle store;
    WriteCompactInteger(store, value);
    EXPECT_EQ(Contents(store), bytes) << value;
    int32_t readBack = 1;
    store.SetPosition(0);
    EXPECT_TRUE(ReadCompactInteger(store, readBack));
    EXPECT_EQ(readBack, value);
  }
}

TEST(CompactInteger, SurvivesDamagedInput) {
  FileHandle store;
  // The first number runs on until 0x7F, whose bits lie far above the 32nd and must be dropped,
  // leaving 1. The last byte promises another that does not come, so the second read fails and
  // keeps that 1.
  Write(store, "\x81" + std::string(20, '\x80') + "\x7F\x80");
  store.SetPosition(0);
  int32_t value = 0;
  EXPECT_TRUE(ReadCompactInteger(store, value));
  EXPECT_FALSE(ReadCompactInteger(store, value));
  EXPECT_EQ(value, 1);
}

TEST(MemoryBlockMechanism, GrowsItsBlockInStepsAndTrimsItOnClosing) {
  const Object block = NewClassicBlock("0123456789");
  MemoryBlockMechanism store;
  store.Open(block);
  EXPECT_EQ(Read(store, 4), "0123");
  // Position 100 is cut to the end at 10, so X becomes the eleventh byte.
  store.SetPosition(100);
  Write(store, "X");
  EXPECT_EQ(memoryBlockGetSize(block), 42);
  EXPECT_EQ(store.Length(), 11);
  EXPECT_EQ(Read(store, 1), std::nullopt);
  store.Close();
  EXPECT_EQ(BlockBytes(block), "0123456789X");
  EXPECT_FALSE(Write(store, "X"));
}

TEST(MemoryBlockMechanism, WritesPastTheEndOfAShrunkenBlock) {
  const Object block = Own(newMemoryBlock(1000));
  MemoryBlockMechanism store;
  store.Open(block);
  store.SetPosition(900);
  // The position stays at 900 although the length drops to 0, so the write fills the gap with
  // zeros.
  store.SetLength(0);
  Write(store, "X");
  store.Close();
  EXPECT_EQ(BlockBytes(block), std::string(900, '\0') + "X");
}

TEST(MemoryBlockMechanism, RespectsAResizeByTheApplication) {
  const Object block = Own(newMemoryBlock(0));
  MemoryBlockMechanism store;
  store.Open(block);
  Write(store, "abcdef");
  // The store had written six bytes, but the new size of the block counts, also on closing.
  memoryBlockSetSize(block, 3);
  store.SetPosition(1);
  EXPECT_EQ(Read(store, 10), "bc");
  EXPECT_TRUE(store.IsEOF());
  store.Close();
  EXPECT_EQ(BlockBytes(block), "abc");
}

TEST(MemoryBlockMechanism, UsesForeignMemoryInPlace) {
  char foreign[] = "abcd";
  // A block over a bare pointer knows no size, hence the length of -1, and the writes land in the
  // array itself.
  const Object block = Own(PtrToMemoryBlock(foreign));
  MemoryBlockMechanism store;
  store.Open(block);
  Write(store, "XY");
  EXPECT_EQ(Read(store, 2), "cd");
  EXPECT_EQ(store.Length(), -1);
  EXPECT_FALSE(store.SetPosition(0x80000000));
  store.Open(nullptr);
  EXPECT_RAISED("NilObjectException");
  EXPECT_FALSE(store.IsEOF());

  store.Open(Own(PtrToMemoryBlock(nullptr)));
  EXPECT_FALSE(Write(store, "X"));
  EXPECT_EQ(Read(store, 1), std::nullopt);
  EXPECT_EQ(memoryBlockGetPtr(block), foreign);
  EXPECT_STREQ(foreign, "XYcd");
}

}  // namespace
}  // namespace test
