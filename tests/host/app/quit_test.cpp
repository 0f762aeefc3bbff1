/*
 * Drives an application and its windows through quits and forced ends, and checks who is asked,
 * what closes, and when an exception left by a handler is offered to UnhandledException. Handlers
 * append lines to an event list in the fixture, and the tests compare it with an exact sequence.
 * In the tests that quit or end directly, RunToEnd comes afterwards, so checks placed before it
 * show what the quit did at once and later ones what was left for the loop. The last test is
 * apart: it checks the mouse and keyboard state that global functions report.
 */
#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "vell/application.h"
#include "vell/exception.h"
#include "vell/global.h"
#include "vell/timer.h"
#include "vell/window.h"

namespace test {
namespace {

class Quitting : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    AddHandler(App(), "CancelClosing", [this](RuntimeObject*) { return Ask("app"); });
    AddHandler(App(), "Closing", [this](RuntimeObject*) {
      mEvents.emplace_back("app closes");
      if (!mQuitsWhileClosing) return;
      // Quits from inside the Closing event and records "ends" if that raised EndException, "goes
      // on" if it did not.
      Drov_ApplicationQuit(0);
      mEvents.emplace_back(TakeRaised("EndException") ? "ends" : "goes on");
    });
  }

  // The handlers capture the pointer, not a copy of the text, so the name must outlive them; the
  // tests pass literals.
  Object Open(const char* name) {
    const Code ask = [this, name](RuntimeObject*, bool appQuitting) {
      // A window closed by itself is recorded as "only alone?", one asked during a quit as
      // "only?". The suffix is part of what mRefuser is compared with, so "only" would refuse just
      // in a quit.
      return Ask(std::string(name) + (appQuitting ? "" : " alone"));
    };
    const Code close = [this, name](RuntimeObject*) {
      mEvents.push_back(std::string(name) + " closes");
    };
    Object window =
        OpenWindow({.name = name, .handlers = {{"CancelClosing", ask}, {"Closing", close}}});
    // Waiting here makes each window active before the next opens, so the expected order, last
    // opened first, is settled.
    WaitUntilActive(window);
    return window;
  }

  // Answers true, a refusal, just for the one named in mRefuser. A plain "front?" in an expected
  // list therefore also proves that nothing was pending when the window was asked.
  bool Ask(const std::string& who) {
    mEvents.push_back(who + (RuntimeGetCurrentException() ? "? with an exception pending" : "?"));
    if (mRaisesWhenAsked) {
      // Raising leaves an exception pending and does not unwind, so the answer below is still
      // given.
      RaiseIOException(who);
    }
    return who == mRefuser;
  }

  std::string mRefuser;
  bool mRaisesWhenAsked = false;
  bool mQuitsWhileClosing = false;
  std::vector<std::string> mEvents;
};

TEST_F(Quitting, ClosesNoWindowUntilEveryOneAgrees) {
  const Object windows[] = {Open("back"), Open("front")};
  // The back window is asked last, so the front one has already agreed when the refusal comes, and
  // must stay open all the same.
  mRefuser = "back";
  Drov_ApplicationQuit(0);
  EXPECT_EQ(RuntimeGetCurrentException(), nullptr);
  // The exchange empties the list, so the second quit is compared on its own.
  EXPECT_THAT(std::exchange(mEvents, {}), ElementsAre("app?", "front?", "back?"));
  EXPECT_EQ(getWindowCount(), 2);

  mRefuser.clear();
  Drov_ApplicationQuit(0);
  EXPECT_RAISED("EndException", "");
  RunToEnd();
  EXPECT_THAT(mEvents,
              ElementsAre("app?", "front?", "back?", "front closes", "back closes", "app closes"));
}

// Once the quit is decided, a later Quit, as from a timer that fires before the loop ends or from
// the application's Closing event, only ends the code that called it.
TEST_F(Quitting, AsksNobodyAgainOnceItIsDecided) {
  const Object window = Open("only");
  Drov_ApplicationQuit(0);
  EXPECT_RAISED("EndException", "");
  EXPECT_THAT(std::exchange(mEvents, {}), ElementsAre("app?", "only?", "only closes"));

  // The application would refuse now if it were asked, so the EndException below shows that the
  // decision stands.
  mRefuser = "app";
  Drov_ApplicationQuit(0);
  EXPECT_RAISED("EndException", "");
  mQuitsWhileClosing = true;
  RunToEnd();
  EXPECT_THAT(mEvents, ElementsAre("app closes", "ends"));
}

// What each one that is asked leaves unhandled is offered before the next is asked, and before the
// quit raises its own exception.
TEST_F(Quitting, OffersWhatEachAnswerRaisesBeforeTheNextIsAsked) {
  const Object windows[] = {Open("back"), Open("front")};
  AddHandler(App(), "UnhandledException", [this](RuntimeObject*, RuntimeObject* exception) {
    mEvents.push_back("offered " + Take(RuntimeExceptionMessageGetter(exception)));
    return true;
  });
  mRaisesWhenAsked = true;
  Drov_ApplicationQuit(0);
  EXPECT_RAISED("EndException", "");
  EXPECT_THAT(mEvents, ElementsAre("app?", "offered app", "front?", "offered front", "back?",
                                   "offered back", "front closes", "back closes"));
}

TEST_F(Quitting, FollowsTheClosingOfTheLastWindow) {
  const Object window = Open("only");
  AppAutoCloseSetter(App(), 0, true);
  When([] { return true; }, [&] { ClickCloseBox(window); });
  RunToEnd();
  // The window is asked once, as closing alone; by the time the application is asked, it is gone.
  EXPECT_THAT(mEvents, ElementsAre("only alone?", "only closes", "app?", "app closes"));
}

// A timer that closes the last window raises in the same turn: what it raised is offered before the
// application is asked whether it may quit, which would otherwise start with it pending.
TEST_F(Quitting, OffersWhatTheCloserOfTheLastWindowRaisedBeforeItAsks) {
  AddHandler(App(), "UnhandledException", [this](RuntimeObject*, RuntimeObject* exception) {
    mEvents.push_back("offered " + Take(RuntimeExceptionMessageGetter(exception)));
    return true;
  });
  Object window = Open("only");
  AppAutoCloseSetter(App(), 0, true);
  const Object timer = New("vell.Core.Timer");
  AddHandler(timer, "Action", [&](RuntimeObject*) {
    RuntimeCloseWindow(window);
    RaiseIOException("timer");
  });
  // The mode is set after the handler is added, so the timer cannot fire without it.
  DrovCoreTimerSetMode(timer, kVellTimerSingle);
  RunToEnd();
  EXPECT_THAT(mEvents,
              ElementsAre("only alone?", "only closes", "offered timer", "app?", "app closes"));
}

TEST_F(Quitting, AsksNobodyAfterAnUnhandledEndException) {
  const Object window = Open("only");
  RuntimeUnhandledException(New("EndException"));
  RunToEnd();
  EXPECT_THAT(mEvents, ElementsAre("only closes", "app closes"));
}

// Each window's closing events, and the application's, raise. Nobody is left to take what they
// raise, so each is offered on its own and the next handler starts with nothing pending.
class ShuttingDown : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    AddHandler(App(), "UnhandledException", [this](RuntimeObject*, RuntimeObject* exception) {
      mEvents.push_back("offered " + Take(RuntimeExceptionMessageGetter(exception)));
      return true;
    });
    AddHandler(App(), "Closing", [this](RuntimeObject*) { Closing("app"); });
    // Both windows share this handler, and the class name tells them apart.
    const Code closingWindow = [this](RuntimeObject* self) { Closing(self->classPtr->name); };
    for (const char* name : {"back", "front"}) {
      mWindows.push_back(OpenWindow({.name = name, .handlers = {{"Closing", closingWindow}}}));
      WaitUntilActive(mWindows.back());
    }
  }

  void Closing(const std::string& who) {
    // Recorded before raising, so " closes, raising" would mean that an earlier handler's
    // exception was still pending.
    mEvents.push_back(who + (RuntimeGetCurrentException() ? " closes, raising" : " closes"));
    RaiseIOException(who);
  }

  std::vector<Object> mWindows;
  std::vector<std::string> mEvents;
};

TEST_F(ShuttingDown, OffersWhatEachClosingEventRaisesAfterAnEnd) {
  RuntimeUnhandledException(New("EndException"));
  RunToEnd();
  EXPECT_THAT(mEvents, ElementsAre("front closes", "offered front", "back closes", "offered back",
                                   "app closes", "offered app"));
}

TEST_F(ShuttingDown, OffersWhatEachClosingEventRaisesInAQuit) {
  Drov_ApplicationQuit(0);
  EXPECT_RAISED("EndException", "");
  // The list is kept this time: the windows close within the quit itself, and the loop adds only
  // the application's two lines.
  EXPECT_THAT(mEvents, ElementsAre("front closes", "offered front", "back closes", "offered back"));
  RunToEnd();
  EXPECT_THAT(mEvents, ElementsAre("front closes", "offered front", "back closes", "offered back",
                                   "app closes", "offered app"));
}

using CurrentInput = ApplicationTest;

TEST_F(CurrentInput, IsSeenByTheGlobalFunctions) {
  // Gets one entry per click: false for the plain one, true for the right button.
  std::vector<bool> wasContextual;
  const Code mouseDown = [&](RuntimeObject*, int64_t, int64_t) {
    wasContextual.push_back(IsCMMClick());
    EXPECT_GT(AppGetCurrentEventTime(App()), 0);
    return false;
  };
  const Object window = OpenWindow({.handlers = {{"MouseDown", mouseDown}}});
  WaitUntilActive(window);
  Click(At(window, 20, 20));
  Click(At(window, 120, 120), Button::kRight);
  EXPECT_THAT(wasContextual, ElementsAre(false, true));

  HoldKey("Escape");
  EXPECT_TRUE(getUserCancelled(nullptr, 0));
  ReleaseKey("Escape");
  EXPECT_FALSE(getUserCancelled(nullptr, 0));
}

}  // namespace
}  // namespace test
