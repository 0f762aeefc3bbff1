#pragma once

#include "ui/window/runtime_view.h"
#include "ui/window/window.h"

namespace vell {

// The pane of one of the application's windows, as against a dialog of the library's own.
class RuntimeWindow : public Window {
 public:
  using Window::Window;
  bool IsRuntimeWindow() const override { return true; }
};

// The pane of a language window: it turns what the desktop reports into the window's events. It
// holds a reference to the view until it closes, and fires nothing after that.
class RuntimeViewWindow final : public RuntimeWindow {
 public:
  // Becomes the view's pane. It has no controls yet: see OpenWindowPane.
  RuntimeViewWindow(RuntimeView& view, const WindowOptions& options);

  RuntimeObject* GetLanguageObject() const override { return mView.Get(); }

  // Fires "Closing" of all controls and then of the window. Nobody is asked: see CloseRunView.
  void Close() override;

  void Activate() override;
  void Deactivate() override;
  bool CloseRequest() override;
  void Moved() override;
  void Resizing(const Rect& bounds) override;
  void Resized() override;
  void Minimized() override;
  void Maximized() override;
  void Restored() override;
  void ScaleFactorChanged(double scale) override;
  SizeLimits GetSizeLimits() const override;

  void Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) override;

  bool KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) override;
  bool UnicodeKeyDown(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers) override;
  bool KeyUp(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers) override;

  bool MouseDown(const MouseEventInfo& event) override;
  void MouseDrag(Points x, Points y) override;
  void MouseUp(Points x, Points y) override;
  bool ContextualClick(const MouseEventInfo& event) override;
  bool ContextualMenuAt(Points x, Points y) override;

  // Sends the controls their exits, then their entries and moves, and the window its move.
  void MouseMove(Points x, Points y) override;
  bool MouseWheel(Points x, Points y, Points deltaX, Points deltaY) override;
  void WindowMouseEnter() override;
  void WindowMouseExit() override;
  void WindowMouseMove(Points x, Points y) override;

  bool DragEnter(DragItemObject* item) override;
  bool DragOver(DragItemObject* item, Points x, Points y) override;
  void DragExit(DragItemObject* item) override;
  void DropObject(DragItemObject* item, Points x, Points y) override;

 private:
  ~RuntimeViewWindow() override;

  // The view, or null from the start of closing: an event fired on null does nothing.
  RuntimeView* OpenView() const { return IsClosing() ? nullptr : mView.Get(); }

  bool OfferKeyToViews(const string& key);
  bool FireMouseWheel(Points x, Points y, Points deltaX, Points deltaY);
  void FireCloseEvents();
  void ReleaseView();

  ViewHandle mView;
  // Activations and deactivations begun so far.
  uint32_t mActivationChanges = 0;
};

}  // namespace vell
