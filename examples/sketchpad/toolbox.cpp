/*
 * Builds the column of controls as a list of designs, stacked by fixed top positions, whose
 * handlers write straight into the shared Style. Tool and colour handlers then call the callback
 * so that other views can follow, while fill and width changes do not. Handlers that alter the
 * colour or width also invalidate the sample canvas, which reads the Style afresh whenever it
 * paints.
 */
#include "examples/sketchpad/toolbox.h"

#include "vell/check_box.h"
#include "vell/color.h"
#include "vell/control.h"
#include "vell/graphics.h"
#include "vell/radio_group.h"
#include "vell/scroller.h"

using namespace standin;

namespace sketchpad {
namespace {

constexpr int kMargin = 16;
constexpr int kInnerWidth = kToolboxWidth - 2 * kMargin;

constexpr int kPaletteColumns = 4;
// With a toolbox 160 wide, the inner width is 160 - 2 * 16 = 128, so a swatch is 128 / 4 = 32
// square. The division drops any remainder, so a column count that does not divide 128 leaves a
// strip at the right.
constexpr int kSwatchSize = kInnerWidth / kPaletteColumns;
constexpr uint32_t kOutlineColor = 0xADB5BD;

Bounds Row(int top, int height) { return {kMargin, top, kInnerWidth, height}; }

// The inset is taken off both sides: a swatch of 32 with inset 2 is drawn 28 wide. The outline
// comes last, since the fill would otherwise paint over it.
void FillAndOutline(RuntimeObject* g, uint32_t color, int inset) {
  constexpr int kRounding = 8;
  const double width = graphicsWidthGetter(g, 0) - 2 * inset;
  const double height = graphicsHeightGetter(g, 0) - 2 * inset;
  graphicsForeColorSetter(g, color);
  RuntimeGraphicsFillRoundRect(g, inset, inset, width, height, kRounding, kRounding);
  graphicsForeColorSetter(g, kOutlineColor);
  RuntimeGraphicsDrawRoundRect(g, inset, inset, width, height, kRounding, kRounding);
}

ControlDesign Heading(const char* caption, int top) {
  return {.type = "DesktopLabel",
          .name = std::string(caption) + "Heading",
          .bounds = Row(top, 20),
          .properties = {{"Caption", caption}, {"Bold", true}}};
}

// The handler outlives this call, so it holds its own copy of `chosen` but only a reference to
// `style`.
ControlDesign ToolChoice(Style& style, const Chosen& chosen, int top) {
  const auto changed = [&style, chosen](RuntimeObject* group, RuntimeObject* /*button*/) {
    // The index is cast as it is, so the captions below must stand in the order of Tool's values.
    style.tool = static_cast<Tool>(DesktopRadioGroup_SelectedIndexGetter(group));
    chosen();
  };
  return {.type = "DesktopRadioGroup",
          .name = "Tools",
          .bounds = Row(top, 125),
          .properties = {{"InitialValue", "Pen\nLine\nRectangle\nOval\nEraser"},
                         {"SelectedIndex", static_cast<int>(style.tool)}},
          .handlers = {{"SelectionChanged", changed}}};
}

ControlDesign FillChoice(Style& style, int top) {
  const auto changed = [&style](RuntimeObject* box) {
    style.isFilled = checkBoxValueGetter(box, 0);
  };
  return {.type = "DesktopCheckBox",
          .name = "Fill",
          .bounds = Row(top, 24),
          .properties = {{"Caption", "Fill shapes"}},
          .handlers = {{"ValueChanged", changed}}};
}

// The swatches are a control set: they share a name and handlers, and differ in their Index.
ControlDesign Swatch(Style& style, const Chosen& chosen, int index, int paletteTop) {
  const auto paint = [](RuntimeObject* swatch, RuntimeObject* g, RuntimeArray* /*areas*/) {
    FillAndOutline(g, kPalette[ControlIndexGetter(swatch, 0)], /*inset=*/2);
  };
  const auto mouseDown = [&style, chosen](RuntimeObject* swatch, int64_t /*x*/, int64_t /*y*/) {
    style.color = kPalette[ControlIndexGetter(swatch, 0)];
    RefreshSample(swatch);
    chosen();
    return true;
  };
  // Index 5 falls in column 1 of row 1: with the palette at 228, its left is 16 + 32 = 48 and its
  // top 228 + 32 = 260.
  return {
      .type = "DesktopCanvas",
      .name = "Swatch",
      .index = index,
      .bounds = {{kMargin + index % kPaletteColumns * kSwatchSize,
                  paletteTop + index / kPaletteColumns * kSwatchSize, kSwatchSize, kSwatchSize}},
      .handlers = {{"Paint", paint}, {"MouseDown", mouseDown}}};
}

ControlDesign OtherColorButton(Style& style, const Chosen& chosen, int top) {
  const auto pressed = [&style, chosen](RuntimeObject* button) {
    // The dialog writes through the pointer; when it returns false, nothing is repainted or
    // announced.
    if (!selectColor(&style.color, Str("Colour"))) return;
    RefreshSample(button);
    chosen();
  };
  return {.type = "DesktopButton",
          .name = "OtherColor",
          .bounds = Row(top, 32),
          .properties = {{"Caption", "Other…"}},
          .handlers = {{"Pressed", pressed}}};
}

ControlDesign WidthSlider(Style& style, int top) {
  const auto changed = [&style](RuntimeObject* slider, int64_t /*oldValue*/) {
    style.width = static_cast<int>(SliderPropGetter(slider, kVellScrollValue));
    RefreshSample(slider);
  };
  return {.type = "DesktopSlider",
          .name = "PenWidth",
          .bounds = Row(top, 34),
          .properties = {{"Maximum", kMaxPenWidth},
                         {"Minimum", kMinPenWidth},
                         {"Value", style.width},
                         {"LineStep", 1},
                         {"PageStep", 4}},
          .handlers = {{"ValueChanged", changed}}};
}

// Shows a squiggle in the chosen colour and width.
ControlDesign Sample(const Style& style, int top) {
  // The style is captured by reference and read at each paint, so invalidating the canvas is
  // enough to show a new colour or width.
  const auto paint = [&style](RuntimeObject*, RuntimeObject* g, RuntimeArray* /*areas*/) {
    FillAndOutline(g, kPaperColor, /*inset=*/0);
    Paint(g, Stroke{.style = {.color = style.color, .width = style.width},
                    .points = {{24, 38}, {48, 16}, {78, 48}, {104, 26}}});
  };
  return {.type = "DesktopCanvas",
          .name = "Sample",
          .bounds = Row(top, 64),
          .handlers = {{"Paint", paint}}};
}

}  // namespace

// Finds the canvas by name through the control's window, so the string must match the name that
// Sample gives its design.
void RefreshSample(RuntimeObject* control) {
  const Object window = Own(DesktopControl_WindowGetter(control));
  RuntimeControlInvalidate(Member(window, "Sample"), /*erase=*/false);
}

std::vector<ControlDesign> DesignToolbox(Style& style, const Chosen& chosen) {
  std::vector<ControlDesign> controls;
  controls.push_back(Heading("Tool", 12));
  controls.push_back(ToolChoice(style, chosen, 34));
  controls.push_back(FillChoice(style, 164));

  controls.push_back(Heading("Colour", 204));
  // Twelve colours make three rows, ending at 228 + 96 = 324, just above the button at 330. A
  // thirteenth would start a fourth row, down to 356, and overlap it unless everything below
  // moves.
  for (int index = 0; index < std::ssize(kPalette); ++index) {
    controls.push_back(Swatch(style, chosen, index, 228));
  }
  controls.push_back(OtherColorButton(style, chosen, 330));

  controls.push_back(Heading("Width", 380));
  controls.push_back(WidthSlider(style, 402));
  controls.push_back(Sample(style, 440));
  return controls;
}

}  // namespace sketchpad
