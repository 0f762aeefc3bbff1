// The tree of items, which needs no display.

#include "standin/menu_builder.h"
#include "standin/pictures.h"
#include "tests/support/runtime.h"
#include "vell/exception.h"

namespace test {
namespace {

std::string NameOf(RuntimeObject* item) { return Take(RuntimeMenuItemNameGetter(item, 0)); }

// "A(B C) D"
std::string Outline(RuntimeObject* menu) {
  // The menu's own name is left out, so an empty menu gives "". A child with children of its own
  // gets their outline in parentheses by recursion, and so on down.
  std::string outline;
  for (int64_t position = 0; position < RuntimeMenuItemCount(menu); ++position) {
    const Object item = Own(RuntimeMenuItemItem(menu, position));
    outline += (position ? " " : "") + NameOf(item);
    if (RuntimeMenuItemCount(item)) outline += "(" + Outline(item) + ")";
  }
  return outline;
}

// The Index property is what makes the item a member of the array of its name. The tests below
// rely on such an item being passed over by a lookup that gives a name alone.
MenuDesign Member(const char* name, int64_t index) {
  return {.name = name, .properties = {{"Index", index}}};
}

TEST(MenuItem, StartsEmptyEnabledAndOutsideAnyArray) {
  const Object item = New("MenuItem");
  // An item outside any array still answers with a number: one more than a signed 32-bit integer
  // holds, so the result has to stay 64 bits wide.
  EXPECT_EQ(RuntimeMenuItemIndexGetter(item, 0), 2147483648);
  EXPECT_EQ(Take(RuntimeMenuItemTextGetter(item, 0)), "");
  EXPECT_TRUE(RuntimeMenuItemEnabledGetter(item, 0) && RuntimeMenuItemVisibleGetter(item, 0) &&
              RuntimeMenuItemAutoEnableGetter(item, 0));
  EXPECT_FALSE(RuntimeMenuItemCheckedGetter(item, 0));
}

TEST(MenuItem, KeepsItsTagAndIconsButNotAPictureWithoutAnImage) {
  const Object item = New("DesktopMenuItem");
  MenuItemConstructor(item, Str("Open"), New("Dictionary"));
  // The temporary owner is gone at the end of this statement, which leaves the item's tag holding
  // the dictionary. A setter that let go of the old tag before keeping the new one would destroy
  // the very object it is given.
  RuntimeObject* borrowed = Own(RuntimeMenuItemTagGetter(item, 0));
  RuntimeMenuItemTagSetter(item, 0, borrowed);
  EXPECT_TRUE(IsA(Own(RuntimeMenuItemTagGetter(item, 0)), "Dictionary"));

  const Object picture = NewPicture(8, 8);
  RuntimeMenuItemEnabledIconSetter(item, 0, picture);
  RuntimeMenuItemDisabledIconSetter(item, 0, picture);
  EXPECT_EQ(Own(RuntimeMenuItemEnabledIconGetter(item, 0)), picture);
  // A picture made without a size has no image, so setting it clears the enabled icon. The
  // disabled icon, set from the same picture, must stay.
  RuntimeMenuItemEnabledIconSetter(item, 0, New("Picture"));
  EXPECT_EQ(RuntimeMenuItemEnabledIconGetter(item, 0), nullptr);
  EXPECT_EQ(Own(RuntimeMenuItemDisabledIconGetter(item, 0)), picture);
}

TEST(MenuItem, RaisesForNilAndForBadPositionsAndHandles) {
  const Object menu = NewMenu({.items = {{"A"}}});
  const Object item = NewMenu({"B"});
  const std::function<void()> withNil[] = {
      [] { RuntimeMenuItemCount(nullptr); },
      [] { RuntimeMenuItemTextGetter(nullptr, 0); },
      [] { RuntimeMenuItemCheckedSetter(nullptr, 0, true); },
      [] { RuntimeMenuItemClone(nullptr); },
      [] { RuntimeMenuItemPopUpByCursor(nullptr); },
      [] { RuntimeMenuItemPopUpAtVirtualXY(nullptr, 1, 1); },
      [&] { RuntimeMenuItemAppend(menu, nullptr); },
      [&] { RuntimeMenuItemInsert(menu, 0, nullptr); },
      [&] { RuntimeMenuItemSwap(menu, Str("A"), nullptr); },
  };
  for (const auto& call : withNil) {
    call();
    EXPECT_RAISED("NilObjectException");
  }
  // The menu has one item, so 0 is its one valid position. The values -2 and 0 give the positions
  // -1 and 1 for reading and removing. Inserting at 1 would be a plain append, so the insertion
  // tries -1 and 2 instead.
  for (const int64_t beyond : {-2, 0}) {
    EXPECT_EQ(RuntimeMenuItemItem(menu, beyond + 1), nullptr);
    EXPECT_RAISED("OutOfBoundsException");
    RuntimeMenuItemRemoveIndex(menu, beyond + 1);
    EXPECT_RAISED("OutOfBoundsException");
    RuntimeMenuItemInsert(menu, beyond ? -1 : 2, item);
    EXPECT_RAISED("OutOfBoundsException");
  }
  EXPECT_EQ(RuntimeMenuItemHandleGetter(item, 1), nullptr);
  EXPECT_RAISED("PlatformNotSupportedException",
                "Type passed to MenuItem.Handle is not supported on this platform.");

  // Nil is no error here: removing it leaves the menu as it was, and a lookup in a nil menu finds
  // nil.
  RuntimeMenuItemRemoveItem(menu, nullptr);
  EXPECT_EQ(RuntimeMenuItemLookup(nullptr, Str("A")), nullptr);
  EXPECT_EQ(Outline(menu), "A");
}

TEST(MenuItem, CannotBePutInsideItself) {
  // The outermost item shares its name with its grandchild. MenuBarInstallClone looks for a place
  // by name, so in the last attempt it finds one inside the very item that is being installed.
  const Object top = NewMenu({.name = "Leaf", .items = {{.name = "Mid", .items = {{"Leaf"}}}}});
  const Object mid = MenuItemNamed(top, "Mid");
  const std::function<void()> attempts[] = {
      [&] { RuntimeMenuItemAppend(top, top); },
      [&] { RuntimeMenuItemInsert(MenuItemNamed(top, "Leaf"), 0, top); },
      [&] { RuntimeMenuItemSwap(mid, Str("Leaf"), top); },
      [&] { MenuBarInstallClone(top, top); },
  };
  for (const auto& attempt : attempts) {
    attempt();
    EXPECT_RAISED("UnsupportedOperationException");
    // A refused call must leave the tree untouched, also because the next attempt starts from the
    // same one.
    EXPECT_EQ(Outline(top), "Mid(Leaf)");
  }
}

TEST(MenuItem, IsFoundByNameTextAndIndex) {
  MenuDesign edit = Member("Edit", 3);
  edit.items = {Member("Copy", 0), {"Edit", "inner"}};
  const Object menu = NewMenu({.items = {{"x", "Save"}, {"Save"}, edit}});
  // Child compares texts as well as names, ignores case and takes the first match: "x" with the
  // text "Save" comes before the item named "Save".
  EXPECT_EQ(NameOf(Own(RuntimeMenuItemChild(menu, Str("SAVE")))), "x");
  // Copy is a grandchild, and Child looks no deeper than the menu's own items.
  EXPECT_EQ(RuntimeMenuItemChild(menu, Str("Copy")), nullptr);
  // The outer Edit has the index 3 and is passed over, so the search goes on into its submenu and
  // finds the Edit without an index. Copy, below, has an index too and is found by name and index
  // together.
  EXPECT_EQ(Take(RuntimeMenuItemTextGetter(MenuItemNamed(menu, "edit"), 0)), "inner");
  EXPECT_EQ(MenuItemNamed(menu, "Copy"), nullptr);
  EXPECT_EQ(NameOf(Own(RuntimeMenuItemLookupArray(menu, Str("Copy"), 0))), "Copy");
}

TEST(MenuItem, IsRemovedFromOnePlaceAndTheSubmenusBeforeIt) {
  const Object menu = NewMenu({.items = {{"Early"}, {"Late"}}});
  const Object item = NewMenu({"X"});
  RuntimeMenuItemAppend(MenuItemNamed(menu, "Early"), item);
  RuntimeMenuItemAppend(MenuItemNamed(menu, "Late"), item);
  // One item may sit in several places at once. The last position equals the count by then, 4, and
  // so means the end.
  for (const int64_t position : {1, 1, 4}) RuntimeMenuItemInsert(menu, position, item);
  EXPECT_EQ(Outline(menu), "Early(X) X X Late(X) X");

  RuntimeMenuItemRemoveIndex(menu, 4);
  EXPECT_EQ(Outline(menu), "Early(X) X X Late(X)");
  // This takes the X out of Early, which comes first, and then the first X of the menu itself, and
  // stops there: the second X and the one in Late stay.
  RuntimeMenuItemRemoveItem(menu, item);
  EXPECT_EQ(Outline(menu), "Early X Late(X)");
  RuntimeMenuItemSwap(menu, Str("x"), NewMenu({"Y"}));
  RuntimeMenuItemSwap(menu, Str("none"), item);
  // The swap has put Y in the place of the last X among the menu's own items, and "none" matched
  // nothing. Removal by name does not go into submenus, so the X in Late survives it.
  RuntimeMenuItemRemoveByName(menu, Str("X"));
  RuntimeMenuItemRemoveByName(menu, Str("early"));
  EXPECT_EQ(Outline(menu), "Y Late(X)");
}

TEST(MenuItem, ItsDestructorMayChangeTheMenuThatItLeaves) {
  const Object menu = NewMenu({.items = {{"A"}}});
  Define({.name = "Emptier", .base = "MenuItem", .destructor = [&](RuntimeObject*) {
            while (RuntimeMenuItemCount(menu)) RuntimeMenuItemRemoveIndex(menu, 0);
          }});
  RuntimeMenuItemAppend(menu, NewMenu({.name = "B", .type = "Emptier"}));
  // The menu holds the last reference to B, so B's destructor runs inside the swap. C must already
  // be in place by then: the destructor's loop removes A and C, whereas a C stored afterwards
  // would be left in the outline.
  RuntimeMenuItemSwap(menu, Str("B"), NewMenu({"C"}));
  EXPECT_EQ(Outline(menu), "");
}

TEST(MenuItem, JoinsTheArrayOfItsName) {
  const Object bar = NewMenuBar({{.name = "M", .items = {Member("A", 2), Member("A", 0), {"B"}}},
                                 {.name = "N", .items = {Member("C", 7)}}});
  // Each clone goes behind the last item of its name, with an index one above the highest in use:
  // A has 2 and 0 and gets 3, C has 7 and gets 8. No item is called Nowhere, so that clone is not
  // installed.
  for (const char* name : {"A", "C", "Nowhere"}) MenuBarInstallClone(bar, NewMenu({name}));
  EXPECT_EQ(Outline(bar), "M(A A A B) N(C C)");
  EXPECT_EQ(Own(RuntimeMenuItemLookupArray(bar, Str("A"), 3)),
            Own(RuntimeMenuItemItem(MenuItemNamed(bar, "M"), 2)));
  EXPECT_TRUE(Own(RuntimeMenuItemLookupArray(bar, Str("C"), 8)));
}

TEST(MenuItem, IsClonedByTheNearestCopyConstructor) {
  const auto copy = [](RuntimeObject* self, RuntimeObject*) { Set(self, {{"Name", "Copied"}}); };
  // A constructor that takes an Own is the copy constructor of that class. The name it sets shows
  // in the outline that it ran; Q has none of its own here and still has to come out as a
  // QuitMenuItem.
  Define({.name = "Own", .base = "MenuItem", .methods = {{"constructor", "%%o<Own>", copy}}});
  const Object menu =
      NewMenu({.items = {{.name = "A", .items = {{.name = "Q", .type = "QuitMenuItem"}}},
                         {.name = "B", .type = "Own"}}},
              Flavour::kClassic);
  const Object clone = Own(RuntimeMenuItemClone(menu));
  EXPECT_EQ(Outline(clone), "A(Q) Copied");
  EXPECT_NE(MenuItemNamed(clone, "Q"), MenuItemNamed(menu, "Q"));
  EXPECT_TRUE(IsA(MenuItemNamed(clone, "Q"), "QuitMenuItem"));
}

TEST(MenuItem, IsNotClonedFurtherThanACopyConstructorThatRaises) {
  static int sCopies = 0;
  // The static outlives the test, so a repeated run must start counting afresh.
  sCopies = 0;
  const auto copy = [](RuntimeObject*, RuntimeObject*) {
    if (++sCopies == 2) RaiseOutOfBoundsException();
  };
  Define(
      {.name = "Raising", .base = "MenuItem", .methods = {{"constructor", "%%o<Raising>", copy}}});
  const Object menu =
      NewMenu({.type = "Raising",
               .items = {{.name = "A", .type = "Raising"}, {.name = "B", .type = "Raising"}}},
              Flavour::kClassic);
  EXPECT_EQ(RuntimeMenuItemClone(menu), nullptr);
  EXPECT_RAISED("OutOfBoundsException");
  // There are three items to copy, and the second copy raises. A count of 2 shows that the third
  // was not tried.
  EXPECT_EQ(sCopies, 2);
}

TEST(MenuItem, LosesItsShortcutToAChildAndEnablesEveryMenuAboveIt) {
  const Object item = NewMenu({}, Flavour::kClassic);
  const Object classic =
      NewMenu({.key = "N", .properties = {{"Enabled", false}}}, Flavour::kClassic);
  const Object newer = NewMenu({.properties = {{"AutoEnable", false}}});
  // The same item goes into two menus, so the enabling pass has two parents to climb to. Getting a
  // child costs the first menu its shortcut but does not enable it.
  RuntimeMenuItemAppend(classic, item);
  RuntimeMenuItemAppend(newer, item);
  EXPECT_EQ(Take(RuntimeMenuItemCommandKeyGetter(classic, 0)), "");
  EXPECT_FALSE(RuntimeMenuItemEnabledGetter(classic, 0));

  RuntimeEnableMenu(item);
  EXPECT_TRUE(RuntimeMenuItemEnabledGetter(classic, 0));
  // The pass respects AutoEnable: the menu that has it switched off does not end up enabled.
  EXPECT_FALSE(RuntimeMenuItemEnabledGetter(newer, 0));
}

TEST(MenuItem, QuitAndPreferencesItemsFireTheirOwnEvent) {
  const Code yes = [](RuntimeObject*) { return true; };
  // Without a handler the action reports false, and with one it reports the handler's answer. The
  // classic class listens to Action, the desktop one to MenuItemSelected.
  EXPECT_FALSE(QuitMenuAction(New("QuitMenuItem")));
  EXPECT_TRUE(QuitMenuAction(NewMenu({.type = "QuitMenuItem", .handlers = {{"Action", yes}}})));
  EXPECT_TRUE(PrefsMenuAction(
      NewMenu({.type = "DesktopPreferencesMenuItem", .handlers = {{"MenuItemSelected", yes}}})));
}

}  // namespace
}  // namespace test
