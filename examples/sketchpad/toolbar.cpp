/*
 * Shows the tool and the colour of the shared style as toolbar items, and lets the user change
 * both. A pressed tool is not written to the style here: it is selected in the toolbox's radio
 * group, and the toolbox then has ShowStyle called. A colour from the menu goes into the style
 * directly. ShowStyle makes the items match the style, and does nothing as long as there are no
 * items.
 */
#include "examples/sketchpad/toolbar.h"

#include <algorithm>
#include <iterator>

#include "examples/sketchpad/toolbox.h"
#include "standin/menu_builder.h"
#include "standin/pictures.h"
#include "vell/control.h"
#include "vell/radio_group.h"
#include "vell/toolbar.h"

using namespace standin;

namespace sketchpad {
namespace {

// In the order of Tool, because Pressed and ShowStyle convert between a button's position and a
// Tool. The toolbox's radio group is indexed by the same positions.
constexpr const char* kToolNames[] = {"Pen", "Line", "Rectangle", "Oval", "Eraser"};
constexpr const char* kColorNames[] = {"Black",  "Grey",  "White", "Brown", "Red",    "Orange",
                                       "Yellow", "Green", "Cyan",  "Blue",  "Violet", "Pink"};
// Compares only the counts. That each name stands at the place of its colour in kPalette has to be
// kept by hand.
static_assert(std::size(kColorNames) == kPalette.size());

Object NewSwatchIcon(uint32_t color) {
  constexpr int kSide = 16;
  Object icon = NewPicture(kSide, kSide);
  const Object g = PictureGraphics(icon);
  graphicsForeColorSetter(g, color);
  RuntimeGraphicsFillRect(g, 0, 0, kSide, kSide);
  // The frame is drawn after the fill, which would cover it, and gives even a white swatch a
  // visible edge.
  graphicsForeColorSetter(g, 0x868E96);
  RuntimeGraphicsDrawRect(g, 0, 0, kSide, kSide);
  return icon;
}

Object NewButton(int32_t style, const char* caption) {
  Object button = New("DesktopToolbarButton");
  ToolButtonStyleSetter(button, style);
  ToolItemCaptionSetter(button, Str(caption));
  return button;
}

// Each entry shows its colour, and has its name.
Object NewPaletteMenu() {
  MenuDesign palette;
  // The caption is also the item's name, by which the icon is attached below and ColorChosen finds
  // the colour again. Two equal names would both lead to the first colour.
  for (const char* name : kColorNames) palette.items.push_back({.name = name, .text = name});
  Object menu = NewMenu(palette);
  for (size_t index = 0; index < kPalette.size(); ++index) {
    RuntimeMenuItemEnabledIconSetter(MenuItemNamed(menu, kColorNames[index]), 0,
                                     NewSwatchIcon(kPalette[index]));
  }
  return menu;
}

}  // namespace

ControlDesign Toolbar::Design() {
  const auto opening = [this](RuntimeObject* toolbar) { AddItems(toolbar); };
  const auto pressed = [this](RuntimeObject* toolbar, RuntimeObject* item) {
    Pressed(toolbar, item);
  };
  const auto chosen = [this](RuntimeObject* toolbar, RuntimeObject*, RuntimeObject* entry) {
    ColorChosen(toolbar, entry);
  };
  return {.type = "DesktopToolbar",
          .name = "Toolbar",
          .bounds = {{0, 0, kToolboxWidth + kPaperWidth, 30}},
          .handlers = {{"Opening", opening}, {"Pressed", pressed}, {"MenuItemSelected", chosen}}};
}

void Toolbar::AddItems(RuntimeObject* toolbar) {
  for (const char* name : kToolNames) {
    mTools.push_back(NewButton(kVellToolToggleButton, name));
    ToolbarAppendItem(toolbar, mTools.back());
  }
  ToolbarAppendItem(toolbar, NewButton(kVellToolSeparator, ""));
  mColors = NewButton(kVellToolDropDownButton, "Colour");
  ToolItemHelpTagSetter(mColors, Str("The pen's colour; the arrow shows more"));
  ToolButtonDropDownMenuSetter(mColors, NewPaletteMenu());
  ToolbarAppendItem(toolbar, mColors);
  // The complement differs from the current colour in every bit, so ShowStyle is sure to make the
  // first icon.
  mShownColor = ~mStyle.color;
  ShowStyle();
}

// Setting Pushed from here comes back as a press too.
void Toolbar::Pressed(RuntimeObject* toolbar, RuntimeObject* item) {
  // Finds the button by its pointer. Items that are not tools, such as the colour button, end at
  // the next line.
  const auto tool = std::ranges::find(mTools, item, &Object::Get);
  if (tool == mTools.end()) return;
  const bool isChosen = static_cast<Tool>(tool - mTools.begin()) == mStyle.tool;
  // A click on the chosen tool pops its button up, so it is pushed in again. The press that this
  // causes finds the button pushed and its tool chosen, and stops below. When ShowStyle pops up
  // the button of a former tool, that tool is no longer chosen, and nothing happens.
  if (!ToolButtonPushedGetter(item)) {
    if (isChosen) ToolButtonPushedSetter(item, true);  // one tool is always chosen
    return;
  }
  if (isChosen) return;
  // The toolbox hears of it, and then has this show it.
  const Object window = Own(DesktopControl_WindowGetter(toolbar));
  // With the pen chosen, a press on Line arrives here and selects index 1. The window must have a
  // control named "Tools".
  DesktopRadioGroup_SelectedIndexSetter(Member(window, "Tools"), tool - mTools.begin());
}

void Toolbar::ColorChosen(RuntimeObject* toolbar, RuntimeObject* entry) {
  const std::string name = Take(RuntimeMenuItemNameGetter(entry, 0));
  const auto color = std::ranges::find(kColorNames, name);
  if (color == std::end(kColorNames)) return;
  // The style has to change first, since ShowStyle takes the colour from it.
  mStyle.color = kPalette[color - std::begin(kColorNames)];
  RefreshSample(toolbar);
  ShowStyle();
}

void Toolbar::ShowStyle() {
  for (size_t tool = 0; tool < mTools.size(); ++tool) {
    ToolButtonPushedSetter(mTools[tool], static_cast<Tool>(tool) == mStyle.tool);
  }
  // A change of tool comes through here too, so a new icon is made only if the colour differs from
  // the one shown last.
  if (mColors && mShownColor != mStyle.color) {
    mShownColor = mStyle.color;
    ToolButtonIconSetter(mColors, NewSwatchIcon(mShownColor));
  }
}

}  // namespace sketchpad
