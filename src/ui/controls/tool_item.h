#pragma once

#include <cstdint>

#include "core/object/handle.h"
#include "core/string/string.h"

namespace vell {

class SubPane;
class ToolButtonImp;
class ToolControlImp;

enum class ToolItemKind : int32_t { kPlain = 0, kButton = 1, kControl = 2 };

// What a button's style makes of it. Any other style is a push button.
enum class ToolButtonStyle : int32_t {
  kPush = 0,
  kSeparator = 1,  // a line
  kToggle = 2,
  kDropDown = 3,  // a button and an arrow that opens its drop-down menu
  kOtherDropDown = 4,
  kSpace = 5,
  kFlexibleSpace = 6,  // takes up the free width
};

// The properties of a toolbar item, which belong to the language item that owns it. One item can
// stand in any number of toolbars, and each builds its widget from these whenever it shows the
// item. Main thread only.
class ToolItemImp {
 public:
  explicit ToolItemImp(RuntimeObject& owner) : ToolItemImp(owner, ToolItemKind::kPlain) {}
  ToolItemImp(const ToolItemImp&) = delete;
  ToolItemImp& operator=(const ToolItemImp&) = delete;
  virtual ~ToolItemImp() = default;

  RuntimeObject& GetObject() const { return mOwner; }
  ToolItemKind GetKind() const { return mKind; }

  // A serial number, from 0, among all the items of the process.
  uint64_t GetID() const { return mID; }

  ToolButtonImp* AsButton();
  ToolControlImp* AsControl();

  bool IsEnabled() const { return mEnabled; }
  void SetEnabled(bool enabled) { mEnabled = enabled; }

  // Kept for the application; nothing reads it.
  bool IsAuxFlag() const { return mAuxFlag; }
  void SetAuxFlag(bool flag) { mAuxFlag = flag; }

  const string& HelpTag() const { return mHelpTag; }
  void SetHelpTag(string helpTag) { mHelpTag = std::move(helpTag); }
  const string& Name() const { return mName; }
  void SetName(string name) { mName = std::move(name); }

  // With "&" before the letter that a mnemonic would take.
  const string& Caption() const { return mCaption; }
  void SetCaption(string caption) { mCaption = std::move(caption); }

  const ObjectHandle& Tag() const { return mTag; }
  void SetTag(RuntimeObject* tag) { mTag = ObjectHandle(tag); }

 protected:
  ToolItemImp(RuntimeObject& owner, ToolItemKind kind);

 private:
  RuntimeObject& mOwner;
  const uint64_t mID;
  const ToolItemKind mKind;
  bool mEnabled = true;
  bool mAuxFlag = true;
  string mHelpTag;
  string mName;
  string mCaption;
  ObjectHandle mTag;
};

class ToolButtonImp final : public ToolItemImp {
 public:
  explicit ToolButtonImp(RuntimeObject& owner) : ToolItemImp(owner, ToolItemKind::kButton) {}

  // As the application set it; StyleKind says what it makes of the button.
  int32_t Style() const { return mStyle; }
  void SetStyle(int32_t style) { mStyle = style; }
  ToolButtonStyle StyleKind() const;
  bool IsDropDown() const;

  bool IsPushed() const { return mPushed; }
  void SetPushed(bool pushed) { mPushed = pushed; }

  const ObjectHandle& Icon() const { return mIcon; }
  void SetIcon(RuntimeObject* picture) { mIcon = ObjectHandle(picture); }

  // A menu item, whose menu the arrow of a drop-down button opens.
  const ObjectHandle& DropDownMenu() const { return mDropDownMenu; }
  void SetDropDownMenu(RuntimeObject* menu) { mDropDownMenu = ObjectHandle(menu); }

 private:
  int32_t mStyle = 0;
  bool mPushed = false;
  ObjectHandle mIcon;
  ObjectHandle mDropDownMenu;
};

// An item that shows a control of the window, which it keeps alive.
class ToolControlImp final : public ToolItemImp {
 public:
  explicit ToolControlImp(RuntimeObject& owner) : ToolItemImp(owner, ToolItemKind::kControl) {}

  const ObjectHandle& Control() const { return mControl; }
  void SetControl(RuntimeObject* control) { mControl = ObjectHandle(control); }

  // The control's pane; null without a control, or while it has no pane.
  SubPane* ControlPane() const;

 private:
  ObjectHandle mControl;
};

}  // namespace vell
