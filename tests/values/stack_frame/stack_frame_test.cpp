/*
 * Checks the stack that an exception records when it is raised. Functions with C linkage raise it
 * from known places, and the tests look for their names in the recorded frames. The stack is read
 * through a list of names and through two arrays of frame objects, which must agree. Raising takes
 * effect through a current exception, which the tests take back afterwards.
 */
#include "standin/arrays.h"
#include "tests/support/libraries.h"
#include "tests/support/runtime.h"
#include "vell/exception.h"

extern "C" {

// C linkage keeps the symbol equal to the name in the source, which the tests compare literally.
void InnerOfTheApplication() { RaiseOutOfBoundsException(); }

void OuterOfTheApplication() { InnerOfTheApplication(); }

// Needs a frame of its own to be found by name, so it must not be inlined into the test.
[[gnu::noinline]] void RaiseFromTheFirstPlace(RuntimeObject* exception) {
  RuntimeRaiseException(exception);
  // Work after the call keeps it from becoming a tail call, which would drop this function's frame
  // before the stack is walked.
  asm volatile("");
}

[[gnu::noinline]] void RaiseFromTheSecondPlace(RuntimeObject* exception) {
  RuntimeRaiseException(exception);
  asm volatile("");
}

[[gnu::noinline]] void RaiseAgainFromAThirdPlace(RuntimeObject* exception) {
  RuntimeReraiseException(exception);
  asm volatile("");
}
}

namespace test {
namespace {

TEST(StackFrames, NameTheApplicationsFunctionsInnermostFirst) {
  OuterOfTheApplication();
  const Object exception = Own(RuntimeTakeCurrentException());

  const std::vector<std::string> stack = Strings(Own(RuntimeExceptionStack(exception)));
  ASSERT_GT(stack.size(), 2u);
  EXPECT_EQ(stack[0], "InnerOfTheApplication");
  EXPECT_EQ(stack[1], "OuterOfTheApplication");

  const Array<Object> classic(Own(RuntimeException_StackFrames(exception)));
  const Array<Object> newer(Own(VellCoreRuntimeException_CallStack(exception)));
  ASSERT_EQ(classic.Count(), newer.Count());
  // The frame arrays also hold frames without a name, such as this innermost one, while the list
  // of names begins with the application's function.
  EXPECT_EQ(StackFrame_Name(classic.At(0)), nullptr) << "it lies in the library";
  std::vector<std::string> names;
  for (int32_t i = 0; i < classic.Count(); ++i) {
    const std::string name = Take(StackFrame_Name(classic.At(i)));
    EXPECT_EQ(Take(VellCoreStackFrame_Name(newer.At(i))), name);
    EXPECT_EQ(VellCoreStackFrame_Address(newer.At(i)), StackFrame_Address(classic.At(i)));
    // Skipping the nameless frames makes the two views comparable.
    if (!name.empty()) names.push_back(name);
  }
  EXPECT_EQ(names, stack);
}

TEST(StackFrames, AreThoseOfTheLastRaiseAndOutliveARaiseAgain) {
  const Object exception = New("IOException");
  // Reads the stack afresh at each call, as the same exception object is raised several times.
  const auto innermostName = [&] {
    const std::vector<std::string> stack = Strings(Own(RuntimeExceptionStack(exception)));
    return stack.empty() ? std::string() : stack.front();
  };
  RaiseFromTheFirstPlace(exception);
  EXPECT_EQ(innermostName(), "RaiseFromTheFirstPlace");
  // A second raise of the same object replaces its stack; the reraise further down leaves that
  // stack alone.
  RaiseFromTheSecondPlace(exception);
  EXPECT_EQ(innermostName(), "RaiseFromTheSecondPlace");
  EXPECT_EQ(Own(RuntimeTakeCurrentException()), exception);

  RaiseAgainFromAThirdPlace(exception);
  EXPECT_EQ(innermostName(), "RaiseFromTheSecondPlace");
  EXPECT_EQ(Own(RuntimeTakeCurrentException()), exception);
}

// Start-up relocates no unwinder, and a program that never walks a stack never loads one.
TEST(StackFrames, AreWalkedByAnUnwinderThatTheFirstRaiseLoads) {
  // Holds only in a process where nothing has raised yet, since the library stays loaded
  // afterwards.
  EXPECT_FALSE(IsLibraryLoaded("/libunwind.so"));
  OuterOfTheApplication();
  const Object exception = Own(RuntimeTakeCurrentException());
  EXPECT_TRUE(IsLibraryLoaded("/libunwind.so"));
  EXPECT_THAT(Strings(Own(RuntimeExceptionStack(exception))),
              testing::Contains("OuterOfTheApplication"));
}

TEST(StackFrames, AreNoneForAnExceptionThatWasNeverRaised) {
  EXPECT_THAT(Strings(Own(RuntimeExceptionStack(New("IOException")))), IsEmpty());
}

}  // namespace
}  // namespace test
