#include "standin/colors.h"
#include "standin/properties.h"
#include "vell/label.h"

namespace standin {
namespace {

// A design gives a Color where the newer class takes an object.
void SetColorAsGroup(RuntimeObject* self, uint32_t, uint32_t color) {
  DesktopLabel_TextColorSetter(self, NewColorGroup(color));
}

Class LabelClass(const char* name, const char* base, std::vector<const char*> events,
                 Property textColor) {
  return {
      .name = name,
      .base = base,
      .destructor = StaticTextDestructor,
      .events = std::move(events),
      .handlers = {{"CreatePane", StaticTextCreatePane}},
      .properties = {{"Caption", "s", LabelCaptionGetter, staticCaptionSetter},
                     {"TextAlign", "i8", LabelTextAlignGetter, staticTextAlignSetter},
                     std::move(textColor),
                     {"Multiline", "b", LabelMultiLineGetter, StaticTextMultilineSetter},
                     {"Selectable", "b", staticSelectableGetter,
                      kWithParameter<staticSelectableSetter>},
                     {"DataSource", "s", StaticTextDataSourceGetter, StaticTextDataSourceSetter},
                     {"DataField", "s", LabelDataFieldGetter, StaticTextDataFieldSetter},
                     {"TextFont", "s", LabelTextFontGetter, kWithParameter<staticTextFontSetter>},
                     {"TextSize", "f4", LabelTextSizeGetter, staticTextSizeSetter},
                     {"TextUnit", "u1", StaticTextUnitGetter, kWithParameter<StaticTextUnitSetter>},
                     {"Bold", "b", LabelBoldGetter, LabelBoldSetter},
                     {"Italic", "b", LabelItalicGetter, LabelItalicSetter},
                     {"Underline", "b", LabelUnderlineGetter, LabelUnderlineSetter}},
  };
}

const BuiltInClasses kLabels = {
    LabelClass("Label", "RectControl", {"AcceleratorKey", "MouseDown", "MouseDrag", "MouseUp"},
               {"TextColor", "c", LabelTextColorGetter, kWithParameter<staticTextColorSetter>}),
    LabelClass("DesktopLabel", "DesktopUIControl", {"AcceleratorKey"},
               {"TextColor", "c", nullptr, SetColorAsGroup}),
};

}  // namespace
}  // namespace standin
