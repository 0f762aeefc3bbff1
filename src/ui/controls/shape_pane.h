#pragma once

#include <cmath>
#include <utility>

#include "ui/control/control_pane.h"
#include "ui/control/runtime_control.h"

namespace vell {

// The pane of a control that is a plain figure. It has no window of its own, and a press that the
// control leaves unused goes to the panes behind it.
class ShapePane : public ControlPane {
 public:
  bool IsClickThrough() const override { return true; }
  // A press whose handler raised goes to none of the panes behind.
  bool MouseDown(const MouseEventInfo& event) override;
  void Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) final;
  void DrawContentInto(const GraphicsRef& graphics) final { SubPane::DrawContentInto(graphics); }

 protected:
  ShapePane(RuntimeControl& control, const ClassDeclBase& classicClass,
            MouseRules rules = {.reportsDrags = true});

  // The Graphics' settings are put back afterwards.
  virtual void PaintShape(Graphics& graphics) const = 0;
};

// How thick a figure's border or stroke is of a width: as thick whatever its sign, and not at all
// for one that is no number.
inline double StrokeWidth(double width) { return std::isnan(width) ? 0 : std::abs(width); }

// Stores a property of a figure, and has the figure redrawn.
template <typename Record, typename Field>
void SetShapeProperty(RuntimeObject* self, Field Record::*field, Field value) {
  Record* shape = RecordOrRaise<Record>(self);
  if (!shape) return;
  std::swap(shape->*field, value);
  if (shape->mPane) shape->mPane->Invalidate(true);
}

}  // namespace vell

// Defines the two entry points of a colour or a length of a figure.
#define VELL_SHAPE_PROPERTY(Record, field, Getter, Setter)                    \
  decltype(Record::field) Getter(RuntimeObject* self, uint32_t) {             \
    return GetField<&Record::field>(self);                                    \
  }                                                                           \
  void Setter(RuntimeObject* self, uint32_t, decltype(Record::field) value) { \
    SetShapeProperty(self, &Record::field, value);                            \
  }
