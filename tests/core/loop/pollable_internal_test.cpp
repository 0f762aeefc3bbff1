#include "core/loop/pollable.h"

#include <functional>
#include <string>

#include "tests/support/runtime.h"

namespace vell {
namespace {

class Named : public Pollable {
 public:
  Named(char name, std::string& polled) : mName(name), mPolled(polled) {}
  void Poll() override {
    mPolled += mName;
    if (mWork) std::exchange(mWork, nullptr)();
  }
  char Name() const { return mName; }
  std::function<void()> mWork;

 private:
  char mName;
  std::string& mPolled;
};

// A walk polls, newest first and once each, the pollables that were there when it began and are
// still there, whichever of them a Poll removes.
TEST(Pollables, AreEachPolledOnceWhenAPollRemovesAnyOfThem) {
  struct Case {
    char remover;
    std::string removed;
    std::string expected;
  };
  const Case kCases[] = {
      {'c', "c", "cba"}, {'c', "a", "cb"},  {'c', "b", "ca"},   {'c', "ab", "c"},
      {'b', "a", "cb"},  {'b', "c", "cba"}, {'b', "bc", "cba"}, {'a', "abc", "cba"},
  };
  for (const Case& test : kCases) {
    std::string polled;
    Named a('a', polled), b('b', polled), c('c', polled);
    Named* const all[] = {&a, &b, &c};
    for (Named* each : all) AddPollable(each);
    all[test.remover - 'a']->mWork = [&] {
      for (const char name : test.removed) RemovePollable(all[name - 'a']);
    };
    PollAllPollables();
    EXPECT_EQ(polled, test.expected) << test.remover << " removing " << test.removed;
    for (Named* each : all) {
      if (test.removed.find(each->Name()) == std::string::npos) RemovePollable(each);
    }
  }
}

}  // namespace
}  // namespace vell
