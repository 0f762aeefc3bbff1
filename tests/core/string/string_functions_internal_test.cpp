/*
 * Checks the helpers for caption mnemonics, key and value pairs, percent and hexadecimal coding,
 * and numbers as text. Short literals go in and the exact output is compared, including what
 * malformed input leaves behind.
 */
#include "core/string/string_functions.h"

#include "core/string/byte_coding.h"
#include "core/string/number_strings.h"
#include "tests/support/runtime.h"

namespace vell {
namespace {

using namespace std::string_literals;

string UTF8(std::string_view bytes) { return string(bytes, kEncodingUTF8); }

TEST(Captions, LoseTheirMnemonicMarkers) {
  // A doubled ampersand stands for a plain one, so &&&B is that sign followed by a marked B. With
  // two markers the last one decides the mnemonic.
  const struct {
    const char *caption, *plain;
    uint32_t mnemonic;
  } cases[] = {
      {"&File", "File", 'F'}, {"a && b", "a & b", 0}, {"&&&B", "&B", 'B'},
      {"end&", "end&", 0},    {"&a&é", "aé", 0xE9},   {"", "", 0},
  };
  for (const auto& [caption, plain, expected] : cases) {
    // Starting from 1 shows that 0 is really written when there is no mnemonic.
    uint32_t mnemonic = 1;
    EXPECT_EQ(stripAmpersandsCopy(UTF8(caption).ToUTF16(), &mnemonic).ToStdString(), plain);
    EXPECT_EQ(mnemonic, expected) << caption;
  }
}

TEST(KeyValuePairs, NeedTwoRecordsAndSkipThoseWithoutAKey) {
  const auto spell = [](const char* text) {
    std::string result;
    for (const auto& [key, value] : splitKeyValuePairs(UTF8(text), string('='), string('\n'))) {
      result += key.ToStdString() + ":" + value.ToStdString() + " ";
    }
    return result;
  };
  EXPECT_EQ(spell("a=1\nnone\nb=2=3\nc=\n"), "a:1 b:2 c: ");
  EXPECT_EQ(spell("a=1"), "");
}

TEST(ByteCoding, PercentEscapesAndHexadecimalPairs) {
  EXPECT_EQ(URLPercentEncode(UTF8("a/b c~é-_.9")).View(), "a%2Fb%20c%7E%C3%A9-_.9");
  // A percent sign without two hexadecimal digits after it stays as it is.
  EXPECT_EQ(URLPercentDecode(UTF8("%41%2f%%c3%A9%4g%4"), kEncodingUTF8).View(), "A/%é%4g%4");

  EXPECT_EQ(EncodeHexString(UTF8("\0\xFF"s), true).View(), "00 FF");
  EXPECT_EQ(EncodeHexString(UTF8("\n\xFF"), false).View(), "0AFF");
  EXPECT_EQ(DecodeHexString(UTF8("0a-FF 4 1")).View(), "\n\xFF\x40");
}

TEST(NumberStrings, AreWrittenAndRead) {
  // German writes a decimal comma, which must not reach the output.
  test::UseLocale("de_DE");
  EXPECT_EQ(FormatDouble(false, 0.5).View(), "0.5");
  EXPECT_EQ(FormatDouble(true, 0.5).View(), "5.000000e-01");
  // Only the low 32 bits are kept.
  EXPECT_EQ(HexString32(0x1000000FF).View(), "000000FF");
  EXPECT_EQ(HexStringPtr(0x1000000FF).View(), "00000001000000FF");
  EXPECT_EQ(UInt16ToBytes(0x0102).View(), "\2\1");
  EXPECT_EQ(UInt32ToBytes(1).View(), "\0\0\0\1"s);

  bool error = true;
  EXPECT_EQ(parseHexDigits("00fF", &error), 255u);
  EXPECT_FALSE(error);
  // The foreign 8 sets the error but is skipped: 7 * 8 + 1 = 57.
  EXPECT_EQ(parseOctalDigits("781", &error), 57u);
  EXPECT_TRUE(error);
  EXPECT_EQ(parseBinaryDigits("102"), 2u);
}

}  // namespace
}  // namespace vell
