/*
 * Keeps menu items as a graph of nodes and passes what is visible of them to the GTK copies. A
 * setter stores the value first, because the copies then read it back from the node. Enabling
 * climbs the parent links, while searches and removal walk down the children. Moments from one
 * counter date additions and shortcut changes, which settles who holds a shortcut that several
 * items share.
 */
#include "ui/menus/menu.h"

#include <glib.h>

#include <algorithm>
#include <string>
#include <utility>

#include "base/c_handle.h"
#include "graphics/picture/picture.h"
#include "ui/menus/menu_gtk.h"
#include "ui/menus/menu_item.h"

namespace vell {

// The first moment is 1, so a `since` of 0 lies before every addition.
Menu::Moment Menu::NextMoment() {
  static Moment sLast = 0;
  return ++sLast;
}

Menu::Menu(RuntimeObject& owner, Kind kind)
    : mOwner(owner), mKind(kind), mIsDesktopItem(DesktopMenuItemClass.IsInstance(&owner)) {}

// Parents and windows hold the owner, so only the node's own copy can be left.
Menu::~Menu() {
  // The copies below this one show the child nodes and unlink themselves from those as they go, so
  // they must be gone before the children are released.
  mOwnCopy.reset();
  for (const Child& child : mChildren) std::erase(child.node->mParents, this);
  mChildren.clear();
}

// An update must not add or remove copies of this same node, since the loop walks mCopies itself.
void Menu::UpdateCopies(void (XMenuGTK::*update)()) {
  for (XMenuGTK* copy : mCopies) (copy->*update)();
}

void Menu::ChangeLook() {
  // The later tests win: a checked item with an icon becomes an image item, and the text "-" beats
  // both.
  Look look = mChecked || mLook == Look::kCheckItem ? Look::kCheckItem : Look::kImageItem;
  if (mEnabledIcon) look = Look::kImageItem;
  if (mText == "-") look = Look::kSeparator;
  if (std::exchange(mLook, look) == look) return;
  mShortcutSince = NextMoment();
  UpdateCopies(&XMenuGTK::Rebuild);
}

void Menu::SetText(string text) {
  mText = std::move(text);
  mShortcutSince = NextMoment();
  ChangeLook();
  UpdateCopies(&XMenuGTK::ShowText);
}

void Menu::SetCommandKey(string key) {
  mCommandKey = std::move(key);
  mShortcut = ParseMenuShortcut(mCommandKey);
  mShortcutSince = NextMoment();
  UpdateCopies(&XMenuGTK::ShowShortcut);
}

void Menu::SetChecked(bool checked) {
  mChecked = checked;
  // ShowMark skips whatever is not a check item, so the look has to change first.
  ChangeLook();
  UpdateCopies(&XMenuGTK::ShowMark);
}

void Menu::SetVisible(bool visible) {
  mVisible = visible;
  UpdateCopies(&XMenuGTK::ShowVisibility);
}

void Menu::SetEnabledIcon(RuntimeObject* picture) {
  const ObjectHandle previous =
      std::exchange(mEnabledIcon, ObjectHandle(ImageOf(picture) ? picture : nullptr));
  ChangeLook();
  UpdateCopies(&XMenuGTK::ShowIcon);
}

void Menu::SetEffectivelyEnabled(bool enabled) {
  if (std::exchange(mIsEffectivelyEnabled, enabled) == enabled) return;
  UpdateCopies(&XMenuGTK::ShowSensitivity);
}

void Menu::EnableItem() {
  mEnabled = true;
  Enable();
}

void Menu::DisableItem() {
  mEnabled = false;
  Disable();
}

void Menu::Enable() {
  if (!mIsDesktopItem) mEnabled = true;
  SetEffectivelyEnabled(true);
  if (mLook == Look::kSeparator) return;
  // An item can have several parents, and each is climbed. This ends because no menu may lie
  // within itself.
  for (Menu* parent : mParents) parent->Enable();
}

void Menu::Disable() {
  if (!mIsDesktopItem) mEnabled = false;
  SetEffectivelyEnabled(false);
}

void Menu::SetAutoEnable(bool autoEnable) {
  mAutoEnable = autoEnable;
  if (!mIsDesktopItem) return;
  mEnabled = autoEnable;
  SetEffectivelyEnabled(autoEnable);
}

// What was decided for a menu bar says nothing about the item's next menu.
void Menu::ForgetEnablingPass() {
  SetEffectivelyEnabled(mEnabled);
  for (const Child& child : mChildren) child.node->ForgetEnablingPass();
}

bool Menu::IsWithin(const Menu& menu) const {
  return this == &menu || std::any_of(mParents.begin(), mParents.end(),
                                      [&](const Menu* parent) { return parent->IsWithin(menu); });
}

void Menu::Insert(Menu& child, size_t position) {
  // An item with a submenu cannot be chosen itself, so its shortcut goes.
  if (mKind == Kind::kItem && !mCommandKey.IsEmpty()) SetCommandKey({});
  mHasSubmenu = true;
  child.ForgetEnablingPass();
  // Must precede the copies' InsertChild, which looks the child up by this position.
  mChildren.insert(mChildren.begin() + position,
                   {ObjectHandle(child.GetOwner()), &child, NextMoment()});
  child.mParents.push_back(this);
  for (XMenuGTK* copy : mCopies) copy->InsertChild(position);
}

void Menu::RemoveAt(size_t position) {
  // Released last: its copies read it until they are gone.
  const Child child = std::move(mChildren[position]);
  mChildren.erase(mChildren.begin() + position);
  std::vector<Menu*>& parents = child.node->mParents;
  // Takes out one entry only, as the child may stand in this menu twice.
  parents.erase(std::find(parents.begin(), parents.end(), this));
  for (XMenuGTK* copy : mCopies) copy->RemoveChild(position);
}

void Menu::Remove(Menu& child) {
  // A nested call may drop the last other reference, while the loops above it still compare
  // against the child. With the items A[x], x, B[x] this takes x out of A, removes the middle x
  // and leaves B alone.
  const ObjectHandle keepAlive(child.GetOwner());
  for (size_t position = 0; position < GetCount(); ++position) {
    Menu& each = GetItem(position);
    if (&each == &child) return RemoveAt(position);
    if (each.GetCount() > 0) each.Remove(child);
  }
}

Menu* Menu::FindChildByNameOrText(const string& text) const {
  for (const Child& child : mChildren) {
    if (child.node->mName == text || child.node->mText == text) return child.node;
  }
  return nullptr;
}

Menu* Menu::FindDescendant(const string& name, int64_t index) const {
  for (const Child& child : mChildren) {
    if (child.node->mIndex == index && child.node->mName == name) return child.node;
    if (Menu* found = child.node->FindDescendant(name, index)) return found;
  }
  return nullptr;
}

namespace {

// A key's name is its character, which Shift may have made a capital: "É" names the key of "é" as
// "N" does that of "n".
bool IsSameKeyName(const string& shortcut, const string& pressed) {
  if (shortcut == pressed) return true;
  const std::string first = shortcut.ToStdString();
  const std::string second = pressed.ToStdString();
  const auto isText = [](const std::string& text) {
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
  };
  // g_utf8_casefold needs valid UTF-8, so other names match only byte for byte.
  if (!isText(first) || !isText(second)) return false;
  const CHandle<gchar, g_free> firstFolded(
      g_utf8_casefold(first.data(), static_cast<gssize>(first.size())));
  const CHandle<gchar, g_free> secondFolded(
      g_utf8_casefold(second.data(), static_cast<gssize>(second.size())));
  return std::string_view(firstFolded.get()) == std::string_view(secondFolded.get());
}

}  // namespace

// An item has a shortcut from the latest of its own change and the additions on the way to it.
struct Menu::ShortcutSearch {
  void Visit(const Menu& menu, Moment shownSince) {
    for (const Child& child : menu.mChildren) {
      // In a menu shown at 5, an item added at 3 counts from 5. If its shortcut changed at 9, it
      // counts from 9 itself, but what lies below it still starts from 5.
      const Moment since = std::max(shownSince, child.added);
      Consider(*child.node, std::max(since, child.node->mShortcutSince));
      Visit(*child.node, since);
    }
  }

  void Consider(Menu& item, Moment since) {
    const Shortcut& shortcut = item.mShortcut;
    if (shortcut.keyName.IsEmpty() || item.mLook == Look::kSeparator) return;
    if (shortcut.modifiers != modifiers || !IsSameKeyName(shortcut.keyName, keyName)) return;
    // Items that were all there before the menu was shown can tie, and then the first in
    // depth-first order keeps the shortcut.
    if (best && bestSince <= since) return;
    best = &item;
    bestSince = since;
  }

  const string& keyName;
  uint32_t modifiers;
  Menu* best = nullptr;
  Moment bestSince = 0;
};

Menu* Menu::FindShortcut(const string& keyName, uint32_t modifiers, Moment since) const {
  ShortcutSearch search{keyName, modifiers};
  search.Visit(*this, since);
  return search.best;
}

XMenuGTK& Menu::GetOwnCopy() {
  if (!mOwnCopy) mOwnCopy = std::make_unique<XMenuGTK>(*this);
  return *mOwnCopy;
}

// Does not make the copy, and says nothing of menu bars that show this item.
bool Menu::IsInUse() const { return mOwnCopy && mOwnCopy->IsPoppedUp(); }

}  // namespace vell
