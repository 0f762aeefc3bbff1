#pragma once

#include <memory>

#include "core/string/string.h"
#include "ui/pane/weak_pane.h"

namespace vell {

// A small undecorated window with one wrapped line of text, drawn as the theme draws tooltips.
// The help tags of controls are GTK's own tooltips; this one is for a pane that shows tips of
// its own, such as a list box over its cells, and for the application's free-standing tooltip.
// Main thread only.
class TooltipImp {
 public:
  // A hidden tooltip whose positions are relative to `parent`, a pane in a window. It shows 20
  // points below the point that it is given and stays until its owner hides or deletes it. A
  // tooltip whose parent has closed shows nothing.
  static std::unique_ptr<TooltipImp> Create(SubPane& parent);

  // The free-standing one, at positions on the screen. With auto-hide it hides as soon as the
  // pointer moves, or goes over it.
  static std::unique_ptr<TooltipImp> CreateFreeStanding();

  TooltipImp(const TooltipImp&) = delete;
  TooltipImp& operator=(const TooltipImp&) = delete;
  virtual ~TooltipImp() = default;

  // These take effect at the next Show.
  void SetAutoHide(bool autoHide) { mAutoHide = autoHide; }
  void SetText(string text) { mText = std::move(text); }

  // Shows the tooltip, or moves it, with its present text.
  virtual void Show(Points x, Points y) = 0;
  virtual void Hide() = 0;

  virtual bool IsShown() const = 0;

 protected:
  explicit TooltipImp(SubPane* parent) : mParent(parent), mIsFreeStanding(!parent) {}

  WeakPane<> mParent;
  const bool mIsFreeStanding;
  string mText;
  bool mAutoHide = true;
};

}  // namespace vell
