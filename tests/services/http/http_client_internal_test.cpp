/*
 * Checks that a content length is accepted only as plain decimal digits that fit into 64 signed
 * bits, and is otherwise -1 for unknown.
 */
#include "services/http/http_client.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

using namespace vell;

TEST(ContentLength, IsACountOrElseUnknown) {
  EXPECT_EQ(ParseContentLength("0"), 0);
  EXPECT_EQ(ParseContentLength("70000"), 70000);
  EXPECT_EQ(ParseContentLength("9223372036854775807"), INT64_MAX);
  // Signs, blanks and trailing letters are refused, as is 9223372036854775808, one more than the
  // largest value.
  for (const char* bad : {"", "-1", "-0", "+5", "12abc", " 12", "0x10", "9223372036854775808",
                          "99999999999999999999"}) {
    EXPECT_EQ(ParseContentLength(std::string(bad)), -1) << bad;
  }
  EXPECT_EQ(ParseContentLength(std::nullopt), -1);
}

}  // namespace
}  // namespace test
