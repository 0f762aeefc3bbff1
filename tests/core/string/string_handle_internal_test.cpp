/*
 * Exercises the string handle and the character operations that work on it, comparing bytes,
 * record pointers and counts. Handles share one counted record until one of them is written to, so
 * several tests compare Get() to see whether a record was shared or replaced. Misuse leaves failed
 * checks behind, which TakeFailedChecks returns in the order they happened.
 */
#include "core/encoding/conversion.h"
#include "core/string/string.h"
#include "core/string/string_ops.h"
#include "tests/support/runtime.h"

namespace vell {
namespace {

using namespace std::string_literals;
using test::TakeFailedChecks;
using testing::ElementsAre;

string UTF8(std::string_view bytes) { return string(bytes, kEncodingUTF8); }

TEST(StringHandle, TellsTheReleaseHookOfEachRecordOnce) {
  static std::vector<std::string> sReleased;
  SetStringReleaseHook(
      [](stringStorage* record) { sReleased.emplace_back(StringRef(record).View()); });
  {
    string first = UTF8("first");
    string copy = first;
    // The "first" record is still held by copy, so nothing goes yet. The move below drops its last
    // reference, and "second" goes when copy leaves the scope.
    first = UTF8("second");
    EXPECT_TRUE(sReleased.empty());
    copy = std::move(first);
  }
  SetStringReleaseHook(nullptr);
  EXPECT_THAT(sReleased, ElementsAre("first", "second"));
  EXPECT_EQ(NewStringStorage(0), nullptr);
  EXPECT_EQ(NewStringStorage(0xFFFFFFFF), nullptr);
}

TEST(StringHandle, NeverWritesIntoASharedRecord) {
  const string original = UTF8("aé");
  string appended = original;
  appended.Append(string('!')).Append(UTF8("é")).Append(string("\xE9", kEncodingWindowsLatin1));
  string written = original;
  *written.GetWritableByte(0) = 'b';
  // The first write gave this handle a record of its own, so the second must reuse it and not copy
  // again.
  const stringStorage* privateRecord = written.Get();
  *written.GetWritableByte(0) = 'c';

  EXPECT_EQ(original.View(), "aé");
  EXPECT_EQ(appended.View(), "aé!éé");
  EXPECT_EQ(written.View(), "cé");
  EXPECT_EQ(written.Get(), privateRecord);

  *written.GetWritableByte(3) = 'x';
  *string().GetWritableByte(1) = 'x';
  // "cé" is 3 bytes long, so position 3 is one past the last, and an empty string has no position
  // 1. Both writes are reported and change nothing.
  EXPECT_STREQ(written.CString(), "cé");
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("not (pos < 0 || pos >= Length())", "!pos"));
}

TEST(StringHandle, CanBeGivenItsOwnBytesAndForgetsItsCountWhenItChanges) {
  string text = UTF8("aé");
  EXPECT_EQ(GetStringOps().Len(text), 2u);
  text.Append(text).AppendCString("z");
  EXPECT_EQ(GetStringOps().Len(text), 5u);
  text.SetEncoding(kEncodingWindowsLatin1);
  // "aéaéz" is 5 characters in 7 bytes. In Latin-1 each byte is a character, so a count remembered
  // from before would wrongly give 5.
  EXPECT_EQ(GetStringOps().Len(text), 7u);
  // The source lies inside the handle's own buffer, so its bytes must be copied before the old
  // record goes.
  text.AssignBytes(text.CString() + 1, 3, kEncodingUTF8);
  text.AssignCopy(text);
  EXPECT_STREQ(text.CString(), "éa");
  EXPECT_EQ(string().AppendCString("x").Encoding(), kEncodingUnknown);
}

TEST(StringHandle, CutsBytesAndComparesIgnoringCase) {
  const string text = UTF8(" \tabc\t");
  // The range covers positions -2 to 2, of which 0 to 2 exist, so three bytes come back.
  EXPECT_EQ(text.Mid(-2, 5).View(), " \ta");
  EXPECT_EQ(text.Right(2).View(), "c\t");
  EXPECT_EQ(text.MidFrom(-1).Get(), text.Get());
  EXPECT_TRUE(text.MidFrom(6).IsEmpty() && text.Mid(INT64_MIN, 1).IsEmpty());
  EXPECT_EQ(TrimLeadingSpacesAndTabs(text).View(), "abc\t");
  EXPECT_EQ(TrimTrailingSpacesAndTabs(text).View(), " \tabc");
  EXPECT_TRUE(TrimSpacesAndTabs(UTF8(" \t")).IsEmpty());

  const string abc = TrimSpacesAndTabs(text);
  EXPECT_TRUE(abc == "ABC" && abc == UTF8("ABC").ToUTF16() && abc != "ab" && string() == "");
  EXPECT_GT(abc.Compare(UTF8("ABC")), 0);
  EXPECT_FALSE(UTF8("ab").ToUTF16() == UTF8("ac").ToUTF16());
  EXPECT_FALSE(UTF8("a\0b"s) == "a");
}

TEST(StringHandle, ReadsUnlabelledBytesAsUTF8OnlyOnTheWayToUTF16) {
  const string unlabelled("é", kEncodingUnknown);
  EXPECT_EQ(unlabelled.ToUTF8().Get(), unlabelled.Get());
  EXPECT_EQ(std::u16string(unlabelled.ToUTF16().UTF16Chars()), u"é");
  EXPECT_EQ(*unlabelled.UTF16Chars(), 0);
  EXPECT_EQ(StringStorageLength(nullptr), 0u);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("0", "false"));
}

TEST(StringOps, WalksCharactersAndFindsTheirBoundaries) {
  const StringOpsClassic& ops = GetStringOps();
  const string shiftJIS("A\x82\xA0\x42", kEncodingShiftJIS);
  std::vector<uint32_t> seen;
  for (StringCharIterator walk = ops.NewCharIterator(shiftJIS, 2); !walk.AtEnd();) {
    // Braces evaluate their items from left to right, so Peek runs before Next moves on, and
    // LastCharLength then describes the character just read.
    seen.insert(seen.end(), {walk.Peek(), walk.Next(), walk.LastCharLength()});
  }
  EXPECT_THAT(seen, ElementsAre(0x82A0, 0x82A0, 2, 'B', 'B', 1));

  StringCharIterator one = ops.NewCharIterator(shiftJIS, 1, 1);
  EXPECT_EQ(one.Next(), 'A');
  EXPECT_EQ(one.Next(), 0u);
  EXPECT_TRUE(ops.NewCharIterator(shiftJIS, INT64_MAX).AtEnd());
  EXPECT_EQ(ops.AscAt(UTF8("a€"), 2), 0x20AC);
  EXPECT_EQ(ops.Chr(0xE9, kEncodingWindowsLatin1).View(), "\xE9");

  EXPECT_EQ(ops.CharBoundary(UTF8("a€"), 3), 1);
  EXPECT_EQ(ops.CharBoundary(string("12345678", kEncodingUTF32), 6), 4);
  const string eucJP("a\xA4\xA2\xA4\xA4", kEncodingEUCJP);
  // The characters start at 0, 1 and 3. Lead and trail bytes share one range in EUC-JP, so looking
  // at the byte alone cannot tell that 3 starts a character and 4 does not.
  EXPECT_EQ(ops.CharBoundary(eucJP, 3), 3);
  EXPECT_EQ(ops.CharBoundary(eucJP, 4), 3);
}

}  // namespace
}  // namespace vell
