/*
 * Follows windows through opening, closing, reopening, resizing and quitting, and checks which
 * events reach the handlers and in what order. Each test runs in both flavours, which differ in
 * class and event names, so these come from Pick or from helpers such as Base, Opening and
 * Closing. Handlers write to mLog, and Take empties it, so each expectation covers only the steps
 * since the previous Take. Show hands back a window that is already up, while OpenWindow returns
 * before it is on the screen. Exceptions that handlers raise are checked either as pending, with
 * EXPECT_RAISED, or as offered to the application.
 */
#include "standin/class_builder.h"
#include "tests/support/flavours.h"
#include "vell/application.h"
#include "vell/container.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/window.h"

namespace test {
namespace {

constexpr int64_t kAsDesigned = -1;

// Supplies the names that differ between the flavours and a handler that can refuse a close.
class WindowLife : public FlavouredTest {
 protected:
  const char* Base() const { return Pick("DesktopWindow", "Window"); }
  const char* CancelClosing() const { return Pick("CancelClosing", "CancelClose"); }

  // Refuses while `refusals` counts down.
  Handler Refusing(int& refusals) const {
    // Returning true refuses the close. With a count of 1 the first call refuses and the second
    // agrees; the count then runs below zero and later calls agree too. The count is held by
    // reference, so it must outlive the window's last question.
    return {CancelClosing(), [this, &refusals](RuntimeObject* self, bool quitting) {
              mLog.Note(self, "CancelClosing", quitting);
              return refusals-- > 0;
            }};
  }
};
TEST_IN_BOTH_FLAVOURS(WindowLife);

TEST_P(WindowLife, OpensItsControlsFirstAndAppearsInTheNextPassAtItsPlace) {
  std::vector handlers = LifeHandlers();
  // This event passes one more object than the others, so the log entry needs its type. The entry
  // "Main.AddMenuHandlers Main" shows that the object passed is the window itself.
  handlers.push_back(mLog.Of<RuntimeObject*>("AddMenuHandlers"));
  handlers.push_back(mLog.Of("SetupBindings"));
  const Object window =
      OpenWindow({.name = "Main",
                  .base = Base(),
                  .bounds = {210, 160, 320, 240},
                  .properties = {{"Title", "Größe"}},
                  .handlers = handlers,
                  .controls = {ButtonDesign("A", {10, 20, 100, 40}, LifeHandlers()),
                               ButtonDesign("B", {10, 70, 100, 40}, LifeHandlers())}});
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.AddMenuHandlers Main", "Main.SetupBindings",
                                       "A.Opening", "B.Opening", "Main.Opening"));
  // The opening events have all fired by now, yet the window appears only once the event loop
  // runs.
  EXPECT_FALSE(IsOnScreen(window));

  WaitUntilActive(window);
  EXPECT_EQ(AreaOf(window), (Area{210, 160, 320, 240}));
  // Control places are relative to the window: 210 + 10 = 220 and 160 + 70 = 230.
  EXPECT_EQ(AreaOf(Member(window, "B")), (Area{220, 230, 100, 40}));
  EXPECT_THAT(WindowProperty(window, "_NET_WM_NAME"), HasSubstr("Größe"));

  RuntimeCloseWindow(window);
  // Closing a closed window does nothing, so each Closing is logged once.
  RuntimeCloseWindow(window);
  EXPECT_THAT(mLog.Take(), ElementsAre("A.Closing", "B.Closing", "Main.Closing"));
  EXPECT_EQ(WindowGetObjectCount(window), 0);
}

TEST_P(WindowLife, RefusesTheCloseBoxOnceAndThenEndsTheApplication) {
  int refusals = 1;
  std::vector handlers = LifeHandlers();
  handlers.push_back(Refusing(refusals));
  AddHandler(App(), Closing(), [&](RuntimeObject*) { mLog.Note(nullptr, "ApplicationClosing"); });
  RuntimeObject* window = Show({.name = "Main", .handlers = handlers});
  mLog.Take();

  ClickCloseBox(window);
  EXPECT_TRUE(IsOnScreen(window));
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.CancelClosing false"));

  // With this set, closing the last window ends the application. The click is queued with When
  // because RunToEnd runs the event loop and returns only when the application ends.
  AppAutoCloseSetter(App(), 0, true);
  When([] { return true; }, [&] { ClickCloseBox(window); });
  EXPECT_EQ(RunToEnd(), 0);
  // The single refusal was used up by the first click, so this time the window closes. The log
  // writes "Nil" for the null object given to Note.
  EXPECT_THAT(mLog.Take(),
              ElementsAre("Main.CancelClosing false", "Main.Closing", "Nil.ApplicationClosing"));
}

// Each control and the window hear of the close with nothing pending, and what each Closing raises
// is offered in its turn.
TEST_P(WindowLife, OffersWhatEachClosingRaisesBeforeTheNextHearsOfTheClose) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  const auto closing = [&](bool raises) -> Handler {
    // The flag is copied because the parameter is gone by the time the handler runs. An exception
    // still pending from the control before would turn the entry into "Closing late".
    return {Closing(), [&, raises](RuntimeObject* self) {
              mLog.Note(self, RuntimeGetCurrentException() ? "Closing late" : "Closing");
              if (!raises) return;
              RaiseIOException(Take(ControlNameGetter(self, 0)));
            }};
  };
  RuntimeObject* window =
      Show({.name = "Main",
            .handlers = {closing(false)},
            .controls = {ButtonDesign("A", {10, 20, 100, 40}, {closing(true)}),
                         ButtonDesign("B", {10, 70, 100, 40}, {closing(true)})}});
  ClickCloseBox(window);
  EXPECT_THAT(mLog.Take(), ElementsAre("A.Closing", "B.Closing", "Main.Closing"));
  // Exceptions collected as objects are turned into messages and put behind those that were kept
  // as text, so the check holds whichever way they arrived.
  for (const Object& exception : raised) {
    offered.push_back(Take(RuntimeExceptionMessageGetter(exception)));
  }
  EXPECT_THAT(offered, ElementsAre("A", "B"));
}

// Each step of a window's opening starts with nothing pending: what the one before raised is
// offered first, and what the last raises stays pending for whoever made the window.
TEST_P(WindowLife, OffersWhatEachOpeningEventRaisesBeforeTheNextIsFired) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  // The types of the extra arguments become the handler's parameter list, and their values are
  // unused. That is why a typed null is enough for AddMenuHandlers.
  const auto raising = []<typename... Args>(const char* event, Args...) {
    return EventLog::Raising<Args...>(event);
  };
  const auto withView = static_cast<RuntimeObject*>(nullptr);
  // Two controls of one name with the indexes 0 and 1 form a control set, and the log tells them
  // apart as "Set0" and "Set1".
  ControlDesign first = ButtonDesign("Set", {10, 20, 100, 40}, {raising(Opening())});
  first.index = 0;
  ControlDesign second = first;
  second.index = 1;
  DefineWindow(
      {.name = "Part",
       .base = Pick("DesktopContainer", "ContainerControl"),
       .bounds = {0, 0, 100, 60},
       .handlers = {raising("AddMenuHandlers", withView), raising(Opening()), raising("Resized")},
       .controls = {ButtonDesign("In", {5, 5, 50, 30}, {raising(Opening())})}});
  const Object window = Own(RuntimeNewObject(DefineWindow(
      {.name = "Main",
       .base = Base(),
       .handlers = {raising("AddMenuHandlers", withView), raising("SetupBindings"),
                    raising(Opening())},
       .controls = {
           first, second, {.type = "Part", .name = "Part", .bounds = {{150, 20, 100, 60}}}}})));
  RuntimeCreateWindow(window);
  // Creation fires the menu and binding events and the container's first Resized. Only the last
  // exception is still pending, and it has to be taken here: the next step would offer it first
  // and so add it to the list.
  EXPECT_RAISED("IOException", "Main.SetupBindings");
  WindowDefaultConstructor(window);
  // A std::string, because "Main." + Opening() would try to add two character pointers.
  const std::string opening = Opening();
  EXPECT_RAISED("IOException", "Main." + opening);
  EXPECT_THAT(offered, ElementsAre("Main.AddMenuHandlers", "Part.AddMenuHandlers", "Part.Resized",
                                   "Set0." + opening, "Set1." + opening, "In." + opening,
                                   "Part." + opening, "Part.Resized"));
}

TEST_P(WindowLife, ClosesOnceWhenItsCancelClosingClosesIt) {
  // The handler closes the window and then agrees to the close, so the close box goes on with a
  // window that is already closed. It must not fire Closing a second time.
  const Handler closingItself = {CancelClosing(), [this](RuntimeObject* self, bool quitting) {
                                   mLog.Note(self, "CancelClosing", quitting);
                                   RuntimeCloseWindow(self);
                                   return false;
                                 }};
  // LifeHandlers holds the Opening handler first and the Closing handler last.
  const Handler closing = LifeHandlers().back();
  const Object clicked = Show({.name = "Clicked", .handlers = {closingItself, closing}});
  ClickCloseBox(clicked);
  EXPECT_FALSE(IsOnScreen(clicked));
  EXPECT_THAT(mLog.Take(), ElementsAre("Clicked.CancelClosing false", "Clicked.Closing"));

  Show({.name = "Quitting", .handlers = {closingItself, closing}});
  // Quitting asks the same question with true, and EndException is raised once the windows are
  // closed.
  Drov_ApplicationQuit(0);
  EXPECT_RAISED("EndException");
  EXPECT_EQ(getWindowCount(), 0);
  EXPECT_THAT(mLog.Take(), ElementsAre("Quitting.CancelClosing true", "Quitting.Closing"));
}

// The user clicks the close box again while the first click's question is still open.
TEST_P(WindowLife, StaysOnScreenWhenItsCloseBoxIsClickedAgainWhileItIsAsked) {
  int clicks = 0;
  const Handler askingTwice = {CancelClosing(), [&](RuntimeObject* self, bool quitting) {
                                 mLog.Note(self, "CancelClosing", quitting);
                                 // Only the first call clicks again, or the handler would recurse
                                 // without end. The nested click is not asked about, so the log
                                 // has one entry, and it must not hide or close the window either.
                                 if (clicks++ == 0) ClickCloseBox(self);
                                 return true;
                               }};
  const Object window = Show({.name = "Main", .handlers = {askingTwice, LifeHandlers().back()}});
  ClickCloseBox(window);
  SaveScreenshot("window_asked_twice_to_close");
  EXPECT_TRUE(IsOnScreen(window));
  EXPECT_TRUE(WindowVisibleGetter(window, 0));
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.CancelClosing false"));
}

TEST_P(WindowLife, QuitAsksAllWindowsFrontFirstBeforeItClosesAny) {
  int backRefusals = 1;
  int frontRefusals = 0;
  const Handler closing = LifeHandlers().back();
  const Object back = Show({.name = "Back", .handlers = {Refusing(backRefusals), closing}});
  const Object front = Show({.name = "Front", .handlers = {Refusing(frontRefusals), closing}});
  EXPECT_EQ(getWindowCount(), 2);
  // Windows are numbered from the front, and an index outside the list gives null instead of
  // failing.
  EXPECT_EQ(Own(getWindow(0)), front);
  EXPECT_EQ(Own(getWindow(1)), back);
  EXPECT_EQ(getWindow(2), nullptr);
  EXPECT_EQ(getWindow(-1), nullptr);

  // The back window refuses, which calls off the whole quit: although the front one had agreed,
  // neither is closed.
  Drov_ApplicationQuit(0);
  EXPECT_THAT(mLog.Take(), ElementsAre("Front.CancelClosing true", "Back.CancelClosing true"));
  // Everyone is asked again from the start, and this time both agree. Only after the last answer
  // do the windows close, front first.
  Drov_ApplicationQuit(0);
  EXPECT_RAISED("EndException");
  EXPECT_THAT(mLog.Take(), ElementsAre("Front.CancelClosing true", "Back.CancelClosing true",
                                       "Front.Closing", "Back.Closing"));
}

TEST_P(WindowLife, MovesAnchoredControlsWhenTheUserResizesIt) {
  ControlDesign stretching = ButtonDesign("Stretching", {10, 10, 280, 40});
  stretching.properties = {{"LockLeft", true}, {"LockRight", true}};
  ControlDesign corner = ButtonDesign("Corner", {190, 150, 100, 40});
  corner.properties = {{"LockRight", true}, {"LockBottom", true}};
  const Object window =
      Show({.name = "Main",
            .handlers = {mLog.Of("Resized"), mLog.Of("Moved")},
            .controls = {stretching, corner, ButtonDesign("Still", {10, 60, 100, 40})}});
  EXPECT_THAT(mLog.Take(), IsEmpty());

  ResizeWindow(window, 360, 250);
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.Resized"));
  // The window grew from 300 by 200 to 360 by 250. Locked on both sides, "Stretching" gains the 60
  // in width: 280 + 60 = 340. "Corner" keeps its size and moves by 60 and 50 to 250, 200 in the
  // window, which is 350, 300 on the screen.
  EXPECT_EQ(BoundsOf(Member(window, "Stretching")), (Bounds{10, 10, 340, 40}));
  EXPECT_EQ(BoundsOf(Member(window, "Still")), (Bounds{10, 60, 100, 40}));
  EXPECT_EQ(AreaOf(Member(window, "Corner")), (Area{350, 300, 100, 40}));

  MoveWindow(window, {400, 300});
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.Moved"));
  EXPECT_EQ(BoundsOf(window), (Bounds{400, 300, 360, 250}));

  WindowMove(window, 150, 120, 300, 200);
  Settle();
  EXPECT_EQ(AreaOf(window), (Area{150, 120, 300, 200}));
  EXPECT_EQ(BoundsOf(window), (Bounds{150, 120, 300, 200}));
  // Back at 300 by 200 the anchored control returns to its designed place, so no rounding or drift
  // has built up.
  EXPECT_EQ(BoundsOf(Member(window, "Corner")), (Bounds{190, 150, 100, 40}));
}

// A size that the window manager would refuse never reaches the window manager, whose window
// would otherwise keep its size while the content and the controls took the refused one.
TEST_P(WindowLife, KeepsToItsSizeLimitsWhenTheApplicationSizesIt) {
  ControlDesign corner = ButtonDesign("Corner", {290, 150, 100, 40});
  corner.properties = {{"LockRight", true}};
  const Object window = Show({.name = "Main",
                              .bounds = {100, 100, 400, 200},
                              .properties = {{"MinWidth", 400}, {"MaxWidth", 600}},
                              .controls = {corner}});
  windowPosSetter(window, kVellWidth, 100);
  SaveScreenshot("window_kept_to_its_minimum_width");
  EXPECT_EQ(windowPosGetter(window, kVellWidth), 400);
  EXPECT_EQ(AreaOf(window).width, 400);
  // 100 + 290 = 390: the refused width of 100 must not have pulled the right-locked control along.
  EXPECT_EQ(AreaOf(Member(window, "Corner")).left, 390);

  // The window is brought to its maximum first, so that the request for 900 changes nothing at
  // all. The control stands at 290 + 200 in the window, which is 590 on the screen.
  windowPosSetter(window, kVellWidth, 600);
  Settle();
  windowPosSetter(window, kVellWidth, 900);
  Settle();
  EXPECT_EQ(windowPosGetter(window, kVellWidth), 600);
  EXPECT_EQ(AreaOf(window).width, 600);
  EXPECT_EQ(AreaOf(Member(window, "Corner")).left, 590);
}

TEST_P(WindowLife, HasOneImplicitInstanceUntilThatCloses) {
  RuntimeClass* type = DefineWindow({.name = "Implicit", .base = Base()});
  // Made before the first request for an implicit instance, this window never becomes one. The
  // first window made after that request does.
  const Object early = NewWindow(type);
  EXPECT_EQ(RuntimeGetImplicitWindow(Str("Implicit")), nullptr);
  const Object first = NewWindow(type);
  const Object second = NewWindow(type);
  RuntimeCloseWindow(second);
  // The lookup ignores case, and closing another window of the class does not disturb it. Once the
  // implicit instance closes the answer is null, even though "early" has not been closed.
  EXPECT_EQ(Own(RuntimeGetImplicitWindow(Str("IMPLICIT"))), first);

  RuntimeCloseWindow(first);
  EXPECT_EQ(RuntimeGetImplicitWindow(Str("Implicit")), nullptr);
}

TEST_P(WindowLife, CanBeClosedByAnyHandlerWhileItOpens) {
  for (const char* event : {"CreateControls", "AddMenuHandlers", "SetupBindings", Opening()}) {
    // Controls are added on both sides of the close, so the handler goes on using a window that is
    // already closed. The rest of the opening has to notice this and stop.
    const auto close = [](RuntimeObject* self) {
      AddControl(self, {.type = "DesktopButton", .name = "Before"});
      RuntimeCloseWindow(self);
      AddControl(self, {.type = "DesktopButton", .name = "After"});
    };
    const auto closeWithView = [close](RuntimeObject* self, RuntimeObject*) { close(self); };
    // AddMenuHandlers passes a second argument and needs the matching signature. The string view
    // makes this a comparison of text instead of pointers.
    const Code code =
        event == std::string_view("AddMenuHandlers") ? Code(closeWithView) : Code(close);
    const Object window = OpenWindow({.name = "Main",
                                      .base = Base(),
                                      .handlers = {LifeHandlers().back(), {event, code}},
                                      .controls = {ButtonDesign("A", {})}});
    EXPECT_THAT(mLog.Take(), ElementsAre("Main.Closing")) << event;
    EXPECT_EQ(getWindowCount(), 0) << event;
  }
}

TEST_P(WindowLife, FiresOpeningAndClosingOnceHoweverHandlersAddAndCloseControls) {
  std::vector meddling = LifeHandlers();
  // Replaces the Opening handler, and the one below the Closing handler. Neither writes to the
  // log, so "Meddler" itself does not show up in the expectations.
  meddling[0].code = [&](RuntimeObject* self) {
    const Object window = Own(controlWindowGetter(self, 0));
    ControlClose(Member(window, "Early"));
    AddControl(window, ButtonDesign("Added", {}, LifeHandlers()));
  };
  meddling[1].code = [&](RuntimeObject* self) {
    ControlClose(Member(Own(controlWindowGetter(self, 0)), "Late"));
    ControlClose(self);
  };
  const Object window = Show({.controls = {ButtonDesign("Meddler", {}, meddling),
                                           ButtonDesign("Early", {}, LifeHandlers()),
                                           ButtonDesign("Late", {}, LifeHandlers())}});
  // "Early" is closed before its turn and so never opens. "Added" opens as soon as it is added,
  // ahead of "Late", which was still waiting.
  EXPECT_THAT(mLog.Take(), ElementsAre("Early.Closing", "Added0.Opening", "Late.Opening"));

  RuntimeCloseWindow(window);
  // "Late" is closed by the handler of "Meddler", which then closes itself while it is being
  // closed. Each remaining control still hears of it once.
  EXPECT_THAT(mLog.Take(), ElementsAre("Late.Closing", "Added0.Closing"));
}

TEST_P(WindowLife, OpensNothingThatAHandlerAddsWhileItsWindowOrContainerCloses) {
  const auto addingInClosing = [this](const char* added) -> Handler {
    return {Closing(), [this, added](RuntimeObject* self) {
              mLog.Note(self, "Closing");
              // A window is used directly, while a control is asked for its window. Both branches
              // give an Object with a reference of its own, which keeps the view alive while
              // things are added.
              const Object view =
                  IsA(self, Base()) ? Share(self) : Own(controlWindowGetter(self, 0));
              AddControl(view, ButtonDesign(added, {10, 40, 60, 30}, LifeHandlers()));
              EmbedWithin(NewWindow(ClassNamed("Inner")), view, 10, 10, kAsDesigned, kAsDesigned);
            }};
  };
  DefineWindow({.name = "Inner",
                .base = Pick("DesktopContainer", "ContainerControl"),
                .bounds = {0, 0, 60, 40},
                .handlers = LifeHandlers(),
                .controls = {ButtonDesign("In", {5, 5, 50, 30}, LifeHandlers())}});
  DefineWindow({.name = "Part",
                .base = Pick("DesktopContainer", "ContainerControl"),
                .bounds = {0, 0, 100, 80},
                .handlers = {addingInClosing("ByPart")}});
  const Object window = Show(
      {.name = "Main",
       .handlers = {addingInClosing("ByMain")},
       .controls = {ButtonDesign("Button", {120, 10, 60, 30}, {addingInClosing("ByButton")})}});
  const Object part = NewWindow(ClassNamed("Part"));
  EmbedWithin(part, window, 10, 10, kAsDesigned, kAsDesigned);

  RuntimeCloseWindow(part);
  // Neither the added button nor the embedded container and its button log anything, here or at
  // the window's own closing below. What arrives during a close gets no Opening and no Closing.
  EXPECT_THAT(mLog.Take(), ElementsAre("Part.Closing"));
  RuntimeCloseWindow(window);
  EXPECT_THAT(mLog.Take(), ElementsAre("Button.Closing", "Main.Closing"));
}

TEST_P(WindowLife, ReopensWithTheControlsThatOutlivedItsClosing) {
  const Object parent = Show({});
  Object window = Show(
      {.controls = {ButtonDesign("Kept", {10, 10, 100, 40}, {mLog.Of(Pick("Pressed", "Action"))}),
                    ButtonDesign("Dropped", {})}});
  // This extra reference is what lets "Kept" outlive the close; "Dropped" has none and is gone.
  // The native handle of "Kept" goes in either case and is made anew on reopening.
  const Object kept = Share(Member(window, "Kept"));
  RuntimeCloseWindow(window);
  EXPECT_EQ(Member(window, "Dropped"), nullptr);
  EXPECT_EQ(controlMacControlHandleGetter(kept, 0), nullptr);

  RuntimeShowWithinWindow(window, parent, 0);
  WaitUntilActive(window);
  Click(CenterOf(kept));
  EXPECT_THAT(mLog.Take(), testing::SizeIs(1));

  RuntimeCloseWindow(window);
  // After the second close only the test still holds the control, so reopening left no reference
  // behind.
  EXPECT_EQ(kept->refCount, 1u);
  EXPECT_EQ(Own(controlWindowGetter(kept, 0)), window);
  // The control knew its window after the close but did not keep it alive. When the last reference
  // goes, the control must answer null instead of pointing to a freed window.
  window = nullptr;
  EXPECT_EQ(controlWindowGetter(kept, 0), nullptr);
}

TEST_P(WindowLife, LetsGoOfWhatItHoldsInTheOrderOfAddingWhenItCloses) {
  // The copy of the log writes to the same entries that mLog.Take reads below.
  const auto note = [log = mLog](RuntimeObject* self) { log.Note(self, "Destructor"); };
  Define({.name = "NotedTimer", .base = "Timer", .destructor = note});
  Define({.name = "NotedControl", .base = Pick("DesktopControl", "Control"), .destructor = note});
  Define({.name = "NotedButton", .base = Pick("DesktopButton", "PushButton"), .destructor = note});
  const Object window = Show({.controls = {{.type = "NotedTimer", .name = "Clock"},
                                           {.type = "NotedButton", .name = "Button"},
                                           {.type = "NotedControl", .name = "Worker"}}});
  RuntimeCloseWindow(window);
  // The timer is logged by its class and the controls by their names. "Clock" and "Worker" go in
  // the order in which they were added, and "Button", which stood between them, goes last.
  EXPECT_THAT(mLog.Take(),
              ElementsAre("NotedTimer.Destructor", "Worker.Destructor", "Button.Destructor"));
}

TEST_P(WindowLife, ReportsAnUnknownFrameAndOpensAnyway) {
  const Object window = Show({.properties = {{"Frame", 12}, {"Placement", 0}}});
  // The failed check is reported and taken here, and the window still opens at its usual size.
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("0"));
  EXPECT_EQ(BoundsOf(window), (Bounds{104, 200, 300, 200}));
}

TEST_P(WindowLife, ReportsChangedContentsOnlyOnceOpen) {
  const auto change = [](RuntimeObject* self) { WindowSetContentsChanged(self, true); };
  const Object window =
      Show({.name = "Main", .handlers = {{Opening(), change}, mLog.Of("ContentsChanged")}});
  EXPECT_TRUE(WindowGetContentsChanged(window));
  EXPECT_THAT(mLog.Take(), IsEmpty());
  // The flag is already true from Opening, where no event was fired. Setting it again fires the
  // event, so it is the call that counts, not a change of value.
  change(window);
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.ContentsChanged"));
}

}  // namespace
}  // namespace test
