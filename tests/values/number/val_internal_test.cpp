/*
 * Lists texts that IsNumericString accepts and refuses, read as UTF-8.
 */
#include "values/number/val.h"

#include "tests/support/runtime.h"

namespace test {
namespace {

bool IsNumber(const char* text) { return vell::IsNumericString({text, vell::kEncodingUTF8}); }

TEST(IsNumericString, AcceptsMoreThanValReads) {
  for (const char* text :
       {"12", " -1.5e3", ".5", "5.", "1,000", "1D3", "1e5 ", "1e+", ".e1", "&h", "&hFf", "&B10"}) {
    EXPECT_TRUE(IsNumber(text)) << text;
  }
  // Small differences decide: "1e" is refused but "1e+" accepted, and "12 " is refused although
  // "1e5 " passes.
  for (const char* text :
       {"", " ", ".", "-", ",1", "1e", "e5", "-e5", "12 ", "1.000,5", "1.2.3", "&hZ", "&x1", "&"}) {
    EXPECT_FALSE(IsNumber(text)) << text;
  }
}

}  // namespace
}  // namespace test
