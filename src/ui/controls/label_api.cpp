#include "vell/label.h"

#include "ui/control/caption_property.h"
#include "ui/control/control_router.h"
#include "ui/control/font_properties.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/label.h"
#include "values/color/color_object.h"

namespace vell {
namespace {

struct StaticTextControl : DataAwareControl {
  StaticText* Pane() const { return static_cast<StaticText*>(mPane); }

  FontProperties mFont;
  string mCaption;
  LabelAlignment mTextAlign = LabelAlignment::kLeft;
  Color mTextColor = 0;       // of the classic class
  ObjectHandle mColorObject;  // of the newer one
  bool mMultiline = false;
  bool mSelectable = false;
};

ClassDecl<StaticTextControl> LabelClass("Label", &RectControlClass,
                                        {"AcceleratorKey", "MouseDown", "MouseDrag", "MouseUp"});
ClassDecl<StaticTextControl> DesktopLabelClass("DesktopLabel", &DesktopUIControlClass,
                                               {"AcceleratorKey"});

// Plain black is what a label has by default, and stands for the theme's colour. A colour object
// converts itself in the application's code, which may close the label.
void ShowTextColor(StaticTextControl& label) {
  if (!label.mPane) return;
  const std::optional<SlotColor> choice = ColorAndModeInSlot(label.mColorObject, label.mTextColor);
  StaticText* pane = label.Pane();
  if (!choice || !pane) return;
  const bool isTheme = choice->color == 0 && choice->isSimple;
  pane->SetTextColor(isTheme ? std::nullopt : std::optional(RGBAColor(choice->color)));
}

}  // namespace
}  // namespace vell

using namespace vell;

void StaticTextCreatePane(RuntimeObject* self) {
  StaticTextControl* label = RecordOrRaise<StaticTextControl>(self);
  if (!label) return;
  StaticText* pane =
      NewStaticTextPane(PlaceOfControl(*label), &RouterOf<ControlRouter<>>(*label, LabelClass),
                        *label, GetControlFontStyle(label->mFont), label->mCaption);
  AdoptPane(*label, *pane);
  pane->SetTextAlignment(label->mTextAlign);
  pane->SetMultiline(label->mMultiline);
  pane->SetSelectable(label->mSelectable);
  ShowTextColor(*label);
  label->Bind();
}

void StaticTextDestructor(RuntimeObject* self) {
  StaticTextControl* label = RecordOrRaise<StaticTextControl>(self);
  if (!label) return;
  label->mFont.name = {};
  label->mCaption = {};
}

VELL_CAPTION_PROPERTY(StaticTextControl, LabelCaptionGetter, staticCaptionSetter)

void StaticTextSetString(RuntimeObject* self, stringStorage* text) {
  staticCaptionSetter(self, 0, text);
}

int64_t LabelTextAlignGetter(RuntimeObject* self, uint32_t) {
  StaticTextControl* label = RecordOrRaise<StaticTextControl>(self);
  return label ? static_cast<int64_t>(label->mTextAlign) : 0;
}

void staticTextAlignSetter(RuntimeObject* self, uint32_t, int64_t alignment) {
  StaticTextControl* label = RecordOrRaise<StaticTextControl>(self);
  if (!label) return;
  label->mTextAlign = static_cast<LabelAlignment>(static_cast<int16_t>(alignment));
  if (StaticText* pane = label->Pane()) pane->SetTextAlignment(label->mTextAlign);
}

uint32_t LabelTextColorGetter(RuntimeObject* self, uint32_t) {
  return GetField<&StaticTextControl::mTextColor>(self);
}

void staticTextColorSetter(RuntimeObject* self, uint32_t color) {
  StaticTextControl* label = RecordOrRaise<StaticTextControl>(self);
  if (!label) return;
  label->mTextColor = color;
  ShowTextColor(*label);
}

RuntimeObject* DesktopLabel_TextColorGetter(RuntimeObject* self) {
  return GetField<&StaticTextControl::mColorObject>(self);
}

void DesktopLabel_TextColorSetter(RuntimeObject* self, RuntimeObject* color) {
  StaticTextControl* label = RecordOrRaise<StaticTextControl>(self);
  if (!label) return;
  label->mColorObject = ObjectHandle(color);
  ShowTextColor(*label);
}

bool LabelMultiLineGetter(RuntimeObject* self, uint32_t) {
  return GetField<&StaticTextControl::mMultiline>(self);
}

void StaticTextMultilineSetter(RuntimeObject* self, uint32_t, bool value) {
  StaticTextControl* label = RecordOrRaise<StaticTextControl>(self);
  if (!label) return;
  label->mMultiline = value;
  if (StaticText* pane = label->Pane()) pane->SetMultiline(value);
}

bool staticSelectableGetter(RuntimeObject* self, uint32_t) {
  return GetField<&StaticTextControl::mSelectable>(self);
}

void staticSelectableSetter(RuntimeObject* self, bool value) {
  StaticTextControl* label = RecordOrRaise<StaticTextControl>(self);
  if (!label) return;
  label->mSelectable = value;
  if (StaticText* pane = label->Pane()) pane->SetSelectable(value);
}

stringStorage* LabelTextFontGetter(RuntimeObject* self, uint32_t) {
  return GetFontProperty<StaticTextControl>(self, &FontProperties::name);
}

void staticTextFontSetter(RuntimeObject* self, stringStorage* name) {
  SetFontProperty<StaticTextControl>(self, &FontProperties::name, name);
}

uint8_t StaticTextUnitGetter(RuntimeObject* self, uint32_t) {
  StaticTextControl* label = RecordOrRaise<StaticTextControl>(self);
  return label ? label->mFont.unit : 0;
}

void StaticTextUnitSetter(RuntimeObject* self, uint8_t unit) {
  SetFontProperty<StaticTextControl>(self, &FontProperties::unit, unit);
}

VELL_FONT_PROPERTY(StaticTextControl, size, LabelTextSizeGetter, staticTextSizeSetter)
VELL_FONT_PROPERTY(StaticTextControl, bold, LabelBoldGetter, LabelBoldSetter)
VELL_FONT_PROPERTY(StaticTextControl, italic, LabelItalicGetter, LabelItalicSetter)
VELL_FONT_PROPERTY(StaticTextControl, underline, LabelUnderlineGetter, LabelUnderlineSetter)

VELL_BINDING_PROPERTY(mDataSource, StaticTextDataSourceGetter, StaticTextDataSourceSetter)
VELL_BINDING_PROPERTY(mDataField, LabelDataFieldGetter, StaticTextDataFieldSetter)
