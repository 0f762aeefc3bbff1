/*
 * Pins how the text of a number is sorted into integer, floating point or neither, and how
 * floating-point values become 64-bit integers.
 */
#include <cmath>

#include "tests/support/runtime.h"
#include "vell/global.h"

namespace test {
namespace {

TEST(NumericLiteral, IsClassified) {
  for (const char* text : {"123", "2147483647", "000000000000007", "&hFF", "&H", "&o17", "&b101"}) {
    EXPECT_EQ(RuntimeTypeOfNumeric(Str(text)), kVellNumericInteger) << text;
  }
  // 2147483648 is one past the 32-bit maximum; leading zeros, as above, do not count towards the
  // size.
  for (const char* text : {"2147483648", "1.5", ".5", "1.", "1e3", "1e", "1.5E-3"}) {
    EXPECT_EQ(RuntimeTypeOfNumeric(Str(text)), kVellNumericFloatingPoint) << text;
  }
  for (const char* text :
       {"", ".", "-1", "+1", "12a", "e5", "1e3.", "1e+-3", "&", "&o78", "&b102", "&x1"}) {
    EXPECT_EQ(RuntimeTypeOfNumeric(Str(text)), kVellNotNumeric) << text;
  }
}

TEST(NumericLiteral, IsTruncatedAndSaturatedIntoAnInteger) {
  EXPECT_EQ(FPToInt(-2.9), -2);
  // Out-of-range values stop at the nearest 64-bit limit.
  EXPECT_EQ(FPToInt(1e300), INT64_MAX);
  EXPECT_EQ(FPToInt(NAN), 0);
  EXPECT_EQ(SingleToInt(-1e30f), INT64_MIN);
}

}  // namespace
}  // namespace test
