/*
 * Checks how the text of a menu item's command key becomes a GTK accelerator, and which item a key
 * press then chooses. The first two tests read the accelerator back from GTK; the others show a
 * window, send key names through PressKeys and compare what was logged since the last TakeChoices.
 * Handlers on the window enable, disable or replace items just before a choice, so the order of
 * the logged words shows when the enabling pass runs.
 */
#include <gtk/gtk.h>

#include "tests/support/strings.h"
#include "tests/ui/menus/menu_test.h"

namespace test {
namespace {

class ShortcutTest : public MenuTest {};
TEST_IN_BOTH_FLAVOURS(ShortcutTest);

// GTK's name for the one accelerator of an item's widget; empty for none.
std::string AcceleratorOf(RuntimeObject* item) {
  // The list is new and freed here, but the closures in it belong to the accelerator group. So the
  // closure can still be used after g_list_free, and must not be released.
  GList* closures = gtk_widget_list_accel_closures(GTK_WIDGET(DesktopMenuItem_Handle(item)));
  if (!closures) return {};
  EXPECT_EQ(g_list_length(closures), 1u);
  auto* closure = static_cast<GClosure*>(closures->data);
  g_list_free(closures);
  // The group is searched for the entry with this very closure, since the closure itself does not
  // tell its key. The entry found stays the group's; the name made of it below is a copy that has
  // to be freed.
  const GtkAccelKey* key = gtk_accel_group_find(
      gtk_accel_group_from_accel_closure(closure),
      [](GtkAccelKey*, GClosure* each, gpointer wanted) -> gboolean { return each == wanted; },
      closure);
  gchar* name = gtk_accelerator_name(key->accel_key, key->accel_mods);
  const std::string text = name;
  g_free(name);
  return text;
}

TEST_P(ShortcutTest, IsReadFromTheCommandKey) {
  // Without a named modifier a character gets Control, while keys with names such as "Enter" and
  // "Delete" stand alone. A separator at the end is the key itself: "Ctrl+-" is Control and minus.
  // An empty second string means that GTK gets no accelerator, as for the unknown "Ctrl-Foo" or a
  // function key whose number overflows 32 bits.
  const std::pair<const char*, const char*> cases[] = {
      {"N", "<Primary>n"},
      {"F", "<Primary>f"},
      {"-", "<Primary>minus"},
      {"Shift-N", "<Shift>n"},
      {"ctrl-SHFT-N", "<Primary><Shift>n"},
      {"Ctrl+-", "<Primary>minus"},
      {"Command++", "<Primary>plus"},
      {"Alt-F4", "<Alt>F4"},
      {"Option-F12", "<Alt>F12"},
      {"é", "<Primary>eacute"},
      {"Shift-é", "<Shift>eacute"},
      {"AlternateMenuModifier-N", "<Primary><Shift>n"},
      {"MenuModifier-N", "<Primary>n"},
      {"Cmd+PgDn", "<Primary>Page_Down"},
      {"Control-leftarrow", "<Primary>Left"},
      {"Enter", "KP_Enter"},
      {"Delete", "Delete"},
      {"Home", ""},
      {"f5", ""},
      {"Ctrl-Foo", ""},
      {"F99999999999", ""},
      {"", ""},
  };
  // One item goes through the whole table, so each case also has to remove the accelerator of the
  // case before it. After "Delete", for instance, "Home" must leave none.
  const Object item = MakeMenu({.text = "Item"});
  for (const auto& [commandKey, accelerator] : cases) {
    Set(item, {{"CommandKey", commandKey}});
    EXPECT_EQ(AcceleratorOf(item), accelerator) << commandKey;
  }
}

TEST_P(ShortcutTest, IsTheCharacterThatTheEncodingMakesOfOneByte) {
  // The same letter can come from different bytes: 8E in Mac Roman and E9 without a stated
  // encoding both give é. Taking the byte for a character without its encoding would give the
  // wrong key.
  const std::pair<Labelled, const char*> cases[] = {
      {{"\x8E", kMacRoman}, "<Primary>eacute"},
      {{"\xD5", kEBCDIC}, "<Primary>n"},
      {{"\xC1", kKOI8R}, "<Primary>Cyrillic_a"},
      {{"\xE9"}, "<Primary>eacute"},
  };
  const Object item = MakeMenu({.text = "Item"});
  for (const auto& [commandKey, accelerator] : cases) {
    RuntimeMenuItemCommandKeySetter(item, 0, commandKey.Make());
    EXPECT_EQ(AcceleratorOf(item), accelerator) << commandKey;
  }
}

TEST_P(ShortcutTest, NeedsExactlyItsKeyAndModifiers) {
  ShowWith(MakeBar(
      {{.text = "File",
        .items = {Noting("save", "S"), Noting("save as", "Ctrl-Shift-S"),
                  Noting("delete", "Delete"), Noting("run", "f5"), Noting("home", "Home"),
                  Noting("stop", "Esc"), Noting("back", "Alt-Left"), Noting("accent", "é")}}}));
  // Near misses: the first letters of "Delete", "Home" and "f5", then keys with a modifier
  // missing, wrong or too many. "shift+F5" must not choose "run", nor "eacute" without Control the
  // item with "é".
  PressKeys("d h f s alt+s Left shift+F5 eacute");
  EXPECT_THAT(TakeChoices(), IsEmpty());
  // "f5" has no GTK accelerator in the table of the first test, yet F5 chooses its item here, so
  // such keys are matched in another way.
  PressKeys("ctrl+shift+s ctrl+s Delete F5 Escape alt+Left ctrl+eacute");
  EXPECT_THAT(TakeChoices(),
              ElementsAre("save as", "save", "delete", "run", "stop", "back", "accent"));
}

TEST_P(ShortcutTest, TakesTheCapitalsOfLettersBeyondASCIIForTheirKeys) {
  const Object bar = MakeBar({{.text = "Édition",
                               .items = {Noting("capital", "É"), Noting("shifted", "Shift-é"),
                                         Noting("cyrillic", "Д"), Noting("off", "Ж")}}});
  const Object window = ShowWith(bar);
  // The pass disables "off" after the key press and before the choice, so its key goes on to
  // KeyDown. The three keys before it are used up by their items and leave no "KeyDown" in the
  // log.
  AddHandler(window, AboutToOpen(), [&](RuntimeObject*) {
    Set(MenuItemNamed(bar, "off"), {{"Enabled", false}});
  });
  AddHandler(window, "KeyDown", [&](RuntimeObject*) {
    mChoices.emplace_back("KeyDown");
    return true;
  });
  // A capital alone does not ask for Shift: "É" is chosen by Control and é. With "Shift-é" the
  // named Shift takes the place of Control.
  PressKeys("ctrl+eacute shift+eacute ctrl+Cyrillic_de");
  EXPECT_THAT(TakeChoices(), ElementsAre("capital", "shifted", "cyrillic"));
  PressKeys("ctrl+Cyrillic_zhe");
  EXPECT_THAT(TakeChoices(), ElementsAre("KeyDown"));
}

// Shift makes "!" of the key of "1", and "+" of that of "=" on this keyboard.
TEST_P(ShortcutTest, AShiftedSymbolIsItsKeyWithShiftOrItsOwnKey) {
  const Object bar = MakeBar({{.text = "View",
                               .items = {Noting("one", "Ctrl-Shift-1"), Noting("plus", "Ctrl++"),
                                         Noting("N", "N"), Noting("question", "Ctrl-?")}}});
  const Object window = ShowWith(bar);
  // The item starts disabled and is enabled by the pass, so it is chosen only if the pass runs
  // before the match is decided.
  Set(MenuItemNamed(bar, "plus"), {{"Enabled", false}});
  AddHandler(window, AboutToOpen(), [&](RuntimeObject*) {
    Set(MenuItemNamed(bar, "plus"), {{"Enabled", true}});
  });
  // Control, Shift and n choose nothing, because Shift does not change which letter it is and "N"
  // does not name it. For "?" the Shift is used up in typing the symbol, so "Ctrl-?" matches.
  PressKeys("ctrl+shift+1 ctrl+shift+equal ctrl+shift+n ctrl+shift+slash");
  EXPECT_THAT(TakeChoices(), ElementsAre("one", "plus", "question"));
}

// Control and the key of "n" are "Ctrl-N" also while that key types a "т", unless an item has the
// shortcut of what the key types; and they go through the enabling pass as in the first layout.
TEST_P(ShortcutTest, IsTheKeyOfTheFirstLayoutWhileAnotherIsOn) {
  const Object bar = MakeBar({{.text = "File",
                               .items = {Noting("new", "N"), Noting("new window", "Ctrl-Shift-N"),
                                         Noting("latin", "K"), Noting("cyrillic", "Л")}}});
  const Object window = ShowWith(bar);
  bool enable = true;
  AddHandler(window, AboutToOpen(), [&](RuntimeObject*) {
    mChoices.emplace_back("enabling");
    Set(MenuItemNamed(bar, "new"), {{"Enabled", enable}});
  });
  AddHandler(window, "KeyDown", [&](RuntimeObject*) {
    mChoices.emplace_back("KeyDown");
    return false;
  });
  // From here to the end of the test the keys of "n" and "k" type Cyrillic letters. Control and k
  // therefore choose "cyrillic" with its "Л", and not "latin", whose "K" is that key in the first
  // layout.
  const SecondLayout cyrillic({{"n", "Cyrillic_te"}, {"k", "Cyrillic_el"}});
  PressKeys("ctrl+n ctrl+shift+n ctrl+k");
  // A choice is framed by two passes, one before it and one after it. When nothing is chosen, as
  // with the disabled "new" below, there is a single pass and then KeyDown.
  EXPECT_THAT(TakeChoices(), ElementsAre("enabling", "new", "enabling", "enabling", "new window",
                                         "enabling", "enabling", "cyrillic", "enabling"));
  enable = false;
  PressKeys("ctrl+n");
  EXPECT_THAT(TakeChoices(), ElementsAre("enabling", "KeyDown"));
}

TEST_P(ShortcutTest, EscapeAndShiftTabPassThroughTheEnablingPass) {
  const Object bar =
      MakeBar({{.text = "Edit", .items = {Noting("stop", "Esc"), Noting("back", "Shift-Tab")}}});
  const Object window = ShowWith(bar);
  bool disable = false;
  // Both keys have other uses in a window, closing and moving the focus back, so they are tested
  // apart from the letters. Disabling the items in the pass has to stop the choice as well.
  AddHandler(window, AboutToOpen(), [&](RuntimeObject*) {
    for (const char* name : {"stop", "back"}) {
      Set(MenuItemNamed(bar, name), {{"Enabled", !disable}});
    }
  });
  PressKeys("Escape shift+Tab");
  EXPECT_THAT(TakeChoices(), ElementsAre("stop", "back"));
  disable = true;
  PressKeys("Escape shift+Tab");
  EXPECT_THAT(TakeChoices(), IsEmpty());
}

TEST_P(ShortcutTest, BelongsToTheItemThatHadItFirst) {
  const Object bar =
      MakeBar({{.name = "File", .text = "File", .items = {Noting("A", "K"), Noting("B", "K")}}});
  ShowWith(bar);
  // C comes first in the menu but last in time, so position does not decide. The claims on K now
  // stand in the order A, B, C.
  RuntimeMenuItemInsert(MenuItemNamed(bar, "File"), 0, MakeMenu(Noting("C", "K")));
  PressKeys("ctrl+k");
  // Setting the key again, even to the same letter in lower case, puts A behind the others: B, C,
  // A. Once B is removed, C is next.
  Set(MenuItemNamed(bar, "A"), {{"CommandKey", "k"}});
  PressKeys("ctrl+k");
  RuntimeMenuItemRemoveItem(bar, MenuItemNamed(bar, "B"));
  PressKeys("ctrl+k");
  EXPECT_THAT(TakeChoices(), ElementsAre("A", "B", "C"));
}

TEST_P(ShortcutTest, ChoosesFromTheMenusAsTheEnablingPassLeftThem) {
  const Object bar = MakeBar(
      {{.name = "File", .text = "File", .items = {Noting("old", "K"), Noting("kept", "L")}}});
  const Object window = ShowWith(bar);
  AddHandler(window, AboutToOpen(), [&](RuntimeObject*) {
    const Object file = MenuItemNamed(bar, "File");
    const bool hasOld = Own(RuntimeMenuItemChild(file, Str("old")));
    // The first pass replaces "old" by "new" under the same key, and the first press has to choose
    // the newcomer. Later passes find no "old" and take "new" away, so the second press chooses
    // nothing.
    RuntimeMenuItemRemoveByName(file, Str(hasOld ? "old" : "new"));
    if (hasOld) RuntimeMenuItemAppend(file, MakeMenu(Noting("new", "K")));
  });
  PressKeys("ctrl+k ctrl+k ctrl+l");
  EXPECT_THAT(TakeChoices(), ElementsAre("new", "kept"));
}

TEST_P(ShortcutTest, ComesFromTheWindowsOwnMenuBarOrElseTheApplications) {
  AppMenuBarSetter(App(), 0, MakeBar({{.text = "App", .items = {Noting("app", "A")}}}));
  ShowWith(MakeBar({{.text = "Other", .items = {Noting("other", "O")}}}), {.bounds = kBeside});
  ShowWith(MakeBar({{.text = "Own", .items = {Noting("own", "W")}}}));
  // The window shown last gets the keys. Its own bar hides the application's, and the bar of the
  // window beside it plays no part; a window without a bar then falls back to "app".
  PressKeys("ctrl+a ctrl+o ctrl+w");
  EXPECT_THAT(TakeChoices(), ElementsAre("own"));
  Show({});
  PressKeys("ctrl+a ctrl+o ctrl+w");
  EXPECT_THAT(TakeChoices(), ElementsAre("app"));
}

// What the enabling pass decides for a window's own menu bar, it decides for the application's in a
// window without one.
TEST_P(ShortcutTest, OfTheApplicationIsEnabledForAWindowWithoutAMenuBar) {
  MenuDesign manual = Noting("manual", "M");
  // Without automatic enabling this item stays disabled until the pass enables it by name, which
  // tells a pass that ran from one that did not.
  manual.properties = {{"AutoEnable", false}};
  AppMenuBarSetter(
      App(), 0,
      MakeBar({{.text = "File",
                .items = {{"Go", "Go", "Return"}, manual, {"Handled", "Handled", "H"}}}}));
  ControlDesign button = ButtonNamed("OK");
  button.properties.emplace_back("Default", true);
  button.handlers = {mLog.Of(Pick("Pressed", "Action"))};
  bool enablesManual = false;
  const Object window =
      Show({.handlers = {{AboutToOpen(),
                          [&](RuntimeObject*) {
                            if (!enablesManual) return;
                            RuntimeEnableMenu(Own(RuntimeMenuReference(Str("manual"))));
                          }}},
            .controls = {button}});
  Handle(window, "Handled", "window");
  PressKeys("Return ctrl+m ctrl+h");
  SaveScreenshot("shortcut_of_the_application_without_a_menu_bar");
  // Nobody handles "Go", so Return passes the menu and presses the default button, the one entry
  // in mLog. Control and m do nothing yet, while "Handled" is enabled by the window's handler.
  EXPECT_EQ(mLog.Take().size(), 1u);
  EXPECT_THAT(TakeChoices(), ElementsAre("window"));

  enablesManual = true;
  PressKeys("ctrl+m");
  EXPECT_THAT(TakeChoices(), ElementsAre("manual"));
}

TEST_P(ShortcutTest, LetsTheKeyThroughUnlessSomebodyIsAsked) {
  const Object bar = MakeBar({{.text = "File", .items = {{"Go", "Go", "Return"}}}});
  ControlDesign button = ButtonNamed("OK");
  button.properties.emplace_back("Default", true);
  button.handlers = {mLog.Of(Pick("Pressed", "Action"))};
  const Object window = ShowWith(bar, {.controls = {button}});
  PressKeys("Return");
  EXPECT_EQ(mLog.Take().size(), 1u);

  // The last argument makes the handler decline. Having been asked is enough to use up the key:
  // the button, which Return pressed a moment ago, stays silent.
  Handle(window, "Go", "declined", false);
  PressKeys("Return");
  EXPECT_THAT(TakeChoices(), ElementsAre("declined"));
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

}  // namespace
}  // namespace test
