#include "base/unit_test.h"

#include "tests/support/runtime.h"

namespace test {
namespace {

TEST(SelfTests, PrintOnlyTheirFailures) {
  class Failing : public vell::UnitTest {
    void Run() override { VELL_UNIT_ASSERT(1 > 2); }
  };
  static Failing sFailing;
  vell::RegisterUnitTest(sFailing);

  int count = 0;
  for (vell::UnitTest* each = vell::gUnitTests; each; each = each->Next(), ++count) each->Run();
  EXPECT_EQ(count, 2);
  EXPECT_THAT(TakeStandardError(),
              testing::MatchesRegex("Assert failed: 1 > 2 at [^\n]*:[0-9]+\n"));
}

}  // namespace
}  // namespace test
