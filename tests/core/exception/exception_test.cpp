/*
 * Checks the exception that each thread may have pending: how it is raised, replaced and taken,
 * seen through the runtime's calls, gCurrentException and the reference count. Further tests cover
 * the text of an exception, the helpers that raise for compiled code, and accessors given the
 * wrong object. A test that raises also takes the exception, so that the next one starts with none
 * pending.
 */
#include "vell/exception.h"

#include <atomic>
#include <thread>

#include "tests/core/thread/threads.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

TEST(Exception, StaysPendingUntilTakenOrReplaced) {
  const Object first = New("IOException");
  const Object second = New("Vell.IO.IOException");
  RuntimeRaiseException(first);
  RuntimeRaiseException(first);
  RuntimeRaiseException(nullptr);
  EXPECT_EQ(RuntimeGetCurrentException(), first);
  // One reference is held by this test and one by the pending slot; raising the same object again
  // or null adds none.
  EXPECT_EQ(first->refCount, 2u);

  RuntimeReraiseException(second);
  EXPECT_EQ(gCurrentException, second);
  // Replacing the pending exception releases the slot's reference to the old one, so its count
  // falls from 2 to 1.
  EXPECT_EQ(first->refCount, 1u);
  EXPECT_EQ(Own(RuntimeTakeCurrentException()), second);
  EXPECT_FALSE(RuntimeTakeCurrentException());
  EXPECT_FALSE(gCurrentException);
}

TEST(Exception, CannotBeTakenByAnotherThread) {
  RaiseOutOfBoundsException();
  std::thread([] { EXPECT_FALSE(RuntimeTake_gCurrentException()); }).join();
  EXPECT_RAISED("OutOfBoundsException", "", 0);
}

TEST(Exception, MessageAndReasonAreTwoViewsOfOneText) {
  constexpr uint32_t kWindowsLatin1 = 0x500;
  const Object exception = New("RuntimeException");
  // E9 is é in this encoding: Reason gives it as UTF-8, while Message keeps the single byte.
  RuntimeExceptionMessageSetter(exception, Str("caf\xE9", kWindowsLatin1));
  EXPECT_EQ(Take(RuntimeExceptionReasonGetter(exception)), "café");
  EXPECT_EQ(Take(RuntimeExceptionMessageGetter(exception)), "caf\xE9");

  RuntimeExceptionReasonSetter(exception, Txt("thé"));
  EXPECT_EQ(Take(RuntimeExceptionMessageGetter(exception)), "thé");

  RuntimeExceptionMessageSetter(exception, nullptr);
  EXPECT_FALSE(RuntimeExceptionReasonGetter(exception));
}

// Reading the Reason of an exception that has only a Message keeps the Reason that it makes.
TEST(Exception, GivesItsReasonToThreadsThatReadItAtOnce) {
  std::vector<Object> exceptions;
  for (int i = 0; i < 300; ++i) {
    exceptions.push_back(New("IOException"));
    RuntimeExceptionMessageSetter(exceptions.back(), Str("disk full"));
  }
  std::atomic<int> started = 0;
  const auto readAll = [&] {
    ++started;
    // Holds both threads until the other has started, so that their first reads overlap. The loop
    // does not yield, so threads that merely took turns could hang here.
    while (started < 2) {
    }
    for (const Object& exception : exceptions) {
      EXPECT_EQ(Take(RuntimeExceptionReasonGetter(exception)), "disk full");
    }
  };
  const Object first = StartThread(readAll, kVellPreemptive);
  const Object second = StartThread(readAll, kVellPreemptive);
  Join(first);
  Join(second);
}

TEST(Exception, IsRaisedForCompiledCode) {
  RuntimeRaiseFunctionNotFoundException("cos", "libm");
  EXPECT_RAISED("FunctionNotFoundException", "Could not load cos from libm.");
  RaiseExceptionClass(ClassNamed("KeyNotFoundException"));
  EXPECT_RAISED("KeyNotFoundException", "");
  // A null class still raises, with a NilObjectException in place of the one asked for.
  RaiseExceptionClass(nullptr);
  EXPECT_RAISED("NilObjectException");
  RaiseObjCException(nullptr);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("exclass", "0"));
}

TEST(Exception, ThatCannotBeMadeIsReportedOnceAndNotRaised) {
  const Finished finished = RunProgram(OurProgram("without_classes"));
  EXPECT_EQ(finished.status, 0);
  EXPECT_THAT(finished.errors, testing::EndsWith("mClassPtr\nNilObjectException\n"));
  // The last "Runtime Error" stands at the very start, so there is exactly one.
  EXPECT_EQ(finished.errors.rfind("Runtime Error"), 0u);
}

TEST(Exception, AccessorsRefuseAnObjectOfAnotherClass) {
  EXPECT_FALSE(ErrorException_UnderlyingError(New("Vell.Net.NetException")));
  EXPECT_FALSE(ErrorException_ErrorDomain(New("IOException")));
  EXPECT_EQ(RuntimeExceptionErrorNumberGetter(nullptr), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("RuntimeObjectIsa(obj, mClassPtr)", "obj"));
}

}  // namespace
}  // namespace test
