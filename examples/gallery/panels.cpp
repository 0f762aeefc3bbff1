// The controls that hold others: a tab panel, with a page panel on one tab and a container on the
// other.

#include <array>

#include "examples/gallery/exhibits.h"
#include "vell/page_panel.h"

namespace gallery {
namespace {

// The number of texts sets the number of pages, so another page needs only another line here.
constexpr std::array kStory = {"A page panel has no tabs.", "It shows one page at a time.",
                               "The program turns the pages."};

// Value counts from 0, so three pages go 0, 1, 2 and then 3 % 3 = 0, back to the first. The
// remainder needs at least one page, which kStory gives.
void TurnPage(RuntimeObject* button) {
  RuntimeObject* pages = Sibling(button, "Pages");
  const int64_t next = PagePanelValueGetter(pages, 0) + 1;
  Set(pages, {{"Value", next % PagePanelCountGetter(pages, 0)}});
}

void Knock(RuntimeObject* button) { Announce(button, "The container's own button was pressed."); }

// Pages count from 1 here.
ControlDesign OnPage(int64_t page, ControlDesign control) {
  // The same property places a control on a page of a page panel and on a tab of a tab panel.
  // Index 1 is the page that TurnPage knows as Value 0.
  control.properties.emplace_back("TabPanelIndex", page);
  return control;
}

ControlDesign Paragraph(const std::string& name, Bounds bounds, const char* text) {
  return {.type = "DesktopLabel",
          .name = name,
          .bounds = bounds,
          .properties = {{"Caption", text}, {"Multiline", true}}};
}

// Each label gets the panel's own bounds, so the pages lie over one another and one shows at a
// time. "Pages" is the name by which TurnPage finds the panel.
ControlDesign Story(Bounds bounds) {
  ControlDesign panel = {.type = "DesktopPagePanel",
                         .name = "Pages",
                         .bounds = bounds,
                         .properties = {{"PanelCount", kStory.size()}}};
  for (int64_t page = 1; const char* text : kStory) {
    panel.controls.push_back(OnPage(page, Paragraph("Page" + std::to_string(page), bounds, text)));
    ++page;
  }
  return panel;
}

// A container is a class of its own, designed from its own corner.
ControlDesign Container(Bounds bounds) {
  // The class has to be defined before a control of type "Door" can be made. Its controls are
  // placed from 0, 0: in a height of 180 the button takes 146 to 180.
  DefineWindow(
      {.name = "Door",
       .base = "DesktopContainer",
       .bounds = {0, 0, bounds.width, bounds.height},
       .controls = {Paragraph("Sign", {0, 0, bounds.width, 100},
                              "A container is designed like a window and used like a control."),
                    {.type = "DesktopButton",
                     .name = "Knock",
                     .bounds = {{0, bounds.height - 34, bounds.width, 34}},
                     .properties = {{"Caption", "&Knock"}},
                     .handlers = {{"Pressed", Knock}}}}});
  return {.type = "Door", .name = "Container", .bounds = bounds};
}

}  // namespace

// The line break in TabDefinition parts the two captions, and their order gives the indexes 1 and
// 2 used below. The Next button is on the first tab but on no page of the panel, so it stays in
// view when the page turns.
ControlDesign Panels(Cell cell) {
  const ControlDesign next = {.type = "DesktopButton",
                              .name = "Next",
                              .bounds = cell.Row(202, 34),
                              .properties = {{"Caption", "&Next page"}},
                              .handlers = {{"Pressed", TurnPage}}};
  return {.type = "DesktopTabPanel",
          .name = "Tabs",
          .bounds = cell.Whole(),
          .properties = {{"TabDefinition", "&Pages\n&Container"}},
          .controls = {OnPage(1, Story(cell.Row(56, 100))), OnPage(1, next),
                       OnPage(2, Container(cell.Row(56, 180)))}};
}

}  // namespace gallery
