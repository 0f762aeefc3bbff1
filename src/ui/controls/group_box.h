#pragma once

#include "core/string/string.h"
#include "graphics/geometry/font_style.h"
#include "ui/control/control_pane.h"

namespace vell {

// The pane of a group box. A press that its delegate leaves unused goes to the panes behind it.
class GroupBox : public ControlPane {
 public:
  virtual void SetCaption(const string& caption) = 0;
  virtual void SetFont(const FontStyle& font) = 0;

  bool IsClickThrough() const override { return true; }

 protected:
  GroupBox(const PanePlace& place, PaneDelegate* delegate)
      : ControlPane(place, delegate, {.reportsDrags = true, .reportsWhileDisabled = true}) {}
};

// The delegate is not owned, and lives at least until the pane closes.
GroupBox* NewGroupBoxPane(const PanePlace& place, PaneDelegate* delegate, const FontStyle& font,
                          const string& caption);

}  // namespace vell
