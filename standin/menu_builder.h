// Designs menus the way the language's compiler would:
//
//   Object bar = NewMenuBar({{.text = "&File",
//                             .items = {{.name = "FileNew", .text = "&New", .key = "N"},
//                                       {.text = "-"},
//                                       {.text = "&Quit", .type = "DesktopQuitMenuItem"}}}});
//   WindowMenuBarSetter(window, 0, bar);
//   AddMenuHandler(window, "FileNew", NewDocument);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "standin/application.h"
#include "standin/window_builder.h"
#include "vell/menu.h"

namespace standin {

struct MenuDesign {
  std::string name;
  std::string text;
  std::string key;
  const char* type = nullptr;  // Null for the flavour's plain item.
  Settings properties;
  std::vector<Handler> handlers;
  std::vector<MenuDesign> items;
};

Object NewMenu(const MenuDesign& design, Flavour flavour = Flavour::kNewer);
Object NewMenuBar(const std::vector<MenuDesign>& menus, Flavour flavour = Flavour::kNewer);

// The item of that name, however deep in the menu, or Nil.
Object MenuItemNamed(RuntimeObject* menu, std::string_view name);

// `owner` is the application, a window, a container or a control. The handler takes the owner and
// the item's Index, and answers whether it dealt with the item.
void AddMenuHandler(RuntimeObject* owner, std::string_view itemName, Code handler);

}  // namespace standin
