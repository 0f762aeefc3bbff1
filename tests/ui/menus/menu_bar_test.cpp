/*
 * Drives menu bars in open windows with real key presses and mouse clicks, and checks what the
 * items show, whether they are enabled, and who hears of a choice. Handlers add a word to a shared
 * list of notes, and TakeChoices hands that list over and empties it, so the order of the words is
 * the order in which handlers ran. Most bars are built from a design and given to a window when it
 * is shown, and one bar can serve several windows. The last group of tests takes the menus away
 * from a window while they are in use, and checks that no grab is left behind.
 */
#include <gtk/gtk.h>

#include "standin/pictures.h"
#include "tests/ui/menus/menu_test.h"
#include "vell/exception.h"

namespace test {
namespace {

// Adds nothing to its base, but gives these tests a suite of their own to run once in each
// flavour. Class and event names that differ between the flavours go through Pick, so a literal
// name in a test has to be valid in both.
class MenuBarTest : public MenuTest {};
TEST_IN_BOTH_FLAVOURS(MenuBarTest);

// Reads the File menu as captions. Parentheses mean disabled, "[x]" and "[ ]" a check mark that is
// set or not, a trailing " >" a submenu and "-" a separator; hidden items are left out. So "([x]
// Off)" is a disabled item with its mark set.
std::vector<std::string> FileMenuOf(RuntimeObject* window) {
  return ReadMenu(SubmenuAt(MenuBarOf(window), {"File"}));
}

// Handle notes its word and takes the choice unless its last argument is false, which passes the
// choice on. The second window takes it, so the application hears nothing; the first passes it on,
// so all three are heard in order.
TEST_P(MenuBarTest, AChoiceGoesToTheControlTheWindowAndTheApplication) {
  const Object bar = MakeBar({{.text = "&File", .items = {{"New", "&New", "N"}}}});
  const Object first = ShowWith(bar, {.controls = {ButtonNamed("OK")}});
  const Object second = ShowWith(bar, {.bounds = kBeside});
  Handle(Member(first, "OK"), "new", "control", false);
  Handle(first, "New", "first", false);
  Handle(second, "New", "second");
  Handle(App(), "New", "application");

  ChooseMenuItem(second, {"File", "New"});
  // The plain "n" after the shortcut must choose nothing: the two notes are from the mouse and
  // from ctrl+n alone.
  PressKeys("ctrl+n n");
  EXPECT_THAT(TakeChoices(), ElementsAre("second", "second"));

  ChooseMenuItem(first, {"File", "New"});
  EXPECT_THAT(TakeChoices(), ElementsAre("control", "first", "application"));
  PressKeys("ctrl+n");
  EXPECT_THAT(TakeChoices(), ElementsAre("control", "first", "application"));
  // The third way to the same item, by the mnemonics that "&" marks in "&File" and "&New", has to
  // ask the same handlers as the mouse and the shortcut.
  PressKeys("alt+f n");
  EXPECT_THAT(TakeChoices(), ElementsAre("control", "first", "application"));
}

// Sharing does not accept the focus and is asked wherever the focus is. Focusable accepts it and
// is asked only while it has it, which is why it is missing from the first list and leads the
// second.
TEST_P(MenuBarTest, AContainerIsAskedBeforeItsWindowIfItSharesTheKeysOrHasTheFocus) {
  const auto container = [this](const char* name, int64_t left, bool acceptsFocus) {
    // The menu handler is attached from the container's own AddMenuHandlers event, so it belongs
    // to the container and not to the window that holds it.
    const auto addHandlers = [this, name](RuntimeObject* self, RuntimeObject*) {
      Handle(self, "New", name, false);
    };
    DefineWindow({.name = name,
                  .base = Pick("DesktopContainer", "ContainerControl"),
                  .handlers = {{"AddMenuHandlers", addHandlers}}});
    return ControlDesign{name, name, {}, {{left, 10, 80, 80}}, {{"AcceptFocus", acceptsFocus}}};
  };
  const Object window = ShowWith(MakeBar({{.text = "File", .items = {{"New", "New", "N"}}}}),
                                 {.controls = {ButtonNamed("OK"), container("Sharing", 10, false),
                                               container("Focusable", 100, true)}});
  Handle(window, "New", "window");
  // Puts the focus on the button first, so that neither container has it; the Tab below then moves
  // it into Focusable.
  Click(CenterOf(Member(window, "OK")));
  PressKeys("ctrl+n");
  EXPECT_THAT(TakeChoices(), ElementsAre("Sharing", "window"));
  PressKeys("Tab ctrl+n");
  EXPECT_THAT(TakeChoices(), ElementsAre("Focusable", "Sharing", "window"));
}

// Own is enabled because it has a handler of its own, and Idle is not because nothing handles it.
// Manual has a handler too, but with AutoEnable off that does not count, and it stays disabled
// until code enables it.
TEST_P(MenuBarTest, OnlyItemsThatCanActAreEnabled) {
  MenuDesign manual = Noting("Manual", "M");
  manual.properties = {{"AutoEnable", false}};
  const Object bar = MakeBar({{.text = "File",
                               .items = {Noting("Own"),
                                         {"Idle", "Idle", "I"},
                                         manual,
                                         {.text = "-"},
                                         {.text = "More", .items = {{.text = "Deep"}}}}}});
  const Object window = ShowWith(bar);
  ChooseMenuItem(window, {"File", "Manual"});
  EXPECT_THAT(FileMenuOf(window), ElementsAre("Own", "(Idle)", "(Manual)", "-", "More >"));
  PressKeys("Escape ctrl+m ctrl+i");
  EXPECT_THAT(TakeChoices(), IsEmpty());
  // Both flavours show Idle as disabled, but they differ in what the property says: in the newer
  // one it still reads true, in the older one it reads false.
  EXPECT_EQ(RuntimeMenuItemEnabledGetter(MenuItemNamed(bar, "Idle"), 0), IsNewer());

  // Runs again before each opening or shortcut, so Manual is enabled in time for ctrl+m, although
  // the same keys did nothing before.
  AddHandler(window, AboutToOpen(),
             [](RuntimeObject*) { RuntimeEnableMenu(Own(RuntimeMenuReference(Str("Manual")))); });
  PressKeys("ctrl+m");
  EXPECT_THAT(TakeChoices(), ElementsAre("Manual"));
}

// A shortcut enables the items first and only then chooses, and a choice that goes through is
// followed by a second round. That gives four notes, then "Chosen", then the same four again.
TEST_P(MenuBarTest, EnablingAsksItemsThenTheWindowThenTheApplication) {
  const auto noting = [this](const char* who) -> Code {
    return [this, who](RuntimeObject*) { mChoices.emplace_back(who); };
  };
  const char* event = Pick("MenuBarSelected", "EnableMenu");
  MenuDesign item = Noting("Chosen", "C");
  item.handlers.push_back({event, noting("item")});
  const Object bar =
      MakeBar({{.text = "File", .handlers = {{event, noting("title")}}, .items = {item}}});
  ShowWith(bar, {.handlers = {{AboutToOpen(), noting("window")}}});
  AddHandler(App(), AboutToOpen(), noting("app"));
  // Showing the window may enable the menus too; those notes are dropped so that the list holds
  // only what the keys cause.
  TakeChoices();
  PressKeys("ctrl+c");
  EXPECT_THAT(TakeChoices(), ElementsAre("title", "item", "window", "app", "Chosen", "title",
                                         "item", "window", "app"));

  constexpr int kMovableModalFrame = 1;
  // This window has the same bar, yet with the modal frame in front only its own handler runs:
  // neither the items nor the application are asked, and ctrl+c chooses nothing.
  const Object modal = ShowWith(bar, {.properties = {{"Frame", kMovableModalFrame}},
                                      .handlers = {{AboutToOpen(), noting("modal")}}});
  TakeChoices();
  PressKeys("ctrl+c");
  EXPECT_THAT(TakeChoices(), ElementsAre("modal"));
}

// The first item raises, so the second item, the window and the application are not asked, and the
// shortcut of the second item does not choose it either.
TEST_P(MenuBarTest, EnablingGoesNoFurtherThanTheHandlerThatRaises) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  const auto noting = [this](const char* who) -> Code {
    return [this, who](RuntimeObject*) { mChoices.emplace_back(who); };
  };
  const char* event = Pick("MenuBarSelected", "EnableMenu");
  MenuDesign first = Noting("First", "F");
  first.handlers.push_back({event, [this](RuntimeObject*) {
                              mChoices.emplace_back("raises");
                              RaiseOutOfBoundsException();
                            }});
  MenuDesign second = Noting("Second", "S");
  second.handlers.push_back({event, noting("second")});
  const Object window = ShowWith(MakeBar({{.text = "File", .items = {first, second}}}),
                                 {.handlers = {{AboutToOpen(), noting("window")}}});
  AddHandler(App(), AboutToOpen(), noting("app"));
  TakeChoices();
  // Showing the window may already have raised some exceptions, so later counts start from here.
  const size_t earlier = raised.size();

  PressKeys("ctrl+s");
  EXPECT_THAT(TakeChoices(), ElementsAre("raises"));
  ChooseMenuItem(window, {"File"});
  SaveScreenshot("menu_enabling_that_raises");
  PressKeys("Escape");
  const std::vector<std::string> choices = TakeChoices();
  // How many rounds an opened menu takes is left open; it matters only that none gets past the
  // item that raises.
  EXPECT_THAT(choices, testing::Each("raises"));
  // One exception from ctrl+s, whose note was taken above, and one for each note since. With two
  // notes, for example, the total is three more than before.
  EXPECT_EQ(raised.size(), earlier + 1 + choices.size());
}

// Event handles its own choice and Named is handled by the window, so neither ends the program
// although both are of the quit class. Only the last item, which nobody handles, does.
TEST_P(MenuBarTest, QuitEndsTheProgramUnlessAHandlerTakesIt) {
  const char* quitClass = Pick("DesktopQuitMenuItem", "QuitMenuItem");
  MenuDesign withEvent = Noting("Event", "E");
  withEvent.type = quitClass;
  const Object window = ShowWith(MakeBar(
      {{.text = "&File",
        .items = {withEvent, {"Named", "Named", "N", quitClass}, {"", "&Quit", "", quitClass}}}}));
  Handle(window, "Named", "handler");
  PressKeys("ctrl+e ctrl+n");
  EXPECT_THAT(TakeChoices(), ElementsAre("Event", "handler"));
  EXPECT_EQ(getWindowCount(), 1);

  ChooseMenuItem(window, {"File"});
  // The click has to be arranged before RunToEnd, which returns only when the program has ended,
  // with its exit code.
  WhenMenuShows([](GtkWidget* shell) { Click(CenterOf(MenuItemAt(shell, {"Quit"}))); });
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(getWindowCount(), 0);
}

// The exception goes to the application, and no other handler runs while it is pending.
TEST_P(MenuBarTest, AChoiceGoesNoFurtherThanTheHandlerThatRaises) {
  // Counts what reaches the application in the whole test. Three shortcuts, one click on Go and
  // the shortcut of Plain raise once each, which makes the five expected at the end.
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  // False is what passes a choice on elsewhere, so if the handlers after this one stay silent, it
  // is the exception that stopped them.
  const Code raises = [](RuntimeObject*) {
    RaiseOutOfBoundsException();
    return false;
  };
  const char* quitClass = Pick("DesktopQuitMenuItem", "QuitMenuItem");
  // Read by the window's handler through a reference, so setting it later makes the enabling raise
  // without adding another handler.
  bool enablingRaises = false;
  const Object window = ShowWith(
      MakeBar(
          {{.text = "&File",
            .items = {{.name = "Go", .text = "Go", .key = "G", .handlers = {{Selected(), raises}}},
                      {"Pass", "Pass", "P"},
                      Noting("Plain", "K"),
                      {.name = "Bye",
                       .text = "Bye",
                       .key = "Q",
                       .type = quitClass,
                       .handlers = {{Selected(), raises}}}}}}),
      {.handlers = {{AboutToOpen(), [&](RuntimeObject*) {
                       mChoices.emplace_back("enabling");
                       if (enablingRaises) RaiseOutOfBoundsException();
                     }}}});
  Handle(window, "Go", "window");
  AddMenuHandler(window, "Pass", [](RuntimeObject*, int64_t) {
    RaiseOutOfBoundsException();
    return false;
  });
  Handle(App(), "Pass", "application");
  TakeChoices();

  for (const char* keys : {"ctrl+g", "ctrl+p", "ctrl+q"}) {
    SCOPED_TRACE(keys);
    PressKeys(keys);
    // One round of enabling comes before the choice, and the round that follows a successful
    // choice is missing. With ctrl+q the program must also go on, since the quit item raised
    // before it could end anything.
    EXPECT_THAT(TakeChoices(), ElementsAre("enabling"));
  }
  ChooseMenuItem(window, {"File"});
  SaveScreenshot("menu_choice_that_raises");
  Click(CenterOf(MenuItemAt(MenuBarOf(window), {"File", "Go"})));
  Settle();
  EXPECT_THAT(TakeChoices(), testing::Each("enabling"));

  enablingRaises = true;
  // Plain has a handler that would note its name, but the exception comes while the items are
  // being enabled, so the choice is not made at all.
  PressKeys("ctrl+k");
  EXPECT_THAT(TakeChoices(), ElementsAre("enabling"));
  EXPECT_EQ(raised.size(), 5u);
  EXPECT_EQ(getWindowCount(), 1);
}

// An item whose own event closes the window that it was chosen in, and leaves the choice to the
// others, leaves it to the application: the window behind, now in front, never chose it.
TEST_P(MenuBarTest, AChoiceGoesToNoOtherWindowAfterTheItemClosedItsOwn) {
  // Declared ahead of the handler, which captures it by reference and closes whichever window the
  // loop has put in it last.
  Object front;
  const Code closes = [&](RuntimeObject*) {
    mChoices.emplace_back("closes");
    RuntimeCloseWindow(front);
    return false;
  };
  const Object bar = MakeBar(
      {{.text = "&File",
        .items = {
            {.name = "Close", .text = "Close", .key = "W", .handlers = {{Selected(), closes}}}}}});
  Handle(App(), "Close", "application");
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "by key" : "by mouse");
    const Object back = ShowWith(bar, {.bounds = kBeside});
    Handle(back, "Close", "back");
    front = ShowWith(bar);
    Handle(front, "Close", "front");
    // Without this wait the shortcut could reach the window behind, which shares the bar, and the
    // test would show nothing about the closed one.
    WaitUntilActive(front);
    byKey ? PressKeys("ctrl+w") : ChooseMenuItem(front, {"File", "Close"});
    Settle();
    EXPECT_THAT(TakeChoices(), ElementsAre("closes", "application"));
    EXPECT_EQ(getWindowCount(), 1);
    // Closes the remaining window, so that the count of one holds in the second pass as well.
    RuntimeCloseWindow(back);
  }
}

// Both windows share the bar and the choices are made in the front one only, so each check of the
// other window shows that a change to the items reaches all their copies.
TEST_P(MenuBarTest, RecentFilesChangeFromTheirOwnHandlerInEveryWindow) {
  const auto recent = [](int64_t index, const char* text) {
    return MenuDesign{.name = "Recent", .text = text, .properties = {{"Index", index}}};
  };
  // The items share the name Recent and are told apart by Index, which the handler receives. The
  // underscore in "a_1" would mark a mnemonic in a GTK label, so it has to come through as plain
  // text.
  const Object bar = MakeBar(
      {{.text = "File",
        .items = {{"List", "Recent", {}, {}, {}, {}, {recent(0, "a_1"), recent(1, "Clear")}}}}});
  const Object list = MenuItemNamed(bar, "List");
  const Object windows[] = {ShowWith(bar, {.bounds = kBeside}), ShowWith(bar)};
  // Index 0 changes the chosen item and index 1 removes the whole list, including the item whose
  // choice is still being handled. A doubled "&" in a text stands for a single one on the screen.
  AddMenuHandler(App(), "Recent", [&](RuntimeObject*, int64_t index) {
    if (index == 0) Set(Own(RuntimeMenuItemItem(list, 0)), {{"Text", "b && c"}, {"Checked", true}});
    while (index == 1 && RuntimeMenuItemCount(list)) RuntimeMenuItemRemoveIndex(list, 0);
    return true;
  });
  const auto expectEverywhere = [&](const std::vector<std::string>& items) {
    for (const Object& window : windows) {
      EXPECT_EQ(ReadMenu(SubmenuAt(MenuBarOf(window), {"File", "Recent"})), items);
    }
  };

  ChooseMenuItem(windows[1], {"File", "Recent", "a_1"});
  expectEverywhere({"[x] b & c", "Clear"});
  ChooseMenuItem(windows[1], {"File", "Recent", "Clear"});
  expectEverywhere({});
  // A submenu that was emptied must still take new items and show them in both windows.
  RuntimeMenuItemAppend(list, MakeMenu(recent(0, "d")));
  expectEverywhere({"d"});
}

// GTK's own check items flip their mark when they are activated. Here the mark has to stay as the
// property says, and changes only when the code sets it.
TEST_P(MenuBarTest, ChoosingACheckItemLeavesTheMarkToTheApplication) {
  MenuDesign wrap = Noting("Wrap");
  wrap.properties = {{"Checked", true}};
  const Object bar = MakeBar({{.text = "File", .items = {wrap}}});
  const Object window = ShowWith(bar);
  ChooseMenuItem(window, {"File", "Wrap"});
  EXPECT_THAT(FileMenuOf(window), ElementsAre("[x] Wrap"));
  Set(MenuItemNamed(bar, "Wrap"), {{"Checked", false}});
  EXPECT_THAT(FileMenuOf(window), ElementsAre("[ ] Wrap"));
  EXPECT_THAT(TakeChoices(), ElementsAre("Wrap"));
}

// Each change to one property must leave the others alone: Hidden stays out of sight, Off stays
// disabled, and Secret never joins the bar.
TEST_P(MenuBarTest, AnItemThatChangesItsLookKeepsTheRest) {
  const Object bar =
      MakeBar({{.name = "File",
                .text = "File",
                .items = {{"Off", "Off"},
                          {.name = "Hidden", .text = "Hidden", .properties = {{"Visible", false}}},
                          {.name = "More", .text = "More", .items = {Noting("Deep")}},
                          Noting("Last", "Shift-Ctrl-L")}},
               {.text = "Secret", .properties = {{"Visible", false}}}});
  const Object window = ShowWith(bar);
  const auto setAll = [&](const Settings& settings) {
    for (const char* name : {"Off", "Hidden", "More"}) Set(MenuItemNamed(bar, name), settings);
  };
  setAll({{"Checked", true}});
  EXPECT_THAT(FileMenuOf(window), ElementsAre("([x] Off)", "[x] More >", "Last"));
  // The text "-" turns the item into a separator, which shows neither mark nor disabled state.
  // Both must come back with the next ordinary text, as "([x] Back)".
  Set(MenuItemNamed(bar, "Off"), {{"Text", "-"}});
  EXPECT_THAT(FileMenuOf(window), ElementsAre("-", "[x] More >", "Last"));
  Set(MenuItemNamed(bar, "Off"), {{"Text", "Back"}});

  const Object icon = NewPicture(16, 16);
  RuntimeGraphicsFillOval(PictureGraphics(icon), 0, 0, 16, 16);
  // An icon takes the place of the check mark, so More loses its "[x]" here. The mark returns once
  // the icon is taken away, since Checked was never cleared.
  RuntimeMenuItemEnabledIconSetter(MenuItemNamed(bar, "More"), 0, icon);
  EXPECT_THAT(FileMenuOf(window), ElementsAre("([x] Back)", "More >", "Last"));
  ChooseMenuItem(window, {"File", "More"});
  SaveScreenshot("menu_bar");
  GtkWidget* image = nullptr;
  // g_object_get hands over a reference of its own, which is released below. The middle of the
  // image must be black, from the oval drawn there.
  g_object_get(MenuItemAt(MenuBarOf(window), {"File", "More"}), "image", &image, nullptr);
  EXPECT_EQ(PixelAt(CenterOf(image)), 0x000000u);
  g_object_unref(image);

  RuntimeMenuItemEnabledIconSetter(MenuItemNamed(bar, "More"), 0, nullptr);
  // Disabling a title does not show: the bar still reads "File >" without parentheses, and the
  // items below it keep their state.
  Set(MenuItemNamed(bar, "File"), {{"Enabled", false}});
  EXPECT_THAT(FileMenuOf(window), ElementsAre("([x] Back)", "[x] More >", "Last"));
  EXPECT_THAT(ReadMenu(MenuBarOf(window)), ElementsAre("File >"));
}

// The items that lie wholly inside the window of the open menu.
std::vector<std::string> ShownOfFileMenu(RuntimeObject* window) {
  GtkWidget* menu = SubmenuAt(MenuBarOf(window), {"File"});
  // The toplevel of an open menu is its popup window, so an item that the popup has not grown to
  // fit lies partly outside it and is left out below.
  const Area shown = AreaOf(gtk_widget_get_toplevel(menu));
  std::vector<std::string> captions;
  GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
  for (GList* each = children; each; each = each->next) {
    auto* item = GTK_WIDGET(each->data);
    if (!gtk_widget_get_visible(item)) continue;
    const Area area = AreaOf(item);
    // With a popup from 100 to 320, for instance, an item at 300 that is 25 high ends at 325 and
    // does not count as shown.
    if (area.left < shown.left || area.top < shown.top ||
        area.left + area.width > shown.left + shown.width ||
        area.top + area.height > shown.top + shown.height) {
      continue;
    }
    const char* label =
        GTK_IS_SEPARATOR_MENU_ITEM(item) ? "-" : gtk_menu_item_get_label(GTK_MENU_ITEM(item));
    captions.emplace_back(label ? label : "");
  }
  // Frees only the list; the widgets in it belong to the menu.
  g_list_free(children);
  return captions;
}

// The menu is changed while it is open in every way that can make it larger: items added at both
// ends, a separator that becomes an item, a hidden item shown and a caption made longer.
TEST_P(MenuBarTest, AnOpenMenuFitsWhatIsAddedToItAndWhatGrows) {
  const Object bar = MakeBar(
      {{.name = "File", .text = "File", .items = {Noting("Open"), {"Gap", "-"}, Noting("Hid")}}});
  const Object window = ShowWith(bar);
  Set(MenuItemNamed(bar, "Hid"), {{"Visible", false}});
  ChooseMenuItem(window, {"File"});
  const Object file = MenuItemNamed(bar, "File");
  RuntimeMenuItemAppend(file, MakeMenu(Noting("Later")));
  RuntimeMenuItemInsert(file, 0, MakeMenu(Noting("First")));
  Set(MenuItemNamed(bar, "Gap"), {{"Text", "Gap"}});
  Set(MenuItemNamed(bar, "Hid"), {{"Visible", true}});
  Set(MenuItemNamed(bar, "Open"), {{"Text", "Open a rather long name of a document"}});
  Settle();
  SaveScreenshot("open_menu_that_grew");
  EXPECT_THAT(ShownOfFileMenu(window),
              ElementsAre("First", "Open a rather long name of a document", "Gap", "Hid", "Later"));
  // The menu was not opened again, so this also shows that an item added to an open menu can be
  // chosen.
  Click(CenterOf(MenuItemAt(MenuBarOf(window), {"File", "Later"})));
  EXPECT_THAT(TakeChoices(), ElementsAre("Later"));

  // Opened again after it shrank, it is as large as it needs to be, and no larger.
  RuntimeMenuItemRemoveIndex(file, 0);
  // With First gone, the order is Open, Gap, Hid, Later, so Later is now at index 3.
  RuntimeMenuItemRemoveIndex(file, 3);
  Set(MenuItemNamed(bar, "Open"), {{"Text", "Open"}});
  ChooseMenuItem(window, {"File"});
  GtkWidget* shown = gtk_widget_get_toplevel(SubmenuAt(MenuBarOf(window), {"File"}));
  GtkRequisition needed;
  gtk_widget_get_preferred_size(shown, nullptr, &needed);
  const int scale = gtk_widget_get_scale_factor(shown);
  // GTK gives the needed size in logical units and AreaOf measures pixels, so at a scale of 2 a
  // need of 90 means 180.
  EXPECT_EQ(AreaOf(shown).height, needed.height * scale);
  EXPECT_EQ(AreaOf(shown).width, needed.width * scale);
  EXPECT_THAT(ShownOfFileMenu(window), ElementsAre("Open", "Gap", "Hid"));
  PressKeys("Escape");
}

TEST_P(MenuBarTest, AVectorPictureShowsNoIcon) {
  const Object bar = MakeBar({{.text = "File", .items = {{"Item", "Item"}}}});
  const Object window = ShowWith(bar);
  const Object vector = Own(newPicture(16, 16, 0));
  RuntimeMenuItemEnabledIconSetter(MenuItemNamed(bar, "Item"), 0, vector);
  // The property keeps the picture it was given, even though the menu shows no image for it.
  EXPECT_EQ(Own(RuntimeMenuItemEnabledIconGetter(MenuItemNamed(bar, "Item"), 0)), vector);
  GtkWidget* image = nullptr;
  g_object_get(MenuItemAt(MenuBarOf(window), {"File", "Item"}), "image", &image, nullptr);
  EXPECT_EQ(image, nullptr);
}

// The bar takes its room from above the window's designed top, so its lower edge is at 160,
// exactly where the content begins.
TEST_P(MenuBarTest, OpensAWindowWithItsContentWhereItWasDesignedAndTheBarAboveIt) {
  const Object bar = MakeBar({{.text = "File", .items = {{"Item", "Item"}}}});
  const Object window = ShowWith(bar, {.bounds = {210, 160, 320, 240}});
  SaveScreenshot("menu_bar_above_the_designed_place");
  EXPECT_EQ(AreaOf(window), (Area{210, 160, 320, 240}));
  EXPECT_EQ(windowPosGetter(window, kVellTop), 160);
  const Area barArea = AreaOf(MenuBarOf(window));
  EXPECT_EQ(barArea.top + barArea.height, 160);
}

TEST_P(MenuBarTest, StaysOutOfTheWayOfAWindowThatHidesIt) {
  const Settings hidden = {{"MenuBarVisible", false}};
  const Object bar = MakeBar({{.text = "File", .items = {{"Item", "Item"}}}});
  const Object window = ShowWith(bar, {.bounds = {210, 160, 320, 240}, .properties = hidden});
  Settle();
  EXPECT_FALSE(gtk_widget_get_mapped(MenuBarOf(window)));
  EXPECT_EQ(AreaOf(window), (Area{210, 160, 320, 240}));
  EXPECT_EQ(windowPosGetter(window, kVellTop), 160);

  // The other order: the window is open and hides its menus before it gets a bar. The bar must
  // stay hidden and take no room from the content.
  const Object other = Show({.bounds = kBeside, .properties = hidden});
  WindowMenuBarSetter(other, 0, MakeBar({{.text = "Edit"}}));
  Settle();
  EXPECT_FALSE(gtk_widget_get_mapped(MenuBarOf(other)));
  EXPECT_EQ(AreaOf(other), (Area{450, 100, 300, 200}));
}

TEST_P(MenuBarTest, IsAddedReplacedHiddenAndRemovedOnAnOpenWindow) {
  const Object window = Show({});
  WindowMenuBarSetter(window, 0, MakeBar({{.text = "Old", .items = {Noting("Before", "K")}}}));
  Settle();
  // 24 more than the 200 of a window that opens with its bar. The height stays at 224 through
  // everything that follows: replacing, hiding, showing and removing the bar.
  EXPECT_EQ(BoundsOf(window).height, 224);

  // Both bars use the same shortcut, so the single note "After" shows that the old bar's shortcut
  // went away with it.
  WindowMenuBarSetter(window, 0, MakeBar({{.text = "New", .items = {Noting("After", "K")}}}));
  PressKeys("ctrl+k");
  EXPECT_THAT(ReadMenu(MenuBarOf(window)), ElementsAre("New >"));
  EXPECT_THAT(TakeChoices(), ElementsAre("After"));

  for (const bool isShown : {false, true}) {
    windowMenusVisibleSetter(window, 0, isShown);
    Settle();
    EXPECT_EQ(gtk_widget_get_mapped(MenuBarOf(window)), isShown);
    EXPECT_EQ(AreaOf(window).height, 224);
  }

  WindowMenuBarSetter(window, 0, nullptr);
  PressKeys("ctrl+k");
  EXPECT_EQ(MenuBarOf(window), nullptr);
  EXPECT_EQ(AreaOf(window).height, 224);
  EXPECT_THAT(TakeChoices(), IsEmpty());
}

TEST_P(MenuBarTest, ComesBackInAWindowThatHidItWhileAnotherWasInFront) {
  const Object bar = MakeBar({{.text = "File"}});
  const Object hiding = ShowWith(bar);
  windowMenusVisibleSetter(hiding, 0, false);
  Settle();
  ASSERT_FALSE(gtk_widget_get_mapped(MenuBarOf(hiding)));

  const Object other = ShowWith(bar, {.bounds = kBeside});
  WaitUntilActive(other);
  // Set while the window is behind the other one, so the bar has to appear once the window is in
  // front again, without the property being set a second time.
  windowMenusVisibleSetter(hiding, 0, true);
  ActivateWindow(hiding);
  WaitUntilActive(hiding);
  Settle();
  EXPECT_TRUE(gtk_widget_get_mapped(MenuBarOf(hiding)));
  EXPECT_TRUE(gtk_widget_get_mapped(MenuBarOf(other)));
}

TEST_P(MenuBarTest, LeavesTheContentOfANewWindowItsSize) {
  const Object window = ShowWith(MakeBar({{.text = "File"}}));
  EXPECT_EQ(AreaOf(window).height, 200);
  EXPECT_EQ(BoundsOf(window).height, 200);
}

// One item sits in two menus. Closing it does nothing while the bar belongs only to a window, and
// removes it from both menus once the bar is also the application's.
TEST_P(MenuBarTest, AClosedItemLeavesEveryMenuOfTheApplication) {
  const Object bar = MakeBar({{"File", "File"}, {"Edit", "Edit"}});
  const Object item = MakeMenu({.text = "Twice"});
  for (const char* name : {"File", "Edit"}) RuntimeMenuItemAppend(MenuItemNamed(bar, name), item);
  const Object window = ShowWith(bar);
  RuntimeCloseMenuItem(item);
  EXPECT_EQ(FileMenuOf(window).size(), 1u);

  AppMenuBarSetter(App(), 0, bar);
  RuntimeCloseMenuItem(item);
  EXPECT_THAT(FileMenuOf(window), IsEmpty());
  EXPECT_EQ(RuntimeMenuItemCount(MenuItemNamed(bar, "Edit")), 0);
}

// Ways in which a handler can take a window's menus away.
void (*const kWrecks[])(RuntimeObject* window) = {
    RuntimeCloseWindow,
    [](RuntimeObject* window) { WindowMenuBarSetter(window, 0, nullptr); },
    [](RuntimeObject* window) {
      // Always removes the first title, because the rest move up each time.
      const Object bar = Own(WindowMenuBarGetter(window, 0));
      while (RuntimeMenuItemCount(bar)) RuntimeMenuItemRemoveIndex(bar, 0);
    },
    [](RuntimeObject* window) {
      const Object bar = Own(WindowMenuBarGetter(window, 0));
      // Hiding leaves the count as it is, so this loop can go by index; the bar stays but has no
      // title to show.
      for (int64_t title = 0; title < RuntimeMenuItemCount(bar); ++title) {
        RuntimeMenuItemVisibleSetter(Own(RuntimeMenuItemItem(bar, title)), 0, false);
      }
    },
    [](RuntimeObject* window) { windowMenusVisibleSetter(window, 0, false); },
};

class WreckedMenuBar : public MenuTest {
 protected:
  // Each wreck gets a new window, and must not leave the keyboard and the mouse grabbed.
  void ForEachWreck(const std::function<void(RuntimeObject* window, Code wreck)>& provoke) {
    for (auto* const wreck : kWrecks) {
      // Two titles, so that a test can move from one open menu to the next.
      const Object window = ShowWith(MakeBar({{.text = "&File", .items = {{"Go", "Go", "G"}}},
                                              {.text = "&Edit", .items = {{"Cut", "Cut"}}}}));
      bool isWrecked = false;
      provoke(window, [&](RuntimeObject*) {
        // Enabling can run the handler several times for one action. The exchange lets only the
        // first call through, so the window is wrecked once.
        if (!std::exchange(isWrecked, true)) wreck(window);
      });
      Settle();
      // Guards the test itself: if the keys or the mouse never led to the wreck, the check of the
      // grab would pass for nothing.
      EXPECT_TRUE(isWrecked);
      EXPECT_EQ(gtk_grab_get_current(), nullptr);
      // One of the wrecks has closed the window already, so closing it a second time must be
      // harmless.
      RuntimeCloseWindow(window);
    }
  }
};
TEST_IN_BOTH_FLAVOURS(WreckedMenuBar);

TEST_P(WreckedMenuBar, WhileAMenuIsAboutToOpen) {
  // The empty entry stands for the mouse. With ctrl+g no menu opens at all, but the handler still
  // runs, because a shortcut enables the items first.
  for (const std::string_view keys : {"", "alt+f", "F10", "ctrl+g"}) {
    SCOPED_TRACE(keys);
    ForEachWreck([&](RuntimeObject* window, Code wreck) {
      AddHandler(window, AboutToOpen(), wreck);
      keys.empty() ? ChooseMenuItem(window, {"File"}) : PressKeys(keys);
    });
  }
}

TEST_P(WreckedMenuBar, OnTheWayToTheNextMenu) {
  for (const bool byKey : {false, true}) {
    ForEachWreck([&](RuntimeObject* window, Code wreck) {
      ChooseMenuItem(window, {"File"});
      // Added only after File is open, so the wreck waits for the move to Edit and does not come
      // with the first opening.
      AddHandler(window, AboutToOpen(), wreck);
      byKey ? PressKeys("Right") : MoveMouse(CenterOf(MenuItemAt(MenuBarOf(window), {"Edit"})));
    });
  }
}

TEST_P(WreckedMenuBar, WhileAMenuIsOpen) {
  ForEachWreck([](RuntimeObject* window, Code wreck) {
    ChooseMenuItem(window, {"File"});
    // Called directly, with no handler of the window running, while the menu is open on the
    // screen.
    wreck.As<void(RuntimeObject*)>()(window);
  });
}

// The window's handler wrecks the menus and then passes the choice on. The application must still
// get it, whichever way the window lost its menu.
TEST_P(WreckedMenuBar, ByAMenuHandlerThatPassesTheItemOn) {
  Handle(App(), "Go", "application");
  ForEachWreck([this](RuntimeObject* window, Code wreck) {
    // Captured by value, because the handler stays with the window after this function and its
    // parameter are gone.
    AddMenuHandler(window, "Go", [wreck](RuntimeObject* self, int64_t) {
      wreck.As<void(RuntimeObject*)>()(self);
      return false;
    });
    ChooseMenuItem(window, {"File", "Go"});
    EXPECT_THAT(TakeChoices(), ElementsAre("application"));
  });
}

}  // namespace
}  // namespace test
