#pragma once

#include <cstdint>
#include <optional>

#include "graphics/geometry/font_style.h"
#include "ui/databound/data_aware_pane.h"
#include "values/color/color.h"

namespace vell {

// Applications can store any other code too, which leaves the text where it is.
enum class LabelAlignment : int16_t { kLeft = 0, kCenter = 1, kRight = 2 };

// The pane of a label.
class StaticText : public DataAwarePane {
 public:
  virtual void SetCaption(const string& caption) = 0;
  virtual void SetFont(const FontStyle& font) = 0;
  virtual void SetTextAlignment(LabelAlignment alignment) = 0;

  // Without a colour the text has the theme's.
  virtual void SetTextColor(std::optional<RGBAColor> color) = 0;

  // Several lines are wrapped and start at the top; a single one is centred vertically.
  virtual void SetMultiline(bool multiline) = 0;
  virtual void SetSelectable(bool selectable) = 0;

  bool IsClickThrough() const override { return true; }

 protected:
  StaticText(const PanePlace& place, PaneDelegate* delegate, DataAwareControl& control)
      : DataAwarePane(place, delegate, control, BoundControlKind::kLabel, {.reportsDrags = true}) {}
};

// The delegate is not owned, and lives at least until the pane closes.
StaticText* NewStaticTextPane(const PanePlace& place, PaneDelegate* delegate,
                              DataAwareControl& control, const FontStyle& font,
                              const string& caption);

}  // namespace vell
