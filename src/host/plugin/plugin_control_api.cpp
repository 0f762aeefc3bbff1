// Controls whose behaviour a plug-in supplies, and the calls with which plug-ins reach controls.

#include <vector>

#include "base/check.h"
#include "base/saturate.h"
#include "core/object/class_record.h"
#include "graphics/drawing/graphics_object.h"
#include "host/plugin/class_binding.h"
#include "host/plugin/control_callbacks.h"
#include "host/plugin/registration.h"
#include "ui/control/control_router.h"
#include "ui/control/pane_creation.h"
#include "ui/control/runtime_control.h"
#include "ui/controls/plugin_control_pane.h"
#include "ui/gtk/gtk.h"
#include "ui/pane/focus.h"
#include "ui/window/runtime_view.h"
#include "ui/window/window.h"
#include "vell/control.h"
#include "vell/object.h"
#include "vell/plugin.h"

namespace vell {
namespace {

// Whole and Short bring a coordinate into the integer type that the slots and arrays take. They
// saturate where it does not fit: 40000 points leave Short as 32767 instead of wrapping round to a
// negative number.
int32_t Whole(Points value) { return Saturate<int32_t>(value.value); }
int16_t Short(Points value) { return Saturate<int16_t>(value.value); }

// Whatever is not 0 counts as True, so a plug-in that answers 2 has handled the event just as one
// that answers 1.
bool Handled(uint8_t answer) { return answer != 0; }

// Hands what the pane reports to the plug-in's behaviour table.
class PluginControlRouter final : public ControlRouter<PluginControlDelegate> {
 public:
  // Dereferences the behaviour table at once and keeps a reference to it, not a copy. The record
  // must therefore come from CallableControl, which refuses one without a table, and the table
  // must outlive the router.
  PluginControlRouter(RuntimeControl& control, const LoadedControl& loaded)
      : ControlRouter(control), mVersion(loaded.ctl->version), mSlots(*loaded.behaviour) {}

  GtkWidget* OwnWidget(PluginControlPane&) override {
    return mSlots.controlHandle ? static_cast<GtkWidget*>(mSlots.controlHandle(Self())) : nullptr;
  }

  // Paint depends on this answer: once it finds no paint slot it calls redraw without testing it.
  bool WantsPaint(PluginControlPane&) override { return mSlots.paint || mSlots.redraw; }

  void Paint(PluginControlPane&, const GraphicsRef& graphics,
             const std::vector<Rect>& areas) override {
    // The wrapper is a local of this call, so it lasts until the slot has returned, whichever of
    // the two slots is taken.
    const PaintGraphics object(graphics);
    // With both slots there, paint wins. The redraw slot is told nothing of the areas.
    if (!mSlots.paint) return mSlots.redraw(Self(), object.Object());
    std::vector<int16_t> rectangles;
    // An area adds four numbers, top first: one from left 10, top 20 to right 110, bottom 50
    // becomes 20, 10, 50, 110.
    for (const Rect& area : areas) {
      rectangles.insert(rectangles.end(),
                        {Short(area.top), Short(area.left), Short(area.bottom), Short(area.right)});
    }
    // The count is of areas, not of numbers: two areas give eight numbers and a count of 2.
    // Without areas the plug-in gets null and 0.
    mSlots.paint(Self(), object.Object(), rectangles.empty() ? nullptr : rectangles.data(),
                 static_cast<int32_t>(areas.size()));
  }

  // False says that the plug-in has no slot for this and that nothing was drawn.
  bool DrawInto(PluginControlPane&, const GraphicsRef& graphics) override {
    if (!mSlots.drawInto) return false;
    const PaintGraphics object(graphics);
    mSlots.drawInto(Self(), object.Object());
    return true;
  }

  // An empty answer means that there is no slot to ask, which differs from the False of a plug-in
  // that was asked and declined. MenuAction and TakesFocus keep the same distinction.
  std::optional<bool> Press(PluginControlPane&, Point position, uint32_t modifiers) override {
    if (!mSlots.mouseDown) return std::nullopt;
    return Handled(mSlots.mouseDown(Self(), Whole(position.x), Whole(position.y),
                                    static_cast<int32_t>(modifiers)));
  }
  void Drag(PluginControlPane&, Point position) override {
    if (mSlots.mouseDrag) mSlots.mouseDrag(Self(), Whole(position.x), Whole(position.y));
  }
  void Release(PluginControlPane&, Point position) override {
    if (mSlots.mouseUp) mSlots.mouseUp(Self(), Whole(position.x), Whole(position.y));
  }
  void Hover(PluginControlPane&, Point position) override {
    if (mSlots.mouseMove) mSlots.mouseMove(Self(), Whole(position.x), Whole(position.y));
  }
  void Enter(PluginControlPane&) override {
    if (mSlots.mouseEnter) mSlots.mouseEnter(Self());
  }
  void Exit(PluginControlPane&) override {
    if (mSlots.mouseExit) mSlots.mouseExit(Self());
  }
  bool Wheel(PluginControlPane&, Point position, Points delta) override {
    return mSlots.mouseWheel &&
           Handled(mSlots.mouseWheel(Self(), Whole(position.x), Whole(position.y), Whole(delta)));
  }

  // The slot gets the low byte of the key code, so 0x17B arrives as 0x7B. KeyReleased and RawKey
  // pass the code on whole.
  bool Key(PluginControlPane&, uint8_t character, uint32_t keyCode, uint32_t modifiers) override {
    return mSlots.keyDown && Handled(mSlots.keyDown(Self(), character, keyCode & 0xFF,
                                                    static_cast<int32_t>(modifiers)));
  }
  bool KeyReleased(PluginControlPane&, uint32_t character, uint32_t keyCode,
                   uint32_t modifiers) override {
    return mSlots.keyUp &&
           Handled(mSlots.keyUp(Self(), static_cast<int32_t>(character),
                                static_cast<int32_t>(keyCode), static_cast<int32_t>(modifiers)));
  }

  // The version is tested before the slot, so the slot of a control registered with a version
  // below 12 is not even read. TakesFocus does the same with version 8.
  bool RawKey(PluginControlPane&, uint32_t keyCode, uint32_t modifiers) override {
    return mVersion >= 12 && mSlots.unfilteredKeyDown &&
           Handled(mSlots.unfilteredKeyDown(Self(), static_cast<int32_t>(keyCode),
                                            static_cast<int32_t>(modifiers)));
  }

  void EnableMenuItems(PluginControlPane&) override {
    if (mSlots.enableMenuItems) mSlots.enableMenuItems(Self());
  }
  std::optional<bool> MenuAction(PluginControlPane&, RuntimeObject* item) override {
    if (!mSlots.menuAction) return std::nullopt;
    return Handled(mSlots.menuAction(Self(), item));
  }

  void FocusGained(PluginControlPane&) override {
    if (mSlots.gainedFocus) mSlots.gainedFocus(Self());
  }
  void FocusLost(PluginControlPane&) override {
    if (mSlots.lostFocus) mSlots.lostFocus(Self());
  }
  std::optional<bool> TakesFocus(PluginControlPane&) override {
    if (mVersion < 8 || !mSlots.acceptFocus) return std::nullopt;
    return Handled(mSlots.acceptFocus(Self()));
  }

  void StateNotification(PluginControlPane&, int32_t what) override {
    if (mSlots.stateNotification) mSlots.stateNotification(Self(), what);
  }
  void ScaleChanged(PluginControlPane&, double scale) override {
    if (mSlots.scaleFactorChanged) mSlots.scaleFactorChanged(Self(), scale);
  }
  void Closing(PluginControlPane&) override {
    if (mSlots.close) mSlots.close(Self());
  }
  void Idle(PluginControlPane&) override {
    if (mSlots.idle) mSlots.idle(Self());
  }

 private:
  // Slots get the control as a borrowed object: no reference is taken for them here.
  RuntimeObject* Self() const { return &Control<RuntimeControl>(); }

  uint32_t mVersion;
  const PluginControlBehaviour& mSlots;
};

struct ControlInChain {
  LoadedControl* loaded = nullptr;
  const RuntimeClass* record = nullptr;  // the class that the plug-in registered
};

// The registered control of the class or of its nearest ancestor that is one.
ControlInChain FindControlInChain(const RuntimeClass* record) {
  for (; record; record = record->base) {
    if (!record->name) continue;
    if (const LoadedControl* loaded = FindLoadedControl(record->name)) {
      return {const_cast<LoadedControl*>(loaded), record};
    }
  }
  return {};
}

// The control's plug-in record, when it has one that can be called.
const LoadedControl* CallableControl(const RuntimeControl& control) {
  const LoadedControl* loaded = control.mPluginControl;
  return loaded && loaded->ctl && loaded->behaviour ? loaded : nullptr;
}

}  // namespace
}  // namespace vell

using namespace vell;

// Ties a new control to its plug-in, then runs the plug-in's own constructor. A failed check
// returns early, and the plug-in's constructor is then not called.
void CustomControlConstructor(RuntimeObject* self) {
  RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return;
  control->mEnabled = true;
  const ControlInChain found = FindControlInChain(self->classPtr);
  if (!VELL_CHECK_AS(found.loaded, "loadedctl")) return;
  // Without a place for the plug-in's data, the plug-in would write it over the object.
  if (!VELL_CHECK_FORMAT(found.loaded->ctl && IsPluginDataPlaced(found.loaded->ctl->forSystemUse),
                         "controlPtr->ctl->forSystemUse", "Class '%s' offset not calculated",
                         found.record->name)) {
    return;
  }
  // The field must be set before the next line, since CallableControl reads the record from it.
  control->mPluginControl = found.loaded;
  const LoadedControl* loaded = CallableControl(*control);
  if (!VELL_CHECK_AS(loaded, "loadedctl->behaviour")) return;
  if (loaded->behaviour->constructor) loaded->behaviour->constructor(self);
}

// Builds the pane with a router that leads to the plug-in's slots. A control whose constructor
// found no callable record stops at the check and gets no pane.
void CustomControlCreatePane(RuntimeObject* self) {
  RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return;
  const LoadedControl* loaded = CallableControl(*control);
  if (!VELL_CHECK_AS(loaded, "loadedctl")) return;
  // Idle calls are asked for just when the plug-in has a slot to receive them.
  const PluginControlOptions options{.flags = loaded->ctl->flags,
                                     .wantsIdle = loaded->behaviour->idle != nullptr};
  AdoptPane(*control,
            *NewPluginControlPane(PlaceOfControl(*control),
                                  &RouterOf<PluginControlRouter>(*control, *loaded), options));
  // Transparency was kept on the control until now, and a new pane has to be told of it.
  if (control->mPane) control->mPane->SetTransparent(control->mTransparent);
  // The open slot comes last, so a plug-in that asks there for the control's bounds, handle or
  // graphics is answered from the adopted pane.
  if (loaded->behaviour->open) loaded->behaviour->open(self);
}

void CustomControlDestructor(RuntimeObject* self) {
  RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return;
  // The pane is closed before the destructor slot runs, so that a close slot called on the way
  // still finds the plug-in's data undestroyed. A pane that is already closing is not closed a
  // second time.
  if (SubPane* pane = control->mPane; pane && !pane->IsClosing()) pane->Close();
  const LoadedControl* loaded = CallableControl(*control);
  if (loaded && loaded->behaviour->destructor) loaded->behaviour->destructor(self);
  // Closing may have deleted the pane: only the control's own field says whether it is there.
  if (SubPane* pane = control->mPane; pane && pane->GetRunControl() == control) {
    pane->SetRunControl(nullptr);
  }
}

namespace vell {

// Fills four numbers in the order top, left, bottom, right. Before there is a pane, the bounds
// kept on the control answer. For an object that is no control, `rect` stays as it was.
void GetControlBounds(RuntimeObject* object, int16_t* rect) {
  const RuntimeControl* control = AsControl(object);
  if (!control || !rect) return;
  const Rect& bounds = control->mPane ? control->mPane->GetBounds() : control->mBounds;
  rect[0] = Short(bounds.top);
  rect[1] = Short(bounds.left);
  rect[2] = Short(bounds.bottom);
  rect[3] = Short(bounds.right);
}

// Answers the control's own setting, from the pane once there is one. GetTabPanelVisible asks the
// pane whether it is shown instead, and is false without a pane.
bool GetControlVisible(RuntimeObject* object) {
  const RuntimeControl* control = AsControl(object);
  if (!control) return false;
  return control->mPane ? control->mPane->GetOwnVisible() : control->mVisible;
}

void SetControlVisible(RuntimeObject* object, bool visible) {
  if (AsControl(object)) ControlVisibleSetter(object, 0, visible);
}

bool GetTabPanelVisible(RuntimeObject* object) {
  const RuntimeControl* control = AsControl(object);
  return control && control->mPane && control->mPane->GetShown();
}

bool QUIMGetControlEnabled(RuntimeObject* object) {
  const RuntimeControl* control = AsControl(object);
  if (!control) return false;
  return control->mPane ? control->mPane->GetOwnEnabled() : control->mEnabled;
}

// The caller gets a reference of its own and has to release it.
stringStorage* QUIMGetControlName(RuntimeObject* object) {
  const RuntimeControl* control = AsControl(object);
  return control ? control->mName.Retain() : nullptr;
}

// The caller owns the object returned. Without a pane there is nothing to draw on, and the result
// is Nil.
RuntimeObject* QUIMGetControlGraphics(RuntimeObject* object) {
  const RuntimeControl* control = AsControl(object);
  if (!control || !control->mPane) return nullptr;
  return NewGraphicsObject(control->mPane->NewGraphics()).Release();
}

// Borrowed: the outermost window that shows the control.
RuntimeObject* getControlWindow(RuntimeObject* object) {
  const RuntimeControl* control = AsControl(object);
  if (!control || !control->mWindow) return nullptr;
  const Window* window = GetViewWindowPane(*control->mWindow);
  RuntimeView* outermost = window ? ViewOfWindow(window) : nullptr;
  return outermost ? outermost : control->mWindow;
}

// Borrowed: the control whose pane holds this control's, or Nil directly on a window.
RuntimeObject* QUIMGetControlParent(RuntimeObject* object) {
  const RuntimeControl* control = AsControl(object);
  if (!control || !control->mPane) return nullptr;
  const SubPane* parent = control->mPane->GetParent();
  if (!parent || parent->IsWindow()) return nullptr;
  return parent->GetRunControl();
}

void QUIMInvalidateControl(RuntimeObject* object) {
  const RuntimeControl* control = AsControl(object);
  if (control && control->mPane) control->mPane->Invalidate(true);
}

// Takes left before top, unlike the array that GetControlBounds fills.
void QUIMInvalidateControlRect(RuntimeObject* object, int32_t left, int32_t top, int32_t right,
                               int32_t bottom) {
  const RuntimeControl* control = AsControl(object);
  if (!control || !control->mPane) return;
  const Rect area = MakeRect(left, top, right, bottom);
  control->mPane->InvalidateRect(&area, true);
}

// True just when the control's own pane is the focus pane; focus in a pane inside it does not
// count.
bool QUIMGetControlFocus(RuntimeObject* object) {
  const RuntimeControl* control = AsControl(object);
  return control && control->mPane && GetFocusPane() == control->mPane;
}

// Giving focus up clears it just when this control holds it, so the call cannot take it from
// another control. Asking for focus that the control already has does nothing.
void QUIMSetControlFocus(RuntimeObject* object, bool focus) {
  const RuntimeControl* control = AsControl(object);
  if (!control || !control->mPane) return;
  const bool hasFocus = GetFocusPane() == control->mPane;
  if (focus && !hasFocus) control->mPane->SetFocus();
  if (!focus && hasFocus) SetFocusPane(nullptr);
}

void* QUIMGetWindowHandle(RuntimeObject* object) {
  const RuntimeView* view = AsView(object);
  const Window* window = view ? GetViewWindowPane(*view) : nullptr;
  return window ? window->GetGtkWindow() : nullptr;
}

// The pane's GTK widget, or null until the control has a pane.
void* QUIMGetControlHandle(RuntimeObject* object) {
  const RuntimeControl* control = AsControl(object);
  return control && control->mPane ? control->mPane->GetWidget() : nullptr;
}

void QUIMSetAccelerator(void*, void*) {}

}  // namespace vell
