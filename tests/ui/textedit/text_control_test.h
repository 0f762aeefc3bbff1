// What the tests of text fields and text areas share: a window with a button, which has the
// focus, and the control under test, named "Field", whose text and selection events are noted.
#pragma once

#include <string>
#include <vector>

#include "tests/support/flavours.h"
#include "tests/support/menus.h"
#include "vell/text_field.h"
#include "vell/window.h"

namespace test {

class TextControlTest : public FlavouredTest {
 protected:
  // The entries that the noting handlers make.
  std::string Changed() const { return std::string("Field.") + Pick("TextChanged", "TextChange"); }
  std::string Moved() const {
    return std::string("Field.") + Pick("SelectionChanged", "SelChange");
  }

  RuntimeObject* ShowControl(const char* type, Settings properties = {},
                             std::vector<Handler> handlers = {},
                             Bounds bounds = {20, 60, 200, 28}) {
    handlers.push_back(mLog.Of(Pick("TextChanged", "TextChange")));
    handlers.push_back(mLog.Of(Pick("SelectionChanged", "SelChange")));
    const auto setUpMenuBar = [this](RuntimeObject* window) {
      if (mMenuBar) WindowMenuBarSetter(window, 0, mMenuBar);
    };
    mWindow = Show({.handlers = {{"SetupBindings", setUpMenuBar}},
                    .controls = {ButtonDesign("OK", {20, 10, 80, 30}),
                                 {.type = type,
                                  .name = "Field",
                                  .bounds = bounds,
                                  .properties = std::move(properties),
                                  .handlers = std::move(handlers)}}});
    return Member(mWindow, "Field");
  }

  // The same in a window whose menu bar has an Edit menu with the standard items.
  RuntimeObject* ShowWithEditMenu(const char* type, Settings properties = {},
                                  std::vector<Handler> handlers = {}) {
    mMenuBar = NewMenuBar({{.text = "Edit",
                            .items = {{.name = "EditCut", .text = "Cut"},
                                      {.name = "EditCopy", .text = "Copy"},
                                      {.name = "EditPaste", .text = "Paste"},
                                      {.name = "EditClear", .text = "Clear"},
                                      {.name = "EditSelectAll", .text = "Select All"}}}},
                          GetParam());
    return ShowControl(type, std::move(properties), std::move(handlers));
  }

  const Object& Window() const { return mWindow; }

  // As the Edit menu shows them when it opens.
  std::vector<std::string> EditMenuItems() {
    ChooseMenuItem(mWindow, {"Edit"});
    std::vector<std::string> items = ReadMenu(SubmenuAt(MenuBarOf(mWindow), {"Edit"}));
    PressKeys("Escape");
    return items;
  }

 private:
  Object mMenuBar;
  Object mWindow;
};

inline std::string TextOf(RuntimeObject* field) { return Take(editTextGetter(field, 0)); }

}  // namespace test
