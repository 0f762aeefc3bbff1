#pragma once

#include <cstddef>
#include <vector>

#include "core/object/handle.h"

#include "ui/control/control_pane.h"
#include "ui/controls/tool_item.h"
#include "ui/pane/pane_delegate.h"

namespace vell {

class Menu;
class ToolbarImp;

class ToolbarDelegate : public PaneDelegate {
 public:
  // A button was clicked or toggled; a toggle's pushed state has followed first.
  virtual void ItemPressed(ToolbarImp& /*pane*/, ToolItemImp& /*item*/) {}

  // An entry of a drop-down button's menu was chosen, which goes nowhere else.
  virtual void DropDownChosen(ToolbarImp& /*pane*/, ToolItemImp& /*item*/, Menu& /*entry*/) {}
};

// The pane of a toolbar: a row of items above the window's content, whatever the toolbar's bounds
// say. It shows the items in the order of the toolbar's list, every kind of item at its own
// position, and keeps their objects alive while it shows them.
class ToolbarImp : public ControlPane {
 public:
  static ToolbarImp* Create(const PanePlace& place, ToolbarDelegate* delegate);

  size_t ItemCount() const { return mItems.size(); }

  // Null unless 0 <= position < ItemCount.
  ToolItemImp* GetItem(int64_t position) const;

  // Builds the item's widget from its present properties. The position is at most ItemCount.
  virtual void InsertItem(size_t position, ToolItemImp& item);
  void AppendItem(ToolItemImp& item) { InsertItem(ItemCount(), item); }

  // Does nothing unless 0 <= position < ItemCount.
  virtual void RemoveItemAt(int64_t position);

  // The first position of the item, or -1.
  int64_t PositionOf(const ToolItemImp& item) const;

  // A drop-down button's menu, or Nil.
  virtual void SetDropDownMenu(ToolItemImp& /*item*/, RuntimeObject* /*menu*/) {}

  // Replaces the icon of a drop-down button that is shown here in place, and stores it in the
  // item; true when the item is a drop-down button. Any other item is built again instead.
  virtual bool SetIcon(ToolItemImp& /*item*/, RuntimeObject* /*picture*/) { return false; }

  // Turns a toggle button that is shown here, which then reports it as the user's toggle does.
  // What the report of another toolbar left pending is offered to the application first.
  virtual void SetPushed(ToolItemImp& /*item*/, bool /*pushed*/) {}

  // The toolbar stands outside the content, in its window's top box, where no point of the content
  // can hit it, drawing the content leaves it out, and no container that its pane lies in takes
  // its widget.
  bool AcceptFocus() override { return false; }
  bool IsClickThrough() const override { return true; }
  void DrawContentInto(const GraphicsRef&) override {}
  bool HasOwnPlace() const override { return true; }

 protected:
  ToolbarImp(const PanePlace& place, ToolbarDelegate* delegate);

  // These tell the delegate; the pane may be gone on return.
  void ReportPress(ToolItemImp& item);
  void ReportDropDownChoice(ToolItemImp& item, Menu& entry);

 private:
  struct Shown {
    ToolItemImp* item;
    ObjectHandle object;  // the item's owner
  };

  std::vector<Shown> mItems;
};

}  // namespace vell
