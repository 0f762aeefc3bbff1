// The controls that take text: a field, a field with a mask and a styled text area.

#include "examples/gallery/exhibits.h"
#include "vell/styled_text.h"
#include "vell/text_field.h"

namespace gallery {
namespace {

// StyleStory finds its words by position in this text, so a change here means counting again
// there.
constexpr const char* kStory = "Styled text\nA text area keeps fonts, sizes and colours.";
constexpr int64_t kCentered = 2;
constexpr uint32_t kTeal = 0x1C71D8;

void Echo(RuntimeObject* field) { Announce(field, "You wrote: " + Take(editTextGetter(field, 0))); }

// The message suits a mask whose open places all take digits, as the one for Phone does.
void RefuseDigit(RuntimeObject* field, stringStorage*, int64_t position) {
  Announce(field, "Only a digit fits at " + std::to_string(position) + '.');
}

// Bold and centred above, and some words in colour below.
void StyleStory(RuntimeObject* area) {
  // Positions count from 0 and are followed by a length. "Styled text" is 0 to 10 and the line
  // break is 11, so the second line starts at 12: "fonts" is at 30, "sizes" at 37 and "colours" at
  // 47.
  const Object styled = Own(StyledTextObjectGetter(area, 0));
  StyledTextSetBold(styled, 0, 11, true);
  StyledTextSetSize(styled, 0, 11, 16);
  // The 0 is the first paragraph, not a character, so the line below keeps its alignment.
  StyledTextSetAlignment(styled, 0, kCentered);
  StyledTextSetColor(styled, 47, 7, kTeal);
  StyledTextSetItalic(styled, 30, 5, true);
  StyledTextSetUnderline(styled, 37, 5, true);
}

}  // namespace

// Styled has to be on for StyleStory's work to show. The text area starts at 120 and leaves 14
// below it.
ControlDesign Texts(Cell cell) {
  std::vector<ControlDesign> controls = {
      {.type = "DesktopTextField",
       .name = "Name",
       .bounds = cell.Row(34, 34),
       .properties = {{"Hint", "Your name"}},
       .handlers = {{"TextChanged", Echo}}},
      {.type = "DesktopTextField",
       .name = "Phone",
       .bounds = cell.Row(76, 34),
       .properties = {{"Mask", "(###) ###-####"}},
       .handlers = {{"ValidationFailed", RefuseDigit}}},
      {.type = "DesktopTextArea",
       .name = "Story",
       .bounds = cell.Row(120, cell.height - 134),
       .properties = {{"Styled", true}, {"Text", kStory}},
       .handlers = {{"Opening", StyleStory}}},
  };
  return Group(cell, "Text", std::move(controls));
}

}  // namespace gallery
