// The header's paint events, and the pane operations that keep the list's own child panes, the
// header and the in-place editor, in step with it.

#include "ui/listbox/cell_listbox.h"

#include "core/exception/raise.h"
#include "ui/listbox/list_box_header.h"
#include "ui/listbox/list_box_paint_pass.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/weak_pane.h"

namespace vell {

// One drawing paints many panes: the header's handlers start with nothing pending from one drawn
// before it, the list's rows among them.
void CellListbox::BeginHeaderPaint() {
  RuntimeObject* control = GetLanguageObject();
  if (!kListPaintEvents.headerBackground.IsHandled(control) &&
      !kListPaintEvents.headerContent.IsHandled(control)) {
    return;
  }
  const EventScope scope(*this);
  HandOverPendingException();
}

bool CellListbox::PaintHeaderBackground(Graphics& graphics, const Rect& cell, int32_t column) {
  return FireHeaderPaint(HeaderPart::kBackground, graphics, cell, column);
}

bool CellListbox::PaintHeaderContent(Graphics& graphics, const Rect& cell, int32_t column) {
  return FireHeaderPaint(HeaderPart::kContent, graphics, cell, column);
}

bool CellListbox::FireHeaderPaint(HeaderPart part, Graphics& graphics, const Rect& cell,
                                  int32_t column) {
  RuntimeObject* control = GetLanguageObject();
  const auto& event = part == HeaderPart::kBackground ? kListPaintEvents.headerBackground
                                                      : kListPaintEvents.headerContent;
  const auto handler = event.Find(control);
  // As for the rows' handlers: none runs while an exception is pending.
  if (!handler || IsClosing() || IsExceptionPending()) return false;
  const EventScope scope(*this);
  const ObjectHandle keepAlive(control);
  const EventGraphics clipped(*this, graphics.shared_from_this(), cell,
                              part == HeaderPart::kBackground);
  RuntimeObject* object = clipped.Object();
  return object && handler(control, object, column);
}

void CellListbox::StateChanged(PaneState state) {
  if (state != PaneState::kShown) return NuListbox::StateChanged(state);
  const bool editorWasVisible = mCellEditor && mCellEditor->GetOwnVisible();
  NuListbox::StateChanged(state);
  ShowChildren(editorWasVisible);
}

void CellListbox::SetVisible(bool visible) {
  if (!visible) return SubPane::SetVisible(false);
  const bool editorWasVisible = mCellEditor && mCellEditor->GetOwnVisible();
  SubPane::SetVisible(true);
  ShowChildren(editorWasVisible);
}

// An editor that was hidden stays hidden, and so does the header of a list without headings.
void CellListbox::ShowChildren(bool editorWasVisible) {
  if (mCellEditor) {
    mCellEditor->SubPane::StateChanged(editorWasVisible ? PaneState::kShown : PaneState::kHidden);
  }
  if (ListBoxHeader* header = GetHeader()) header->SubPane::SetVisible(HasHeading());
}

void CellListbox::ShowWidget(bool show) {
  SubPane::ShowWidget(show);
  if (show) RecalculateColumns();
}

ChildContainer CellListbox::GetChildContainer(SubPane* /*child*/) { return {GetWidget()}; }

void CellListbox::MoveChildrenToParent() {
  const EventScope scope(*this);
  SubPane* parent = GetParent();
  if (!parent) return;
  for (const auto& weak : ReverseSnapshot(GetChildren())) {
    SubPane* child = weak.Get();
    const bool isOwn = child == GetVScrollbar() || child == GetHScrollbar() ||
                       child == GetHeader() || child == mCellEditor;
    if (child && !isOwn && child->GetRunControl()) child->SetParent(parent);
  }
}

}  // namespace vell
