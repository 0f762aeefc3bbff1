// The pane of a control whose behaviour a plug-in supplies. Whatever happens to it goes to its
// delegate, which hands it to the plug-in; the options say what the pane answers by itself.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/loop/background_task.h"
#include "ui/control/pane_creation.h"
#include "ui/pane/sub_pane.h"
#include "vell/plugin.h"

namespace vell {

class PluginControlPane;

// What the pane reports besides what every pane reports. Positions are in the coordinates of the
// outermost window.
class PluginControlDelegate : public PaneDelegate {
 public:
  // A widget of the plug-in's own to show in place of a drawing area, or null.
  virtual GtkWidget* OwnWidget(PluginControlPane& /*pane*/) { return nullptr; }

  virtual void Paint(PluginControlPane& /*pane*/, const GraphicsRef& /*graphics*/,
                     const std::vector<Rect>& /*areas*/) {}
  virtual bool WantsPaint(PluginControlPane& /*pane*/) { return false; }
  // Draws the control into another Graphics, whose (0, 0) is the control's corner. False leaves it
  // to Paint.
  virtual bool DrawInto(PluginControlPane& /*pane*/, const GraphicsRef& /*graphics*/) {
    return false;
  }

  // True from the press takes the mouse, so that drags and the release follow. Nothing when the
  // plug-in does not take presses at all.
  virtual std::optional<bool> Press(PluginControlPane& /*pane*/, Point /*position*/,
                                    uint32_t /*modifiers*/) {
    return std::nullopt;
  }
  virtual void Drag(PluginControlPane& /*pane*/, Point /*position*/) {}
  virtual void Release(PluginControlPane& /*pane*/, Point /*position*/) {}
  virtual void Hover(PluginControlPane& /*pane*/, Point /*position*/) {}
  virtual void Enter(PluginControlPane& /*pane*/) {}
  virtual void Exit(PluginControlPane& /*pane*/) {}
  virtual bool Wheel(PluginControlPane& /*pane*/, Point /*position*/, Points /*delta*/) {
    return false;
  }

  // Keys that the language's handlers left alone. True when the key was used.
  virtual bool Key(PluginControlPane& /*pane*/, uint8_t /*character*/, uint32_t /*keyCode*/,
                   uint32_t /*modifiers*/) {
    return false;
  }
  virtual bool KeyReleased(PluginControlPane& /*pane*/, uint32_t /*character*/,
                           uint32_t /*keyCode*/, uint32_t /*modifiers*/) {
    return false;
  }
  // Every key press, before the menus, the language's handlers or the window see it.
  virtual bool RawKey(PluginControlPane& /*pane*/, uint32_t /*keyCode*/, uint32_t /*modifiers*/) {
    return false;
  }

  // The menu bar asks the focused control first. Nothing leaves the item to the pane.
  virtual void EnableMenuItems(PluginControlPane& /*pane*/) {}
  virtual std::optional<bool> MenuAction(PluginControlPane& /*pane*/, RuntimeObject* /*item*/) {
    return std::nullopt;
  }

  virtual void FocusGained(PluginControlPane& /*pane*/) {}
  virtual void FocusLost(PluginControlPane& /*pane*/) {}
  // Nothing when the plug-in leaves it to the pane.
  virtual std::optional<bool> TakesFocus(PluginControlPane& /*pane*/) { return std::nullopt; }

  // 2 after enabling, 4 after showing or hiding, 8 after moving.
  virtual void StateNotification(PluginControlPane& /*pane*/, int32_t /*what*/) {}
  // With the widget's new scale factor.
  virtual void ScaleChanged(PluginControlPane& /*pane*/, double /*scale*/) {}
  virtual void Closing(PluginControlPane& /*pane*/) {}
  // Every 10 milliseconds while the pane is open, when `wantsIdle` was given.
  virtual void Idle(PluginControlPane& /*pane*/) {}
};

struct PluginControlOptions {
  uint32_t flags = 0;  // kPluginControl... of vell/plugin.h
  bool wantsIdle = false;
};

class PluginControlPane : public SubPane {
 public:
  void Close() override;
  void ControlClosing() override;

  void Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) override;
  void DrawContentInto(const GraphicsRef& graphics) override;
  void ScaleFactorChanged(double scale) override;
  bool IsClickThrough() const override { return true; }
  bool SetsOwnCursor() const override { return Has(kPluginControlAdjustCursor); }
  bool MouseDown(const MouseEventInfo& event) override;
  void MouseDrag(Points x, Points y) override;
  void MouseUp(Points x, Points y) override;
  void MouseMove(Points x, Points y) override;
  void MouseEnter() override;
  void MouseExit() override;
  bool MouseWheel(Points x, Points y, Points deltaX, Points deltaY) override;

  bool AcceptFocus() override;
  bool AcceptsTabKey(TabDirection) override;
  bool GetFocusRingBounds(Rect& bounds) override;
  void GotFocus() override;
  void LostFocus() override;
  bool KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) override;
  bool KeyUp(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers) override;
  bool UnfilteredKeyDown(uint32_t keyCode, uint32_t modifiers) override;
  void EnableMenuItems() override;
  bool MenuAction(RuntimeObject* item) override;

  void SetBounds(const Rect& bounds, BoundsOptions options = {}) override;
  void ShowWidget(bool show) override;
  void StateChanged(PaneState state) override;

 protected:
  // The delegate is not owned, and lives at least until the pane closes.
  PluginControlPane(const PanePlace& place, PluginControlDelegate* delegate,
                    PluginControlOptions options);
  ~PluginControlPane() override;

  PluginControlDelegate* Router() const { return LiveDelegate<PluginControlDelegate>(); }

 private:
  class IdleTask;

  bool Has(uint32_t flag) const { return (mOptions.flags & flag) != 0; }

  PluginControlOptions mOptions;
  std::unique_ptr<IdleTask> mIdleTask;
  bool mCloseReported = false;
};

PluginControlPane* NewPluginControlPane(const PanePlace& place, PluginControlDelegate* delegate,
                                        PluginControlOptions options);

}  // namespace vell
