/*
 * A failed runtime check is followed to the dialog or console report it produces. Some tests trip
 * the check in this process, by passing a null object, and then take the recorded checks and
 * dialogs. Others run a helper program and answer its dialog with real key presses, because Cancel
 * ends the process.
 */
#include "tests/core/thread/threads.h"
#include "tests/support/desktop.h"
#include "tests/support/dialogs.h"
#include "tests/support/process.h"
#include "vell/application.h"
#include "vell/timer.h"

namespace test {
namespace {

// The exit status of the helper after it has gone on; being nonzero, it cannot be confused with
// the zero that Cancel gives.
constexpr int kWentOn = 7;

using ReportDialog = ApplicationTest;

// Blocks until the program has a visible window and that window is active. Without this, the key
// presses that follow could go elsewhere.
void WaitForDialogOf(const ChildProcess& program) {
  RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(program.Id()),
              "windowactivate", "--sync"});
}

TEST_F(ReportDialog, NamesTheFailedCheck) {
  AppGetCurrentEventTime(nullptr);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("self"));
  EXPECT_THAT(TakeErrorDialogs(),
              ElementsAre(testing::MatchesRegex(
                  "Runtime Error\nPress OK to Continue\nPress Cancel to Quit.\n\nPlease report "
                  "what caused this error\nalong with the information below.\n\n"
                  "src/.*\\.cpp: [0-9]+\nFailure Condition: self\n")));
}

TEST_F(ReportDialog, ACooperativeThreadGetsItUnlessTheMainThreadIsInsideAnEvent) {
  const auto tripCheckOnThread = [] { Join(StartThread([] { AppGetCurrentEventTime(nullptr); })); };
  tripCheckOnThread();
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("self"));
  EXPECT_THAT(TakeErrorDialogs(), testing::SizeIs(1));

  // The condition holds at once, so the check is tripped as soon as the main loop polls it, with
  // the main thread inside that callback while it joins the other one.
  When([] { return true; }, tripCheckOnThread);
  // The condition itself takes the failed checks, so none are left to look at afterwards.
  RunUntil([] { return !TakeFailedChecks().empty(); });
  EXPECT_THAT(TakeErrorDialogs(), IsEmpty());
}

// The dialog stays up while a timer raises behind it. What the timer raised reaches the
// application as its handler returns, and the code whose check failed goes on with what it had
// pending before, and nothing else.
TEST_F(ReportDialog, OffersWhatATimerRaisesBehindItAndLeavesTheCheckedCodeAsItWas) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  int raised = 0;
  const Object timer = NewRaisingTimer(raised);
  // The first round has nothing pending when the check fails, the second an exception of its own.
  for (const char* pending : {"", "checked"}) {
    SCOPED_TRACE(pending);
    raised = 0;
    offered.clear();
    size_t offeredWhileUp = 0;
    // Registered before the check is tripped, because that call returns only after the dialog is
    // answered. The timer starts once the dialog is up, so it can only fire behind it.
    WhenErrorDialogShows([&](GtkWidget* dialog) {
      DrovCoreTimerSetMode(timer, kVellTimerSingle);
      // The dialog is captured by value, since the outer callback has returned by the time this
      // one runs.
      When([&] { return raised == 1; },
           [&, dialog] {
             offeredWhileUp = offered.size();
             ClickDialogButton(dialog, "_OK");
           });
    });
    if (*pending) RaiseIOException(pending);
    EXPECT_EQ(AppGetCurrentEventTime(nullptr), 0);
    EXPECT_EQ(offeredWhileUp, 1);
    EXPECT_THAT(offered, ElementsAre("timer"));
    if (*pending) {
      EXPECT_RAISED("IOException", pending);
    }
    // Once the code's own exception is accounted for, nothing may remain; the timer's must not
    // have leaked into it.
    EXPECT_EQ(RuntimeGetCurrentException(), nullptr);
    EXPECT_THAT(TakeFailedChecks(), ElementsAre("self"));
    EXPECT_THAT(TakeErrorDialogs(), testing::SizeIs(1));
  }
}

TEST_F(ReportDialog, OKGoesOn) {
  ChildProcess program(OurProgram("failing_check"));
  WaitForDialogOf(program);
  SaveScreenshot("report_dialog");
  // The underscore in "_OK" makes Alt+O its shortcut.
  PressKeys("alt+o");
  EXPECT_EQ(program.ReadToEnd(), "went on\n");
  EXPECT_EQ(program.Wait(), kWentOn);
}

TEST_F(ReportDialog, CancelEndsTheProcessWithStatusZero) {
  ChildProcess program(OurProgram("failing_check"));
  WaitForDialogOf(program);
  PressKeys("alt+c");
  EXPECT_EQ(program.ReadToEnd(), "");
  EXPECT_EQ(program.Wait(), 0);
}

TEST_F(ReportDialog, AForeignThreadOnlyReportsOnTheConsole) {
  // Nothing here answers a dialog, so the run can only finish if none is waiting.
  const Finished run = RunProgram(OurProgram("failing_check", {"thread"}));
  EXPECT_EQ(run.status, kWentOn);
  EXPECT_THAT(run.errors, HasSubstr("Failure Condition: self"));
}

TEST(ReportWithoutDisplay, GoesToTheConsoleAndTheProgramGoesOn) {
  const Finished run = RunProgram(OurProgram("failing_check"));
  EXPECT_EQ(run.status, kWentOn);
  EXPECT_THAT(run.errors, HasSubstr("Failure Condition: self"));
}

}  // namespace
}  // namespace test
