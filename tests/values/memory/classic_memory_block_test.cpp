/*
 * The functions under test read and write numbers, strings, pointers and colours at byte offsets
 * of a memory block, and copy, slice, compare and resize blocks. Stored bytes are mostly checked
 * as a whole through BlockBytes, in the first test against what Python packs for the same values.
 * A block made with a size refuses what lies outside it, while one made around a foreign pointer
 * reports size -1 and has no end to check against. Failures show as an exception, as a null or
 * zero result, or as both.
 */
#include "vell/classic_memory_block.h"

#include <functional>

#include "standin/memory_blocks.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "vell/encoding.h"
#include "vell/streams.h"
#include "vell/string.h"

namespace test {
namespace {

using namespace std::string_literals;

constexpr uint32_t kUTF16BE = 0x10000100;
constexpr uint32_t kUTF32LE = 0x1C000100;

// The parameter is the block's byte order: true for little endian, false for big endian.
class ClassicRecord : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(LittleEndian, ClassicRecord, testing::Bool());

TEST_P(ClassicRecord, HasTheBytesThatPythonPacks) {
  // 77 is the sum of the fields below: 50 bytes of numbers, 1 for the boolean, 4 + 3 + 12 for the
  // C, counted and wide strings, and 7 for the last string.
  const Object block = Own(newMemoryBlock(77));
  MemoryBlockLittleEndianSetter(block, GetParam());
  memorySetInt8(block, 0, -2);
  // One byte is stored, so 0x1FE is cut to 0xFE.
  memorySetByte(block, 1, 0x1FE);
  memorySetShort(block, 2, -300);
  memorySetUInt16(block, 4, 65000);
  memorySetLong(block, 6, -70000);
  memorySetUInt32(block, 10, 0x81020304);
  memorySetInt64(block, 14, -5'000'000'000);
  memorySetUInt64(block, 22, UINT64_MAX - 1);
  memorySetCurrency(block, 30, 12'5000);
  memorySetSingle(block, 38, 1.5f);
  memorySetDouble(block, 42, -0.1);
  memorySetBoolean(block, 50, true);
  memorySetCString(block, 51, Str("abc"));
  memorySetPString(block, 55, Str("hi"));
  // Each character takes four bytes and a zero unit ends the string, so offsets 58 to 69 are used.
  memorySetWString(block, 58, Str("é😀"));
  // The text has 4 bytes and the field 7; the other three must be zero, because Python's 7s pads
  // with zeros.
  memorySetString(block, 70, 7, Str("tail"));

  // With "<" or ">" struct uses standard sizes without padding, so its fields fall on the offsets
  // used above. 3p is a length byte followed by at most two characters.
  const char* script = R"(
import struct, sys
sys.stdout.buffer.write(struct.pack(sys.argv[1] + 'bBhHiIqQqfd?4s3p3I7s', -2, 0xFE, -300, 65000,
    -70000, 0x81020304, -5000000000, 2**64 - 2, 125000, 1.5, -0.1, True, b'abc', b'hi',
    0xE9, 0x1F600, 0, b'tail')))";
  EXPECT_EQ(BlockBytes(block),
            RunProgram({"python3", "-c", script, GetParam() ? "<" : ">"}).output);

  EXPECT_EQ(memoryGetInt8(block, 0), -2);
  EXPECT_EQ(memoryGetByte(block, 1), 0xFE);
  EXPECT_EQ(memoryGetShort(block, 2), -300);
  EXPECT_EQ(memoryGetUShort(block, 4), 65000);
  EXPECT_EQ(memoryGetLong(block, 6), -70000);
  EXPECT_EQ(memoryGetUInt64(block, 22), UINT64_MAX - 1);
  EXPECT_EQ(memoryGetSingle(block, 38), 1.5f);
  EXPECT_EQ(memoryGetDouble(block, 42), -0.1);
  // The byte at offset 1 is 0xFE: a value other than 1 also reads as true.
  EXPECT_TRUE(memoryGetBoolean(block, 1));
  EXPECT_EQ(Take(memoryGetCString(block, 51)), "abc");
  EXPECT_EQ(Take(memoryGetPString(block, 55)), "hi");
  const String wide = Own(memoryGetWString(block, 58));
  // The string is little endian UTF-32 in both runs, so the units of a big endian block are
  // swapped on reading.
  EXPECT_EQ(Bytes(wide), "\xE9\0\0\0\0\xF6\1\0"s);
  EXPECT_EQ(wide->mEncoding, kUTF32LE);

  const Object stream = New("BinaryStream");
  BinaryStringMemoryBlockCtor(stream, block);
  // From 42 on, each read has to start where the one before ended: at 50, 51, 55 and 58. The
  // numbers come out right in both runs because the stream reads in the block's byte order.
  BinaryStreamSetPosition(stream, 0, 42);
  EXPECT_EQ(BinaryStreamReadDouble(stream), -0.1);
  EXPECT_TRUE(BinaryStreamReadBoolean(stream));
  EXPECT_EQ(Take(BinaryStreamRead(stream, 4, nullptr)), "abc\0"s);
  EXPECT_EQ(Take(BinaryStreamReadPString(stream, nullptr)), "hi");
  EXPECT_EQ(BinaryStreamReadUInt32(stream), U'é');
}

TEST(ClassicMemoryBlock, RefusesHostileOffsets) {
  const Object block = NewClassicBlock("12345678");
  const Object other = NewClassicBlock("abcdefgh");
  const String text = Str("x");
  // Each row uses the hostile number as an offset, a length or a count and keeps its other
  // arguments valid, so the refusal can be put down to that number.
  const std::function<void(int64_t)> accesses[] = {
      [&](int64_t offset) { EXPECT_EQ(memoryGetUInt8(block, offset), 0); },
      [&](int64_t offset) { EXPECT_EQ(memoryGetPtr(block, offset), nullptr); },
      [&](int64_t offset) { EXPECT_EQ(memoryGetColor(block, offset, 24), 0u); },
      [&](int64_t offset) { EXPECT_EQ(memoryGetCString(block, offset), nullptr); },
      [&](int64_t offset) { EXPECT_EQ(memoryGetPString(block, offset), nullptr); },
      [&](int64_t offset) { EXPECT_EQ(memoryGetWString(block, offset), nullptr); },
      [&](int64_t offset) { EXPECT_EQ(memoryGetString(block, offset, 2, nullptr), nullptr); },
      [&](int64_t length) { EXPECT_EQ(memoryGetString(block, 2, length, nullptr), nullptr); },
      [&](int64_t offset) { memorySetDouble(block, offset, 1); },
      [&](int64_t offset) { memorySetColor(block, offset, 24, 1); },
      [&](int64_t offset) { memorySetCString(block, offset, text); },
      [&](int64_t offset) { memorySetPString(block, offset, text); },
      [&](int64_t offset) { memorySetWString(block, offset, text); },
      [&](int64_t length) { memorySetString(block, 2, length, text); },
      [&](int64_t offset) { memoryCopyBytes(block, other, offset, 2, 0); },
      [&](int64_t offset) { memoryCopyBytes(block, other, 0, 2, offset); },
      [&](int64_t count) { memoryCopyBytes(block, other, 2, count, 2); },
  };
  for (const auto& access : accesses) {
    // 8 is the first offset behind an 8-byte block. For INT64_MAX a bounds check cannot simply add
    // the row's offset of 2 to the length, since that sum overflows.
    for (int64_t hostile : {INT64_MIN, int64_t{-1}, int64_t{8}, INT64_MAX}) {
      access(hostile);
      EXPECT_RAISED("OutOfBoundsException")
          << "access " << &access - accesses << " with " << hostile;
    }
  }
  // The refused setters must not have written a part of their value before raising.
  EXPECT_EQ(BlockBytes(block), "12345678");
}

TEST(ClassicMemoryBlock, RefusesWhatRunsPastItsEnd) {
  const Object block = NewClassicBlock("\5abcd");
  // As a C string the five bytes lack a zero, as a counted string the first byte claims 5 where 4
  // follow, and as a wide string one unit is followed by a single stray byte.
  for (auto* get : {memoryGetCString, memoryGetPString, memoryGetWString}) {
    EXPECT_EQ(get(block, 0), nullptr);
    EXPECT_RAISED("OutOfBoundsException");
  }
  // 1 + 4 = 5 just fits, while 2 + 4 = 6 is one byte too many. The five characters written below
  // fail likewise, as their zero would be the sixth byte.
  EXPECT_EQ(memoryGetLong(block, 1), 0x64636261);
  EXPECT_EQ(memoryGetLong(block, 2), 0);
  EXPECT_RAISED("OutOfBoundsException");
  memorySetCString(block, 0, Str("12345"));
  EXPECT_RAISED("OutOfBoundsException");
}

TEST(ClassicMemoryBlock, FailsToBeMadeInTwoWays) {
  for (int64_t size : {int64_t{-1}, INT64_MAX}) {
    // The function reports failure by returning null, the constructor by raising. A negative size
    // counts as out of memory here, unlike in memoryBlockSetSize.
    EXPECT_EQ(newMemoryBlock(size), nullptr);
    memoryBlockNewConstructor(New("MemoryBlock"), size);
    EXPECT_RAISED("OutOfMemoryException");
  }
  // A block of size 0 has no data pointer, and even reading zero bytes at offset 0 is out of
  // bounds.
  const Object empty = Own(newMemoryBlock(0));
  EXPECT_EQ(memoryBlockGetPtr(empty), nullptr);
  memoryGetString(empty, 0, 0, nullptr);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_EQ(memoryGetString(NewClassicBlock(""), 0, 0, nullptr), nullptr);
}

TEST(ClassicMemoryBlock, KeepsItsLeadingBytesWhenResized) {
  const Object block = NewClassicBlock("abcd");
  // Shrinking drops "cd" for good, so growing again shows zeros there. The two refused sizes raise
  // different exceptions and leave the four bytes as they are.
  memoryBlockSetSize(block, 2);
  memoryBlockSetSize(block, 4);
  memoryBlockSetSize(block, -1);
  EXPECT_RAISED("OutOfBoundsException");
  memoryBlockSetSize(block, INT64_MAX);
  EXPECT_RAISED("OutOfMemoryException");
  EXPECT_EQ(BlockBytes(block), "ab\0\0"s);
  memoryBlockSetSize(block, 0);
  EXPECT_EQ(memoryBlockGetPtr(block), nullptr);
}

TEST(ClassicMemoryBlock, LeavesForeignMemoryUncheckedAndUnowned) {
  char foreign[] = "abcdef";
  // The block starts at 'c' and knows no size, so offset -2 reaches the 'a' in front of it.
  const Object block = Own(PtrToMemoryBlock(foreign + 2));
  EXPECT_EQ(memoryGetByte(block, -2), 'a');
  EXPECT_EQ(Own(memoryGetCString(block, 0))->mEncoding, kASCII);
  EXPECT_EQ(BlockBytes(Own(MemoryBlockMidB3(block, 1, 2))), "de");
  // Counting from the right needs a known end, so the result is null.
  EXPECT_EQ(MemoryBlockRightB(block, 1), nullptr);
  EXPECT_EQ(BlockBytes(block), "");

  // Size 0 has no effect on such a block, which still reports -1. Size 2 gives it two zeroed bytes
  // of its own; the foreign bytes are neither copied nor changed.
  memoryBlockSetSize(block, 0);
  EXPECT_EQ(memoryBlockGetSize(block), -1);
  memoryBlockSetSize(block, 2);
  EXPECT_EQ(BlockBytes(block), "\0\0"s);
  EXPECT_STREQ(foreign, "abcdef");
}

TEST(ClassicMemoryBlock, StoresPointersToOtherBlocks) {
  const Object target = NewClassicBlock("abc");
  const Object block = Own(newMemoryBlock(8));
  // The stored address leads back to target's bytes, as reading 'b' at offset 1 shows. A stored
  // null comes back as null, not as a block around null.
  memorySetPtr(block, 0, target);
  EXPECT_EQ(memoryGetByte(Own(memoryGetPtr(block, 0)), 1), 'b');
  memorySetPtr(block, 0, nullptr);
  EXPECT_EQ(memoryGetPtr(block, 0), nullptr);
}

TEST(ClassicMemoryBlock, StoresColoursAtThreeDepths) {
  // Depth 16 keeps the top five bits of each colour: 0x22, 0x33 and 0x44 become 4, 6 and 8, packed
  // as 4 << 10 | 6 << 5 | 8 = 0x10C8 and read back as 0x203040. Depth 24 leaves the fourth byte
  // alone. Depth 32 stores the top byte 0x11 too, but reading drops it. Depth 8 writes nothing and
  // reads 0.
  const std::tuple<int64_t, bool, std::string, uint32_t> cases[] = {
      {16, true, "\xC8\x10\0\0"s, 0x203040},
      {16, false, "\x10\xC8\0\0"s, 0x203040},
      {24, true, "\x44\x33\x22\0"s, 0x223344},
      {24, false, "\x22\x33\x44\0"s, 0x223344},
      {32, true, "\x44\x33\x22\x11"s, 0x223344},
      {32, false, "\x11\x22\x33\x44"s, 0x223344},
      {8, true, "\0\0\0\0"s, 0},
  };
  for (const auto& [depth, littleEndian, bytes, readBack] : cases) {
    const Object block = Own(newMemoryBlock(4));
    MemoryBlockLittleEndianSetter(block, littleEndian);
    memorySetColor(block, 0, depth, 0x11223344);
    EXPECT_EQ(BlockBytes(block), bytes) << depth;
    EXPECT_EQ(memoryGetColor(block, 0, depth), readBack) << depth;
  }
}

TEST(ClassicMemoryBlock, CutsAndLabelsStrings) {
  const Object block = Own(newMemoryBlock(256));
  // The single length byte counts up to 255, so 45 of the 300 characters are cut. Length byte and
  // text then fill the block exactly.
  memorySetPString(block, 0, Str(std::string(300, 'x')));
  EXPECT_EQ(Take(memoryGetPString(block, 0)), std::string(255, 'x'));
  // Length 2 cuts the text to "ab", which overwrites the length byte and the first x. The next
  // read therefore sees "abx".
  memorySetString(block, 0, 2, Str("abcdef"));
  const String labelled = Own(memoryGetString(block, 0, 3, Own(GetEncodingObjectFromCode(kUTF8))));
  EXPECT_EQ(Bytes(labelled), "abx");
  EXPECT_EQ(labelled->mEncoding, kUTF8);
  EXPECT_EQ(Own(memoryGetString(block, 0, 3, nullptr))->mEncoding, kNoEncoding);
}

TEST(ClassicMemoryBlock, WritesOneWideUnitForEachCodePoint) {
  const Object block = Own(newMemoryBlock(12));
  // Text without an encoding is taken byte by byte, so the two UTF-8 bytes of é become two units.
  memorySetWString(block, 0, Str("\xC3\xA9", kNoEncoding));
  EXPECT_EQ(BlockBytes(block), "\xC3\0\0\0\xA9\0\0\0\0\0\0\0"s);
  // The surrogates D83D and DE00 join into the one unit 0x1F600. With its terminator it ends
  // exactly at byte 12.
  memorySetWString(block, 4, Str("\xD8\x3D\xDE\x00"s, kUTF16BE));
  EXPECT_EQ(memoryGetUInt32(block, 4), 0x1F600u);
}

TEST(ClassicMemoryBlock, CopiesBetweenAndWithinBlocks) {
  const Object block = NewClassicBlock("abcdef");
  // Source bytes 0 to 3 overlap destination bytes 2 to 5. A plain forward copy would read bytes it
  // had already replaced and give "ababab".
  memoryCopyBytes(block, block, 0, 4, 2);
  EXPECT_EQ(BlockBytes(block), "ababcd");
  char foreign[] = "XY";
  const Object unknown = Own(PtrToMemoryBlock(foreign));
  memoryCopyBytes(block, unknown, 0, 2, 4);
  EXPECT_EQ(BlockBytes(block), "ababXY");

  const Object null = Own(PtrToMemoryBlock(nullptr));
  // A source of unknown size is accepted above, but a known source into an unknown destination is
  // refused. A null source is refused even for zero bytes.
  const std::tuple<Object, Object, int64_t> refused[] = {{unknown, block, 1},
                                                         {unknown, unknown, -1},
                                                         {unknown, null, 1},
                                                         {null, unknown, 1},
                                                         {block, nullptr, 0}};
  for (const auto& [destination, source, count] : refused) {
    memoryCopyBytes(destination, source, 0, count, 0);
    EXPECT_RAISED("OutOfBoundsException");
  }
}

TEST(ClassicMemoryBlock, ClipsSlices) {
  const Object block = NewClassicBlock("abcdef");
  MemoryBlockLittleEndianSetter(block, false);
  EXPECT_FALSE(MemoryBlockLittleEndianGetter(Own(MemoryBlockLeftB(block, 1))));
  // The range from -2 to 2 is clipped to 0 to 2, which leaves three bytes.
  EXPECT_EQ(BlockBytes(Own(MemoryBlockMidB3(block, -2, 5))), "abc");
  EXPECT_EQ(BlockBytes(Own(MemoryBlockMidB3(block, 4, INT64_MAX))), "ef");
  EXPECT_EQ(BlockBytes(Own(MemoryBlockMidB2(block, 3))), "def");
  EXPECT_EQ(BlockBytes(Own(MemoryBlockMidB2(block, INT64_MIN))), "abcdef");
  EXPECT_EQ(BlockBytes(Own(MemoryBlockRightB(block, 2))), "ef");
  EXPECT_EQ(BlockBytes(Own(MemoryBlockRightB(block, INT64_MAX))), "abcdef");
  // A range without a byte inside the block gives null, not an empty block. INT64_MIN + INT64_MAX
  // is -1, so the second range ends before the start.
  EXPECT_EQ(MemoryBlockMidB3(block, 6, 1), nullptr);
  EXPECT_EQ(MemoryBlockMidB3(block, INT64_MIN, INT64_MAX), nullptr);
  EXPECT_EQ(MemoryBlockRightB(block, INT64_MIN), nullptr);
  EXPECT_EQ(MemoryBlockLeftB(Own(PtrToMemoryBlock(nullptr)), 1), nullptr);
}

TEST(ClassicMemoryBlock, ComparesAndJoins) {
  char foreign[2] = {};
  const Object unknown = Own(PtrToMemoryBlock(foreign));
  // Null equals an empty block, and two blocks of unknown size are equal although their addresses
  // differ. Bytes are compared as unsigned values before lengths matter: 0xFF against 1 gives the
  // difference 254, not just a sign.
  const std::tuple<Object, Object, int64_t> cases[] = {
      {nullptr, nullptr, 0},
      {nullptr, NewClassicBlock(""), 0},
      {nullptr, NewClassicBlock("a"), -1},
      {nullptr, unknown, -1},
      {unknown, Own(PtrToMemoryBlock(foreign + 1)), 0},
      {NewClassicBlock("ab"), NewClassicBlock("abc"), -1},
      {NewClassicBlock("\xFF"), NewClassicBlock("\1\1"), 254},
  };
  for (const auto& [a, b, order] : cases) {
    EXPECT_EQ(MemoryBlockCompareOperator(a, b), order);
    EXPECT_EQ(MemoryBlockCompareOperator(b, a), -order);
  }
  EXPECT_EQ(BlockBytes(Own(MemoryBlockAddOperator(NewClassicBlock("ab"), NewClassicBlock("c")))),
            "abc");
  EXPECT_EQ(memoryBlockGetSize(Own(MemoryBlockAddOperator(nullptr, unknown))), 0);
}

}  // namespace
}  // namespace test
