#include "base/bytes.h"

#include "tests/support/runtime.h"

namespace vell {
namespace {

using namespace std::string_view_literals;

TEST(Bytes, CompareBeyondAZeroAndAsUnsigned) {
  EXPECT_EQ(CompareBytes("a\0b"sv, "a\0c"sv), -1);
  EXPECT_EQ(CompareBytes("\xE9", "abc"), 1);
  EXPECT_LT(CompareBytesNoCase("a\0b"sv, "A\0C"sv), 0);
  EXPECT_LT(CompareBytesNoCase("AB", "abc"), 0);
  EXPECT_NE(CompareBytesNoCase("\xC9", "\xE9"), 0);
  EXPECT_EQ(CompareBytesNoCase({}, ""), -1);
  EXPECT_TRUE(EqualsIgnoringCase({}, ""));
  EXPECT_EQ(CStrCaseCompare(nullptr, "a"), -1);
  EXPECT_EQ(CStrCaseCompare("ABC", "abc"), 0);
}

TEST(Bytes, ReadAsNumbers) {
  EXPECT_EQ(ParseDecimalInteger("  -42x"), -42);
  EXPECT_EQ(ParseDecimalInteger("+7"), 7);
  EXPECT_EQ(ParseDecimalInteger("\t5"), 0);
  EXPECT_EQ(ParseDecimalInteger("18446744073709551617"), 1);
  EXPECT_EQ(BytesToUInt16("\2\1"), 0x0102);
  EXPECT_EQ(BytesToInt32("\xFF\xFF\xFF\xFE"), -2);
  EXPECT_EQ(SwapEndianLong(0x1122334455667788), 0x1122334488776655u);
}

}  // namespace
}  // namespace vell
