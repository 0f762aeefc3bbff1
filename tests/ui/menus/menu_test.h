/*
 * Gives menu tests a fixture that runs the same steps against both flavours of the framework, with
 * Pick choosing the class or event name that fits. Handlers made by Noting and Handle append to
 * one shared list of choices. A test triggers a menu and then compares what TakeChoices returns.
 */
#pragma once

#include "tests/support/flavours.h"
#include "tests/support/menus.h"
#include "vell/application.h"
#include "vell/window.h"

namespace test {

class MenuTest : public FlavouredTest {
 protected:
  const char* Selected() const { return Pick("MenuItemSelected", "Action"); }
  const char* AboutToOpen() const { return Pick("MenuBarSelected", "EnableMenuItems"); }

  Object MakeMenu(const MenuDesign& design) const { return NewMenu(design, GetParam()); }
  Object MakeBar(const std::vector<MenuDesign>& menus) const {
    return NewMenuBar(menus, GetParam());
  }

  // An item whose own event notes its text.
  MenuDesign Noting(const std::string& text, const std::string& key = {}) {
    const auto note = [this](RuntimeObject* item) {
      mChoices.push_back(Take(RuntimeMenuItemTextGetter(item, 0)));
      return true;
    };
    return {.name = text, .text = text, .key = key, .handlers = {{Selected(), note}}};
  }

  // Has `owner` note `who` for the items of that name.
  void Handle(RuntimeObject* owner, const char* name, const char* who, bool answer = true) {
    // The handler keeps the pointer `who`, not a copy of the text, so pass a string literal.
    AddMenuHandler(owner, name, [this, who, answer](RuntimeObject*, int64_t) {
      mChoices.emplace_back(who);
      return answer;
    });
  }

  Object ShowWith(RuntimeObject* menuBar, WindowDesign design = {}) const {
    // The bare pointer does not keep the menu bar alive; the caller must hold it until
    // SetupBindings has run.
    design.handlers.push_back({"SetupBindings", [menuBar](RuntimeObject* window) {
                                 WindowMenuBarSetter(window, 0, menuBar);
                               }});
    return Show(std::move(design));
  }

  ControlDesign ButtonNamed(const char* name) const {
    return {.type = Pick("DesktopButton", "PushButton"),
            .name = name,
            .bounds = {{150, 120, 100, 34}},
            .properties = {{"Caption", name}}};
  }

  // Empties the list, so each check sees the choices made since the previous one.
  std::vector<std::string> TakeChoices() { return std::exchange(mChoices, {}); }

  std::vector<std::string> mChoices;
};

inline constexpr Bounds kBeside = {450, 100, 300, 200};

}  // namespace test
