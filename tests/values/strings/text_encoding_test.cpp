/*
 * Checks conversion between Text and raw bytes in named encodings, with the iconv program as
 * reference. An encoding object is looked up by name, then turns Text into a memory block or a
 * block into Text. Failures show as a null or empty result together with a raised exception, and
 * the tests expect both. The helpers hide the ownership of the blocks and deal in std::string.
 */
#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "vell/memory_block.h"
#include "vell/text.h"

namespace test {
namespace {

Object Encoding(std::string_view name) { return Own(TextEncoding_FromIANAName(Txt(name))); }

// The bytes are copied into the string before the block, owned by this function, is released on
// return.
std::string TakeBlock(RuntimeObject* result) {
  const Object block = Own(result);
  return {static_cast<const char*>(MemoryBlock_Data(block)), MemoryBlock_Size(block)};
}

// The bytes arrive by value and live until the call ends, so the block can refer to them
// throughout the conversion.
std::string Decode(std::string_view encoding, std::string bytes, bool allowLossy = false) {
  const Object block = New("Vell.Core.MemoryBlock");
  MemoryBlock_ConstructorFromPtrWithSize(block, bytes.data(), bytes.size());
  return Take(TextEncoding_ConvertDataToText(Encoding(encoding), block, allowLossy));
}

TEST(FrameworkTextEncoding, AgreesWithIconvBothWays) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "Привет, world ";
  for (const char* name : {"UTF-8", "UTF-16BE", "UTF-32LE", "KOI8-R", "SHIFT_JIS"}) {
    // Hundredfold text makes the conversion run over some length, with one-byte and multi-byte
    // characters mixed.
    const std::string bytes = RunProgram({"iconv", "-f", "UTF-8", "-t", name}, text).output;
    EXPECT_EQ(TakeBlock(TextEncoding_ConvertTextToData(Encoding(name), Txt(text), false)), bytes);
    EXPECT_EQ(Decode(name, bytes), text);
  }
  // An empty Text gives a block of size 0, not a failure.
  EXPECT_EQ(MemoryBlock_Size(Own(TextEncoding_ConvertTextToData(Encoding("UTF-8"), {}, false))),
            0u);
}

TEST(FrameworkTextEncoding, IsNamedByAnyAlias) {
  EXPECT_EQ(Take(TextEncoding_IANAName(Encoding("latin1"))), "ISO_8859-1:1987");
  // This encoding is found by its name but has no IANA name to return, so the lookup succeeds and
  // the getter raises.
  EXPECT_EQ(TextEncoding_IANAName(Encoding("x-mac-greek")), nullptr);
  EXPECT_RAISED("RuntimeException", "Cannot retrieve IANA name from encoding name");

  EXPECT_FALSE(Encoding(""));
  EXPECT_RAISED("RuntimeException", "Encoding name cannot be empty");
  // The last name has 5 + 55 = 60 characters and begins like a valid one, so a shortened copy must
  // not be accepted.
  const std::string kInvalid[] = {"no such thing", "UTF-8é", "UTF-8" + std::string(55, '-')};
  for (const std::string& name : kInvalid) {
    EXPECT_FALSE(Encoding(name));
    EXPECT_RAISED("RuntimeException", "Invalid encoding name");
  }
}

TEST(FrameworkTextEncoding, LosesCharactersOnlyWhenAllowedTo) {
  const Object ascii = Encoding("US-ASCII");
  // The byte 1A takes the place of "é", which US-ASCII lacks.
  EXPECT_EQ(TakeBlock(TextEncoding_ConvertTextToData(ascii, Txt("né"), true)), "n\x1A");
  EXPECT_EQ(TextEncoding_ConvertTextToData(ascii, Txt("né"), false), nullptr);
  EXPECT_RAISED("RuntimeException", "Encountered invalid character.");

  // Two bytes of an unfinished three-byte character become a single replacement character.
  EXPECT_EQ(Decode("UTF-8", "a\xE2\x82", true), "a\uFFFD");
  // The broken character comes right at the start or after 5000 good bytes; in both cases the good
  // part is dropped, too.
  for (const size_t validBytes : {1, 5000}) {
    EXPECT_EQ(Decode("UTF-8", std::string(validBytes, 'a') + "\xE2\x82"), "");
    EXPECT_RAISED("RuntimeException", "Encountered invalid character.");
  }
  // A byte-order mark alone holds no character: the empty Text, and nothing is raised.
  EXPECT_EQ(Decode("UTF-16", "\xFF\xFE"), "");
}

TEST(FrameworkTextEncoding, RefusesDataThatItCannotMeasure) {
  const Object utf8 = Encoding("UTF-8");
  EXPECT_EQ(TextEncoding_ConvertDataToText(utf8, nullptr, true), nullptr);
  EXPECT_RAISED("NilObjectException", "The 'data' parameter cannot be Nil.");

  char byte = 'a';
  const Object block = New("Vell.Core.MemoryBlock");
  // Built from a pointer alone, the block knows no size, so there is no telling where reading
  // should stop.
  MemoryBlock_ConstructorFromPtr(block, &byte);
  EXPECT_EQ(TextEncoding_ConvertDataToText(utf8, block, true), nullptr);
  EXPECT_RAISED("UnsupportedOperationException", "Cannot convert a MemoryBlock with unknown size.");

  // Cut to 32 bits, this size would become 1 and look valid. Only one byte lies behind the
  // pointer, so the refusal has to come before the data is read.
  MemoryBlock_ConstructorFromPtrWithSize(block, &byte, (uint64_t{1} << 32) + 1);
  EXPECT_EQ(TextEncoding_ConvertDataToText(utf8, block, true), nullptr);
  EXPECT_RAISED("RuntimeException", "An unexpected failure occurred when converting data to text.");
}

TEST(FrameworkTextEncoding, RaisesWhenItWasNeverGivenAName) {
  // New alone sets no name, and functions that need one must raise instead of using it.
  const Object unnamed = New("Vell.Core.TextEncoding");
  EXPECT_EQ(TextEncoding_IANAName(unnamed), nullptr);
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(RuntimeTextToCString(Txt("a"), unnamed), nullptr);
  EXPECT_RAISED("NilObjectException");
}

}  // namespace
}  // namespace test
