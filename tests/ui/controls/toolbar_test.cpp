/*
 * Drives toolbars in live GTK windows, in both flavours of class and event names: it clicks their
 * items, opens their menus and changes items while they stand in a toolbar. Items are objects
 * apart from the widgets that show them, and one item can stand in several toolbars or at several
 * places. So a change to an item has to find its widgets, and a click on a widget has to come back
 * as an event that carries the item. Handlers note the events in a log, which a test takes, and so
 * empties, after each step. A callback for a menu is set before the click that opens the menu.
 */
#include "vell/toolbar.h"

#include <gtk/gtk.h>

#include <map>

#include "tests/support/flavours.h"
#include "tests/support/handlers.h"
#include "tests/support/menus.h"
#include "tests/support/pixels.h"
#include "tests/support/widgets.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/push_button.h"
#include "vell/window.h"

namespace test {
namespace {

// Runs each test once for each flavour. Pick is given two names, that of the Desktop classes
// first, and returns the one that the flavour under test uses.
class ToolbarTest : public FlavouredTest {
 protected:
  const char* Pressed() const { return Pick("Pressed", "Action"); }
  const char* Chosen() const { return Pick("MenuItemSelected", "DropDownMenuAction"); }

  // A toolbar that notes its events with the caption of the item, and for a toggle its state.
  ControlDesign ToolbarNamed(const char* name) const {
    // The handler keeps a copy of the log while the tests read mLog, so copies must share their
    // entries. A toggle has already turned when its state is read here: its first press notes
    // "Bold true".
    const auto pressed = [log = mLog](RuntimeObject* toolbar, RuntimeObject* item) {
      if (ToolButtonStyleGetter(item) == kVellToolToggleButton) {
        log.Note(toolbar, "Pressed", Own(ToolItemCaptionGetter(item)).Get(),
                 ToolButtonPushedGetter(item));
      } else {
        log.Note(toolbar, "Pressed", Own(ToolItemCaptionGetter(item)).Get());
      }
    };
    const auto chosen = [log = mLog](RuntimeObject* toolbar, RuntimeObject* item,
                                     RuntimeObject* entry) {
      log.Note(toolbar, "Chosen", Own(ToolItemCaptionGetter(item)).Get(),
               Own(RuntimeMenuItemTextGetter(entry, 0)).Get());
    };
    return {.type = Pick("DesktopToolbar", "Toolbar"),
            .name = name,
            .bounds = {{0, 0, 300, 30}},
            .handlers = {{Pressed(), pressed}, {Chosen(), chosen}}};
  }

  Object ShowWithToolbar(WindowDesign design = {}) const {
    // The toolbar goes before the designed controls, under the name Bar, by which the tests look
    // it up and which PressOf expects in the log.
    design.controls.insert(design.controls.begin(), ToolbarNamed("Bar"));
    return Show(std::move(design));
  }

  Object NewButton(const char* caption, int32_t style = kVellToolPushButton) const {
    Object button = New(Pick("DesktopToolbarButton", "ToolbarButton"));
    ToolItemCaptionSetter(button, Str(caption));
    ToolButtonStyleSetter(button, style);
    return button;
  }

  // A drop-down menu whose entries note it if their own event fires.
  Object NewDropDownMenu() const {
    // This event is there to be missed. A choice made under a toolbar button is expected as Chosen
    // alone, and OwnEvent when the menu is popped up by itself.
    const Handler own = {Pick("MenuItemSelected", "Action"),
                         HandlerOfShape(Shape::kChoice, [log = mLog](RuntimeObject* item) {
                           log.Note(item, "OwnEvent");
                         })};
    return NewMenu({.items = {{.name = "Cut", .text = "Cu&t", .handlers = {own}},
                              {.name = "Copy", .text = "&Copy", .handlers = {own}}}},
                   GetParam());
  }

  std::string PressOf(const std::string& caption) const { return "Bar.Pressed " + caption; }
};
TEST_IN_BOTH_FLAVOURS(ToolbarTest);

GtkToolbar* BarOf(RuntimeObject* toolbar) { return GTK_TOOLBAR(Target(toolbar).Widget()); }

// Positions count separators too. Fetch the widget again after changing an item, which may have
// been built anew, so that an older pointer no longer stands for it.
GtkWidget* ItemWidget(RuntimeObject* toolbar, int position) {
  return GTK_WIDGET(gtk_toolbar_get_nth_item(BarOf(toolbar), position));
}

// The part of a drop-down button that opens its menu.
GtkWidget* ArrowOf(GtkWidget* dropDown) {
  // The box inside a GtkMenuToolButton has the button proper first and the arrow second. A click
  // on the first is a plain press.
  return ChildrenOf(gtk_bin_get_child(GTK_BIN(dropDown))).at(1);
}

// The toolbar's own button, which lists the items that do not fit: its only child that is no item.
GtkWidget* OverflowButtonOf(RuntimeObject* toolbar) {
  GtkWidget* button = nullptr;
  // Unlike gtk_container_foreach, this also visits internal children, and the overflow button is
  // one. The result travels through the user data, because a lambda with a capture does not
  // convert to a C callback.
  gtk_container_forall(
      GTK_CONTAINER(BarOf(toolbar)),
      [](GtkWidget* child, gpointer found) {
        if (!GTK_IS_TOOL_ITEM(child)) *static_cast<GtkWidget**>(found) = child;
      },
      &button);
  return button;
}

std::string LabelOf(GtkWidget* button) {
  // GTK returns null for a button without a label, and a std::string must not be made from null.
  const char* label = gtk_tool_button_get_label(GTK_TOOL_BUTTON(button));
  return label ? label : "";
}

void ClickItem(RuntimeObject* toolbar, int position) {
  // Items get their places while the loop runs, so a click straight after one was added or removed
  // could land elsewhere.
  Settle();
  Click(CenterOf(ItemWidget(toolbar, position)));
}

TEST_P(ToolbarTest, FiresTheEventsOfEachKindOfItem) {
  const Object window =
      ShowWithToolbar({.bounds = {100, 100, 500, 200},
                       .controls = {ButtonDesign("Greet", {10, 80, 100, 30},
                                                 {mLog.Of(Pick("Pressed", "Action"))})}});
  RuntimeObject* bar = Member(window, "Bar");
  const Object open = NewButton("&Open");
  const Object bold = NewButton("Bold", kVellToolToggleButton);
  const Object edit = NewButton("Edit", kVellToolDropDownButton);
  const Object menu = NewDropDownMenu();
  ToolButtonDropDownMenuSetter(edit, menu);
  const Object greet = New("_ToolControl");
  ToolItemCaptionSetter(greet, Str("Greeting"));
  ToolControlControlSetter(greet, Member(window, "Greet"));
  // The separator takes position 1, which puts the toggle at 2, the drop-down button at 3 and the
  // item with the control at 4.
  for (const Object& item : {open, NewButton("", kVellToolSeparator), bold, edit, greet}) {
    ToolbarAppendItem(bar, item);
  }
  Settle();
  SaveScreenshot("toolbar_kinds");
  EXPECT_EQ(LabelOf(ItemWidget(bar, 0)), "Open");

  // The toggle is pressed twice, to turn on and off again. The captions in the events keep the
  // ampersand that the label loses.
  for (const int position : {0, 2, 2, 3}) ClickItem(bar, position);
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf("&Open"), PressOf("Bold true"),
                                       PressOf("Bold false"), PressOf("Edit")));

  // The window also has a handler for this entry, and a choice in the toolbar's menu must bypass
  // it: the log below has neither CopyHandler nor OwnEvent.
  AddMenuHandler(window, "Copy", [log = mLog](RuntimeObject* self, int64_t) {
    log.Note(self, "CopyHandler");
    return true;
  });
  WhenMenuShows([](GtkWidget* shell) { Click(CenterOf(MenuItemAt(shell, {"Copy"}))); });
  Click(CenterOf(ArrowOf(ItemWidget(bar, 3))));
  EXPECT_TRUE(RunUntil([&] { return !mLog.IsEmpty(); }));
  EXPECT_THAT(mLog.Take(), ElementsAre("Bar.Chosen Edit &Copy"));

  WhenMenuShows([](GtkWidget*) { PressKeys("Escape"); });
  Click(CenterOf(ArrowOf(ItemWidget(bar, 3))));
  Settle();
  EXPECT_THAT(mLog.Take(), IsEmpty());

  // The item's box holds the control's own widget, not a copy, followed by a label with the
  // caption. The control goes on firing its own event from there.
  const std::vector<GtkWidget*> shown = ChildrenOf(gtk_bin_get_child(GTK_BIN(ItemWidget(bar, 4))));
  ASSERT_EQ(shown.size(), 2U);
  GtkWidget* control = shown[0];
  EXPECT_EQ(control, Target(Member(window, "Greet")).Widget());
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(shown[1])), "Greeting");
  Click(CenterOf(control));
  EXPECT_THAT(mLog.Take(), ElementsAre(std::string("Greet.") + Pick("Pressed", "Action")));
}

// Height of the top-level window with the toolbar, which the window's bounds and area in these
// tests leave out.
int WindowHeight(RuntimeObject* window) {
  int width = 0;
  int height = 0;
  gtk_window_get_size(GTK_WINDOW(Target(window).TopLevel()), &width, &height);
  return height;
}

TEST_P(ToolbarTest, StandsAboveTheContentWhichOpensWhereItWasDesigned) {
  const Object window = ShowWithToolbar({.bounds = {210, 160, 320, 240}});
  // The designed bounds are those of the content. The toolbar takes its room above y 160 instead
  // of pushing the content down, and the window's top still reads 160.
  EXPECT_EQ(AreaOf(window), (Area{210, 160, 320, 240}));
  EXPECT_EQ(windowPosGetter(window, kVellTop), 160);
}

TEST_P(ToolbarTest, StandsAboveTheContentWhichKeepsItsSize) {
  const Object window = ShowWithToolbar();
  RuntimeObject* bar = Member(window, "Bar");
  ToolbarAppendItem(bar, NewButton("Open"));
  Settle();
  // The height depends on the theme, so it is measured. The check against 20 makes sure that the
  // toolbar has been laid out before the sums below rely on it.
  const int toolbarHeight = gtk_widget_get_allocated_height(GTK_WIDGET(BarOf(bar)));
  EXPECT_GT(toolbarHeight, 20);
  EXPECT_EQ(BoundsOf(window).height, 200);
  EXPECT_EQ(BoundsOf(bar).height, toolbarHeight);
  EXPECT_EQ(WindowHeight(window), 200 + toolbarHeight);
  EXPECT_EQ(AreaOf(window).height, 200);

  // Hiding the toolbar takes its height from the window and not from the content, and showing it
  // adds the same height again.
  ControlVisibleSetter(bar, 0, false);
  Settle();
  EXPECT_EQ(WindowHeight(window), 200);
  ControlVisibleSetter(bar, 0, true);
  Settle();
  EXPECT_EQ(WindowHeight(window), 200 + toolbarHeight);
}

std::string HelpTagOf(GtkWidget* widget) {
  // The text is a copy that the caller owns. g_autofree releases it on return, after the
  // std::string has been made from it; without a tooltip it is null.
  g_autofree gchar* tip = gtk_widget_get_tooltip_text(widget);
  return tip ? tip : "";
}

bool ShowsAnIcon(GtkWidget* button) {
  return gtk_tool_button_get_icon_widget(GTK_TOOL_BUTTON(button)) != nullptr;
}

TEST_P(ToolbarTest, ShowsEveryChangeOfAnItemInEveryToolbarOfEveryWindow) {
  const Object first = ShowWithToolbar();
  const Object second = ShowWithToolbar({.bounds = {450, 100, 300, 200}});
  const Object open = NewButton("Open");
  const Object bold = NewButton("Bold", kVellToolToggleButton);
  const Object edit = NewButton("Edit", kVellToolDropDownButton);
  const Object menu = NewDropDownMenu();
  ToolButtonDropDownMenuSetter(edit, menu);
  RuntimeObject* bars[] = {Member(first, "Bar"), Member(second, "Bar")};
  // The same three items go into both toolbars, so each change below is made once and looked for
  // twice.
  for (RuntimeObject* bar : bars) {
    for (const Object& item : {open, bold, edit}) ToolbarAppendItem(bar, item);
  }

  ToolItemCaptionSetter(open, Str("&Reopen"));
  ToolItemHelpTagSetter(bold, Str("Makes it bold"));
  const Object red = SolidPicture(16, 16, kRed);
  ToolButtonIconSetter(open, red);
  ToolButtonIconSetter(edit, red);
  ToolItemEnabledSetter(bold, false);
  for (RuntimeObject* bar : bars) {
    EXPECT_EQ(LabelOf(ItemWidget(bar, 0)), "Reopen");
    EXPECT_TRUE(ShowsAnIcon(ItemWidget(bar, 0)));
    EXPECT_TRUE(ShowsAnIcon(ItemWidget(bar, 2)));
    EXPECT_EQ(HelpTagOf(ItemWidget(bar, 1)), "Makes it bold");
    EXPECT_FALSE(gtk_widget_get_sensitive(ItemWidget(bar, 1)));
  }
  Settle();
  SaveScreenshot("toolbars_in_two_windows");
  // Reads the screen as well, because a widget can have an icon that is not drawn.
  EXPECT_EQ(
      PixelAt(CenterOf(gtk_tool_button_get_icon_widget(GTK_TOOL_BUTTON(ItemWidget(bars[1], 2))))),
      kRed);

  ToolItemHelpTagSetter(bold, nullptr);
  ToolItemEnabledSetter(bold, true);
  // A vector picture counts as no icon, so the red one has to go from both kinds of button. The
  // null help tag likewise removes the tooltip itself and not just its text.
  for (const Object& item : {open, edit}) ToolButtonIconSetter(item, NewVectorPicture(16, 16));
  for (RuntimeObject* bar : bars) {
    EXPECT_FALSE(gtk_widget_get_has_tooltip(ItemWidget(bar, 1)));
    EXPECT_FALSE(ShowsAnIcon(ItemWidget(bar, 0)));
    EXPECT_FALSE(ShowsAnIcon(ItemWidget(bar, 2)));
  }

  ToolButtonPushedSetter(bold, true);
  // One change of state is reported once by each toolbar. Setting the state that the toggle
  // already has reports nothing, and neither does pushing a button that is no toggle.
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf("Bold true"), PressOf("Bold true")));
  ToolButtonPushedSetter(bold, true);
  ToolButtonPushedSetter(open, true);
  EXPECT_THAT(mLog.Take(), IsEmpty());

  // The items must go on serving the toolbar that is left. The toggle is still pushed from above,
  // so this click turns it off and notes "Bold false".
  RuntimeCloseWindow(first);
  Settle();
  RuntimeObject* left = Member(second, "Bar");
  for (const int position : {0, 1, 2}) ClickItem(left, position);
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf("&Reopen"), PressOf("Bold false"), PressOf("Edit")));
  WhenMenuShows([](GtkWidget* shell) { Click(CenterOf(MenuItemAt(shell, {"Cut"}))); });
  Click(CenterOf(ArrowOf(ItemWidget(left, 2))));
  EXPECT_TRUE(RunUntil([&] { return !mLog.IsEmpty(); }));
  EXPECT_THAT(mLog.Take(), ElementsAre("Bar.Chosen Edit Cu&t"));
}

// A toggle that the application turns is reported by every toolbar that shows it, each with nothing
// pending from the one before, whose exception is offered first.
TEST_P(ToolbarTest, ReportsAToggleTurnedByTheApplicationInEachToolbarWithNothingPending) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  // Both toolbars are called Bar and share one handler, so this map tells them apart. It has to be
  // filled before the toggle is turned.
  std::map<RuntimeObject*, std::string> names;
  std::vector<std::string> heard;
  const auto raising = [&](RuntimeObject* toolbar, RuntimeObject*) {
    const std::string name = names[toolbar];
    heard.push_back(RuntimeGetCurrentException() ? name + " late" : name);
    RaiseIOException(name);
  };
  const ControlDesign bar = {.type = Pick("DesktopToolbar", "Toolbar"),
                             .name = "Bar",
                             .bounds = {{0, 0, 300, 30}},
                             .handlers = {{Pressed(), raising}}};
  const Object first = Show({.controls = {bar}});
  const Object second = Show({.bounds = {450, 100, 300, 200}, .controls = {bar}});
  const Object bold = NewButton("Bold", kVellToolToggleButton);
  for (const auto& [window, name] : {std::pair(first.Get(), "first"), {second.Get(), "second"}}) {
    names[Member(window, "Bar")] = name;
    ToolbarAppendItem(Member(window, "Bar"), bold);
  }
  ToolButtonPushedSetter(bold, true);
  // The exception of the first toolbar was offered before the second one was told. That of the
  // last toolbar stays pending for whoever called the setter, here the test.
  EXPECT_RAISED("IOException", "second");
  EXPECT_THAT(heard, ElementsAre("first", "second"));
  EXPECT_THAT(offered, ElementsAre("first"));
}

TEST_P(ToolbarTest, KeepsClicksOnTheRightItemAsItemsComeAndGo) {
  const Object window = ShowWithToolbar();
  RuntimeObject* bar = Member(window, "Bar");
  const Object a = NewButton("A");
  const Object b = NewButton("B");
  const Object plain = New(Pick("DesktopToolbarItem", "ToolbarItem"));
  ToolbarAppendItem(bar, a);
  ToolbarAppendItem(bar, plain);
  ToolbarAppendItem(bar, b);
  // An index past the end appends, while a negative index and a null item are ignored. That leaves
  // A, plain, B, A, which makes 4.
  ToolbarInsertItem(bar, 99, a);
  ToolbarInsertItem(bar, -1, b);
  ToolbarInsertItem(bar, 0, nullptr);
  ToolbarAppendItem(bar, nullptr);
  EXPECT_EQ(ToolbarItemCount(bar), 4);
  EXPECT_EQ(Own(ToolbarGetItem(bar, 3)), a);
  EXPECT_EQ(ToolbarGetItem(bar, 4), nullptr);
  EXPECT_EQ(ToolbarGetItem(bar, -1), nullptr);

  // Removing position 1 brings B from 2 to 1, and its clicks must follow. The indexes 7 and -1
  // remove nothing. With the plain item put back, the order is A, plain, B, A again.
  ClickItem(bar, 2);
  ToolbarRemoveItem(bar, 1);
  ToolbarRemoveItem(bar, 7);
  ToolbarRemoveItem(bar, -1);
  ClickItem(bar, 1);
  ToolbarInsertItem(bar, 1, plain);
  ToolItemCaptionSetter(a, Str("A2"));
  ClickItem(bar, 0);
  ClickItem(bar, 2);
  ClickItem(bar, 3);
  EXPECT_THAT(mLog.Take(),
              ElementsAre(PressOf("B"), PressOf("B"), PressOf("A2"), PressOf("B"), PressOf("A2")));
  // The new caption reached just the first place of the item. The widget here still reads A, yet
  // its press noted A2, because the event carries the item and the caption is read from that.
  EXPECT_EQ(LabelOf(ItemWidget(bar, 3)), "A");
}

TEST_P(ToolbarTest, LetsAHandlerRemoveItsOwnItemOrCloseTheWindow) {
  const auto pressed = [log = mLog](RuntimeObject* toolbar, RuntimeObject* item) {
    // Copied before anything is removed or closed, as the test itself keeps no reference to the
    // items that it appends.
    const std::string caption = Take(ToolItemCaptionGetter(item));
    log.Note(toolbar, "Pressed", Str(caption).Get());
    if (caption == "Remove") ToolbarRemoveItem(toolbar, 1);
    if (caption == "Close") RuntimeCloseWindow(Own(controlWindowGetter(toolbar, 0)));
  };
  const Object window = Show({.controls = {{.type = Pick("DesktopToolbar", "Toolbar"),
                                            .name = "Bar",
                                            .bounds = {{0, 0, 300, 30}},
                                            .handlers = {{Pressed(), pressed}}}}});
  RuntimeObject* bar = Member(window, "Bar");
  ToolbarAppendItem(bar, NewButton("Keep"));
  ToolbarAppendItem(bar, NewButton("Remove"));
  ToolbarAppendItem(bar, NewButton("Close"));
  // Remove stands at 1 and takes itself away, which brings Close to 1 for the second click. That
  // click closes the window, and bar, a bare pointer, is not used afterwards.
  ClickItem(bar, 1);
  EXPECT_EQ(ToolbarItemCount(bar), 2);
  ClickItem(bar, 1);
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf("Remove"), PressOf("Close")));
  EXPECT_EQ(getWindowCount(), 0);
}

TEST_P(ToolbarTest, IsClosedByTheHandlerOfItsOwnClickAndGivesItsHeightBack) {
  const auto pressed = [log = mLog](RuntimeObject* toolbar, RuntimeObject* item) {
    log.Note(toolbar, "Pressed", Own(ToolItemCaptionGetter(item)).Get());
    ControlClose(toolbar);
  };
  const Object window = Show({.controls = {{.type = Pick("DesktopToolbar", "Toolbar"),
                                            .name = "Bar",
                                            .bounds = {{0, 0, 300, 30}},
                                            .handlers = {{Pressed(), pressed}}}}});
  // A reference of its own, because the handler closes the toolbar and the test still asks it for
  // its items. The closed toolbar keeps its one item.
  const Object bar = Share(Member(window, "Bar"));
  ToolbarAppendItem(bar, NewButton("Close"));
  ClickItem(bar, 0);
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf("Close")));
  Settle();
  SaveScreenshot("toolbar_closed_by_its_button");
  EXPECT_EQ(WindowHeight(window), 200);
  EXPECT_EQ(AreaOf(window).height, 200);
  EXPECT_EQ(ToolbarItemCount(bar), 1);
}

TEST_P(ToolbarTest, StaysAboveTheContentWhenItIsPutInAContainer) {
  const Object window = ShowWithToolbar({.controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                                                       .name = "Holder",
                                                       .bounds = {{10, 50, 200, 100}}}}});
  RuntimeObject* bar = Member(window, "Bar");
  ToolbarAppendItem(bar, NewButton("Open"));
  Settle();
  GtkWidget* box = gtk_widget_get_parent(GTK_WIDGET(BarOf(bar)));
  const int height = WindowHeight(window);
  ControlParentSetter(bar, 0, Member(window, "Holder"));
  Settle();
  SaveScreenshot("toolbar_put_in_a_container");
  // The toolbar has a new parent, but its widget stays in the box above the content, the window is
  // as tall as before and the item still works.
  EXPECT_EQ(gtk_widget_get_parent(GTK_WIDGET(BarOf(bar))), box);
  EXPECT_EQ(WindowHeight(window), height);
  ClickItem(bar, 0);
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf("Open")));
}

TEST_P(ToolbarTest, GivesAControlBackToItsWindowAndShowsTheCaptionAlone) {
  const Object window =
      ShowWithToolbar({.controls = {ButtonDesign("Greet", {10, 80, 100, 30},
                                                 {mLog.Of(Pick("Pressed", "Action"))})}});
  RuntimeObject* bar = Member(window, "Bar");
  RuntimeObject* greet = Member(window, "Greet");
  const Spot inWindow = CenterOf(greet);
  const Object item = New("_ToolControl");
  ToolItemCaptionSetter(item, Str("Greeting"));
  ToolbarAppendItem(bar, item);
  // An item without a control shows its caption alone. The box is fetched again further down,
  // since giving the item a control may build it anew.
  GtkWidget* box = gtk_bin_get_child(GTK_BIN(ItemWidget(bar, 0)));
  ASSERT_EQ(ChildrenOf(box).size(), 1U);
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(ChildrenOf(box)[0])), "Greeting");

  ToolControlControlSetter(item, greet);
  EXPECT_EQ(Own(ToolControlControlGetter(item)), greet);
  EXPECT_EQ(gtk_widget_get_parent(Target(greet).Widget()),
            gtk_bin_get_child(GTK_BIN(ItemWidget(bar, 0))));
  ToolbarRemoveItem(bar, 0);
  Settle();
  // The control is back where it stood before it went into the toolbar, and a click there reaches
  // it.
  EXPECT_EQ(CenterOf(greet), inWindow);
  Click(inWindow);
  EXPECT_THAT(mLog.Take(), ElementsAre(std::string("Greet.") + Pick("Pressed", "Action")));
}

TEST_P(ToolbarTest, ShowsNoToolbarInsideItself) {
  const Object window = ShowWithToolbar({.controls = {ToolbarNamed("Other")}});
  RuntimeObject* bar = Member(window, "Bar");
  RuntimeObject* other = Member(window, "Other");
  const Object itself = New("_ToolControl");
  ToolItemCaptionSetter(itself, Str("Itself"));
  // There are two ways into itself: directly, through an item of its own, and by way of Other,
  // which Bar is asked to show while Other has an item that asks for Bar.
  ToolControlControlSetter(itself, bar);
  const Object holdsBar = New("_ToolControl");
  ToolControlControlSetter(holdsBar, bar);
  const Object holdsOther = New("_ToolControl");
  ToolControlControlSetter(holdsOther, other);
  ToolbarAppendItem(bar, NewButton("Open"));
  ToolbarAppendItem(bar, itself);
  ToolbarAppendItem(bar, holdsOther);
  ToolbarAppendItem(other, holdsBar);
  Settle();
  SaveScreenshot("toolbar_not_inside_itself");
  GtkWidget* box = gtk_bin_get_child(GTK_BIN(ItemWidget(bar, 1)));
  ASSERT_EQ(ChildrenOf(box).size(), 1U);
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(ChildrenOf(box)[0])), "Itself");
  // This item has no caption, so refusing its control leaves the box empty, where the one above
  // keeps its label.
  EXPECT_THAT(ChildrenOf(gtk_bin_get_child(GTK_BIN(ItemWidget(other, 0)))), IsEmpty());
  ClickItem(bar, 0);
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf("Open")));
  // The items hold their toolbars, which hold the items.
  for (const Object& item : {itself, holdsBar, holdsOther}) ToolControlControlSetter(item, nullptr);
}

TEST_P(ToolbarTest, LeavesAHiddenControlHiddenInItsItemAndWhenItIsGivenBack) {
  ControlDesign hidden = ButtonDesign("Greet", {10, 80, 100, 30});
  hidden.properties.push_back({"Visible", false});
  const Object window = ShowWithToolbar({.controls = {hidden}});
  RuntimeObject* bar = Member(window, "Bar");
  GtkWidget* control = Target(Member(window, "Greet")).Widget();
  const Object item = New("_ToolControl");
  ToolItemCaptionSetter(item, Str("Greeting"));
  ToolControlControlSetter(item, Member(window, "Greet"));
  ToolbarAppendItem(bar, item);
  Settle();
  // The control does move into the item, which is shown with its caption, but neither the way in
  // nor the way back may make the control visible.
  EXPECT_EQ(gtk_widget_get_parent(control), gtk_bin_get_child(GTK_BIN(ItemWidget(bar, 0))));
  EXPECT_FALSE(gtk_widget_get_visible(control));
  EXPECT_TRUE(gtk_widget_get_mapped(ItemWidget(bar, 0)));

  ToolbarRemoveItem(bar, 0);
  Settle();
  EXPECT_FALSE(gtk_widget_get_visible(control));
  EXPECT_FALSE(gtk_widget_get_mapped(control));
}

TEST_P(ToolbarTest, GivesAControlBackToItsWindowWhenItsItemShowsAnother) {
  const Object window = ShowWithToolbar(
      {.controls = {ButtonDesign("Greet", {10, 80, 100, 30},
                                 {mLog.Answering<int64_t, int64_t>(false, "MouseDown"),
                                  mLog.Of(Pick("Pressed", "Action"))}),
                    ButtonDesign("Other", {10, 130, 100, 30})}});
  RuntimeObject* bar = Member(window, "Bar");
  RuntimeObject* greet = Member(window, "Greet");
  const Object item = New("_ToolControl");
  ToolControlControlSetter(item, greet);
  ToolbarAppendItem(bar, item);
  ToolControlControlSetter(item, Member(window, "Other"));
  EXPECT_EQ(gtk_widget_get_parent(Target(Member(window, "Other")).Widget()),
            gtk_bin_get_child(GTK_BIN(ItemWidget(bar, 0))));
  Settle();
  // Greet is back at its designed place, with its centre at 10 + 50 = 60 and 80 + 15 = 95.
  // MouseDown notes the same point within the button, 50 and 15, and answers false, so the press
  // follows.
  EXPECT_EQ(CenterOf(greet), At(window, 60, 95));
  Click(At(window, 60, 95));
  EXPECT_THAT(mLog.Take(), ElementsAre("Greet.MouseDown 50 15",
                                       std::string("Greet.") + Pick("Pressed", "Action")));
}

TEST_P(ToolbarTest, GivesAControlItsWindowsClicksBackAfterItStoodTwiceInAToolbar) {
  const Object window = ShowWithToolbar(
      {.controls = {ButtonDesign("Greet", {10, 80, 100, 30},
                                 {mLog.Answering<int64_t, int64_t>(false, "MouseDown"),
                                  mLog.Of(Pick("Pressed", "Action"))})}});
  RuntimeObject* bar = Member(window, "Bar");
  RuntimeObject* greet = Member(window, "Greet");
  const Spot inWindow = CenterOf(greet);
  const Object item = New("_ToolControl");
  ToolControlControlSetter(item, greet);
  ToolbarAppendItem(bar, item);
  // The same item stands at two places, though a widget can have just one parent. After both
  // removals the button must be back and note each event once; handlers left connected twice would
  // show as double entries.
  ToolbarAppendItem(bar, item);
  ToolbarRemoveItem(bar, 1);
  ToolbarRemoveItem(bar, 0);
  Settle();
  EXPECT_EQ(CenterOf(greet), inWindow);
  Click(inWindow);
  EXPECT_THAT(mLog.Take(), ElementsAre("Greet.MouseDown 50 15",
                                       std::string("Greet.") + Pick("Pressed", "Action")));
}

TEST_P(ToolbarTest, LetsGoOfAMenuWhoseButtonGoesWhileItShows) {
  const Object window = ShowWithToolbar();
  RuntimeObject* bar = Member(window, "Bar");
  const Object edit = NewButton("Edit", kVellToolDropDownButton);
  const Object menu = NewDropDownMenu();
  ToolButtonDropDownMenuSetter(edit, menu);
  ToolbarAppendItem(bar, edit);
  Settle();
  // The button goes while its own menu is open, and Escape closes the menu after that.
  WhenMenuShows([bar](GtkWidget*) {
    ToolbarRemoveItem(bar, 0);
    PressKeys("Escape");
  });
  Click(CenterOf(ArrowOf(ItemWidget(bar, 0))));
  Settle();
  EXPECT_EQ(ToolbarItemCount(bar), 0);

  WhenMenuShows([](GtkWidget* shell) { Click(CenterOf(MenuItemAt(shell, {"Cut"}))); });
  // The menu has forgotten the toolbar: popped up by itself, it fires the entry's own event and
  // not Chosen, and the call returns null.
  EXPECT_EQ(Own(RuntimeMenuItemPopUpAtVirtualXY(menu, 300, 300)), nullptr);
  EXPECT_THAT(mLog.Take(), ElementsAre("DesignedMenuItem.OwnEvent"));
}

TEST_P(ToolbarTest, OpensTheMenuOfADropDownButtonAtEachOfItsPlaces) {
  const Object window = ShowWithToolbar();
  RuntimeObject* bar = Member(window, "Bar");
  const Object edit = NewButton("Edit", kVellToolDropDownButton);
  ToolButtonDropDownMenuSetter(edit, NewDropDownMenu());
  ToolbarAppendItem(bar, edit);
  ToolbarAppendItem(bar, NewButton("Open"));
  ToolbarAppendItem(bar, edit);
  Settle();
  // Once with the menu that it had when it was added, and once with one given to it there.
  for (const auto& [entry, text] : {std::pair{"Cut", "Cu&t"}, std::pair{"Copy", "&Copy"}}) {
    const std::string chosen = entry;
    // Position 2 is the item's second place. GTK makes the arrow insensitive when the button has
    // no menu, so the click below would open nothing.
    ASSERT_NE(gtk_menu_tool_button_get_menu(GTK_MENU_TOOL_BUTTON(ItemWidget(bar, 2))), nullptr);
    WhenMenuShows([chosen](GtkWidget* shell) { Click(CenterOf(MenuItemAt(shell, {chosen}))); });
    Click(CenterOf(ArrowOf(ItemWidget(bar, 2))));
    EXPECT_TRUE(RunUntil([&] { return !mLog.IsEmpty(); }));
    EXPECT_THAT(mLog.Take(), ElementsAre(std::string("Bar.Chosen Edit ") + text));
    ToolButtonDropDownMenuSetter(edit, NewDropDownMenu());
  }
}

TEST_P(ToolbarTest, GivesAMenuOnlyWhereTheItemStandsAsADropDownButton) {
  const Object window = ShowWithToolbar();
  RuntimeObject* bar = Member(window, "Bar");
  const Object edit = NewButton("Edit");
  ToolbarAppendItem(bar, edit);
  ToolbarAppendItem(bar, edit);
  // Only the first place is built anew; the second stays the push button that it was built as.
  ToolButtonStyleSetter(edit, kVellToolDropDownButton);
  // The menu goes to the first place and has to pass over the second, whose widget has no arrow to
  // hang it from.
  ToolButtonDropDownMenuSetter(edit, NewDropDownMenu());
  Settle();
  ASSERT_TRUE(GTK_IS_MENU_TOOL_BUTTON(ItemWidget(bar, 0)));
  ASSERT_FALSE(GTK_IS_MENU_TOOL_BUTTON(ItemWidget(bar, 1)));

  WhenMenuShows([](GtkWidget* shell) { Click(CenterOf(MenuItemAt(shell, {"Copy"}))); });
  Click(CenterOf(ArrowOf(ItemWidget(bar, 0))));
  EXPECT_TRUE(RunUntil([&] { return !mLog.IsEmpty(); }));
  ClickItem(bar, 1);
  EXPECT_THAT(mLog.Take(), ElementsAre("Bar.Chosen Edit &Copy", PressOf("Edit")));
}

TEST_P(ToolbarTest, LetsTheHandlerOfAChoiceShowTheSameMenuAgain) {
  const auto chosen = [log = mLog](RuntimeObject* toolbar, RuntimeObject* item,
                                   RuntimeObject* entry) {
    log.Note(toolbar, "Chosen", Own(RuntimeMenuItemTextGetter(entry, 0)).Get());
    // Set inside the handler for the second showing, which begins while the first choice is still
    // being reported.
    WhenMenuShows([](GtkWidget* shell) { Click(CenterOf(MenuItemAt(shell, {"Cut"}))); });
    const Object popUp = Own(ToolButtonDropDownMenuGetter(item));
    EXPECT_EQ(Own(RuntimeMenuItemPopUpAtVirtualXY(popUp, 300, 300)), nullptr);
  };
  const Object window = Show({.controls = {{.type = Pick("DesktopToolbar", "Toolbar"),
                                            .name = "Bar",
                                            .bounds = {{0, 0, 300, 30}},
                                            .handlers = {{Chosen(), chosen}}}}});
  RuntimeObject* bar = Member(window, "Bar");
  const Object edit = NewButton("Edit", kVellToolDropDownButton);
  ToolButtonDropDownMenuSetter(edit, NewDropDownMenu());
  ToolbarAppendItem(bar, edit);
  Settle();
  WhenMenuShows([](GtkWidget* shell) { Click(CenterOf(MenuItemAt(shell, {"Copy"}))); });
  Click(CenterOf(ArrowOf(ItemWidget(bar, 0))));
  EXPECT_TRUE(RunUntil([&] { return !mLog.IsEmpty(); }));
  // There is a single Chosen. If the menu were still tied to the button during the second showing,
  // that choice would call the same handler, which would pop the menu up yet again.
  EXPECT_THAT(mLog.Take(), ElementsAre("Bar.Chosen &Copy", "DesignedMenuItem.OwnEvent"));
}

// What GObject warns of meanwhile.
class GObjectWarnings {
 public:
  GObjectWarnings()
      : mHandler(g_log_set_handler("GLib-GObject", G_LOG_LEVEL_WARNING, Note, this)) {}
  // GLib holds the address of this object, so a copy would have its warnings noted elsewhere, and
  // both would remove the same handler.
  GObjectWarnings(const GObjectWarnings&) = delete;
  GObjectWarnings& operator=(const GObjectWarnings&) = delete;
  ~GObjectWarnings() { g_log_remove_handler("GLib-GObject", mHandler); }

  const std::vector<std::string>& Messages() const { return mMessages; }

 private:
  // GLib calls a plain function, so the object comes back through the user data. The message is
  // copied into the list, as it belongs to the caller.
  static void Note(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
    static_cast<GObjectWarnings*>(self)->mMessages.emplace_back(message);
  }

  // Stands before mHandler because members are built in the order of their declaration: the list
  // has to exist by the time a warning can arrive.
  std::vector<std::string> mMessages;
  const guint mHandler;
};

TEST_P(ToolbarTest, BuildsAnotherItemAgainWhileADropDownMenuShows) {
  const Object window = ShowWithToolbar();
  RuntimeObject* bar = Member(window, "Bar");
  const Object open = NewButton("Open");
  const Object edit = NewButton("Edit", kVellToolDropDownButton);
  ToolButtonDropDownMenuSetter(edit, NewDropDownMenu());
  ToolbarAppendItem(bar, open);
  ToolbarAppendItem(bar, edit);
  Settle();
  // Listens from here on, so that the set-up above does not count.
  const GObjectWarnings warnings;
  WhenMenuShows([open](GtkWidget* shell) {
    // Changes the item at 0 while the menu of the item at 1 is open. The choice made next must
    // still reach the toolbar, with no warning from GObject on the way.
    ToolItemCaptionSetter(open, Str("Reopen"));
    SaveScreenshot("toolbar_item_rebuilt_under_a_menu");
    Click(CenterOf(MenuItemAt(shell, {"Copy"})));
  });
  Click(CenterOf(ArrowOf(ItemWidget(bar, 1))));
  EXPECT_TRUE(RunUntil([&] { return !mLog.IsEmpty(); }));
  EXPECT_THAT(mLog.Take(), ElementsAre("Bar.Chosen Edit &Copy"));
  EXPECT_EQ(LabelOf(ItemWidget(bar, 0)), "Reopen");
  EXPECT_THAT(warnings.Messages(), IsEmpty());
}

TEST_P(ToolbarTest, ChangesTheIconOfADropDownButtonWhosePlaceIsStillASeparator) {
  const Object window = ShowWithToolbar();
  RuntimeObject* bar = Member(window, "Bar");
  const Object edit = NewButton("Edit", kVellToolSeparator);
  ToolbarAppendItem(bar, edit);
  ToolbarAppendItem(bar, edit);
  // Only the first place is built anew, and the one left is still a separator.
  ToolButtonStyleSetter(edit, kVellToolDropDownButton);
  // What is left is a separator that shows an item whose style is drop-down by now. The icon set
  // next finds no button there, but the item must keep it for a place built later, like the one
  // appended below.
  ToolbarRemoveItem(bar, 0);
  ASSERT_TRUE(GTK_IS_SEPARATOR_TOOL_ITEM(ItemWidget(bar, 0)));
  const Object red = SolidPicture(16, 16, kRed);
  ToolButtonIconSetter(edit, red);
  EXPECT_EQ(Own(ToolButtonIconGetter(edit)), red);
  ToolbarAppendItem(bar, edit);
  Settle();
  SaveScreenshot("toolbar_drop_down_beside_its_old_separator");
  EXPECT_TRUE(ShowsAnIcon(ItemWidget(bar, 1)));
}

TEST_P(ToolbarTest, OffersTheItemsThatDoNotFitInTheMenuOfItsArrow) {
  const Object window = ShowWithToolbar({.bounds = {100, 100, 160, 200}});
  RuntimeObject* bar = Member(window, "Bar");
  Settle();
  // Four buttons do not fit in a window 160 wide. The check that the last one is not mapped makes
  // sure of that before the arrow is tried.
  for (const char* caption : {"Open", "Save", "Print", "Close"}) {
    ToolbarAppendItem(bar, NewButton(caption));
  }
  Settle();
  SaveScreenshot("toolbar_with_items_that_do_not_fit");
  ASSERT_FALSE(gtk_widget_get_mapped(ItemWidget(bar, 3)));
  WhenMenuShows([](GtkWidget* shell) { Click(CenterOf(MenuItemAt(shell, {"Close"}))); });
  Click(CenterOf(OverflowButtonOf(bar)));
  EXPECT_TRUE(RunUntil([&] { return !mLog.IsEmpty(); }));
  // An item chosen from the overflow menu reports a press, as a click on its button would, and not
  // Chosen.
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf("Close")));
}
}  // namespace
}  // namespace test
