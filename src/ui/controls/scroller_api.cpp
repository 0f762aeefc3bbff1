/*
 * Gives the language its scroll bars and sliders as plain functions on runtime objects. A record
 * holds the properties from the start, and creating the pane builds a Scroller and replays the
 * record into it. From then on the range getters ask the pane, while the setters write to both.
 * Changes of value come back through the router, which raises "ValueChanged" on the control unless
 * it is suppressed.
 */
#include "vell/scroller.h"

#include <array>

#include "base/saturate.h"
#include "base/scoped_flag.h"
#include "core/exception/raise.h"
#include "core/object/event.h"
#include "ui/control/control_router.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/scroller.h"

namespace vell {
namespace {

using ValueChangedEvent = EventByName<void(int64_t oldValue)>;

// The delegate of the pane, which stands between the Scroller and the language's event. Both the
// newer and the classic class are given to the event, as a control may belong to either.
class RuntimeScrollerRouter final : public ControlRouter<ScrollerDelegate> {
 public:
  RuntimeScrollerRouter(RuntimeControl& control, const ClassDeclBase& newerClass,
                        const ClassDeclBase& classicClass)
      : ControlRouter(control, classicClass),
        mValueChanged(newerClass, classicClass, "ValueChanged") {}

  void ValueChanged(Scroller&, int64_t oldValue, int64_t) override {
    // The pane's value has changed all the same; just the event is left out.
    if (mIsSuppressed) return;
    // Lasts until this function returns, and so covers the handler. A handler that sets the value
    // again does not call itself.
    const ScopedFlag nested = Suppress();
    // A range that greyed the pane has taken its focus first, and what its LostFocus raised is
    // offered before this.
    HandOverPendingException();
    // The event carries the old value alone, though the pane reports the new one too.
    mValueChanged.Fire(&Control<RuntimeControl>(), oldValue);
  }

  // "ValueChanged" does not fire while the result lasts.
  ScopedFlag Suppress() { return ScopedFlag(mIsSuppressed); }

 private:
  const ValueChangedEvent mValueChanged;
  bool mIsSuppressed = false;
};

// Pairs the pane's getter and setter for one property, so that a property number can pick them
// from a table.
struct RangeProperty {
  int64_t (Scroller::*get)() const;
  void (Scroller::*set)(int64_t);
};

// By property parameter.
constexpr std::array<RangeProperty, 5> kRangeProperties = {{
    {&Scroller::GetMinimum, &Scroller::SetMinimum},
    {&Scroller::GetValue, &Scroller::SetValue},
    {&Scroller::GetMaximum, &Scroller::SetMaximum},
    {&Scroller::GetLineStep, &Scroller::SetLineStep},
    {&Scroller::GetPageStep, &Scroller::SetPageStep},
}};

// What the records of scroll bars and sliders share. A pane knows the range better.
struct ScrollerControl : RuntimeControl {
  // The cast relies on CreateScroller, which gives these records a Scroller as their pane. The
  // result is null while there is no pane, and callers must check.
  Scroller* Pane() const { return static_cast<Scroller*>(mPane); }

  // Indexed by the same property numbers as kRangeProperties, from which it takes its size. The
  // two must keep the same order.
  std::array<int64_t, kRangeProperties.size()> mRange = {};
  bool mLiveScroll = false;
};

struct ScrollBarControl : ScrollerControl {
  // Kept apart from the range: its property number is handled before the table is consulted.
  bool mExtraFlag = false;
};

struct SliderControl : ScrollerControl {
  TickStyle mTickStyle = TickStyle::kNone;
};

ClassDecl<ScrollBarControl> ScrollBarClass("ScrollBar", &RectControlClass,
                                           {"ValueChanged", "GotFocus", "LostFocus", "MouseDown",
                                            "MouseDrag", "MouseUp"});
ClassDecl<ScrollBarControl> DesktopScrollBarClass("DesktopScrollBar", &DesktopUIControlClass,
                                                  {"ValueChanged"});
ClassDecl<SliderControl> SliderClass("Slider", &RectControlClass,
                                     {"ValueChanged", "GotFocus", "LostFocus", "MouseDown",
                                      "MouseDrag", "MouseUp"});
ClassDecl<SliderControl> DesktopSliderClass("DesktopSlider", &DesktopUIControlClass,
                                            {"ValueChanged"});

// Makes the pane and brings it to the state of the record. The order of the setters below matters.
void CreateScroller(ScrollerControl& control, const ClassDeclBase& newerClass,
                    const ClassDeclBase& classicClass, Scroller::Kind kind, TickStyle tickStyle) {
  auto& router = RouterOf<RuntimeScrollerRouter>(control, newerClass, classicClass);
  auto* pane = new Scroller(PlaceOfControl(control), &router, kind);
  AdoptPane(control, *pane);
  // The pane starts at 0 to 100 with value 0, so a stored minimum of 10 already moves the value.
  // Such changes are part of the building and must not reach the language as events.
  const ScopedFlag building = router.Suppress();
  // The limits come before the value, which SetValue confines to them: 500 would end as 100 if the
  // maximum were not yet raised. A minimum of 200 is above the first maximum of 100, so the pane
  // holds it back until a maximum of 300 makes the range valid.
  pane->SetMinimum(control.mRange[kVellScrollMinimum]);
  pane->SetMaximum(control.mRange[kVellScrollMaximum]);
  pane->SetValue(control.mRange[kVellScrollValue]);
  // Must precede the page step, because SetPageStep redraws the marks and setting the style alone
  // does not.
  pane->SetTickStyle(tickStyle);
  pane->SetLineStep(control.mRange[kVellScrollLineStep]);
  pane->SetPageStep(control.mRange[kVellScrollPageStep]);
  // The wheel step is narrower than the record's field, so a huge line step is cut to the largest
  // int32_t instead of wrapping.
  pane->SetWheelStep(Saturate<int32_t>(control.mRange[kVellScrollLineStep]));
}

int64_t GetRangeProperty(RuntimeObject* self, uint32_t which) {
  const auto* control = RecordOrRaise<ScrollerControl>(self);
  // The bounds check protects both the table and the record's array. An unknown number reads as 0.
  if (!control || which >= kRangeProperties.size()) return 0;
  const Scroller* pane = control->Pane();
  // The pane's answer can differ from the record's: 150 set on a range up to 100 leaves 150 in the
  // record, but the pane reports 100. The user's scrolling shows in the pane alone.
  return pane ? (pane->*kRangeProperties[which].get)() : control->mRange[which];
}

// The record keeps as much of the value as a Stored holds; the pane gets all of it.
template <typename Stored>
void SetRangeProperty(RuntimeObject* self, uint32_t which, int64_t value) {
  auto* control = RecordOrRaise<ScrollerControl>(self);
  if (!control || which >= kRangeProperties.size()) return;
  // With int32_t as Stored, 4294967301 is kept as 5. The record is written before the pane is
  // told, since the pane's setter may run a handler and the pane may be gone afterwards.
  control->mRange[which] = static_cast<Stored>(value);
  if (Scroller* pane = control->Pane()) (pane->*kRangeProperties[which].set)(value);
}

}  // namespace
}  // namespace vell

using namespace vell;

void ScrollBarCreatePane(RuntimeObject* self) {
  if (auto* scrollBar = RecordOrRaise<ScrollBarControl>(self)) {
    // Newer class first, then the classic one. Both parameters have the same type, so the compiler
    // would not notice a swap.
    CreateScroller(*scrollBar, DesktopScrollBarClass, ScrollBarClass, Scroller::Kind::kScrollBar,
                   TickStyle::kNone);
  }
}

void SliderCreatePane(RuntimeObject* self) {
  if (auto* slider = RecordOrRaise<SliderControl>(self)) {
    CreateScroller(*slider, DesktopSliderClass, SliderClass, Scroller::Kind::kSlider,
                   slider->mTickStyle);
  }
}

// The router goes with the record.
void scrollBarDestructor(RuntimeObject*) {}
void sliderDestructor(RuntimeObject*) {}

int64_t scrollerPropGetter(RuntimeObject* self, uint32_t which) {
  // Answered before the range lookup, because the flag has no entry in the table. It reads as 0 or
  // 1.
  if (which == kVellScrollExtraFlag) return GetField<&ScrollBarControl::mExtraFlag>(self);
  return GetRangeProperty(self, which);
}

void scrollerPropSetter(RuntimeObject* self, uint32_t which, int64_t value) {
  // A scroll bar's record keeps 32 bits of each range value, while a slider's keeps all 64.
  if (which != kVellScrollExtraFlag) return SetRangeProperty<int32_t>(self, which, value);
  // The lowest byte decides: 256 clears the flag and 257 sets it.
  SetField<&ScrollBarControl::mExtraFlag>(self, static_cast<uint8_t>(value) != 0);
}

// Needs no special case, as the slider's record has no extra flag. Numbers outside the table read
// as 0.
int64_t SliderPropGetter(RuntimeObject* self, uint32_t which) {
  return GetRangeProperty(self, which);
}

void SliderPropSetter(RuntimeObject* self, uint32_t which, int64_t value) {
  SetRangeProperty<int64_t>(self, which, value);
}

bool ScrollBarLiveScrollGetter(RuntimeObject* self) {
  return GetField<&ScrollBarControl::mLiveScroll>(self);
}

void ScrollerLiveScrollSetter(RuntimeObject* self, uint32_t, bool value) {
  SetField<&ScrollBarControl::mLiveScroll>(self, value);
}

bool SliderLiveScrollGetter(RuntimeObject* self) {
  return GetField<&SliderControl::mLiveScroll>(self);
}

void SliderLiveScrollSetter(RuntimeObject* self, uint32_t, bool value) {
  SetField<&SliderControl::mLiveScroll>(self, value);
}

int64_t SliderTickStyleGetter(RuntimeObject* self) {
  return static_cast<int64_t>(GetField<&SliderControl::mTickStyle>(self));
}

void SliderTickStyleSetter(RuntimeObject* self, uint32_t, int8_t style) {
  auto* slider = RecordOrRaise<SliderControl>(self);
  if (!slider) return;
  // The code is stored unchecked, so an unlisted one such as 7 is kept and read back as 7.
  slider->mTickStyle = static_cast<TickStyle>(style);
  // Without a pane the record is enough, since SliderCreatePane passes the style on later.
  if (Scroller* pane = slider->Pane()) pane->SetTickStyle(slider->mTickStyle);
}
