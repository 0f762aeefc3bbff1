/*
 * Values, strings and ranges are written to memory blocks and compared with the exact bytes
 * expected, in both byte orders. Blocks either own their bytes or wrap foreign memory, with or
 * without a known size, and much of the testing is about that difference: when bytes are copied,
 * when they are shared and which checks apply. The later tests share a fixture whose blocks must
 * survive refused calls unchanged. Those calls are listed in tables of lambdas with the message
 * each must raise, and one helper runs them row by row.
 */
#include "vell/memory_block.h"

#include <functional>

#include "standin/memory_blocks.h"
#include "tests/support/runtime.h"
#include "vell/array.h"
#include "vell/string.h"

namespace test {
namespace {

using namespace std::string_literals;

// The largest value marks an unknown size, so UINT64_MAX - 1 is the largest size that counts as
// known.
constexpr uint64_t kNoSize = UINT64_MAX;

// The block refers to the caller's memory, which must outlive it. A null pointer or a size of 0
// raises in the constructor, but the block is still returned, and the refusal tables rely on that.
Object Wrap(void* pointer, uint64_t size = kNoSize) {
  Object block = New("Vell.Core.MemoryBlock");
  MemoryBlock_ConstructorFromPtrWithSize(block, pointer, size);
  return block;
}

Ref<RuntimeArray> ByteArray(std::string_view bytes) {
  return Own(RuntimeCreateByteArrayFromBuffer(bytes.data(), static_cast<int32_t>(bytes.size())));
}

// A call and the message with which it is refused.
struct Refusal {
  std::function<void()> call;
  const char* message;
};

// An empty message in a row means that the exception carries none. The loop takes rows by
// reference because the row number is computed from the element's address.
void ExpectRefusals(const char* exception, std::initializer_list<Refusal> refusals) {
  for (const Refusal& refusal : refusals) {
    refusal.call();
    EXPECT_RAISED(exception, refusal.message) << "row " << &refusal - refusals.begin();
  }
}

TEST(MemoryBlock, StoresValuesInItsByteOrder) {
  const Object block = NewBlock(std::string(15, '.'));
  // The first value is written little endian as 02 01, before the order changes. Read back as big
  // endian it is 0x0201.
  MemoryBlock_SetUInt16Value(block, 0, 0x0102);
  MemoryBlock_SetLittleEndian(block, false);
  MemoryBlock_SetUInt32Value(block, 2, 0x11223344);
  MemoryBlock_SetDoubleValue(block, 6, -2);
  MemoryBlock_SetBooleanValue(block, 14, 7);
  EXPECT_EQ(BlockBytes(block), "\2\1\x11\x22\x33\x44\xC0\0\0\0\0\0\0\0\7"s);
  EXPECT_EQ(MemoryBlock_Int16Value(block, 0), 0x0201);
  // The reads need not match the writes. The double -2 begins with C0 00 00 00, which is also -2
  // as a big endian single, and the eight bytes from offset 7 end in the boolean's 7.
  EXPECT_EQ(MemoryBlock_SingleValue(block, 6), -2);
  EXPECT_EQ(MemoryBlock_Int64Value(block, 7), 7);
  // The boolean keeps its raw byte 7 and is not reduced to 1.
  EXPECT_EQ(MemoryBlock_BooleanValue(block, 14), 7);
  // Offset 1 shows that a pointer may be stored unaligned; the same pointer comes back.
  MemoryBlock_SetPtrValue(block, 1, block);
  EXPECT_EQ(MemoryBlock_PtrValue(block, 1), block.Get());
}

TEST(MemoryBlock, StoresTerminatedStrings) {
  const Object block = NewBlock(std::string(12, '.'));
  MemoryBlock_SetLittleEndian(block, false);
  // Two characters and a zero unit of four bytes each fill the 12 bytes exactly.
  MemoryBlock_SetWStringValue(block, 0, L"A😀");
  EXPECT_EQ(BlockBytes(block), "\0\0\0A\0\1\xF6\0\0\0\0\0"s);
  wchar_t* wide = MemoryBlock_WStringValue(block, 0);
  EXPECT_STREQ(wide, L"A😀");
  // Strings returned by the getters are handed back through the unlock call that belongs to their
  // type.
  UnlockWString(wide);

  MemoryBlock_SetCStringValue(block, 8, "abc");
  char* narrow = MemoryBlock_CStringValue(block, 9);
  EXPECT_STREQ(narrow, "bc");
  RuntimeUnlockCString(narrow);

  // An empty string writes just its terminator: one zero byte at 8 and four at 4. The "bc" behind
  // the first stays.
  MemoryBlock_SetCStringValue(block, 8, "");
  MemoryBlock_SetWStringValue(block, 4, L"");
  EXPECT_EQ(BlockBytes(block), "\0\0\0A\0\0\0\0\0bc\0"s);
}

TEST(MemoryBlock, StoresAStringThatLiesInsideIt) {
  const Object block = NewBlock("A\0\0\0B\0\0\0\0\0\0\0...."s);
  MemoryBlock_SetLittleEndian(block, false);
  // The source is the block's own start, read as 'A', 'B' and a zero unit. Writing 'A' at offset 4
  // replaces the source's 'B', so the string has to be taken in full before the first write.
  MemoryBlock_SetWStringValue(block, 4, static_cast<const wchar_t*>(MemoryBlock_Data(block)));
  EXPECT_EQ(BlockBytes(block), "A\0\0\0\0\0\0A\0\0\0B\0\0\0\0"s);
}

TEST(MemoryBlock, GrowsAndShrinksAndKeepsItsByteOrder) {
  const Object block = NewBlock("");
  MemoryBlock_SetLittleEndian(block, false);
  // The steps give "ad", "abd", "abcd", "abcdef" and, after two bytes are removed at 3, "abcf".
  MemoryBlock_AppendBytes(block, ByteArray("ad"));
  MemoryBlock_InsertMemoryBlock(block, 1, NewBlock("b"));
  MemoryBlock_InsertBytes(block, 2, ByteArray("c"));
  MemoryBlock_AppendMemoryBlock(block, NewBlock("ef"));
  MemoryBlock_Remove(block, 3, 2);
  EXPECT_EQ(BlockBytes(block), "abcf");

  // Removing the last bytes leaves no data pointer, yet the byte order set at the start is kept.
  MemoryBlock_Remove(block, 0, 4);
  EXPECT_EQ(MemoryBlock_Data(block), nullptr);
  EXPECT_FALSE(MemoryBlock_LittleEndian(block));
}

TEST(MemoryBlock, CanBeItsOwnSource) {
  const Object block = NewBlock("abc");
  // Appending gives "abcabc". Inserting that at 1 puts six bytes between 'a' and "bcabc", so the
  // source must be read as it was before the gap opened.
  MemoryBlock_AppendMemoryBlock(block, block);
  MemoryBlock_InsertMemoryBlock(block, 1, block);
  EXPECT_EQ(BlockBytes(block), "aabcabcbcabc");
  // The first four bytes, "aabc", move to offset 1 and overlap themselves.
  MemoryBlock_MidAssignMemoryBlock(block, 1, 4, block);
  // The wrapped source points into the block's own memory. If growing moves that memory, the ten
  // bytes have to be copied before the old memory is released.
  MemoryBlock_AppendMemoryBlock(block, Wrap(static_cast<char*>(MemoryBlock_Data(block)) + 2, 10));
  EXPECT_EQ(BlockBytes(block), "aaabcbcbcabcabcbcbcabc");
}

TEST(MemoryBlock, MovesOutOfWrappedMemoryToChangeItsSize) {
  char foreign[] = "abcd";
  // Only "ab" belongs to this block, so 'X' follows it in memory of the block's own and does not
  // overwrite the foreign 'c'.
  const Object appended = Wrap(foreign, 2);
  MemoryBlock_AppendBytes(appended, ByteArray("X"));
  const Object shortened = Wrap(foreign, 4);
  // Shortening also moves the bytes to owned memory, so the 'Y' written next does not reach the
  // foreign array.
  MemoryBlock_Remove(shortened, 0, 1);
  MemoryBlock_SetUInt8Value(shortened, 0, 'Y');
  EXPECT_EQ(BlockBytes(appended), "abX");
  EXPECT_EQ(BlockBytes(shortened), "Ycd");
  EXPECT_STREQ(foreign, "abcd");
}

TEST(MemoryBlock, CopiesOwnedBytesButSharesWrappedOnes) {
  const Object original = New("Vell.Core.MemoryBlock");
  MemoryBlock_ConstructorFromBytes(original, ByteArray("abc"));
  MemoryBlock_SetLittleEndian(original, false);
  // Owned bytes are duplicated at a new address, and the byte order goes along.
  const Object clone = Own(MemoryBlock_Clone(original));
  EXPECT_NE(MemoryBlock_Data(clone), MemoryBlock_Data(original));
  EXPECT_EQ(BlockBytes(clone), "abc");
  EXPECT_FALSE(MemoryBlock_LittleEndian(clone));

  char foreign[] = "abcd";
  const Object copy = New("Vell.Core.MemoryBlock");
  // A copy of a wrapped block points to the same foreign memory and also has no known size.
  MemoryBlock_ConstructorCopy(copy, Wrap(foreign));
  EXPECT_EQ(MemoryBlock_Data(copy), foreign);
  EXPECT_EQ(MemoryBlock_Size(copy), kNoSize);
}

TEST(MemoryBlock, GivesAndTakesRanges) {
  const Object block = NewBlock("abcdef");
  MemoryBlock_SetLittleEndian(block, false);
  // Zero bytes are a valid range and give a block, as does Mid at offset 6, the very end. The byte
  // order is passed on even then.
  EXPECT_FALSE(MemoryBlock_LittleEndian(Own(MemoryBlock_Left(block, 0))));
  EXPECT_EQ(BlockBytes(Own(MemoryBlock_Left(block, 2))), "ab");
  EXPECT_EQ(BlockBytes(Own(MemoryBlock_Mid(block, 2))), "cdef");
  EXPECT_EQ(BlockBytes(Own(MemoryBlock_Mid(block, 6))), "");
  EXPECT_EQ(BlockBytes(Own(MemoryBlock_MidWithLength(block, 2, 3))), "cde");
  EXPECT_EQ(BlockBytes(Own(MemoryBlock_Right(block, 2))), "ef");

  // Both calls take the first bytes of a source that is longer than needed: "12" from "123" and
  // "45" from "456".
  MemoryBlock_LeftAssignMemoryBlock(block, 2, NewBlock("123"));
  MemoryBlock_RightAssignMemoryBlock(block, 2, NewBlock("456"));
  EXPECT_EQ(BlockBytes(block), "12cd45");
  // An empty array is accepted here because zero bytes are asked for. The next calls turn "12cd45"
  // into "L2cd45", "L2Md45" and "L2Md4R".
  MemoryBlock_LeftAssignBytes(block, 0, ByteArray(""));
  MemoryBlock_LeftAssignBytes(block, 1, ByteArray("LL"));
  MemoryBlock_MidAssignBytes(block, 2, 1, ByteArray("MM"));
  MemoryBlock_RightAssignBytes(block, 1, ByteArray("RR"));
  EXPECT_EQ(BlockBytes(block), "L2Md4R");
}

TEST(MemoryBlock, OfUnknownSizeIsNeverChecked) {
  char foreign[] = "abcdef";
  const Object block = New("Vell.Core.MemoryBlock");
  MemoryBlock_ConstructorFromPtr(block, foreign);
  EXPECT_EQ(BlockBytes(Own(MemoryBlock_Left(block, 3))), "abc");
  // The view reports size 0 although it has bytes behind it, and it shares the foreign memory.
  // Writing at its offset 1 changes foreign byte 2 + 1 = 3.
  const Object view = Own(MemoryBlock_Mid(block, 2));
  EXPECT_EQ(MemoryBlock_Size(view), 0u);
  MemoryBlock_SetUInt8Value(view, 1, 'X');
  EXPECT_STREQ(foreign, "abcXef");
}

TEST(MemoryBlock, ComparesBySizeThenBytesOrByAddress) {
  char foreign[] = "zza";
  // This view has size 0 and points to the second character, which sets its size order against its
  // address order in the last two pairs.
  const Object view = Own(MemoryBlock_Mid(Wrap(foreign), 1));
  // The size decides first, so "z" comes before "aa", and an unknown size ranks above a known one.
  // Bytes are unsigned, so 0x7F comes before 0x80. Two blocks of unknown size are ordered by
  // address.
  const std::pair<Object, Object> ascending[] = {
      {nullptr, NewBlock("")},
      {NewBlock("z"), NewBlock("aa")},
      {NewBlock("a\x7F"), NewBlock("a\x80")},
      {Wrap(foreign), Wrap(foreign + 2)},
      {Wrap(foreign + 2, 1), Wrap(foreign)},
      {view, Wrap(foreign, 1)},
      {view, Wrap(foreign)},
  };
  for (const auto& [a, b] : ascending) {
    EXPECT_LT(MemoryBlock_Compare(a, b), 0);
    EXPECT_GT(MemoryBlock_Compare(b, a), 0);
  }
  EXPECT_EQ(MemoryBlock_Compare(NewBlock("ab"), NewBlock("ab")), 0);
  // Blocks at the same address are equal even if their sizes differ. The views below are equal
  // because their sizes are 0, although their addresses differ.
  EXPECT_EQ(MemoryBlock_Compare(Wrap(foreign, 1), Wrap(foreign, 2)), 0);
  EXPECT_EQ(MemoryBlock_Compare(view, NewBlock("")), 0);
  EXPECT_EQ(MemoryBlock_Compare(view, Own(MemoryBlock_Mid(Wrap(foreign), 2))), 0);
}

TEST(MemoryBlock, CountsAMatchFromTheOffset) {
  const Object block = NewBlock("abcabc");
  // The match lies at position 3, and 3 - 1 = 2 is returned. A caller has to add the offset to get
  // the position in the block.
  EXPECT_EQ(MemoryBlock_IndexOf(block, 1, NewBlock("ab")), 2);
  EXPECT_EQ(MemoryBlock_IndexOf(block, 5, NewBlock("c")), 0);
  // Offset 6, the size itself, is still allowed and finds nothing; 7 raises.
  EXPECT_EQ(MemoryBlock_IndexOf(block, 6, NewBlock("c")), -1);
  EXPECT_EQ(MemoryBlock_IndexOf(block, 0, NewBlock("cb")), -1);
}

// A block of known size and one of unknown size, which no refused call may change.
class MemoryBlockRefuses : public testing::Test {
 protected:
  // This runs after each test of the fixture, so a refused call that wrote something fails the
  // test even if its exception was right.
  void TearDown() override {
    EXPECT_EQ(BlockBytes(block), "abcdef");
    EXPECT_STREQ(foreign, "foreign");
  }

  char foreign[8] = "foreign";
  const Object block = NewBlock("abcdef");
  const Object unknown = Wrap(foreign);
  // Eight bytes are more than the smallest refused amount, 7, so in that row the target block is
  // what is too short and not the array.
  const Ref<RuntimeArray> bytes = ByteArray("12345678");
  const Ref<RuntimeArray> noBytes = ByteArray("");
};

constexpr char kRetrieve[] = "Amount to retrieve is greater than MemoryBlock size";
constexpr char kAssign[] = "Amount to assign is greater than MemoryBlock size";
constexpr char kOffset[] = "Offset is greater than MemoryBlock size";
constexpr char kNoTerminator[] = "Terminating NULL character was not found";

TEST_F(MemoryBlockRefuses, RangesOutsideIt) {
  // 7 is the first value past the 6 bytes. The largest ones make careless sums wrap around: 2 +
  // UINT64_MAX is 1, which would look like a valid end.
  for (uint64_t far : {uint64_t{7}, uint64_t{INT64_MAX}, UINT64_MAX - 1, UINT64_MAX}) {
    SCOPED_TRACE(far);
    // The subtractions put the end of the access just outside when far is 7: a 4-byte read at 3
    // ends at 7, an empty C string at 6 needs byte 6, and L"a" needs 8 bytes from 0. With
    // UINT64_MAX the wide string would end at 0 after wrapping. Where the target has no known
    // size, the six bytes of the source set the limit.
    ExpectRefusals("OutOfBoundsException",
                   {
                       {[&] { MemoryBlock_Int32Value(block, far - 4); }, ""},
                       {[&] { MemoryBlock_SetInt16Value(block, far, 1); }, ""},
                       {[&] { MemoryBlock_Left(block, far); }, kRetrieve},
                       {[&] { MemoryBlock_Mid(block, far); }, kRetrieve},
                       {[&] { MemoryBlock_MidWithLength(block, far, 2); }, kRetrieve},
                       {[&] { MemoryBlock_MidWithLength(block, 2, far); }, kRetrieve},
                       {[&] { MemoryBlock_Right(block, far); }, kRetrieve},
                       {[&] { MemoryBlock_InsertMemoryBlock(block, far, block); }, kOffset},
                       {[&] { MemoryBlock_InsertBytes(block, far, noBytes); }, kOffset},
                       {[&] { MemoryBlock_Remove(block, 2, far); },
                        "Bytes to remove overruns MemoryBlock bounds"},
                       {[&] { MemoryBlock_LeftAssignMemoryBlock(unknown, far, block); }, kAssign},
                       {[&] { MemoryBlock_LeftAssignBytes(block, far, bytes); }, kAssign},
                       {[&] { MemoryBlock_MidAssignMemoryBlock(block, far, 2, unknown); }, kAssign},
                       {[&] { MemoryBlock_MidAssignBytes(block, far, 2, bytes); }, kAssign},
                       {[&] { MemoryBlock_RightAssignMemoryBlock(block, far, unknown); }, kAssign},
                       {[&] { MemoryBlock_RightAssignBytes(block, far, bytes); }, kAssign},
                       {[&] { MemoryBlock_CStringValue(block, far); },
                        "offset parameter exceeds MemoryBlock size"},
                       {[&] { MemoryBlock_SetCStringValue(block, far - 1, ""); },
                        "CString exceeds MemoryBlock size"},
                       {[&] { MemoryBlock_SetWStringValue(block, far - 7, L"a"); },
                        "WString exceeds MemoryBlock size"},
                   });
  }
}

TEST_F(MemoryBlockRefuses, ShortSources) {
  // An empty array is refused even where no bytes are asked for, as with a length of 0 in
  // MidAssignBytes. The wide string fails because three zero bytes are not a whole terminator of
  // four.
  ExpectRefusals("OutOfBoundsException",
                 {
                     {[&] { MemoryBlock_ConstructorFromBytes(block, noBytes); }, ""},
                     {[&] { MemoryBlock_AppendBytes(block, noBytes); }, ""},
                     {[&] { MemoryBlock_InsertBytes(block, 0, noBytes); }, ""},
                     {[&] { MemoryBlock_LeftAssignBytes(block, 1, noBytes); }, ""},
                     {[&] { MemoryBlock_MidAssignBytes(block, 0, 0, noBytes); }, ""},
                     {[&] { MemoryBlock_RightAssignBytes(block, 0, noBytes); }, kAssign},
                     {[&] { MemoryBlock_CStringValue(block, 0); }, kNoTerminator},
                     {[&] { MemoryBlock_WStringValue(NewBlock("abcd\0\0\0"s), 0); }, kNoTerminator},
                 });
}

TEST_F(MemoryBlockRefuses, WhatNeedsAnUnknownSize) {
  constexpr char kNeedsSize[] = "This function requires a known MemoryBlock size";
  // These operations need the old size to compute a new one or to count from the end. Removing
  // zero bytes is refused too, so the size is checked before the amount.
  ExpectRefusals("UnsupportedOperationException",
                 {
                     {[&] { MemoryBlock_AppendMemoryBlock(block, unknown); },
                      "Cannot append to/from MemoryBlock with unknown size"},
                     {[&] { MemoryBlock_AppendBytes(unknown, bytes); },
                      "Cannot append to MemoryBlock with unknown size"},
                     {[&] { MemoryBlock_InsertMemoryBlock(unknown, 0, block); },
                      "Cannot insert MemoryBlock with unknown size"},
                     {[&] { MemoryBlock_InsertBytes(unknown, 0, bytes); },
                      "Cannot insert to MemoryBlock with unknown size"},
                     {[&] { MemoryBlock_Remove(unknown, 0, 0); },
                      "Cannot remove bytes of a MemoryBlock with unknown size"},
                     {[&] { MemoryBlock_Right(unknown, 1); }, kNeedsSize},
                     {[&] { MemoryBlock_RightAssignMemoryBlock(unknown, 1, block); }, kNeedsSize},
                     {[&] { MemoryBlock_RightAssignBytes(unknown, 1, bytes); }, kNeedsSize},
                 });
}

TEST_F(MemoryBlockRefuses, NilAndInvalidArguments) {
  // The null check comes before the others: inserting null at offset 9 reports the null although 9
  // is also out of range, and a target of unknown size does not change the message either.
  ExpectRefusals("NilObjectException",
                 {
                     {[&] { Wrap(nullptr); }, "Cannot construct from a Nil pointer"},
                     {[&] { MemoryBlock_AppendBytes(block, nullptr); },
                      "Cannot perform this operation with a Nil array"},
                     {[&] { MemoryBlock_AppendMemoryBlock(unknown, nullptr); },
                      "Cannot append a Nil MemoryBlock"},
                     {[&] { MemoryBlock_InsertMemoryBlock(block, 9, nullptr); },
                      "Cannot insert a Nil MemoryBlock"},
                     {[&] { MemoryBlock_RightAssignMemoryBlock(unknown, 0, nullptr); },
                      "Cannot assign a Nil MemoryBlock"},
                     {[&] { MemoryBlock_IndexOf(block, 0, nullptr); },
                      "The MemoryBlock to search for cannot be Nil"},
                 });
  // IndexOf works the other way round. An unknown size or an offset of 7 is reported even though
  // the block to search for is null.
  ExpectRefusals("Vell.Core.InvalidArgumentException",
                 {
                     {[&] { Wrap(foreign, 0); }, "Size parameter cannot be 0"},
                     {[&] { MemoryBlock_IndexOf(unknown, 0, nullptr); },
                      "IndexOf requires a known MemoryBlock size"},
                     {[&] { MemoryBlock_IndexOf(block, 7, nullptr); },
                      "The search offset must be less than the MemoryBlock's size"},
                     {[&] { MemoryBlock_IndexOf(block, 0, unknown); },
                      "The MemoryBlock to search for must have a known size"},
                     {[&] { MemoryBlock_IndexOf(block, 0, NewBlock("")); },
                      "The IndexOf function's 'other' argument cannot be an empty MemoryBlock"},
                 });
}

TEST_F(MemoryBlockRefuses, ImpossibleSizes) {
  // This size still counts as known. Added to the block's 6 bytes it wraps around to 4, so the sum
  // has to be checked before memory is reserved or bytes are copied.
  const Object huge = Wrap(foreign, UINT64_MAX - 1);
  ExpectRefusals(
      "OutOfMemoryException",
      {
          {[&] { MemoryBlock_ConstructorFromSize(New("Vell.Core.MemoryBlock"), INT64_MAX); }, ""},
          {[&] { MemoryBlock_Left(unknown, UINT64_MAX); }, ""},
          {[&] { MemoryBlock_AppendMemoryBlock(block, huge); }, ""},
          {[&] { MemoryBlock_InsertMemoryBlock(block, 1, huge); }, ""},
      });
}

}  // namespace
}  // namespace test
