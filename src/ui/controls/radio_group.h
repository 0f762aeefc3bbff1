#pragma once

#include <cstdint>
#include <vector>

#include "ui/control/font_properties.h"
#include "ui/controls/radio_control.h"

namespace vell {

class DesktopRadioGroup;

struct DesktopRadioGroupControl : RuntimeControl {
  DesktopRadioGroup* Pane() const;

  FontProperties mFont;
  std::vector<string> mInitialCaptions;
  int64_t mSelectedIndex = -1;
  bool mHorizontal = false;
};

extern ClassDecl<DesktopRadioGroupControl> DesktopRadioGroupClass;

class RadioGroupDelegate : public PaneDelegate {
 public:
  // An item was chosen by the user or from code, unless silently. `item` is its radio button.
  virtual void SelectionChanged(DesktopRadioGroup& /*group*/, RuntimeObject* /*item*/) {}
};

// The pane of a radio group. It has no widget: it lays out the panes of its items, which are pieces
// of it and report to it alone, in a row or a column. Any change may run the application's code, so
// callers hold an EventScope.
class DesktopRadioGroup final : public SubPane {
 public:
  // The delegate is not owned, and lives at least until the pane closes.
  DesktopRadioGroup(const PanePlace& place, RadioGroupDelegate* delegate,
                    DesktopRadioGroupControl& control);

  int64_t Count() const { return std::ssize(mItems); }

  // Borrowed. Null outside the items, and without a selection.
  RadioControl* ItemAt(int64_t index) const;
  RadioControl* SelectedItem() const { return ItemAt(SelectedIndex()); }

  // An index outside the items appends. False when the radio button has a pane already, or
  // belongs to a container that will give it one.
  bool InsertAt(int64_t index, RadioControl& radio);
  void CreateInitialItems();
  void RemoveAt(int64_t index);
  void RemoveAll();

  // -1 is no selection. Any other index outside the items changes nothing.
  int32_t SelectedIndex() const;
  void SetSelectedIndex(int32_t index);
  void SetSelectedIndexSilently(int32_t index);

  void SetFont(const FontStyle& font);
  void LayOutItems();

  void Close() override;
  // Drops from other programs come through the items' widgets.
  void AcceptDataDrop(const string& type) override;
  void AcceptFileDrop(const string& fileType) override;
  void SetBoundsAndLayout(const Rect& bounds, bool resizing) override;
  void SetTransparent(bool transparent) override;

 private:
  using Item = Handle<RadioControl>;

  // The items report to the group.
  class ItemDelegate final : public RadioButtonDelegate {
   public:
    explicit ItemDelegate(DesktopRadioGroup& group) : mGroup(group) {}
    void Action(RadioButton& selected) override { mGroup.ItemSelected(selected); }

   private:
    DesktopRadioGroup& mGroup;
  };

  void ItemSelected(RadioButton& selected);

  void CreateItemPane(RadioControl& radio, const FontProperties& font);
  void OfferForDrops(const SubPane& item);
  void LayOutRow(Graphics& metrics);
  void LayOutColumn(Graphics& metrics);

  DesktopRadioGroupControl& mControl;
  ItemDelegate mItemDelegate{*this};
  std::vector<Item> mItems;  // each has a pane
  bool mIsSelectingByCode = false;
  bool mIsSilent = false;
};

inline DesktopRadioGroup* DesktopRadioGroupControl::Pane() const {
  return static_cast<DesktopRadioGroup*>(mPane);
}

}  // namespace vell
