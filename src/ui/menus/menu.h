#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/object/handle.h"
#include "core/string/string.h"
#include "ui/menus/shortcut.h"
#include "vell/menu.h"

namespace vell {

class XMenuGTK;

// The properties and the children of one menu item. An item can be in several menus and windows,
// but a widget has only one place, so the node holds the truth and each place has a linked copy,
// an XMenuGTK, that shows it. A menu that is shown nowhere has no widgets. Main thread only.
class Menu {
 public:
  enum class Kind { kItem, kMenuBar };

  // An item that was checked once stays a check item.
  enum class Look { kImageItem, kCheckItem, kSeparator };

  // Orders the changes to all menus: of two items with one shortcut the older has it.
  using Moment = uint64_t;
  static Moment NextMoment();

  // `owner` is the language object whose node this is.
  Menu(RuntimeObject& owner, Kind kind);
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;
  ~Menu();

  RuntimeObject* GetOwner() const { return &mOwner; }
  bool IsDesktopItem() const { return mIsDesktopItem; }

  // Properties.

  const string& GetText() const { return mText; }
  void SetText(string text);
  const string& GetName() const { return mName; }
  void SetName(string name) { mName = std::move(name); }
  int64_t GetIndex() const { return mIndex; }
  void SetIndex(int64_t index) { mIndex = index; }
  const ObjectHandle& GetTag() const { return mTag; }
  void SetTag(RuntimeObject* tag) { mTag = ObjectHandle(tag); }
  bool GetChecked() const { return mChecked; }
  void SetChecked(bool checked);
  bool GetVisible() const { return mVisible; }
  void SetVisible(bool visible);
  const string& GetCommandKey() const { return mCommandKey; }
  void SetCommandKey(string key);

  // A Picture without an image counts as Nil.
  const ObjectHandle& GetEnabledIcon() const { return mEnabledIcon; }
  void SetEnabledIcon(RuntimeObject* picture);
  const ObjectHandle& GetDisabledIcon() const { return mDisabledIcon; }
  void SetDisabledIcon(RuntimeObject* picture) { mDisabledIcon = ObjectHandle(picture); }

  Look GetLook() const { return mLook; }
  const Shortcut& GetShortcut() const { return mShortcut; }

  // Enabling. Whatever enables an item, other than a separator, also enables the menus above it.

  // The Enabled property, and whether the item can be chosen now.
  bool GetEnabled() const { return mEnabled; }
  bool IsEnabled() const { return mIsEffectivelyEnabled; }

  // These are the application's, and set both.
  void EnableItem();
  void DisableItem();

  // These are the library's, and leave a newer item's property alone.
  void Enable();
  void Disable();

  bool GetAutoEnable() const { return mAutoEnable; }
  void SetAutoEnable(bool autoEnable);
  bool IsAutoEnabled() const { return mAutoEnable || (mIsDesktopItem && mEnabled); }

  // Children. Positions are not checked.

  size_t GetCount() const { return mChildren.size(); }
  Menu& GetItem(size_t position) const { return *mChildren[position].node; }

  // True from the first child on, also after the last has gone.
  bool HasSubmenu() const { return mHasSubmenu; }

  // Whether this is `menu` or lies in it, however deep. Then `menu` must not become its child.
  bool IsWithin(const Menu& menu) const;

  void Append(Menu& child) { Insert(child, GetCount()); }
  void Insert(Menu& child, size_t position);

  // May release the child, and so run its destructor.
  void RemoveAt(size_t position);

  // Removes the child from its first place here, and from the submenus before that.
  void Remove(Menu& child);

  Menu* FindChildByNameOrText(const string& text) const;

  // Depth first.
  Menu* FindDescendant(const string& name, int64_t index) const;

  // The descendant that has had the shortcut for longest in a menu that has been shown `since`.
  Menu* FindShortcut(const string& keyName, uint32_t modifiers, Moment since) const;

  // Widgets.

  // The copy that is in no other menu, for pop-up menus and handles. Made on first use.
  XMenuGTK& GetOwnCopy();

  // Whether that is on the screen.
  bool IsInUse() const;

 private:
  friend class XMenuGTK;

  struct Child {
    ObjectHandle item;
    Menu* node;
    Moment added;
  };
  struct ShortcutSearch;

  void ChangeLook();
  void SetEffectivelyEnabled(bool enabled);
  void ForgetEnablingPass();
  void UpdateCopies(void (XMenuGTK::*update)());

  RuntimeObject& mOwner;
  const Kind mKind;
  const bool mIsDesktopItem;

  string mText;
  string mName;
  string mCommandKey;
  int64_t mIndex = VELL_NO_MENU_INDEX;
  ObjectHandle mTag;
  ObjectHandle mEnabledIcon;
  ObjectHandle mDisabledIcon;
  bool mChecked = false;
  bool mVisible = true;
  bool mEnabled = true;
  bool mAutoEnable = true;

  bool mIsEffectivelyEnabled = true;
  bool mHasSubmenu = false;
  Look mLook = Look::kImageItem;
  Shortcut mShortcut;
  Moment mShortcutSince = 0;

  std::vector<Child> mChildren;
  std::vector<Menu*> mParents;     // one entry for each place in a menu
  std::vector<XMenuGTK*> mCopies;  // each adds and removes itself
  std::unique_ptr<XMenuGTK> mOwnCopy;
};

}  // namespace vell
