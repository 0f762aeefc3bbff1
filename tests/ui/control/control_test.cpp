/*
 * Checks how controls behave as a tree: how they close and are destroyed, what they take over from
 * a parent, and which of two overlapping ones gets a click. The fixtures open a window with nested
 * buttons whose handlers write to mLog; a test changes one control and then compares the log, the
 * properties and the state of the GTK widgets. Bounds are counted from the window's corner at
 * every depth, so moving a parent changes the numbers of what it holds. The last test uses a
 * control that was never put into a window.
 */
#include "vell/control.h"

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "tests/support/application.h"
#include "tests/support/flavours.h"
#include "vell/exception.h"
#include "vell/window.h"

namespace test {
namespace {

// Outer holds Middle and Sibling; Middle holds Inner; Apart stands alone.
class NestedControls : public FlavouredTest {
 protected:
  void SetUp() override {
    FlavouredTest::SetUp();
    const ControlDesign middle =
        ButtonDesign("Middle", {20, 20, 120, 80}, LifeHandlers(),
                     {ButtonDesign("Inner", {30, 30, 80, 40}, LifeHandlers())});
    mWindow = Show({.controls = {ButtonDesign("Outer", {10, 10, 180, 180}, LifeHandlers(),
                                              {middle, ButtonDesign("Sibling", {20, 120, 120, 40},
                                                                    LifeHandlers())}),
                                 ButtonDesign("Apart", {200, 10, 90, 90}, LifeHandlers())}});
    // Opening the window has already run some of the life handlers; their entries are dropped so
    // that a test sees just what it causes itself.
    mLog.Take();
  }

  // Gives a plain pointer that holds no reference, so a test that uses a control after closing it
  // has to take a share first.
  RuntimeObject* Control(const char* name) const { return Member(mWindow, name); }
  // GTK answers here for the widget together with its ancestors, so a button whose own state is
  // enabled still counts as insensitive inside a disabled one.
  bool IsSensitive(const char* name) const {
    return gtk_widget_is_sensitive(Target(Control(name)).Widget());
  }
  bool IsShowing(const char* name) const {
    return gtk_widget_get_mapped(Target(Control(name)).Widget());
  }

  RuntimeObject* mWindow = nullptr;
};
TEST_IN_BOTH_FLAVOURS(NestedControls);

// Closing goes depth first and from the last child to the first: Sibling before Middle, and Inner
// before the Middle that holds it. The second ControlClose must add nothing to the log.
TEST_P(NestedControls, CloseInnermostFirstAndOnlyOnce) {
  // This reference keeps Outer alive, so that it can be closed twice and examined afterwards.
  const Object outer = Share(Control("Outer"));
  // With the focus on a grandchild, the test also shows that the window lets go of a focused
  // control that closes along with its ancestors.
  RuntimeSetFocus(Control("Inner"));
  ControlClose(outer);
  ControlClose(outer);
  EXPECT_THAT(mLog.Take(),
              ElementsAre("Sibling.Closing", "Inner.Closing", "Middle.Closing", "Outer.Closing"));
  // Of the five buttons, Apart is the one left.
  EXPECT_EQ(WindowGetObjectCount(mWindow), 1);
  EXPECT_EQ(WindowFocusGetter(mWindow, 0), nullptr);
  EXPECT_EQ(controlWindowGetter(outer, 0), nullptr);
  // What remains is the reference held by this test, so window, parent and children have given up
  // theirs.
  EXPECT_EQ(outer->refCount, 1u);
}

// Each control that closes with another hears of it with nothing pending from the one that closed
// before it, or from the focus that it lost, whose exception is offered; what the last one raises
// goes back to the caller.
TEST_P(NestedControls, HearThatTheyCloseWithNothingPendingFromTheOneBefore) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  // Builds a handler that first logs its event, with " late" added if an exception was already
  // pending when it was entered, and then raises one of its own. A missing " late" in the log is
  // thus the proof that the previous exception was dealt with in time.
  const auto raising = [this](const char* event, const char* message) {
    return Handler{event, [this, event, message](RuntimeObject* self) {
                     mLog.Note(self,
                               std::string(event) + (RuntimeGetCurrentException() ? " late" : ""));
                     RaiseIOException(message);
                   }};
  };
  const Object window =
      Show({.controls = {
                ButtonDesign("Holder", {10, 10, 180, 180}, {raising(Closing(), "Holder")},
                             {ButtonDesign("Held", {20, 20, 120, 80},
                                           {raising(Closing(), "Held"),
                                            raising(Pick("FocusLost", "LostFocus"), "Lost")})})}});
  // Held needs the focus so that closing it also runs its focus handler, which makes three
  // handlers that raise.
  RuntimeSetFocus(Member(window, "Held"));
  Settle();
  ControlClose(Member(window, "Holder"));
  EXPECT_RAISED("IOException", "Holder");
  EXPECT_THAT(mLog.Take(),
              ElementsAre(std::string("Held.") + Pick("FocusLost", "LostFocus"),
                          "Held." + std::string(Closing()), "Holder." + std::string(Closing())));
  // Lost and Held were followed by another handler and so had to be offered; Holder came last and
  // was left pending for the check above.
  EXPECT_THAT(offered, ElementsAre("Lost", "Held"));
}

// Disables and hides two levels, then restores the outer one first. Middle's own state must
// survive that, so Inner stays off until Middle itself is restored.
TEST_P(NestedControls, FollowTheirParentButRememberTheirOwnState) {
  Set(Control("Middle"), {{"Enabled", false}, {"Visible", false}});
  Set(Control("Outer"), {{"Enabled", false}, {"Visible", false}});
  EXPECT_FALSE(IsSensitive("Sibling") || IsShowing("Sibling"));
  // The two getters differ: Visible reports the effect of the hidden parent, while Enabled still
  // reports Sibling's own setting.
  EXPECT_FALSE(ControlVisibleGetter(Control("Sibling"), 0));
  EXPECT_TRUE(controlEnabledGetter(Control("Sibling"), 0));
  EXPECT_TRUE(IsSensitive("Apart") && IsShowing("Apart"));

  Set(Control("Outer"), {{"Enabled", true}, {"Visible", true}});
  EXPECT_TRUE(IsSensitive("Sibling") && IsShowing("Sibling"));
  EXPECT_FALSE(IsSensitive("Inner") || IsShowing("Inner"));
  Set(Control("Middle"), {{"Enabled", true}, {"Visible", true}});
  EXPECT_TRUE(IsSensitive("Inner") && IsShowing("Inner"));
}

// Moves Middle from a working parent to a disabled and hidden one, then out to the window itself.
// Inner has to follow both times, although it is Middle whose parent changes.
TEST_P(NestedControls, TakeOnTheStateOfANewParent) {
  Set(Control("Apart"), {{"Enabled", false}, {"Visible", false}});
  ControlParentSetter(Control("Middle"), 0, Control("Apart"));
  EXPECT_EQ(Own(ControlParentGetter(Control("Middle"), 0)), Control("Apart"));
  EXPECT_FALSE(IsSensitive("Middle") || IsShowing("Middle") || IsSensitive("Inner") ||
               IsShowing("Inner"));

  // With no parent control, ControlParentGetter gives null, whereas the desktop getter gives the
  // window.
  DesktopUIControl_ParentSetter(Control("Middle"), nullptr);
  EXPECT_EQ(ControlParentGetter(Control("Middle"), 0), nullptr);
  EXPECT_EQ(Own(DesktopUIControl_ParentGetter(Control("Middle"))), mWindow);
  EXPECT_TRUE(IsSensitive("Middle") && IsShowing("Middle") && IsSensitive("Inner") &&
              IsShowing("Inner"));
}

TEST_P(NestedControls, RefuseAParentInsideThemOrInAnotherWindow) {
  const Object other = Show({.controls = {ButtonDesign("Foreign", {})}});
  // Inner would close a circle, as Middle already holds it; Foreign belongs to another window.
  // After either refusal the old parent must still be in place.
  for (RuntimeObject* parent : {Control("Inner"), Member(other, "Foreign")}) {
    ControlParentSetter(Control("Middle"), 0, parent);
    EXPECT_RAISED("InvalidParentException");
    EXPECT_EQ(Own(ControlParentGetter(Control("Middle"), 0)), Control("Outer"));
  }
  // A control named as its own parent simply keeps the one it has.
  ControlParentSetter(Control("Middle"), 0, Control("Middle"));
  EXPECT_EQ(Own(ControlParentGetter(Control("Middle"), 0)), Control("Outer"));
}

TEST_P(NestedControls, MoveAndStretchWithTheirParent) {
  // Locked on both sides, Sibling keeps its distance from the left and right edges of Outer and so
  // has to grow with it.
  Set(Control("Sibling"), {{"LockLeft", true}, {"LockRight", true}});
  // Left goes from 10 to 15, and Inner, two levels down, moves by the same 5 from 30 to 35.
  ctlPosSetter(Control("Outer"), kVellLeft, 15);
  EXPECT_EQ(BoundsOf(Control("Inner")), (Bounds{35, 30, 80, 40}));

  // Outer moves by -5 in both directions and widens by 20. Sibling, at 25 after the first move,
  // goes to 20, its top from 120 to 115 and its width from 120 to 140.
  RuntimeControlMove(Control("Outer"), 10, 5, 200, 180);
  Settle();
  EXPECT_EQ(BoundsOf(Control("Sibling")), (Bounds{20, 115, 140, 40}));
  // The same place on the screen: the window lies at (100, 100), which is added to (20, 115).
  EXPECT_EQ(AreaOf(Control("Sibling")), (Area{120, 215, 140, 40}));
}

TEST_P(NestedControls, ShareTheirParentsPage) {
  ControlPanelIndexSetter(Control("Middle"), 0, 2);
  // TabPanelIndex counts one higher than PanelIndex, so page 2 given to Middle reads as 3 on
  // Inner. Sibling, outside Middle, keeps -1.
  EXPECT_EQ(ControlTabPanelIndexGetter(Control("Inner"), 0), 3);
  EXPECT_EQ(ControlPanelIndexGetter(Control("Sibling"), 0), -1);
}

// A page number passes down through ordinary controls but stops at a nested panel: Pages takes
// Holder's new number, while Deep keeps its own, which refers to a page of Pages.
TEST_P(NestedControls, KeepThePagesOfAPanelInsideThem) {
  const auto tabs = [&](const char* name, Bounds bounds, std::vector<ControlDesign> inside) {
    return ControlDesign{.type = Pick("DesktopTabPanel", "TabPanel"),
                         .name = name,
                         .bounds = bounds,
                         .properties = {{"TabDefinition", "A\rB"}},
                         .controls = std::move(inside)};
  };
  ControlDesign deep = ButtonDesign("Deep", {40, 80, 60, 30});
  deep.properties.emplace_back("TabPanelIndex", 1);
  const ControlDesign holder =
      ButtonDesign("Holder", {20, 40, 240, 200}, {}, {tabs("Pages", {30, 50, 220, 180}, {deep})});
  const Object window = Show(
      {.bounds = {100, 100, 300, 280}, .controls = {tabs("Outer", {10, 10, 280, 260}, {holder})}});
  ControlTabPanelIndexSetter(Member(window, "Holder"), 0, 2);
  EXPECT_EQ(ControlTabPanelIndexGetter(Member(window, "Pages"), 0), 2);
  EXPECT_EQ(ControlTabPanelIndexGetter(Member(window, "Deep"), 0), 1);

  // Value counts pages from 0 and TabPanelIndex from 1, so 1 selects Holder's page 2 and 0 selects
  // Deep's page 1. Deep is mapped only if both panels show the right page.
  Set(Member(window, "Outer"), {{"Value", 1}});
  Set(Member(window, "Pages"), {{"Value", 0}});
  EXPECT_TRUE(gtk_widget_get_mapped(Target(Member(window, "Deep")).Widget()));
}

TEST_P(NestedControls, ShowTheirHelpTagAndKnowTheirNaturalSize) {
  Set(Control("Apart"),
      {{"HelpTag", "Explains"}, {"Caption", "A caption far wider than the button"}});
  // GTK hands out a copy of the text, which the caller has to free.
  char* tooltip = gtk_widget_get_tooltip_text(Target(Control("Apart")).Widget());
  EXPECT_STREQ(tooltip, "Explains");
  g_free(tooltip);
  // An empty tag must take the tooltip away altogether, not leave an empty one.
  Set(Control("Apart"), {{"HelpTag", ""}});
  EXPECT_FALSE(gtk_widget_get_has_tooltip(Target(Control("Apart")).Widget()));
  // The natural width comes from the caption and not from the bounds, as Apart is just 90 wide.
  EXPECT_GT(RuntimeControlDefaultWidth(Control("Apart")), 150);
}

// Their destructors note them, so that the order in which the last references go shows.
class ClosedControls : public FlavouredTest {
 protected:
  void SetUp() override {
    FlavouredTest::SetUp();
    // The handler captures mLog by value, so it does not depend on the fixture's member when it
    // runs. Copies write to the same log, since the test reads the destructor entries through
    // mLog.
    Define({.name = "Noted",
            .base = Pick("DesktopButton", "PushButton"),
            .destructor = [log = mLog](RuntimeObject* self) { log.Note(self, "Destructor"); }});
  }

  // Takes the last of the LifeHandlers, the one for closing. Opening the window therefore logs
  // nothing, and the test need not empty the log first.
  ControlDesign Noted(const char* name, Bounds bounds,
                      std::vector<ControlDesign> inside = {}) const {
    return {.type = "Noted",
            .name = name,
            .bounds = bounds,
            .handlers = {LifeHandlers().back()},
            .controls = std::move(inside)};
  }
};
TEST_IN_BOTH_FLAVOURS(ClosedControls);

// No destructor may run before the last Closing. The objects then go in exactly the reverse order
// of closing, with Outer first and Sibling last.
TEST_P(ClosedControls, GoOutermostFirstOnceAllHaveClosed) {
  const Object window = Show(
      {.controls = {Noted("Outer", {10, 10, 180, 180},
                          {Noted("Middle", {20, 20, 120, 80}, {Noted("Inner", {30, 30, 80, 40})}),
                           Noted("Sibling", {20, 120, 120, 40})})}});
  // Passes the plain pointer on purpose: a reference held here would put off Outer's destructor.
  ControlClose(Member(window, "Outer"));
  EXPECT_THAT(mLog.Take(), ElementsAre("Sibling.Closing", "Inner.Closing", "Middle.Closing",
                                       "Outer.Closing", "Outer.Destructor", "Middle.Destructor",
                                       "Inner.Destructor", "Sibling.Destructor"));
}

// Front lies over the group box and over part of what it holds; Late stands apart.
class OverlappingControls : public FlavouredTest {
 protected:
  // Front covers x 60 to 180 and y 60 to 100. Inside, from (20, 40) to (100, 70), reaches under
  // its top-left corner, while Late begins at x 260, clear of both.
  void SetUp() override {
    FlavouredTest::SetUp();
    const ControlDesign group = {.type = Pick("DesktopGroupBox", "GroupBox"),
                                 .name = "Group",
                                 .bounds = {{10, 10, 220, 160}},
                                 .controls = {Noting("Inside", {20, 40, 80, 30})}};
    mWindow = Show({.bounds = {100, 100, 400, 220},
                    .controls = {group, Noting("Front", {60, 60, 120, 40}),
                                 Noting("Late", {260, 150, 80, 30})}});
  }

  // Listens for the event under its name in the current flavour but logs it as Pressed in both, so
  // the expected text needs no Pick.
  ControlDesign Noting(const char* name, Bounds bounds) const {
    return ButtonDesign(name, bounds, {{Pick("Pressed", "Action"), mLog.Of("Pressed").code}});
  }

  RuntimeObject* mWindow = nullptr;
};
TEST_IN_BOTH_FLAVOURS(OverlappingControls);

// Each change gives GTK's input window of a button that lies behind Front a new place among the
// others: a click goes where the eye sees the button, whatever order GTK put them in.
TEST_P(OverlappingControls, GiveAClickToTheControlInFront) {
  const struct {
    const char* change;
    const char* behindName;
    std::function<RuntimeObject*()> makeBehind;
  } cases[] = {
      {"moved into the group", "Late",
       [&] {
         // Each case ends with an 80 by 30 button at (30, 70), so that it runs from x 30 to 110
         // and passes under Front from 60 on.
         RuntimeObject* late = Member(mWindow, "Late");
         ControlParentSetter(late, 0, Member(mWindow, "Group"));
         Set(late, {{"Left", 30}, {"Top", 70}});
         return late;
       }},
      {"added to the group", "Inside0",
       [&] {
         // The window already has a control named Inside; the added one logs as Inside0.
         const Object added = AddControl(mWindow, Noting("Inside", {30, 110, 80, 30}));
         ControlParentSetter(added, 0, Member(mWindow, "Group"));
         Set(added, {{"Top", 70}});
         return added.Get();
       }},
      {"hidden and shown again", "Inside",
       [&] {
         RuntimeObject* inside = Member(mWindow, "Inside");
         Set(inside, {{"Visible", false}});
         // Pending events are handled while the button is hidden, so that showing it again is a
         // change of its own.
         Settle();
         Set(inside, {{"Visible", true}, {"Top", 70}, {"Left", 30}});
         return inside;
       }},
  };
  for (const auto& [change, behindName, makeBehind] : cases) {
    SCOPED_TRACE(change);
    RuntimeObject* behind = makeBehind();
    Settle();
    SaveScreenshot(std::string("overlapping_controls_") + change);
    // This hits (80, 80) in the window, where both buttons lie; Front must win.
    Click(At(Member(mWindow, "Front"), 20, 20));
    // This hits (40, 85), left of Front, where the button behind is in plain sight.
    Click(At(behind, 10, 15));
    EXPECT_THAT(mLog.Take(), ElementsAre("Front.Pressed", std::string(behindName) + ".Pressed"));
    // Frees the place at (30, 70) for the next case.
    ControlClose(behind);
  }
}

// The control has no window, so its properties must be answered from the object itself.
TEST(Control, KeepsItsPropertiesWithoutAPane) {
  const Object control = New("DesktopButton");
  EXPECT_TRUE(ControlVisibleGetter(control, 0) && controlEnabledGetter(control, 0) &&
              RectControlTabStopGetter(control, 0));
  EXPECT_EQ(ControlTabIndexGetter(control, 0), -1);

  // The width is cut to 16 bits: 70000 - 65536 leaves 4464. The negative Top is kept as it is.
  Set(control, {{"Width", 70000}, {"Height", 20}, {"Top", -5}, {"Visible", false}});
  EXPECT_EQ(BoundsOf(control), (Bounds{0, -5, 4464, 20}));
  EXPECT_FALSE(ControlVisibleGetter(control, 0));
  EXPECT_EQ(RuntimeControlDefaultHeight(control), 20);
  // Left stops at 32767, the largest signed 16-bit number, and the width drops to 0, as the right
  // edge cannot lie further out.
  Set(control, {{"Left", 40000}});
  EXPECT_EQ(BoundsOf(control), (Bounds{32767, -5, 0, 20}));

  ControlClose(control);
  // The object outlives its closing through the reference above; the focus, a redraw and a mouse
  // query must then pass without a pane or window.
  RuntimeSetFocus(control);
  RuntimeControlRefresh(control, true);
  EXPECT_EQ(controlMouseXGetter(control, 0), 0);
}

}  // namespace
}  // namespace test
