#include "core/exception/raise.h"

#include <vector>

#include "tests/support/runtime.h"

namespace test {
namespace {

std::vector<RuntimeObject*> gHeard;

// A debugger hears of every raise, also of an exception that a modal loop raises again for the
// caller of ShowModal, but not of one that was only set aside and is given back.
TEST(Exception, IsHeardOfWhenRaisedAgainButNotWhenGivenBack) {
  vell::gExceptionRaised.Fill([](RuntimeObject* exception) { gHeard.push_back(exception); });
  const Object first = New("IOException");
  const Object second = New("EndException");
  RuntimeRaiseException(first);
  EXPECT_EQ(Own(RuntimeTakeCurrentException()), first);
  vell::RaiseExceptionKeepingStack(second);
  EXPECT_EQ(Own(RuntimeTakeCurrentException()), second);
  RuntimeReraiseException(first);
  EXPECT_EQ(Own(RuntimeTakeCurrentException()), first);
  EXPECT_THAT(gHeard, ElementsAre(first.Get(), second.Get()));
}

}  // namespace
}  // namespace test
