/*
 * Builds menu trees from nested designs and ties handlers to their items by name. NewMenu makes
 * one item and calls itself for those inside it, and NewMenuBar is the same walk started from a
 * design that has only a type and items.
 */
#include "standin/menu_builder.h"

#include "vell/application.h"
#include "vell/control.h"
#include "vell/window.h"

namespace standin {

Object NewMenu(const MenuDesign& design, Flavour flavour) {
  const char* plain = flavour == Flavour::kNewer ? "DesktopMenuItem" : "MenuItem";
  const char* base = design.type ? design.type : plain;
  // Handlers need a class to sit on, so a design that has some gets a subclass of its base, while
  // one without uses the base itself.
  RuntimeClass* type =
      design.handlers.empty()
          ? ClassNamed(base)
          : Define({.name = "DesignedMenuItem", .base = base, .handlers = design.handlers});

  Object item = Own(RuntimeNewObject(type));
  Set(item, {{"Name", design.name}, {"Text", design.text}, {"CommandKey", design.key}});
  // Set after the three named fields, so a setting here that repeats Name, Text or CommandKey is
  // applied last.
  Set(item, design.properties);
  // The flavour goes down with each call, so that nested items without a type of their own match
  // the bar.
  for (const MenuDesign& child : design.items) RuntimeMenuItemAppend(item, NewMenu(child, flavour));
  return item;
}

Object NewMenuBar(const std::vector<MenuDesign>& menus, Flavour flavour) {
  return NewMenu(
      {.type = flavour == Flavour::kNewer ? "DesktopMenuBar" : "MenuBar", .items = menus}, flavour);
}

Object MenuItemNamed(RuntimeObject* menu, std::string_view name) {
  return Own(RuntimeMenuItemLookup(menu, Str(name)));
}

void AddMenuHandler(RuntimeObject* owner, std::string_view itemName, Code handler) {
  // The same function goes to all three entry points; the application's takes it as an untyped
  // pointer, hence the cast there.
  const auto function = handler.As<bool(RuntimeObject*, int64_t)>();
  if (IsA(owner, "DesktopApplication") || IsA(owner, "Application")) {
    ApplicationAddMenuHandler(owner, Str(itemName), reinterpret_cast<void*>(function));
  } else if (IsA(owner, "DesktopWindow") || IsA(owner, "Window")) {
    WindowAddMenuHandler(owner, Str(itemName), function);
  } else {
    ControlAddMenuHandler(owner, Str(itemName), function);
  }
}

}  // namespace standin
