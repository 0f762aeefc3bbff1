/*
 * Tests containers, which are made like windows but live inside a window, a control or another
 * container: how they open, move, resize, take keys, raise and close. DefineContainer or
 * DefineWindow describes a class, NewWindow makes an instance, and an EmbedWithin call puts it
 * into a host, which is what opens it; a container that is part of a design is embedded along with
 * its host. The handlers write to the shared mLog, and Take empties it, so a check sees just the
 * events since the previous Take. Pick chooses the type or event name that belongs to the flavour
 * under test.
 */
#include "vell/container.h"

#include "tests/support/flavours.h"
#include "vell/exception.h"
#include "vell/page_panel.h"
#include "vell/window.h"

namespace test {
namespace {

// Given as a width or height when embedding, it keeps the size from the class's design, such as
// the 120 by 80 of DefineContainer.
constexpr int64_t kAsDesigned = -1;

// Each test runs once per flavour, so its expectations have to hold in both unless it asks
// GetParam.
class Containers : public FlavouredTest {
 protected:
  // 120 by 80, with a button that keeps to its right edge.
  RuntimeClass* DefineContainer(const char* name, const char* button,
                                std::vector<Handler> handlers = {},
                                std::vector<ControlDesign> more = {}) const {
    ControlDesign design = ButtonDesign(button, {10, 5, 100, 34}, LifeHandlers());
    design.properties.emplace_back("LockRight", true);
    // The button goes in front of the caller's controls, so its Opening is logged before those of
    // containers designed in after it.
    more.insert(more.begin(), design);
    for (const Handler& handler : LifeHandlers()) handlers.push_back(handler);
    return DefineWindow({.name = name,
                         .base = Pick("DesktopContainer", "ContainerControl"),
                         .bounds = {0, 0, 120, 80},
                         .handlers = handlers,
                         .controls = more});
  }

  // Logs the key and answers false, which leaves it to the next one outwards; answering true would
  // end its way there.
  Handler Keys() const { return mLog.Answering<stringStorage*>(false, "KeyDown"); }
};
TEST_IN_BOTH_FLAVOURS(Containers);

TEST_P(Containers, DesignedIntoEachOtherOpenAndCloseInsideOut) {
  DefineContainer("Inner", "InnerButton");
  DefineContainer("Outer", "OuterButton", {},
                  {{.type = "Inner", .name = "In", .bounds = {{5, 40, 120, 40}}}});
  const Object window =
      Show({.name = "Main",
            .handlers = LifeHandlers(),
            .controls = {{.type = "Outer", .name = "Out", .bounds = {{30, 20, 150, 100}}}}});
  SaveScreenshot("containers");
  // A container opens after its own controls, and the window opens last of all.
  EXPECT_THAT(mLog.Take(), ElementsAre("OuterButton.Opening", "InnerButton.Opening",
                                       "Inner.Opening", "Outer.Opening", "Main.Opening"));

  RuntimeObject* outer = Member(window, "Out");
  RuntimeObject* inner = Member(outer, "In");
  RuntimeObject* button = Member(inner, "InnerButton");
  EXPECT_EQ(BoundsOf(inner), (Bounds{5, 40, 120, 40}));
  EXPECT_EQ(BoundsOf(button), (Bounds{10, 5, 100, 34}));
  // The offsets add up: the window's 100, 100, Outer's 30, 20, Inner's 5, 40 and the button's 10,
  // 5 make 145, 165.
  EXPECT_EQ(AreaOf(button), (Area{145, 165, 100, 34}));
  // Outer is designed 120 wide and placed 150 wide, so its right-locked button moves from 10 to
  // 40. Inner keeps its width of 120, and its button stays at 10.
  EXPECT_EQ(BoundsOf(Member(outer, "OuterButton")), (Bounds{40, 5, 100, 34}));
  // The two getters differ: this one gives the container that directly holds the button, the next
  // one the window around everything.
  EXPECT_EQ(Own(controlWindowGetter(button, 0)), inner);
  EXPECT_EQ(Own(DesktopControl_WindowGetter(button)), window);
  EXPECT_EQ(Own(eWindowContainingWindowGettter(inner, 0)), outer);
  EXPECT_EQ(Own(DesktopWindow_ControlGetter(window, 0)), outer);

  RuntimeControlMove(button, 0, 2, 100, 34);
  EXPECT_EQ(BoundsOf(button), (Bounds{0, 2, 100, 34}));

  RuntimeCloseWindow(window);
  // Closing runs in two passes, each from the inside out: first the buttons, then the containers
  // and the window.
  EXPECT_THAT(mLog.Take(), ElementsAre("InnerButton.Closing", "OuterButton.Closing",
                                       "Inner.Closing", "Outer.Closing", "Main.Closing"));
}

TEST_P(Containers, AreEmbeddedResizedAndClosedAtRunTime) {
  const Object window = Show({});
  RuntimeClass* type = DefineContainer("Part", "Button", {mLog.Of("Resized")});
  const Object first = NewWindow(type);
  const Object second = NewWindow(type);
  EmbedWithin(first, window, 20, 10, 200, 150);
  EXPECT_THAT(mLog.Take(), ElementsAre("Button.Opening", "Part.Opening", "Part.Resized"));
  EmbedWithin(second, first, 10, 50, kAsDesigned, kAsDesigned);
  Settle();
  // First is embedded 200 wide instead of the designed 120, so its right-locked button moves by
  // 80, from 10 to 90.
  EXPECT_EQ(BoundsOf(Member(first, "Button")), (Bounds{90, 5, 100, 34}));
  EXPECT_EQ(AreaOf(Member(second, "Button")), (Area{140, 165, 100, 34}));
  // A container embedded at run time is entered in its host under an underscore, its class name
  // and an index. The entry is the control that stands for the container, the one
  // eWindowControlGetter gives.
  EXPECT_EQ(Member(first, "_Part$0"), Own(eWindowControlGetter(second, 0)));
  EXPECT_EQ(Take(eWindowStringPassThroughGetter(second, 72)), "_Part");

  Set(first, {{"Left", 40}, {"Enabled", false}});
  Settle();
  // Moving first from 20 to 40 carries along what is embedded in it, so this button goes from 140
  // to 160.
  EXPECT_EQ(AreaOf(Member(second, "Button")).left, 160);
  EXPECT_FALSE(eWindowBoolPassThroughGetter(first, 97));
  mLog.Take();

  RuntimeCloseWindow(first);
  // Both containers are of class Part, so the log shows two equal pairs; the buttons of both still
  // close before either container.
  EXPECT_THAT(mLog.Take(),
              ElementsAre("Button.Closing", "Button.Closing", "Part.Closing", "Part.Closing"));
  EXPECT_EQ(WindowGetObjectCount(window), 0);
  // Only the test's own handle is left: closing first has also closed second inside it and dropped
  // the references that the hosts held.
  EXPECT_EQ(first->refCount, 1u);
  EXPECT_EQ(second->refCount, 1u);
  // The host is null too, yet the error is about the closed container, so that state is checked
  // before the host.
  EmbedWithinPanel(first, nullptr, 0, 0, 0, kAsDesigned, kAsDesigned);
  EXPECT_RAISED("UnsupportedOperationException", "Cannot embed a closed ContainerControl");
}

// Each step of an embedding starts with nothing pending: what the one before raised is offered
// first, and what the last raises stays pending for the caller.
TEST_P(Containers, OfferWhatEachEventOfTheirEmbeddingRaisesBeforeTheNextIsFired) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  // The extra arguments are used for their types alone, which give the handler its signature;
  // AddMenuHandlers needs one for the object it is passed.
  const auto raising = []<typename... Args>(const char* event, Args...) {
    return EventLog::Raising<Args...>(event);
  };
  const Object window = Show({});
  const Object part = NewWindow(DefineWindow(
      {.name = "Part",
       .base = Pick("DesktopContainer", "ContainerControl"),
       .bounds = {0, 0, 120, 80},
       .handlers = {raising("AddMenuHandlers", static_cast<RuntimeObject*>(nullptr)),
                    raising(Opening()), raising(Pick("Activated", "Activate")), raising("Resized")},
       .controls = {ButtonDesign("Button", {10, 5, 100, 34}, {raising(Opening())})}}));
  EmbedWithin(part, window, 20, 10, kAsDesigned, kAsDesigned);
  // Resized is the last event of an embedding, so nothing comes after it to offer its exception.
  EXPECT_RAISED("IOException", "Part.Resized");
  const std::string opening = Opening();
  EXPECT_THAT(offered, ElementsAre("Part.AddMenuHandlers", "Button." + opening, "Part." + opening,
                                   std::string("Part.") + Pick("Activated", "Activate")));
}

// Each control of a container that closes, and the container, hear of it with nothing pending.
TEST_P(Containers, OfferWhatEachClosingRaisesBeforeTheNextHearsOfTheClose) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  const auto raising = [](const char* event) { return EventLog::Raising(event); };
  const Object window = Show({});
  const Object part = NewWindow(
      DefineWindow({.name = "Part",
                    .base = Pick("DesktopContainer", "ContainerControl"),
                    .bounds = {0, 0, 120, 80},
                    .handlers = {raising(Closing())},
                    .controls = {ButtonDesign("A", {10, 5, 100, 34}, {raising(Closing())}),
                                 ButtonDesign("B", {10, 40, 100, 34}, {raising(Closing())})}}));
  EmbedWithin(part, window, 20, 10, kAsDesigned, kAsDesigned);
  RuntimeCloseWindow(part);
  const std::string closing = Closing();
  // The container closes after its controls A and B, so its exception is the one left for the
  // caller.
  EXPECT_RAISED("IOException", "Part." + closing);
  EXPECT_THAT(offered, ElementsAre("A." + closing, "B." + closing));
}

TEST_P(Containers, GoInsideTheRightMemberOfAControlSetAndCloseWithIt) {
  ControlDesign box = ButtonDesign("Box", {50, 60, 200, 120});
  // An index makes the control a member of a control set, which is then found as "Box$0".
  box.index = 0;
  const Object window = Show({.controls = {box}});
  const Object part = NewWindow(DefineContainer("Part", "Button"));
  EmbedWithinControl(part, Member(window, "Box$0"), 5, 6, kAsDesigned, kAsDesigned);
  // Bounds are measured from the window even though the parent is the box: 50 + 5 = 55 and 60 + 6
  // = 66.
  EXPECT_EQ(BoundsOf(part), (Bounds{55, 66, 120, 80}));
  EXPECT_EQ(Own(eWindowParentGetter(part, 0)), Member(window, "Box$0"));
  mLog.Take();

  ControlClose(Member(window, "Box$0"));
  EXPECT_THAT(mLog.Take(), ElementsAre("Button.Closing", "Part.Closing"));
  EXPECT_EQ(part->refCount, 1u);
}

TEST_P(Containers, GetTheWindowsKeysFirstAndTakePartInItsTabOrder) {
  const Object window = Show({.name = "Main",
                              .handlers = {Keys()},
                              .controls = {ButtonDesign("Own", {150, 10, 100, 34})}});
  const Object outer = NewWindow(DefineContainer("Outer", "OuterButton", {Keys()}));
  const Object inner = NewWindow(DefineContainer("Inner", "InnerButton", {Keys()}));
  // The height of 150 makes room for inner, which takes up 50 to 130; the designed 80 would cut it
  // off.
  EmbedWithin(outer, window, 0, 0, kAsDesigned, 150);
  EmbedWithin(inner, outer, 0, 50, kAsDesigned, kAsDesigned);
  Settle();
  mLog.Take();

  PressKeys("k");
  // A hidden container hears no keys, so the second key starts its way at outer.
  RuntimeHideWindow(inner);
  PressKeys("Cyrillic_zhe");
  EXPECT_THAT(mLog.Take(), ElementsAre("Inner.KeyDown k", "Outer.KeyDown k", "Main.KeyDown k",
                                       "Outer.KeyDown ж", "Main.KeyDown ж"));

  RuntimeShowWindow(inner);
  // The container counts as one stop in the window's order and is walked through inside: outer's
  // button, then the one in inner, and then the window's own.
  for (RuntimeObject* next :
       {Member(outer, "OuterButton"), Member(inner, "InnerButton"), Member(window, "Own")}) {
    PressKeys("Tab");
    EXPECT_EQ(Own(WindowFocusGetter(window, 0)), next);
  }
}

// The classic page panel puts a container on its current page; in the newer one a container is on
// no page until it is embedded within one.
TEST_P(Containers, PutIntoAPagePanelShowOnlyOnTheirPage) {
  const bool isClassic = GetParam() == standin::Flavour::kClassic;
  const Object window = Show({.controls = {{.type = Pick("DesktopPagePanel", "PagePanel"),
                                            .name = "Pages",
                                            .bounds = {{10, 10, 280, 180}},
                                            .properties = {{"PanelCount", 3}}}}});
  RuntimeObject* pages = Member(window, "Pages");
  PagePanelValueSetter(pages, 0, 1);
  // The event's name depends on the flavour, but the logged name is "Pressed" in both, so one
  // expectation serves for the two.
  const Object part = NewWindow(DefineWindow(
      {.name = "Part",
       .base = Pick("DesktopContainer", "ContainerControl"),
       .bounds = {0, 0, 120, 80},
       .controls = {ButtonDesign("Button", {10, 5, 100, 34},
                                 {{Pick("Pressed", "Action"), mLog.Of("Pressed").code}})}}));
  EmbedWithinControl(part, pages, 5, 5, kAsDesigned, kAsDesigned);
  // The panel index counts pages from 1 and uses 0 for none, while the panel's value counts from
  // 0: value 1 is index 2.
  EXPECT_EQ(eWindowTabPanelIndexGetter(part, 0), isClassic ? 2 : 0);
  Settle();
  // The spot is taken once and clicked on both pages, so the container's visibility alone decides
  // whether the button hears the click.
  const Spot button = CenterOf(Member(part, "Button"));
  for (const int64_t page : {1, 0}) {
    PagePanelValueSetter(pages, 0, page);
    Settle();
    Click(button);
    const bool isShown = isClassic && page == 1;
    using Events = std::vector<std::string>;
    EXPECT_EQ(mLog.Take(), isShown ? Events{"Button.Pressed"} : Events{}) << "page " << page;
  }
}

TEST_P(Containers, RefuseAHostThatIsNotInAWindowOrIsInsideThem) {
  constexpr char kNotEmbedded[] =
      "Cannot embed within a ContainerControl that has not yet been embedded on the Window";
  const Object window = Show({});
  RuntimeClass* type = DefineContainer("Part", "Button");
  const Object outer = NewWindow(type);
  const Object inner = NewWindow(type);
  EmbedWithin(inner, nullptr, 0, 0, kAsDesigned, kAsDesigned);
  EXPECT_RAISED("NilObjectException");
  // Outer is not in a window yet, so it cannot take anything in.
  EmbedWithin(inner, outer, 0, 0, kAsDesigned, kAsDesigned);
  EXPECT_RAISED("UnsupportedOperationException", kNotEmbedded);

  EmbedWithin(outer, window, 0, 0, kAsDesigned, kAsDesigned);
  EmbedWithin(inner, outer, 0, 0, kAsDesigned, kAsDesigned);
  // Outer is in the window by now, but it may go neither into itself nor into inner, which it
  // contains. Both are refused with the message for a host that is not embedded.
  for (RuntimeObject* host : {outer.Get(), inner.Get()}) {
    EmbedWithin(outer, host, 0, 0, kAsDesigned, kAsDesigned);
    EXPECT_RAISED("UnsupportedOperationException", kNotEmbedded);
  }
  EXPECT_EQ(Own(DesktopContainer_WindowGetter(inner)), window);
  RuntimeShowModalWithinWindow(window, outer);
  EXPECT_RAISED("UnsupportedOperationException",
                "Cannot use a ContainerControl as the parent for Window.ShowModalWithin");
}

TEST_P(Containers, GoWithAWindowThatClosesBeforeTheyAreEmbedded) {
  DefineContainer("Inner", "InnerButton");
  DefineContainer("Outer", "OuterButton", {}, {{.type = "Inner", .name = "In"}});
  const auto close = [](RuntimeObject* self, RuntimeObject*) { RuntimeCloseWindow(self); };
  // Counted after the classes are defined, so that only what opening the window creates can make a
  // difference.
  const int64_t objectsBefore = RuntimeDebugObjectCount();
  OpenWindow({.base = Pick("DesktopWindow", "Window"),
              .handlers = {{"AddMenuHandlers", close}},
              .controls = {{.type = "Outer", .name = "Out"}}});
  EXPECT_EQ(RuntimeDebugObjectCount(), objectsBefore);
}

// Its control, which the application may keep, goes on without it.
TEST_P(Containers, GoWhenTheApplicationLetsGoOfThemBeforeTheyAreEmbedded) {
  RuntimeClass* type = DefineContainer("Part", "Button");
  const int64_t objectsBefore = RuntimeDebugObjectCount();
  // Nothing keeps the result, so this container goes at once, without ever having been embedded.
  NewWindow(type);
  // The container is a temporary and goes at the end of this statement, while its control is kept:
  // that is the one extra object counted next.
  Object control = Own(eWindowControlGetter(NewWindow(type), 0));
  EXPECT_EQ(RuntimeDebugObjectCount(), objectsBefore + 1);
  // Closing has to work although the control's container no longer exists.
  ControlClose(control);
  control = nullptr;
  EXPECT_EQ(RuntimeDebugObjectCount(), objectsBefore);
}

TEST_P(Containers, MoveWhenEmbeddedASecondTime) {
  const Object window = Show({});
  const Object part = NewWindow(DefineContainer("Part", "Button"));
  EmbedWithin(part, window, 10, 10, kAsDesigned, kAsDesigned);
  EmbedWithin(part, window, 20, 0, kAsDesigned, kAsDesigned);
  Settle();
  // The second embedding adds another entry to the window, and both entries lead to the same
  // control.
  EXPECT_EQ(Member(window, "_Part$0"), Member(window, "_Part$1"));
  // A repeated embedding adds its position to the current one: 10 + 20 = 30 and 10 + 0 = 10. With
  // the window's 100, 100 and the button's 10, 5 that makes 140, 115.
  EXPECT_EQ(AreaOf(Member(part, "Button")), (Area{140, 115, 100, 34}));

  // Moving works within one window; a host in another window is refused.
  EmbedWithin(part, Show({}), 0, 0, kAsDesigned, kAsDesigned);
  EXPECT_RAISED("InvalidParentException");
  mLog.Take();
  RuntimeCloseWindow(window);
  // Despite its two entries in the window, the container closes once.
  EXPECT_THAT(mLog.Take(), ElementsAre("Button.Closing", "Part.Closing"));
}

// Embedded once more, even by its own Opening, a container moves without opening again.
TEST_P(Containers, OpenOnceHoweverOftenTheyAreEmbedded) {
  const Object window = Show({});
  const Object part =
      NewWindow(DefineContainer("Part", "Button",
                                {mLog.Of<RuntimeObject*>("AddMenuHandlers"),
                                 mLog.Of("Moved"),
                                 mLog.Of("Resized"),
                                 {Pick("Activated", "Activate"), mLog.Of("Activated").code}}));
  EmbedWithin(part, window, 10, 10, kAsDesigned, kAsDesigned);
  // Resized is fired even though the container keeps its designed size.
  EXPECT_THAT(mLog.Take(), ElementsAre("Part.AddMenuHandlers Part", "Button.Opening",
                                       "Part.Opening", "Part.Activated", "Part.Resized"));
  EmbedWithin(part, window, 20, 0, kAsDesigned, kAsDesigned);
  EXPECT_THAT(mLog.Take(), ElementsAre("Part.Moved", "Part.AddMenuHandlers Part", "Part.Resized"));

  int embeddings = 0;
  const Handler moving = {Opening(), [&](RuntimeObject* self) {
                            mLog.Note(self, "Opening");
                            // The count would stop the recursion if Opening were fired again for
                            // the inner embedding. As it is fired once, one inner call is made.
                            if (++embeddings < 3) EmbedWithin(self, window, 5, 0, kAsDesigned, 40);
                          }};
  const Object other = NewWindow(DefineWindow({.name = "Other",
                                               .base = Pick("DesktopContainer", "ContainerControl"),
                                               .bounds = {0, 0, 120, 80},
                                               .handlers = {moving}}));
  EmbedWithin(other, window, 10, 100, kAsDesigned, kAsDesigned);
  EXPECT_THAT(mLog.Take(), ElementsAre("Other.Opening"));
  // The inner call adds 5, 0 to the 10, 100 of the outer one and sets the height to 40; the outer
  // call must not undo that when it goes on.
  EXPECT_EQ(BoundsOf(other), (Bounds{15, 100, 120, 40}));
}

TEST_P(Containers, ShowInTheirHostWhenShownWithinAWindowOrModally) {
  const Object window = Show({});
  const Object part = NewWindow(DefineContainer("Part", "Button"));
  EmbedWithin(part, window, 10, 10, kAsDesigned, kAsDesigned);
  for (const bool isModal : {false, true}) {
    RuntimeHideWindow(part);
    Settle();
    mLog.Take();
    // For an embedded container the modal call returns as well, instead of waiting for it to
    // close, and neither call makes a further window.
    isModal ? RuntimeShowModalWithinWindow(part, window) : RuntimeShowWithinWindow(part, window, 0);
    EXPECT_EQ(getWindowCount(), 1);
    EXPECT_TRUE(WindowVisibleGetter(part, 0));
    WaitUntilOnScreen(Member(part, "Button"));
    // Showing a container again does not open it again.
    EXPECT_THAT(mLog.Take(), IsEmpty());
  }
  RuntimeCloseWindow(window);
  EXPECT_THAT(mLog.Take(), ElementsAre("Button.Closing", "Part.Closing"));
}

TEST_P(Containers, MayCloseThemselvesOrTheWindowWhileTheyAreEmbedded) {
  // Six rounds: the container or its window is closed from each of three events, which come
  // before, during and at the end of the opening.
  for (const bool closesWindow : {false, true}) {
    for (const char* event : {"AddMenuHandlers", Opening(), "Resized"}) {
      const Object window = OpenWindow({});
      const auto close = [&](RuntimeObject* self) {
        RuntimeCloseWindow(closesWindow ? window.Get() : self);
      };
      const auto closeWithView = [close](RuntimeObject* self, RuntimeObject*) { close(self); };
      // AddMenuHandlers passes a second argument and so needs the longer handler. Comparing
      // through string_view compares the text, not the addresses.
      const Code code =
          event == std::string_view("AddMenuHandlers") ? Code(closeWithView) : Code(close);
      const Object part =
          NewWindow(DefineWindow({.base = Pick("DesktopContainer", "ContainerControl"),
                                  .handlers = {{event, code}},
                                  .controls = {ButtonDesign("Button", {})}}));
      EmbedWithin(part, window, 0, 0, kAsDesigned, kAsDesigned);
      // An embedding that is cut short must give back every reference it took, which leaves the
      // one held by part.
      EXPECT_EQ(part->refCount, 1u) << event;
      RuntimeCloseWindow(window);
    }
  }
}

}  // namespace
}  // namespace test
