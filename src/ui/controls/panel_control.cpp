/*
 * Declares the two page panel classes and carries out their page operations through the pane. The
 * pane reports a new page to the router, which fires the event on the object. Without a pane the
 * operations do nothing, and a bad index raises before the pane is changed.
 */
#include "ui/controls/panel_control.h"

#include "core/exception/raise.h"
#include "core/object/event.h"

namespace vell {

ClassDecl<PagePanelControl> PagePanelClass("PagePanel", &RectControlClass);
ClassDecl<PagePanelControl> DesktopPagePanelClass("DesktopPagePanel", &DesktopUIControlClass);

namespace {

const Event<void()> kPanelChanged(DesktopPagePanelClass, "PanelChanged", PagePanelClass, "Change");

}  // namespace

void RuntimePanelRouter::PanelChanged() { kPanelChanged.Fire(&Control<PagePanelControl>()); }

// The pane counts from 1 and callers from 0, so a CurrentPanel of 3 comes back as 2.
int64_t PagePanelControl::CurrentIndex() const { return mPane ? mPane->CurrentPanel() - 1 : 0; }

void PagePanelControl::AppendPage(const string& caption) {
  if (!Pane()) return;
  mLastAddedPanelIndex = Pane()->PanelCount();
  Pane()->AddPanel(mLastAddedPanelIndex, caption);
}

void PagePanelControl::InsertPage(int64_t index, const string& caption) {
  if (!Pane()) return;
  // The count itself is a valid place, at the end: with 3 pages, 0 to 3 pass here, but
  // HasPageOrRaise takes only 0 to 2.
  if (index < 0 || index > Pane()->PanelCount()) {
    return RaiseFrameworkException(OutOfBoundsExceptionClass);
  }
  mLastAddedPanelIndex = index;
  Pane()->InsertPanel(index, caption);
}

void PagePanelControl::RemovePage(int64_t index) {
  if (HasPageOrRaise(index)) Pane()->RemovePanel(index);
}

bool PagePanelControl::HasPageOrRaise(int64_t index) const {
  if (!Pane()) return false;
  if (index >= 0 && index < Pane()->PanelCount()) return true;
  RaiseFrameworkException(OutOfBoundsExceptionClass);
  return false;
}

}  // namespace vell
