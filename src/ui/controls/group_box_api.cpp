#include "vell/group_box.h"

#include "base/check.h"
#include "ui/control/caption_property.h"
#include "ui/control/control_router.h"
#include "ui/control/font_properties.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/group_box.h"

namespace vell {
namespace {

struct GroupBoxControl : RuntimeControl {
  GroupBox* Pane() const { return static_cast<GroupBox*>(mPane); }

  FontProperties mFont;
  string mCaption;
};

ClassDecl<GroupBoxControl> GroupBoxClass("GroupBox", &RectControlClass,
                                         {"MouseDown", "MouseDrag", "MouseUp"});
ClassDecl<GroupBoxControl> DesktopGroupBoxClass("DesktopGroupBox", &DesktopUIControlClass);

}  // namespace
}  // namespace vell

using namespace vell;

void GroupBoxCreatePane(RuntimeObject* self) {
  GroupBoxControl* group = RecordOrRaise<GroupBoxControl>(self);
  if (!group) return;
  AdoptPane(*group, *NewGroupBoxPane(PlaceOfControl(*group),
                                     &RouterOf<ControlRouter<>>(*group, GroupBoxClass),
                                     GetControlFontStyle(group->mFont), group->mCaption));
}

void groupBoxDestructor(RuntimeObject* self) {
  GroupBoxControl* group = RecordOrRaise<GroupBoxControl>(self);
  if (!group) return;
  group->mFont.name = {};
  group->mCaption = {};
}

stringStorage* groupCaptionGetter(RuntimeObject* self, uint32_t) {
  return VELL_CHECK_AS(self, "ctl") ? GetCaptionProperty<GroupBoxControl>(self) : nullptr;
}

void groupCaptionSetter(RuntimeObject* self, uint32_t, stringStorage* caption) {
  if (VELL_CHECK_AS(self, "ctl")) SetCaptionProperty<GroupBoxControl>(self, caption);
}

VELL_FONT_PROPERTY(GroupBoxControl, name, groupTextFontGetter, groupTextFontSetter)
VELL_FONT_PROPERTY(GroupBoxControl, size, groupTextSizeGetter, groupTextSizeSetter)
VELL_FONT_PROPERTY(GroupBoxControl, unit, GroupTextUnitGetter, GroupTextUnitSetter)
VELL_FONT_PROPERTY(GroupBoxControl, bold, groupBoldGetter, groupBoldSetter)
VELL_FONT_PROPERTY(GroupBoxControl, italic, groupItalicGetter, groupItalicSetter)
VELL_FONT_PROPERTY(GroupBoxControl, underline, groupUnderlineGetter, groupUnderlineSetter)
