/*
 * Opens pop-up and contextual menus on a real GTK display and drives them with simulated mouse and
 * keyboard input. A pop-up call returns when its menu has ended, so whatever is to happen while
 * the menu is open must be handed to WhenMenuShows before that call. The results are then read
 * from the returned item, the pending exception, the shared list of choices and the event log.
 * Where no menu may appear, the callback reports a failure and presses Escape, so that a wrongly
 * shown menu fails the test instead of blocking it.
 */
#include <gtk/gtk.h>

#include <functional>

#include "tests/ui/menus/menu_test.h"
#include "vell/exception.h"
#include "vell/timer.h"

namespace test {
namespace {

class PopUpMenuTest : public MenuTest {
 protected:
  // Has to be called before the menu opens. The caption is taken and captured by value because the
  // click happens after this function has returned.
  static void Choose(std::string caption) {
    WhenMenuShows([caption](GtkWidget* shell) { Click(CenterOf(MenuItemAt(shell, {caption}))); });
  }

  const char* ContextualChoice() const {
    return Pick("ContextualMenuItemSelected", "ContextualMenuAction");
  }

  // Handlers that add items to a contextual menu, and note the choice.
  std::vector<Handler> Offering(const std::vector<std::string>& texts, const std::string& who,
                                bool takesChoice) {
    // Everything is captured by value, since the handler runs long after Offering has returned. It
    // answers false, and the handlers further out still get to add their items.
    const auto construct = [=, this](RuntimeObject*, RuntimeObject* base, int64_t, int64_t) {
      EXPECT_TRUE(IsA(base, Pick("DesktopMenuItem", "MenuItem")));
      for (const std::string& text : texts) RuntimeMenuItemAppend(base, MakeMenu({.text = text}));
      return false;
    };
    const auto choose = [=, this](RuntimeObject*, RuntimeObject* item) {
      mChoices.push_back(who + ": " + Take(RuntimeMenuItemTextGetter(item, 0)));
      // True ends the search for a handler here; false passes the choice on to the next parent.
      return takesChoice;
    };
    return {{"ConstructContextualMenu", construct}, {ContextualChoice(), choose}};
  }
};
TEST_IN_BOTH_FLAVOURS(PopUpMenuTest);

TEST_P(PopUpMenuTest, GivesTheChoiceOrNilOnEscape) {
  const Object window = Show({.controls = {ButtonNamed("OK")}});
  const Object menu = MakeMenu({.items = {{"Red", "Red"}, {"Blue", "Blue"}}});
  Choose("Blue");
  EXPECT_EQ(Own(RuntimeMenuItemPopUpAtVirtualXY(menu, 200, 150)), MenuItemNamed(menu, "Blue"));

  // PopUpByCursor takes its place from the pointer, so the menu's corner must come out at exactly
  // this spot.
  MoveMouse({320, 240});
  Spot corner;
  WhenMenuShows([&](GtkWidget* shell) {
    corner = At(shell, 0, 0);
    // Closing a menu in use raises and leaves it open, so Escape is still needed to end the call
    // below.
    RuntimeCloseMenuItem(menu);
    EXPECT_RAISED("UnsupportedOperationException",
                  "Cannot Close a MenuItem that is currently in use");
    PressKeys("Escape");
  });
  EXPECT_EQ(RuntimeMenuItemPopUpByCursor(menu), nullptr);
  EXPECT_EQ(corner, (Spot{320, 240}));
  EXPECT_EQ(Own(WindowFocusGetter(window, 0)), Member(window, "OK"));
}

// The item's widget is made anew, and the menu that it leaves must not stay on the screen, holding
// the pointer, as the item's menu in a menu bar would not.
TEST_P(PopUpMenuTest, IsClosedWhenItsItemChangesItsLookAndOpensAgain) {
  const Object window = Show({.controls = {ButtonNamed("OK")}});
  // Ticking the item and turning it into a separator each replace its widget. Every change gets a
  // fresh menu, so the two do not add up.
  const Settings changes[] = {{{"Checked", true}}, {{"Text", "-"}}};
  for (const Settings& change : changes) {
    const Object menu = MakeMenu({.text = "Colours", .items = {{"Red", "Red"}, {"Blue", "Blue"}}});
    WhenMenuShows([&](GtkWidget*) { Set(menu, change); });
    EXPECT_EQ(RuntimeMenuItemPopUpAtVirtualXY(menu, 200, 150), nullptr);
    SaveScreenshot("pop_up_menu_closed_by_its_item");
    // A grab left behind would keep sending the pointer's events to a menu that has gone.
    EXPECT_EQ(gtk_grab_get_current(), nullptr);
    Choose("Blue");
    EXPECT_EQ(Own(RuntimeMenuItemPopUpAtVirtualXY(menu, 200, 150)), MenuItemNamed(menu, "Blue"));
  }
}

// The title's widget may be made anew or taken away under its open submenu.
TEST_P(PopUpMenuTest, TakesAChoiceAfterTheTitleOfItsOpenSubmenuChanges) {
  const Object window = Show({.controls = {ButtonNamed("OK")}});
  const std::function<void(RuntimeObject * menu, RuntimeObject * title)> changes[] = {
      [](RuntimeObject*, RuntimeObject* title) {
        Set(title, {{"Text", "Other"}});
      },
      [](RuntimeObject*, RuntimeObject* title) {
        Set(title, {{"Checked", true}});
      },
      [](RuntimeObject* menu, RuntimeObject* title) { RuntimeMenuItemRemoveItem(menu, title); },
  };
  for (const auto& change : changes) {
    const Object menu =
        MakeMenu({.text = "Colours",
                  .items = {{"Red", "Red"},
                            {.name = "More", .text = "More", .items = {{"Green", "Green"}}},
                            {"Blue", "Blue"}}});
    const Object more = MenuItemNamed(menu, "More");
    WhenMenuShows([&](GtkWidget* shell) {
      // Resting the pointer on the title opens the submenu, which takes a while. The change
      // therefore waits until the submenu is on the screen, and the click on Blue waits in turn
      // until the menu itself is there.
      MoveMouse(CenterOf(MenuItemAt(shell, {"More"})));
      When([shell] { return IsOnScreen(SubmenuAt(shell, {"More"})); },
           [&, shell] {
             // The shell is captured by value because the outer callback has returned by now. The
             // menu and the change may be captured by reference, as the pop-up call in the
             // enclosing loop is still running.
             change(menu, more);
             SaveScreenshot("pop_up_submenu_title_changed");
             When([shell] { return IsOnScreen(shell); },
                  [shell] { Click(CenterOf(MenuItemAt(shell, {"Blue"}))); });
           });
    });
    EXPECT_EQ(Own(RuntimeMenuItemPopUpAtVirtualXY(menu, 200, 150)), MenuItemNamed(menu, "Blue"));
  }
}

TEST_P(PopUpMenuTest, LeavesItsWindowActiveAndTheFocusWhereItWas) {
  ControlDesign button = ButtonNamed("OK");
  button.handlers = {{Pick("FocusReceived", "GotFocus"), mLog.Of("Focused").code},
                     {Pick("FocusLost", "LostFocus"), mLog.Of("Unfocused").code}};
  const Object window =
      Show({.name = "Main",
            .handlers = {{Pick("Activated", "Activate"), mLog.Of("Activated").code},
                         {Pick("Deactivated", "Deactivate"), mLog.Of("Deactivated").code}},
            .controls = {button}});
  // Drops the events that came from showing the window, so that what is logged later belongs to
  // the menu.
  mLog.Take();
  const Object menu = MakeMenu({.items = {{"Red", "Red"}, {"Blue", "Blue"}}});
  Choose("Red");
  EXPECT_EQ(Own(RuntimeMenuItemPopUpAtVirtualXY(menu, 200, 150)), MenuItemNamed(menu, "Red"));
  // Focus and activation events may arrive late; without this wait the log could be empty merely
  // because it was read too soon.
  Settle();
  EXPECT_THAT(mLog.Take(), IsEmpty());
  EXPECT_TRUE(IsActive(window));
}

TEST_P(PopUpMenuTest, GivesNilWhenTheChoiceHasAHandlerWhateverThatAnswers) {
  const Object menu = MakeMenu({.items = {Noting("Own"), {"Named", "Named"}}});
  // Own is handled by the item's event, which answers true, and Named by the application, which
  // answers false. The caller gets nil both times: having a handler counts, not its answer.
  Handle(App(), "Named", "declined", false);
  for (const char* caption : {"Own", "Named"}) {
    Choose(caption);
    EXPECT_EQ(RuntimeMenuItemPopUpAtVirtualXY(menu, 200, 150), nullptr);
  }
  EXPECT_THAT(TakeChoices(), ElementsAre("Own", "declined"));
}

TEST_P(PopUpMenuTest, LeavesWhatAHandlerRaisesToTheCallerAndAsksNobodyElse) {
  const Object window = Show({.controls = {ButtonNamed("OK")}});
  const Code raises = [](RuntimeObject*) {
    RaiseOutOfBoundsException();
    return false;
  };
  // This handler would note "application" if the choice went on past the item's own event, which
  // raises. The empty list at the end shows that it was not asked.
  Handle(App(), "Red", "application");
  const Object choice =
      MakeMenu({.items = {{.name = "Red", .text = "Red", .handlers = {{Selected(), raises}}}}});
  WhenMenuShows([](GtkWidget* shell) {
    SaveScreenshot("pop_up_choice_that_raises");
    Click(CenterOf(MenuItemAt(shell, {"Red"})));
  });
  EXPECT_EQ(RuntimeMenuItemPopUpAtVirtualXY(choice, 200, 150), nullptr);
  EXPECT_RAISED("OutOfBoundsException");

  // Here the exception comes from the enabling event, which runs before the menu opens, so the
  // call must return without showing anything.
  const Object enabling = MakeMenu(
      {.handlers = {{Pick("MenuBarSelected", "EnableMenu"), raises}}, .items = {{"Red", "Red"}}});
  WhenMenuShows([](GtkWidget*) {
    ADD_FAILURE() << "A menu is shown";
    PressKeys("Escape");
  });
  EXPECT_EQ(RuntimeMenuItemPopUpAtVirtualXY(enabling, 200, 150), nullptr);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_THAT(TakeChoices(), IsEmpty());
}

// A timer that raises while the menu is open ends it, and leaves its exception to the caller as a
// handler's would be: the choice made afterwards is not delivered with the exception pending.
TEST_P(PopUpMenuTest, EndsAtWhatRaisesWhileItIsOpen) {
  const Object window = Show({.controls = {ButtonNamed("OK")}});
  const Object menu = MakeMenu({.items = {Noting("Red")}});
  const Object timer = New("Timer");
  bool hasFired = false;
  AddHandler(timer, "Action", [&](RuntimeObject*) {
    hasFired = true;
    RaiseOutOfBoundsException();
  });
  // The timer stays off until the menu is on the screen; firing earlier, it would raise outside
  // the pop-up call.
  timerModeSetter(timer, 0, kVellTimerOff);
  timerPeriodSetter(timer, 0, 1);
  WhenMenuShows([&](GtkWidget* shell) {
    timerModeSetter(timer, 0, kVellTimerSingle);
    When([&] { return hasFired; },
         [shell] {
           // The click is made if the menu has wrongly stayed open. Red would then note its text,
           // and the last check would fail.
           if (IsOnScreen(shell)) Click(CenterOf(MenuItemAt(shell, {"Red"})));
         });
  });
  EXPECT_EQ(RuntimeMenuItemPopUpAtVirtualXY(menu, 200, 150), nullptr);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_EQ(gtk_grab_get_current(), nullptr);
  SaveScreenshot("pop_up_menu_ended_by_a_timer");
  Settle();
  EXPECT_THAT(TakeChoices(), IsEmpty());
}

TEST_P(PopUpMenuTest, OutlivesTheWindowAndTheLastReference) {
  const Object window = Show({.controls = {ButtonNamed("OK")}});
  Object menu = MakeMenu({.items = {{"Only", "Only"}}});
  WhenMenuShows([&](GtkWidget* shell) {
    // Drops the test's own reference in the middle of the call, which must hold the menu itself
    // until the choice is made. The window goes as well, and the chosen item still has to be
    // usable afterwards.
    menu = nullptr;
    RuntimeCloseWindow(window);
    Click(CenterOf(MenuItemAt(shell, {"Only"})));
  });
  const Object chosen = Own(RuntimeMenuItemPopUpAtVirtualXY(menu, 500, 400));
  EXPECT_EQ(Take(RuntimeMenuItemNameGetter(chosen, 0)), "Only");
}

TEST_P(PopUpMenuTest, AContextualMenuIsBuiltAndAnsweredAlongTheParents) {
  ControlDesign inner = ButtonNamed("Inner");
  inner.handlers = Offering({"Cut", "-"}, "inner", false);
  inner.bounds = {10, 10, 100, 34};
  DefineWindow({.name = "Part",
                .base = Pick("DesktopContainer", "ContainerControl"),
                .handlers = Offering({"Part"}, "container", false),
                .controls = {inner}});
  const ControlDesign outer = {
      .type = Pick("DesktopCanvas", "Canvas"),
      .name = "Outer",
      .bounds = {{100, 80, 180, 100}},
      .handlers = Offering({"Group"}, "outer", true),
      .controls = {{.type = "Part", .name = "Part", .bounds = {{120, 100, 140, 60}}}}};
  const Object window =
      ShowWith(MakeBar({{.text = "File"}}),
               {.handlers = Offering({"Close", "-"}, "window", true), .controls = {outer}});

  // Inner sits in Part, Part in Outer and Outer in the window. The right click starts at the
  // innermost control and collects items outwards.
  const Spot spot = CenterOf(Member(Member(window, "Part"), "Inner"));
  WhenMenuShows([&](GtkWidget* shell) {
    // The items stand in the order of the parents, innermost first. The window's closing separator
    // has nothing below it and is left out, while the one after Cut stays.
    EXPECT_THAT(ReadMenu(shell), ElementsAre("Cut", "-", "Part", "Group", "Close"));
    EXPECT_EQ(At(shell, 0, 0), spot);
    SaveScreenshot("contextual_menu");
    Click(CenterOf(MenuItemAt(shell, {"Close"})));
  });
  Click(spot, Button::kRight);
  // Inner and the container answer false, so the choice travels on; Outer answers true, and the
  // window is not asked although it has a handler too.
  EXPECT_THAT(TakeChoices(), ElementsAre("inner: Close", "container: Close", "outer: Close"));

  WhenMenuShows([](GtkWidget*) { PressKeys("Escape"); });
  Click(At(window, 10, 10), Button::kRight);
  EXPECT_THAT(TakeChoices(), IsEmpty());
}

TEST_P(PopUpMenuTest, AContextualMenuEndsThePressThatOpenedIt) {
  std::vector<Handler> handlers = Offering({"Only", "-", "Other"}, "window", true);
  // Answering true claims the press for the window, which is what would make later moves count as
  // a drag.
  handlers.push_back(mLog.Answering<int64_t, int64_t>(true, "MouseDown"));
  handlers.push_back(mLog.Of<int64_t, int64_t>("MouseDrag"));
  const Object window = Show({.handlers = handlers});
  // Let go over the separator: elsewhere, how long the press lasted would decide whether that
  // closes the menu.
  WhenMenuShows([](GtkWidget* shell) {
    MoveMouse(CenterOf(MenuItemAt(shell, {"-"})));
    ReleaseButton(Button::kRight);
    Click(CenterOf(MenuItemAt(shell, {"Only"})));
  });
  MoveMouse(CenterOf(window));
  PressButton(Button::kRight);
  EXPECT_THAT(TakeChoices(), ElementsAre("window: Only"));
  mLog.Take();
  // The button was released over the menu, not the window. Did the window still believe it was
  // pressed, this move would log a MouseDrag.
  MoveMouse(At(window, 10, 10));
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_P(PopUpMenuTest, AContextualMenuIsNotShownAfterAHandlerClosedItsWindowOrRaised) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  WhenMenuShows([](GtkWidget*) {
    ADD_FAILURE() << "A menu is shown";
    PressKeys("Escape");
  });
  for (const bool closes : {true, false}) {
    // Declared before the handler that captures it, and filled by Show further down; the handler
    // runs at the right click, when it is set.
    Object window;
    const auto construct = [&](RuntimeObject*, RuntimeObject* base, int64_t, int64_t) {
      // The item is added first, so that the menu is not left out merely for being empty.
      RuntimeMenuItemAppend(base, MakeMenu({.text = "Late"}));
      closes ? RuntimeCloseWindow(window) : RaiseOutOfBoundsException();
      return false;
    };
    ControlDesign button = ButtonNamed("OK");
    button.handlers = {{"ConstructContextualMenu", construct}};
    window = Show({.controls = {button}});
    Click(CenterOf(Member(window, "OK")), Button::kRight);
  }
  // One pass closes the window and raises nothing, the other raises once.
  EXPECT_EQ(raised.size(), 1u);
}

// The enabling pass that comes before a contextual menu is built ends the right click at the
// handler that raises: no ConstructContextualMenu runs with the exception pending, and no menu is
// shown.
TEST_P(PopUpMenuTest, AContextualMenuIsNotBuiltAfterAnEnablingHandlerRaised) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  WhenMenuShows([](GtkWidget*) {
    ADD_FAILURE() << "A menu is shown";
    PressKeys("Escape");
  });
  ControlDesign button = ButtonNamed("OK");
  button.handlers = {
      {"ConstructContextualMenu", [this](RuntimeObject*, RuntimeObject* base, int64_t, int64_t) {
         // The text tells two failures apart: a menu built with the exception still pending, and
         // one built without it.
         mChoices.emplace_back(RuntimeGetCurrentException() ? "built late" : "built");
         RuntimeMenuItemAppend(base, MakeMenu({.text = "Late"}));
         return false;
       }}};
  const Object window =
      ShowWith(MakeBar({{.text = "&File", .items = {{"Go", "Go", "G"}}}}),
               {.handlers = {{AboutToOpen(), [](RuntimeObject*) { RaiseOutOfBoundsException(); }}},
                .controls = {button}});
  Settle();
  // Showing the window may already run the raising handler, so the count is taken once things have
  // settled, and the right click must add exactly one to it.
  const size_t earlier = raised.size();
  Click(CenterOf(Member(window, "OK")), Button::kRight);
  Settle();
  EXPECT_THAT(TakeChoices(), IsEmpty());
  EXPECT_EQ(raised.size(), earlier + 1);
}

TEST_P(PopUpMenuTest, AContextualChoiceGoesNoFurtherThanTheHandlerThatClosesTheWindow) {
  Object window;
  ControlDesign button = ButtonNamed("OK");
  button.handlers = {{ContextualChoice(), [&](RuntimeObject*, RuntimeObject*) {
                        mChoices.emplace_back("closes");
                        // Clears the test's variable before closing, so that no reference of the
                        // test's outlasts the call while the button's handler is still running.
                        // The answer false would normally send the choice on to the window's
                        // handler, which must not happen once the window is closed.
                        RuntimeCloseWindow(std::exchange(window, nullptr));
                        return false;
                      }}};
  window = Show({.handlers = Offering({"Close"}, "window", true), .controls = {button}});
  Choose("Close");
  Click(CenterOf(Member(window, "OK")), Button::kRight);
  EXPECT_THAT(TakeChoices(), ElementsAre("closes"));
}

TEST_P(PopUpMenuTest, AContextualMenuOfOneSeparatorIsNotShown) {
  // With the separator dropped there is nothing left to show, so the right click must pass without
  // a menu.
  const Object window = Show({.handlers = Offering({"-"}, "window", true)});
  WhenMenuShows([](GtkWidget*) {
    ADD_FAILURE() << "A menu is shown";
    PressKeys("Escape");
  });
  Click(CenterOf(window), Button::kRight);
}

}  // namespace
}  // namespace test
