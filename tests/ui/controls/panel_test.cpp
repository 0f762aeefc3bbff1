/*
 * Drives page panels and tab panels through largely the same tests: which page shows, how controls
 * follow their pages, what is closed, reported or raised, and what handlers may do in the middle
 * of it. PanelDesign builds the panel, Open puts it in the window held by mWindow, and Panel,
 * Select, ClickTab and Showing work on that window, so Open has to come first. A reported change
 * passes through noteChange, which writes to mLog and then runs mOnChange. Pages count from 0 in
 * code but from 1 in the design's TabPanelIndex.
 */
#include <gtk/gtk.h>

#include "tests/support/application.h"
#include "tests/support/flavours.h"
#include "tests/support/pixels.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/page_panel.h"
#include "vell/radio_button.h"
#include "vell/tab_panel.h"
#include "vell/timer.h"
#include "vell/window.h"

namespace test {
namespace {

enum class Kind { kPages, kTabs };

constexpr Kind kKinds[] = {Kind::kPages, Kind::kTabs};

// The panel has three pages, whose controls are named after them: "A", "B" and "C" are group boxes,
// each with radio buttons such as "A1" and "A2".
class PanelTest : public FlavouredTest {
 protected:
  // The two flavours name the event differently; the log says "Changed" for both.
  const char* Changed() const { return Pick("PanelChanged", "Change"); }

  // The page is counted from 1 here. Both radio buttons carry the same index as their group, and
  // the first starts out chosen, so every group has a choice of its own to keep.
  ControlDesign PageDesign(const std::string& name, int page) const {
    const auto radio = [&](int number) -> ControlDesign {
      return {
          .type = Pick("DesktopRadioButton", "RadioButton"),
          .name = name + std::to_string(number),
          .bounds = {{40, 55 + 30 * number, 120, 24}},
          .properties = {{"Caption", "Choice"}, {"TabPanelIndex", page}, {"Value", number == 1}}};
    };
    return {.type = Pick("DesktopGroupBox", "GroupBox"),
            .name = name,
            .bounds = {{25, 60, 200, 110}},
            .properties = {{"Caption", "Group " + name}, {"TabPanelIndex", page}},
            .handlers = {{Closing(), mLog.Of("Closing").code}},
            .controls = {radio(1), radio(2)}};
  }

  ControlDesign PanelDesign(Kind kind) const {
    // The note is written before mOnChange runs, so events that mOnChange causes come after it in
    // the log, in the order in which they happen.
    const auto noteChange = [this](RuntimeObject* panel) {
      mLog.Note(panel, "Changed", PagePanelValueGetter(panel, 0));
      if (mOnChange) mOnChange();
    };
    const bool hasTabs = kind == Kind::kTabs;
    return {.type = hasTabs ? Pick("DesktopTabPanel", "TabPanel")
                            : Pick("DesktopPagePanel", "PagePanel"),
            .name = "Panel",
            .bounds = {{10, 10, 280, 180}},
            .properties = {hasTabs ? Setting("TabDefinition", "&One\nTwo && a half\nThree")
                                   : Setting("PanelCount", 3)},
            .handlers = {{Changed(), noteChange}},
            .controls = {PageDesign("A", 1), PageDesign("B", 2), PageDesign("C", 3)}};
  }

  void Open(Kind kind, int page = 0) { Open(PanelDesign(kind), page); }

  // Closes the window of an earlier round, then selects the page from the Opening handler. That
  // handler has to use its own argument, because mWindow is not assigned until Show returns. Page
  // 0 is left to the panel's own start.
  void Open(const ControlDesign& design, int page) {
    if (mWindow) RuntimeCloseWindow(mWindow);
    const auto select = [page](RuntimeObject* window) {
      if (page > 0) Set(Member(window, "Panel"), {{"Value", page}});
    };
    mWindow = Show({.handlers = {{Opening(), select}}, .controls = {design}});
    // Drops what closing the earlier window and opening this one have logged, so a test sees only
    // its own events.
    mLog.Take();
  }

  // Lets go of the window before the base class tears down; the member would otherwise hold it
  // until the fixture itself is destroyed.
  void TearDown() override {
    mWindow = nullptr;
    FlavouredTest::TearDown();
  }

  RuntimeObject* Panel() const { return Member(mWindow, "Panel"); }
  int64_t Value() const { return PagePanelValueGetter(Panel(), 0); }
  void Select(int64_t page) const { PagePanelValueSetter(Panel(), 0, page); }
  // Counts from 0, and works for a radio button inside a group as well as for the group.
  int64_t PageOf(const char* name) const {
    return ControlPanelIndexGetter(Member(mWindow, name), 0);
  }

  // Finds the tab by its label widget, so the click goes through GTK as a user's would rather than
  // through the value setter.
  void ClickTab(int index) const {
    GtkNotebook* notebook = GTK_NOTEBOOK(Target(Panel()).Widget());
    Click(
        CenterOf(gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, index))));
  }

  // The groups on the screen, which must be whole and where they were designed.
  std::string Showing() const {
    // Returns the names of the shown groups run together, such as "B", or "" when an empty page is
    // current or the panel is hidden. A group that was closed with its page is skipped. The second
    // radio button must be shown exactly when its group is, which catches a page whose frame and
    // contents disagree.
    Settle();
    std::string names;
    for (const std::string name : {"A", "B", "C"}) {
      RuntimeObject* group = Member(mWindow, name);
      if (!group) continue;
      const bool isShown = gtk_widget_get_mapped(Target(group).Widget());
      EXPECT_EQ(gtk_widget_get_mapped(Target(Member(mWindow, name + "2")).Widget()), isShown);
      if (!isShown) continue;
      names += name;
      // The design's 25, 60 and the radio button's 40, 115, each moved by the window's 100, 100.
      EXPECT_EQ(AreaOf(group), (Area{125, 160, 200, 110}));
      EXPECT_EQ(AreaOf(Member(mWindow, name + "2")), (Area{140, 215, 120, 24}));
    }
    return names;
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (int64_t index = 0; index < PagePanelCountGetter(Panel(), 0); ++index) {
      captions.push_back(Take(tabPanelCaptionGetter(Panel(), index)));
    }
    return captions;
  }

  Object mWindow;
  std::function<void()> mOnChange;
};
TEST_IN_BOTH_FLAVOURS(PanelTest);

TEST_P(PanelTest, ShowsOnlyTheCurrentPageFromTheStart) {
  for (const Kind kind : kKinds) {
    Open(kind, 1);
    SaveScreenshot(kind == Kind::kTabs ? "tab_panel" : "page_panel");
    EXPECT_EQ(Showing(), "B");
    Select(2);
    EXPECT_EQ(Showing(), "C");

    // A page chosen while the panel is hidden must be the one that appears with it.
    Set(Panel(), {{"Visible", false}, {"Value", 0}});
    EXPECT_EQ(Showing(), "");
    Set(Panel(), {{"Visible", true}});
    EXPECT_EQ(Showing(), "A");
    // For a moment both groups are on page 0; then A leaves for page 1, which is not current, and
    // C is left showing.
    Set(Member(mWindow, "C"), {{"PanelIndex", 0}});
    Set(Member(mWindow, "A"), {{"PanelIndex", 1}});
    EXPECT_EQ(Showing(), "C");
  }
}

TEST_P(PanelTest, OpensOnItsFirstPageAlsoWhenItStartsHiddenInAnotherPanel) {
  for (const Kind kind : kKinds) {
    ControlDesign inner = PanelDesign(kind);
    // The designed Value of 2 has no effect: the inner panel opens on page 0, hidden or not. Its
    // TabPanelIndex of 1 is the outer panel's page 0.
    inner.properties.insert(inner.properties.end(),
                            {{"Value", 2}, {"TabPanelIndex", 1}, {"Visible", false}});
    Open({.type = Pick("DesktopPagePanel", "PagePanel"),
          .name = "Outer",
          .bounds = {{5, 5, 290, 190}},
          .properties = {{"PanelCount", 2}},
          .controls = {inner}},
         0);
    EXPECT_EQ(Showing(), "");
    Set(Panel(), {{"Visible", true}});
    EXPECT_EQ(Showing(), "A");

    Set(Member(mWindow, "Outer"), {{"Value", 1}});
    Select(1);
    EXPECT_EQ(Showing(), "");
    // The outer panel stays at 1 while the inner one is pushed from page 0 to page 1, and so comes
    // into view, on the page chosen while it was covered. The inner panel's own indexes are
    // untouched: C1 is still on 2.
    PagePanelInsertPage(Member(mWindow, "Outer"), 0);
    EXPECT_EQ(Showing(), "B");
    EXPECT_EQ(PageOf("C1"), 2);
  }
}

TEST_P(PanelTest, MovesControlsAlongWhenAPageIsInsertedAndKeepsRadioButtonsApart) {
  for (const Kind kind : kKinds) {
    Open(kind, 1);
    EXPECT_EQ(PagePanelLastAddedPanelIndexGetter(Panel(), 0), -1);
    // The value stays 1 throughout. Inserting at 1 pushes B to 2 and C to 3, so the new empty page
    // shows. Inserting at 0 pushes A to 1, B to 3 and C to 4, so A shows. Appending makes the
    // sixth page, index 5. None of it is reported.
    PagePanelInsertPage(Panel(), 1);
    EXPECT_EQ(Showing(), "");
    PagePanelInsertPage(Panel(), 0);
    EXPECT_EQ(Showing(), "A");
    PagePanelAppendPage(Panel());
    EXPECT_EQ(PagePanelLastAddedPanelIndexGetter(Panel(), 0), 5);
    EXPECT_THAT((std::vector{Value(), PageOf("A"), PageOf("B"), PageOf("C2")}),
                ElementsAre(1, 1, 3, 4));
    EXPECT_THAT(mLog.Take(), IsEmpty());

    // The click may change the choice in A alone; B1 and C1 stay chosen, although the radio
    // buttons of all groups are in one panel.
    Click(CenterOf(Member(mWindow, "A2")));
    std::string chosen;
    for (const char* name : {"A1", "A2", "B1", "B2", "C1", "C2"}) {
      if (radioValueGetter(Member(mWindow, name), 0)) chosen += name;
    }
    EXPECT_EQ(chosen, "A2B1C1");
    Select(4);
    EXPECT_EQ(Showing(), "C");
  }
}

TEST_P(PanelTest, ClosesTheControlsOfARemovedPageAndReportsOnlyForTheCurrentOne) {
  // The two kinds share their events but may end on different pages, hence two columns for what is
  // shown.
  struct Case {
    int current;
    int removed;
    const char* shownByPages;
    const char* shownByTabs;
    std::vector<std::string> events;
  };
  // Removing the current page moves the next one into its place, or falls back to the one before
  // if it was the last, and reports the new value. Removing page 0 while 1 is current parts the
  // kinds: a page panel keeps the number 1, which is now C, while a tab panel keeps its tab B, now
  // number 0. Neither reports that.
  const Case cases[] = {
      {1, 1, "C", "C", {"B.Closing", "Panel.Changed 1"}},
      {2, 2, "B", "B", {"C.Closing", "Panel.Changed 1"}},
      {0, 1, "A", "A", {"B.Closing"}},
      {1, 0, "C", "B", {"A.Closing"}},
      {2, 0, "C", "C", {"A.Closing"}},
  };
  for (const Kind kind : kKinds) {
    for (const Case& each : cases) {
      SCOPED_TRACE(testing::Message() << "on " << each.current << " removing " << each.removed);
      Open(kind, each.current);
      PagePanelRemovePage(Panel(), each.removed);
      EXPECT_EQ(Showing(), kind == Kind::kTabs ? each.shownByTabs : each.shownByPages);
      EXPECT_EQ(mLog.Take(), each.events);
      EXPECT_EQ(PagePanelCountGetter(Panel(), 0), 2);
    }
    // The last case left B and C. Emptying the panel closes both without a report of a change, and
    // neither does the appended page cause one when it becomes current.
    PagePanelRemovePage(Panel(), 0);
    PagePanelRemovePage(Panel(), 0);
    PagePanelAppendPage(Panel());
    EXPECT_THAT(mLog.Take(), ElementsAre("B.Closing", "C.Closing"));
    EXPECT_EQ(Value(), 0);
  }
}

TEST_P(PanelTest, ReportsNoChangeOnceAControlOfTheRemovedPageHasRaisedAsItClosed) {
  for (const Kind kind : kKinds) {
    SCOPED_TRACE(kind == Kind::kTabs ? "tabs" : "pages");
    ControlDesign design = PanelDesign(kind);
    design.controls[0].handlers = {
        {Closing(), [](RuntimeObject*) { RaiseOutOfBoundsException(); }}};
    Open(design, 0);
    // The removed page was current, which would otherwise bring a report; the exception goes to
    // the caller instead. The page is gone all the same.
    PagePanelRemovePage(Panel(), 0);
    EXPECT_RAISED("OutOfBoundsException");
    EXPECT_THAT(mLog.Take(), IsEmpty());
    EXPECT_EQ(PagePanelCountGetter(Panel(), 0), 2);
    EXPECT_EQ(Showing(), "B");
  }
}

// Each control of a removed page hears that it closes with nothing pending from the one closed
// before it, whose exception is offered; what the last one raises goes back to the caller.
TEST_P(PanelTest, ClosesEachControlOfARemovedPageWithNothingPendingFromTheOneBefore) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  // The note tells whether an exception was pending when the handler began, which is why it is
  // taken before the handler raises its own.
  const auto raising = [this](const char* message) {
    return Handler{Closing(), [this, message](RuntimeObject* self) {
                     mLog.Note(self, RuntimeGetCurrentException() ? "Closing late" : "Closing");
                     RaiseIOException(message);
                   }};
  };
  for (const Kind kind : kKinds) {
    SCOPED_TRACE(kind == Kind::kTabs ? "tabs" : "pages");
    ControlDesign design = PanelDesign(kind);
    design.controls[0].handlers = {raising("Group")};
    // D shares the first page with group A. It is designed after A and is closed before it.
    design.controls.push_back({.type = Pick("DesktopButton", "PushButton"),
                               .name = "D",
                               .bounds = {{228, 60, 50, 30}},
                               .properties = {{"TabPanelIndex", 1}},
                               .handlers = {raising("Button")}});
    Open(design, 0);
    PagePanelRemovePage(Panel(), 0);
    // "Button" from D has been offered by the time A closes; "Group" from A, the last to close, is
    // what the caller finds.
    EXPECT_RAISED("IOException", "Group");
    EXPECT_THAT(mLog.Take(), ElementsAre("D.Closing", "A.Closing"));
    EXPECT_THAT(offered, ElementsAre("Button"));
    offered.clear();
  }
}

TEST_P(PanelTest, DrawsItsCurrentPageIntoAPictureAsItIsOnTheScreen) {
  for (const Kind kind : kKinds) {
    ControlDesign design = PanelDesign(kind);
    // Page A gets a red and page B a green rectangle at the same spot, so drawing the wrong page,
    // or both, shows in the colours.
    for (int page = 0; const uint32_t color : {kRed, kGreen}) {
      design.controls[page++].controls.push_back({.type = "Rectangle",
                                                  .name = "Shape" + std::to_string(color),
                                                  .bounds = {{180, 90, 30, 20}},
                                                  .properties = {{"FillColor", color}}});
    }
    Open(design, 1);
    const Sheet sheet(280, 180);
    // The sheet first gets the window's background, so places that the panel leaves unpainted
    // compare equal to the screen.
    Fill(sheet.g, PixelAt(At(mWindow, 2, 2)), {0, 0, 280, 180});
    RuntimeControlDrawInto(Panel(), sheet.g, 0, 0);
    // 180, 90 in the window is 170, 80 in the panel, which stands at 10, 10.
    EXPECT_EQ(sheet.Pixels().BoxOf(kGreen), (PixelBox{170, 80, 30, 20}));
    EXPECT_EQ(sheet.Pixels().BoxOf(kRed), PixelBox{});
    // The mark of the second radio button: 40, 115 in the window less the panel's 10, 10. The
    // comparison allows for small differences of up to 40.
    const PixelBox radioMark = {30, 105, 20, 24};
    EXPECT_TRUE(SamePixels(sheet.Pixels().Part(radioMark),
                           ScreenPixels(AreaOf(Panel())).Part(radioMark), 40));
  }
}

TEST_P(PanelTest, RaisesForABadIndexOnlyWhileOpen) {
  for (const Kind kind : kKinds) {
    Open(kind);
    // The reference keeps the panel object usable after it is closed below.
    const Object panel = Share(Panel());
    // With three pages, 3 is a good place to insert at, since it appends, but no page to remove.
    // Hence 4 is the first bad index here and 3 below.
    for (const int64_t index : {-1, 4}) {
      PagePanelInsertPage(panel, index);
      EXPECT_RAISED("OutOfBoundsException");
    }
    for (const int64_t index : {-1, 3}) {
      PagePanelRemovePage(panel, index);
      EXPECT_RAISED("OutOfBoundsException");
    }
    EXPECT_EQ(PagePanelCountGetter(panel, 0), 3);

    // Once closed, the panel takes any index without raising and answers 0 to both questions.
    ControlClose(panel);
    PagePanelRemovePage(panel, 9);
    PagePanelValueSetter(panel, 0, 9);
    EXPECT_EQ(PagePanelCountGetter(panel, 0), 0);
    EXPECT_EQ(PagePanelValueGetter(panel, 0), 0);
  }
}

TEST_P(PanelTest, APagePanelSelectsTheNearestPageAndAlwaysReports) {
  Open(Kind::kPages);
  // 5 comes down to 2, 2 is already current and is reported again, and -1 comes up to 0.
  for (const int64_t page : {5, 2, -1}) Select(page);
  EXPECT_THAT(mLog.Take(), ElementsAre("Panel.Changed 2", "Panel.Changed 2", "Panel.Changed 0"));
}

TEST_P(PanelTest, ATabPanelReportsAClickOnceAndARealChangeFromCodeTwice) {
  Open(Kind::kTabs);
  // By the time the report arrives, the controls of the new page must already be on the screen.
  mOnChange = [&] { EXPECT_TRUE(gtk_widget_get_mapped(Target(Member(mWindow, "B1")).Widget())); };
  ClickTab(1);
  mOnChange = nullptr;
  EXPECT_THAT(mLog.Take(), ElementsAre("Panel.Changed 1"));
  EXPECT_EQ(Showing(), "B");

  // With B current, 1 changes nothing and reports once. 3, one past the last tab, leaves B there
  // and also reports once. -7 goes to the last tab, a real change, and so reports 2 twice. From 4
  // on the setter raises.
  for (const int64_t page : {1, 3, -7}) Select(page);
  EXPECT_THAT(mLog.Take(), ElementsAre("Panel.Changed 1", "Panel.Changed 1", "Panel.Changed 2",
                                       "Panel.Changed 2"));
  Select(4);
  EXPECT_RAISED("OutOfBoundsException");

  RuntimeSetFocus(Panel());
  PressKeys("Left");
  EXPECT_EQ(Showing(), "B");
  // The "&One" of the definition gives the first tab its key.
  PressKeys("alt+o");
  EXPECT_EQ(Showing(), "A");
}

// The tab panel reports the user's choice from a timeout of its own, which comes in the same turn
// of the loop as a timer that the key started. The report starts with nothing pending, and what
// the timer raised reaches the application.
TEST_P(PanelTest, ReportsAChosenTabWithNothingPendingFromATimerOfTheSameTurn) {
  const ReachingMessages reaching;
  Open(Kind::kTabs, 2);
  int raised = 0;
  const Object timer = NewRaisingTimer(raised);
  AddHandler(Panel(), "KeyDown", [&](RuntimeObject*, stringStorage*) {
    DrovCoreTimerSetMode(timer, kVellTimerSingle);
    return false;
  });
  std::vector<bool> startsPending;
  mOnChange = [&] { startsPending.push_back(RuntimeGetCurrentException() != nullptr); };
  RuntimeSetFocus(Panel());
  PressKeys("alt+o");
  Settle();
  // The function refers to a local vector but is kept in the fixture, which lives longer than the
  // test body.
  mOnChange = nullptr;
  EXPECT_THAT(mLog.Take(), ElementsAre("Panel.Changed 0"));
  EXPECT_THAT(startsPending, ElementsAre(false));
  EXPECT_THAT(reaching.All(), ElementsAre("timer"));
}

TEST_P(PanelTest, AHandlerMayTurnBackOrRemoveTheTabThatWasClicked) {
  Open(Kind::kTabs);
  Click(CenterOf(Member(mWindow, "A2")));
  // Clicking tab 1 is turned back to 0, which adds one more report. Clicking tab 2 removes it from
  // within its own report; the panel falls back to tab 1, and the same handler turns that back
  // too, so A shows again.
  mOnChange = [&] {
    if (Value() == 1) Select(0);
    if (Value() == 2) TabPanelRemoveTab(Panel(), 2);
  };
  ClickTab(1);
  EXPECT_THAT(mLog.Take(), ElementsAre("Panel.Changed 1", "Panel.Changed 0"));
  EXPECT_EQ(Showing(), "A");
  ClickTab(2);
  EXPECT_THAT(Captions(), ElementsAre("One", "Two & a half"));
  EXPECT_EQ(Showing(), "A");
}

TEST_P(PanelTest, TheControlsOfAPageThatTheLosingFocusTurnsBackToStayShown) {
  for (const Kind kind : kKinds) {
    ControlDesign design = PanelDesign(kind);
    // The focus leaves A1 because its page is going away, so this runs in the middle of the change
    // to page 1 and has to win over it.
    design.controls[0].controls[0].handlers = {
        {Pick("FocusLost", "LostFocus"), [&](RuntimeObject*) { Select(0); }}};
    Open(design, 0);
    Click(CenterOf(Member(mWindow, "A1")));
    Select(1);
    EXPECT_EQ(Value(), 0);
    EXPECT_EQ(Showing(), "A");
    EXPECT_TRUE(gtk_widget_get_mapped(Target(Member(mWindow, "A1")).Widget()));
  }
}

TEST_P(PanelTest, AControlThatTheLosingFocusTakesOffThePageShowsInItsNewParent) {
  for (const Kind kind : kKinds) {
    ControlDesign design = PanelDesign(kind);
    design.controls[0].controls[0].handlers = {
        {Pick("FocusLost", "LostFocus"), [&](RuntimeObject*) {
           ControlParentSetter(Member(mWindow, "A2"), 0, Member(mWindow, "Out"));
         }}};
    const ControlDesign out = {.type = Pick("DesktopGroupBox", "GroupBox"),
                               .name = "Out",
                               .bounds = {{20, 190, 260, 100}},
                               .properties = {{"Caption", "Out"}}};
    // Opened by hand rather than with Open, as the panel needs a second control beside it and a
    // taller window.
    if (mWindow) RuntimeCloseWindow(mWindow);
    mWindow = Show({.bounds = {100, 100, 300, 300}, .controls = {design, out}});
    Click(CenterOf(Member(mWindow, "A1")));
    Select(1);
    Settle();
    EXPECT_TRUE(gtk_widget_get_mapped(Target(Member(mWindow, "A2")).Widget()));
    EXPECT_FALSE(gtk_widget_get_mapped(Target(Member(mWindow, "A1")).Widget()));
  }
}

TEST_P(PanelTest, HandlersMayRemovePagesWhileAPageIsRemovedOrDrawn) {
  for (const Kind kind : kKinds) {
    ControlDesign design = PanelDesign(kind);
    // Two removals nest. Showing page 1 paints the canvas, whose handler removes page 1; that
    // closes B, whose handler removes page 0 before the first removal is done. Of A, B and C only
    // C remains.
    design.controls[1].handlers = {
        {Closing(), [&](RuntimeObject*) { PagePanelRemovePage(Panel(), 0); }}};
    design.controls.push_back(
        {.type = Pick("DesktopCanvas", "Canvas"),
         .name = "Canvas",
         .bounds = {{230, 60, 40, 40}},
         .properties = {{"TabPanelIndex", 2}},
         .handlers = {{"Paint", [&](RuntimeObject*, RuntimeObject*, RuntimeArray*) {
                         PagePanelRemovePage(Panel(), 1);
                       }}}});
    Open(design, 0);
    Select(1);
    Settle();
    EXPECT_EQ(PagePanelCountGetter(Panel(), 0), 1);
    EXPECT_EQ(Showing(), "C");
  }
}

TEST_P(PanelTest, AnotherTabPanelWorksWhileAHandlerRuns) {
  Open(Kind::kTabs);
  const Object first = Share(Panel());
  // Emptying mWindow keeps Open from closing the first window, and the local reference holds on to
  // it.
  const Object firstWindow = std::exchange(mWindow, nullptr);
  Open(Kind::kTabs);
  // The first report of the first panel clicks a tab in the second, and that report runs this
  // function again. Clearing the flag before the click stops the recursion. The second report of
  // the first panel follows, so the log reads 1, 2, 1.
  mOnChange = [&, isFirst = true]() mutable {
    if (std::exchange(isFirst, false)) ClickTab(2);
  };
  PagePanelValueSetter(first, 0, 1);
  EXPECT_THAT(mLog.Take(), ElementsAre("Panel.Changed 1", "Panel.Changed 2", "Panel.Changed 1"));
  EXPECT_EQ(Showing(), "C");
}

TEST_P(PanelTest, TabsKeepTheirCaptionsAndTakeThePanelsFont) {
  Open(Kind::kTabs);
  TabPanelInsertTab(Panel(), 0, Str("Zero"));
  // The underscore has to survive, although GTK labels can use it to mark a key.
  tabPanelCaptionSetter(Panel(), 3, Str("Drüben_3"));
  EXPECT_THAT(Captions(), ElementsAre("Zero", "One", "Two & a half", "Drüben_3"));
  EXPECT_EQ(tabPanelCaptionGetter(Panel(), 4), nullptr);
  EXPECT_RAISED("OutOfBoundsException");

  // Bold is set before the last tab is added, so the loop covers tabs that were there and one that
  // came later.
  Set(Panel(), {{"Bold", true}});
  TabPanelAppendTab(Panel(), Str("Late"));
  Settle();
  GtkNotebook* notebook = GTK_NOTEBOOK(Target(Panel()).Widget());
  for (int index = 0; index < 5; ++index) {
    GtkWidget* label =
        gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, index));
    const auto* font = pango_context_get_font_description(gtk_widget_get_pango_context(label));
    EXPECT_EQ(pango_font_description_get_weight(font), PANGO_WEIGHT_BOLD) << index;
  }
}

TEST_P(PanelTest, TabsAreDefinedByLinesAndFoundByTheirWidths) {
  using namespace std::string_view_literals;
  // "\r\n" is one break, a break at the end adds no tab, and empty lines make tabs without a
  // caption. The definition with a zero byte needs the sv suffix, because a plain literal would
  // end at that byte.
  const std::pair<std::string_view, std::vector<std::string>> cases[] = {
      {"", {}}, {"a\r\nb\n", {"a", "b"}}, {"a\0b"sv, {"a", "b"}}, {"\r\rlast", {"", "", "last"}}};
  for (const auto& [definition, captions] : cases) {
    ControlDesign design = PanelDesign(Kind::kTabs);
    design.properties = {{"TabDefinition", definition}};
    Open(design, 0);
    EXPECT_EQ(Captions(), captions);
    // A panel without tabs has the value -1, not 0.
    EXPECT_EQ(Value(), captions.empty() ? -1 : 0);
  }

  std::vector<int64_t> found;
  // Uses the last panel of the loop, with two empty captions. Each empty tab is 11 wide: 0 to 10
  // is tab 0, 11 to 21 is tab 1 and "last" starts at 22. Beside or below the tabs the answer is
  // -1.
  for (const int64_t x : {-1, 0, 10, 11, 21, 22, 250})
    found.push_back(TabPanelTabClickedOn(Panel(), x, 5));
  EXPECT_THAT(found, ElementsAre(-1, 0, 0, 1, 1, 2, -1));
  EXPECT_EQ(TabPanelTabClickedOn(Panel(), 5, 60), -1);
}

}  // namespace
}  // namespace test
