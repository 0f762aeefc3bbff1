/*
 * Shows message dialogs and message boxes, answers them as a user would and checks the result
 * along with what was on the screen. The call that shows a dialog blocks, so each test sets up the
 * answer first, through WhenDialogShows or Expect, and it runs once the dialog is up. Later tests
 * ask from other threads: the asker waits while the main thread shows the dialog, which works only
 * as long as the main thread is free to handle events.
 */
#include "vell/message_dialog.h"

#include <gtk/gtk.h>

#include <atomic>

#include "standin/window_builder.h"
#include "tests/core/thread/threads.h"
#include "tests/support/dialogs.h"
#include "vell/container.h"
#include "vell/timer.h"
#include "vell/window.h"

namespace test {
namespace {

using MessageDialogTest = ApplicationTest;
using MsgBox = ApplicationTest;
using Answer = std::function<void(GtkWidget*)>;

// The lowest digit of a message box's style chooses its buttons; 4 gives Yes and No.
constexpr int64_t kYesNo = 4;

const Answer kReturn = [](GtkWidget*) { PressKeys("Return"); };
const Answer kCloseBox = [](GtkWidget* dialog) { ClickCloseBox(dialog); };

// Finds the button by the label it shows. Only the pointer is kept, so the label must outlive the
// dialog.
Answer Clicking(const char* label) {
  return [label](GtkWidget* dialog) { ClickDialogButton(dialog, label); };
}

// What the next dialog shows goes to `shown`.
void Expect(ShownDialog& shown, const Answer& answer) {
  // Keeps a reference to `shown`, which must live until the dialog has been answered, and a copy
  // of the answer.
  WhenDialogShows([&shown, answer](GtkWidget* dialog) {
    shown = ReadDialog(dialog);
    SaveScreenshot("message_dialog");
    answer(dialog);
  });
}

// Holds the reference that the getter gives; code 3 below shows that an unknown one gives null.
Object ButtonOf(RuntimeObject* dialog, uint32_t code) { return Own(MDButtonGetter(dialog, code)); }

TEST(MessageDialogProperties, TheRolesBelongToOneButtonOrNone) {
  const Object dialog = New("MessageDialog");
  const Object action = ButtonOf(dialog, kVellActionButton);
  const Object cancel = ButtonOf(dialog, kVellCancelButton);
  EXPECT_TRUE(IsA(action, "_ActionButton") && IsA(cancel, "_CancelButton"));
  EXPECT_EQ(MDButtonGetter(dialog, 3), nullptr);
  EXPECT_TRUE(MDBBooleanGetter(action, kVellButtonIsDefault));
  EXPECT_TRUE(MDBBooleanGetter(cancel, kVellButtonIsCancel));

  // The action button ignores being hidden, but taking the cancel role takes it away from the
  // cancel button, as the checks below show.
  Set(action, {{"Visible", false}, {"Cancel", true}});
  Set(cancel, {{"Default", false}});
  EXPECT_TRUE(MDBBooleanGetter(action, kVellButtonIsVisible));
  EXPECT_FALSE(MDBBooleanGetter(cancel, kVellButtonIsVisible));
  EXPECT_FALSE(MDBBooleanGetter(action, kVellButtonIsDefault));
  EXPECT_FALSE(MDBBooleanGetter(cancel, kVellButtonIsCancel));
}

TEST(MessageDialogProperties, AnUnknownIconRaises) {
  const Object dialog = New("MessageDialog");
  // -1 is accepted and stands for no icon. 4 is just past the range: it raises and leaves the -1
  // in place.
  MDIconSetter(dialog, 0, -1);
  MDIconSetter(dialog, 0, 4);
  EXPECT_RAISED(
      "OutOfBoundsException",
      "The integer value 4 is not in the range of enumerated icons for the MessageDialog class.");
  EXPECT_EQ(MessageDialogIconGetter(dialog), -1);
}

TEST(MessageDialogProperties, AButtonThatOutlivesItsDialogIsInert) {
  // The dialog is a temporary that is gone after this line, and only its button is still held.
  const Object orphan = ButtonOf(New("MessageDialog"), kVellActionButton);
  // A button without its dialog and a nil button behave alike: setting does nothing, and getting
  // gives nil or false.
  for (RuntimeObject* button : {orphan.Get(), static_cast<RuntimeObject*>(nullptr)}) {
    MDBCaptionSetter(button, 0, Str("Lost"));
    MDBBooleanSetter(button, kVellButtonIsVisible, true);
    EXPECT_EQ(MDBCaptionGetter(button), nullptr);
    EXPECT_FALSE(MDBBooleanGetter(button, kVellButtonIsVisible));
  }
}

TEST_F(MessageDialogTest, GivesTheButtonThatEndedIt) {
  const Object dialog = New("MessageDialog");
  // The texts hold "%s" and "<b>" to show that they are used neither as a format nor as markup.
  Set(dialog, {{"Title", "Report"},
               {"Message", "Save 100%s?"},
               {"Explanation", "<b>Otherwise</b> it is lost."},
               {"Icon", 1}});
  // "&" marks the mnemonic, which GTK writes as "_", so "&Yes" is shown as "_Yes". A doubled "&&"
  // stands for one plain "&".
  Set(ButtonOf(dialog, kVellActionButton), {{"Caption", "&Yes"}});
  Set(ButtonOf(dialog, kVellCancelButton), {{"Visible", true}});
  Set(ButtonOf(dialog, kVellAlternateButton), {{"Visible", true}, {"Caption", "No && never"}});

  // Return gives the default button and the close box the cancel button. The same dialog is shown
  // three times, so an earlier answer must not linger.
  const std::pair<Answer, uint32_t> cases[] = {{Clicking("No & never"), kVellAlternateButton},
                                               {kReturn, kVellActionButton},
                                               {kCloseBox, kVellCancelButton}};
  ShownDialog shown;
  for (const auto& [answer, button] : cases) {
    Expect(shown, answer);
    // Compares objects: the result is the dialog's own button, the one that ButtonOf gives too.
    EXPECT_EQ(Own(MessageDialogShowModal(dialog)), ButtonOf(dialog, button));
  }
  EXPECT_EQ(shown.title, "Report");
  EXPECT_EQ(shown.message, "Save 100%s?");
  EXPECT_EQ(shown.explanation, "<b>Otherwise</b> it is lost.");
  EXPECT_EQ(shown.kind, "warning");
  EXPECT_THAT(shown.buttons, ElementsAre("_Yes", "gtk-cancel", "No & never"));
}

TEST_F(MessageDialogTest, SurvivesItsParentAndItsLastReference) {
  const Object window = OpenWindow({});
  WaitUntilActive(window);
  Object dialog = New("MessageDialog");
  Set(ButtonOf(dialog, kVellAlternateButton), {{"Visible", true}});
  WhenDialogShows([&](GtkWidget* widget) {
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(widget)),
              GTK_WINDOW(Target(window).Widget()));
    // Drops the test's reference and closes the parent while the dialog is up, so the call has to
    // keep alive what it still needs.
    dialog = nullptr;
    RuntimeCloseWindow(window);
  });
  // Nothing was clicked. Of the two buttons shown, action and alternate, the closing parent gives
  // the alternate one.
  EXPECT_TRUE(IsA(Own(MessageDialogShowModalWithin(dialog, window)), "_AlternateActionButton"));

  WhenDialogShows(kReturn);
  // The window has been closed by now, yet a dialog within it still shows and can be answered.
  EXPECT_TRUE(
      IsA(Own(MessageDialogShowModalWithin(New("MessageDialog"), window)), "_ActionButton"));
}

TEST_F(MessageDialogTest, WithinAContainerBelongsToTheWindowThatHoldsIt) {
  const Object window = OpenWindow({});
  WaitUntilActive(window);
  // A container is no top-level window, so the dialog has to find the one around it to be placed
  // over.
  const Object container = NewWindow(
      DefineWindow({.name = "Part", .base = "ContainerControl", .bounds = {0, 0, 120, 80}}));
  EmbedWithin(container, window, 20, 10, 120, 80);
  GtkWindow* parent = nullptr;
  WhenDialogShows([&](GtkWidget* dialog) {
    parent = gtk_window_get_transient_for(GTK_WINDOW(dialog));
    PressKeys("Return");
  });
  EXPECT_TRUE(
      IsA(Own(MessageDialogShowModalWithin(New("MessageDialog"), container)), "_ActionButton"));
  EXPECT_EQ(parent, GTK_WINDOW(Target(window).Widget()));
}

TEST_F(MsgBox, YesNoCancelIsAnsweredByClickReturnAndCloseBox) {
  // Return gives 7, No, because the style 0x123 makes the second button the default. The close box
  // gives the same 2 as Cancel.
  const std::pair<Answer, int64_t> cases[] = {
      {Clicking("Yes"), 6}, {kReturn, 7}, {Clicking("Cancel"), 2}, {kCloseBox, 2}};
  ShownDialog shown;
  for (const auto& [answer, result] : cases) {
    Expect(shown, answer);
    // The first empty line parts the message from the explanation. The second one stays in the
    // explanation, and a single line break splits nothing.
    EXPECT_EQ(VB_RuntimeMsgBox(Str("Save?\nReally?\n\nFirst\n\nSecond"), 0x123, Str("Ask")),
              result);
  }
  EXPECT_EQ(shown.title, "Ask");
  EXPECT_EQ(shown.message, "Save?\nReally?");
  EXPECT_EQ(shown.explanation, "First\n\nSecond");
  EXPECT_EQ(shown.kind, "question");
}

TEST_F(MsgBox, TheStyleChoosesButtonsDefaultAndIcon) {
  // Reading the style's hex digits from the right, the first chooses the buttons, the second the
  // icon and the third the default. 0x111 is OK and Cancel, the error icon and the second button,
  // so Cancel is the default. The third is counted as Abort, Retry, Ignore, not in the order
  // shown: 0x032 defaults to Abort. 0x204 asks for a third button where there are two, so there is
  // no default. -1 is shown as a plain OK box.
  const struct {
    int64_t style;
    std::vector<std::string> buttons;
    const char* defaultButton;
    const char* kind;
    Answer answer;
    int64_t result;
  } cases[] = {
      {0x000, {"gtk-ok"}, "gtk-ok", "info", kCloseBox, 2},
      {0x111, {"gtk-ok", "gtk-cancel"}, "gtk-cancel", "error", Clicking("gtk-ok"), 1},
      {0x032, {"Retry", "Abort", "Ignore"}, "Abort", "warning", kReturn, 3},
      {0x242, {"Retry", "Abort", "Ignore"}, "Ignore", "info", kReturn, 5},
      {0x203, {"Yes", "Cancel", "No"}, "Cancel", "info", kReturn, 2},
      {0x204, {"Yes", "No"}, "", "info", kCloseBox, 7},
      {0x305, {"Retry", "Cancel"}, "", "info", Clicking("Retry"), 4},
      {-1, {"gtk-ok"}, "gtk-ok", "info", kReturn, 1},
  };
  for (const auto& each : cases) {
    // Names the style in a failure, since the cases share the checks below.
    SCOPED_TRACE(each.style);
    ShownDialog shown;
    Expect(shown, each.answer);
    EXPECT_EQ(VB_RuntimeMsgBox(Str("Text"), each.style, nullptr), each.result);
    EXPECT_EQ(shown.buttons, each.buttons);
    EXPECT_EQ(shown.defaultButton, each.defaultButton);
    EXPECT_EQ(shown.kind, each.kind);
  }
}

TEST_F(MsgBox, ShowsATextThatBeginsWithAnEmptyLineWhole) {
  ShownDialog shown;
  Expect(shown, kReturn);
  // Splitting at the first empty line would leave the message empty here, so the whole text stays
  // in it.
  RuntimeMsgBox(Str("\n\nAll\n\nof it"));
  EXPECT_EQ(shown.message, "\n\nAll\n\nof it");
  EXPECT_EQ(shown.explanation, "");
}

// The dialog stays up while a timer raises behind it. What the timer raised reaches the
// application as its handler returns, as it would with no dialog up, and the answer comes back
// alone: the code that asked raised nothing.
TEST_F(MsgBox, OffersWhatATimerRaisesBehindItAndGivesTheAnswerAlone) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  int raised = 0;
  const Object timer = NewRaisingTimer(raised);
  // Both ways of asking are tried, each with a check that the expected answer came back.
  const std::pair<std::function<bool()>, const char*> asks[] = {
      {[] { return VB_RuntimeMsgBox(Str("Delete?"), kYesNo, nullptr) == 6; }, "Yes"},
      {[] { return IsA(Own(MessageDialogShowModal(New("MessageDialog"))), "_ActionButton"); },
       "gtk-ok"}};
  for (const auto& [ask, button] : asks) {
    const char* label = button;
    SCOPED_TRACE(label);
    raised = 0;
    offered.clear();
    size_t offeredWhileUp = 0;
    WhenDialogShows([&, label](GtkWidget* dialog) {
      // Started only now, so that the timer fires while the dialog is up, and just once, so that
      // the count stops at 1.
      DrovCoreTimerSetMode(timer, kVellTimerSingle);
      When([&] { return raised == 1; },
           [&, dialog, label] {
             // Counted before the click that ends the dialog, to show that the exception was
             // offered while it was still up.
             offeredWhileUp = offered.size();
             ClickDialogButton(dialog, label);
           });
    });
    EXPECT_TRUE(ask());
    EXPECT_EQ(RuntimeGetCurrentException(), nullptr);
    EXPECT_EQ(offeredWhileUp, 1);
    EXPECT_THAT(offered, ElementsAre("timer"));
    Own(RuntimeTakeCurrentException());
  }
}

// No application is started here, so there is no display; 0 is none of the button results.
TEST(MsgBoxWithoutDisplay, RaisesAndGivesNoAnswer) {
  EXPECT_EQ(VB_RuntimeMsgBox(Str("Delete?"), kYesNo, nullptr), 0);
  EXPECT_RAISED("UnsupportedOperationException");
}

// Starts it from an event, in which the main thread keeps GLib's context.
void StartThreadInEvent(Object& thread, std::function<void()> run,
                        int32_t type = kVellCooperative) {
  // The condition holds at once, so the thread starts as soon as events are handled. `run` and
  // `type` are copied because that is after this function has returned, while `thread` must still
  // be there then.
  When([] { return true; }, [&thread, run, type] { thread = StartThread(run, type); });
}

// False while the thread has not been started yet, so that waiting for its end does not stop too
// soon.
bool HasEnded(const Object& thread) {
  return thread && ThreadGetState(thread) == kVellThreadNotRunning;
}

TEST_F(MsgBox, AThreadWaitsForTheUsersAnswerWhileOthersGoOn) {
  const Object window = OpenWindow({});
  WaitUntilActive(window);
  for (const int32_t type : {kVellCooperative, kVellPreemptive}) {
    Object asker;
    // Atomic, since the asking thread writes it while the main thread polls it.
    std::atomic<int64_t> answer = 0;
    Object button;
    const auto ask = [&] {
      answer = VB_RuntimeMsgBox(Str("Delete?"), kYesNo, nullptr);
      button = Own(MessageDialogShowModalWithin(New("MessageDialog"), window));
    };
    WhenDialogShows([&](GtkWidget* dialog) {
      // A third thread runs to its end while the dialog is up, and finds the asker waiting: only
      // the asker is held up.
      Join(StartThread([&] { EXPECT_EQ(ThreadGetState(asker), kVellThreadWaiting); }));
      ClickDialogButton(dialog, "Yes");
      // The second dialog's answer is set up only after the first result is in, so that Return
      // cannot go to the first dialog.
      When([&] { return answer != 0; }, [] { WhenDialogShows(kReturn); });
    });
    StartThreadInEvent(asker, ask, type);
    RunUntil([&] { return HasEnded(asker); });
    EXPECT_EQ(answer, 6);
    EXPECT_TRUE(IsA(button, "_ActionButton"));
  }
}

TEST_F(MsgBox, AThreadMayBeKilledBeforeOrWhileItsDialogIsShown) {
  int kills = 0;
  const auto ask = [&] {
    // A killed thread gets no button: the call gives nil and leaves ThreadEndException as the
    // current exception.
    EXPECT_EQ(MessageDialogShowModal(New("MessageDialog")), nullptr);
    kills += IsA(RuntimeGetCurrentException(), "ThreadEndException");
  };
  // The main thread handles no events until the kill, so the asker waits for a dialog that is not
  // on the screen yet.
  Object asker = StartThread(ask);
  AwaitState(asker, kVellThreadWaiting);
  ThreadKill(asker);
  RunPendingEvents();

  WhenDialogShows([&](GtkWidget* dialog) {
    ThreadKill(asker);
    // Return is pressed after the kill, yet the asker must still get nil and not the action
    // button.
    kReturn(dialog);
  });
  StartThreadInEvent(asker, ask);
  RunUntil([&] { return kills == 2; });
}

TEST_F(MsgBox, RaisesOnAThreadThatTheMainThreadIsBlockedOn) {
  bool isMainBlocking = false;
  const Object section = New("CriticalSection");
  // The asker holds the section and asks only when the main thread is about to enter it. The main
  // thread could then never show the dialog, so waiting for it would leave both stuck.
  const Object asker = StartThread([&] {
    criticalsection_enter(section);
    while (!isMainBlocking) ThreadSleepCurrent(1);
    EXPECT_EQ(VB_RuntimeMsgBox(Str("Delete?"), kYesNo, nullptr), 0);
    EXPECT_RAISED("UnsupportedOperationException");
    criticalsection_leave(section);
  });
  // Set right before entering, which blocks until the asker has been refused and leaves the
  // section.
  isMainBlocking = true;
  criticalsection_enter(section);
  criticalsection_leave(section);
  Join(asker);
  // Besides raising, the refusal reports a failed check, which is taken here.
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("false"));
  TakeErrorDialogs();
}

}  // namespace
}  // namespace test
