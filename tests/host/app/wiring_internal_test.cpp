#include "base/hook.h"
#include "tests/support/application.h"

namespace test {
namespace {

using testing::Contains;
using testing::IsEmpty;

class Wiring : public ApplicationTest {};

TEST_F(Wiring, LeavesNoHookEmptyAfterStartUp) {
  std::vector<std::string> hooks;
  std::vector<std::string> empty;
  for (const vell::HookBase* hook = vell::HookBase::First(); hook; hook = hook->Next()) {
    hooks.emplace_back(hook->Name());
    if (!hook->IsFilled()) empty.emplace_back(hook->Name());
  }
  EXPECT_THAT(empty, IsEmpty());
  // Hooks of the lowest layer and of one high above it are both in the list.
  EXPECT_THAT(hooks, Contains("gShowFailedCheck"));
  EXPECT_THAT(hooks, Contains("gRepopulateData"));
}

}  // namespace
}  // namespace test
