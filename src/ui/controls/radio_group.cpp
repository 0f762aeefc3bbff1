/*
 * Keeps the radio buttons of a group, gives each a pane and lays the panes out in a row or a
 * column. An item gets its pane before it enters mItems and leaves mItems before the pane closes,
 * so code that walks the items uses their panes without a test. A choice comes back from an item's
 * pane to ItemSelected, which updates the records, moves the focus and tells the delegate. Two
 * flags steer it: mIsSilent holds back the report, and mIsSelectingByCode the change of focus.
 */
#include "ui/controls/radio_group.h"

#include <algorithm>
#include <span>
#include <utility>

#include "base/scoped_flag.h"
#include "graphics/drawing/graphics.h"
#include "ui/pane/event_scope.h"
#include "ui/transfer/drop_destination.h"

namespace vell {

ClassDecl<DesktopRadioGroupControl> DesktopRadioGroupClass("DesktopRadioGroup",
                                                           &DesktopUIControlClass);

namespace {

constexpr double kIndicatorWidth = 20;
constexpr double kColumnSpacing = 12;
constexpr double kMinimumRowHeight = 20;
constexpr double kRowSpacing = 2;

void CloseItemPane(RadioControl& item) {
  // The record forgets the pane before it closes, so code that runs during the closing finds none.
  // The item must have a pane, as nothing here tests for null.
  SubPane* pane = std::exchange(item.mPane, nullptr);
  pane->ShowWidget(false);
  pane->Close();
}

}  // namespace

DesktopRadioGroup::DesktopRadioGroup(const PanePlace& place, RadioGroupDelegate* delegate,
                                     DesktopRadioGroupControl& control)
    : SubPane(place.parent, place.bounds, place.panelIndex), mControl(control) {
  SetDelegate(delegate);
}

RadioControl* DesktopRadioGroup::ItemAt(int64_t index) const {
  return index >= 0 && index < Count() ? mItems[index].Get() : nullptr;
}

bool DesktopRadioGroup::InsertAt(int64_t index, RadioControl& radio) {
  if (radio.mPane || radio.mWindow) return false;
  CreateItemPane(radio, radio.mFont);
  // With three items, index 1 stays as it is, while 3, 7 and -1 all become 3, the end.
  if (!ItemAt(index)) index = Count();
  mItems.emplace(mItems.begin() + index, &radio);
  // The arrow keys go through the items in the order of the group's children, which is to be the
  // order shown.
  for (const Item& later : std::span(mItems).subspan(index + 1)) {
    // Inserting X at 1 into A, B, C first gives the children A, B, C, X. Taking out B and C and
    // adding them again in turn gives A, X, B, C.
    RemoveSubPane(later->mPane);
    AddSubPane(later->mPane);
  }
  LayOutItems();
  // Unlike a selection by index, it takes the focus, as a click would.
  if (radio.mValue) {
    const ScopedFlag silent(mIsSilent);
    radio.Pane()->SetValue(true);
  }
  return true;
}

void DesktopRadioGroup::CreateInitialItems() {
  // Closing the earlier items may have run code that closed the group, which must then get no new
  // panes.
  if (IsClosing()) return;
  for (const string& caption : mControl.mInitialCaptions) {
    const ObjectHandle object = DesktopRadioButtonClass.NewInstance();
    // Drops the remaining captions, but the items made so far are still laid out.
    if (!object) break;
    auto& radio = *RecordOrRaise<RadioControl>(object.Get());
    radio.mCaption = caption;
    CreateItemPane(radio, mControl.mFont);
    mItems.emplace_back(&radio);
  }
  LayOutItems();
}

void DesktopRadioGroup::CreateItemPane(RadioControl& radio, const FontProperties& font) {
  // The group's bounds are only a start. Both callers lay out the items afterwards.
  const PanePlace place = {this, mBounds, GetPanelIndex(), PaneRole::kPiece};
  radio.mTabPanelIndex = GetPanelIndex();
  radio.mPane =
      NewRadioButtonPane(place, &mItemDelegate, GetControlFontStyle(font), radio.mCaption, false);
  radio.mPane->SetTransparent(IsTransparent());
  radio.mPane->SetEnabled(GetOwnEnabled(), false);
  radio.mPane->SetVisible(GetOwnVisible());
  // Covers types that the group accepted before this item existed. AcceptDataDrop and
  // AcceptFileDrop see to the items already there.
  OfferForDrops(*radio.mPane);
}

void DesktopRadioGroup::AcceptDataDrop(const string& type) {
  SubPane::AcceptDataDrop(type);
  for (const Item& item : mItems) OfferForDrops(*item->mPane);
}

void DesktopRadioGroup::AcceptFileDrop(const string& fileType) {
  SubPane::AcceptFileDrop(fileType);
  for (const Item& item : mItems) OfferForDrops(*item->mPane);
}

void DesktopRadioGroup::OfferForDrops(const SubPane& item) {
  if (GetAcceptedDataTypes().empty() && GetAcceptedFileTypes().empty()) return;
  RegisterDropDestination(*this, item.GetWidget());
}

void DesktopRadioGroup::RemoveAt(int64_t index) {
  // Released last: its destructor may reach back into the group.
  const Item removed = std::move(mItems[index]);
  mItems.erase(mItems.begin() + index);
  CloseItemPane(*removed);
  // When the last item goes, the others keep their places. Removing index 2 of three leaves a
  // count of 2, so there is no new layout.
  if (index < Count()) LayOutItems();
}

void DesktopRadioGroup::RemoveAll() {
  // Emptied before the first pane closes, so code that runs meanwhile counts no items.
  const std::vector<Item> removed = std::exchange(mItems, {});
  for (const Item& item : removed) CloseItemPane(*item);
}

int32_t DesktopRadioGroup::SelectedIndex() const {
  const auto isOn = [](const Item& item) { return item->Pane()->GetValue(); };
  const auto found = std::find_if(mItems.begin(), mItems.end(), isOn);
  return found == mItems.end() ? -1 : static_cast<int32_t>(found - mItems.begin());
}

void DesktopRadioGroup::SetSelectedIndex(int32_t index) {
  if (const RadioControl* item = ItemAt(index)) {
    // The report arrives within SetValue, so the flag is still set when ItemSelected looks at it.
    const ScopedFlag byCode(mIsSelectingByCode);
    return item->Pane()->SetValue(true);
  }
  if (index != -1) return;
  for (const Item& item : mItems) {
    // Going off brings no call of ItemSelected, so the record is updated here.
    item->mValue = false;
    item->Pane()->SetValue(false);
  }
}

void DesktopRadioGroup::SetSelectedIndexSilently(int32_t index) {
  const ScopedFlag silent(mIsSilent);
  SetSelectedIndex(index);
}

void DesktopRadioGroup::ItemSelected(RadioButton& selected) {
  const EventScope scope(selected);
  // Holds on to the record while SetFocus runs code that may remove the item.
  Item chosen;
  for (const Item& item : mItems) {
    item->mValue = item->mPane == &selected;
    if (item->mValue) chosen = item;
  }
  if (!mIsSelectingByCode) selected.SetFocus();
  // The control that lost the focus may have chosen another item, which has been reported.
  if (mIsSilent || scope.Closed() || !selected.GetValue()) return;
  if (auto* router = LiveDelegate<RadioGroupDelegate>())
    router->SelectionChanged(*this, chosen.Get());
}

void DesktopRadioGroup::SetFont(const FontStyle& font) {
  for (const Item& item : mItems) item->Pane()->SetFont(font);
  LayOutItems();
}

void DesktopRadioGroup::LayOutItems() {
  // Returning for an empty group also protects LayOutRow, where size() - 1 would wrap round to a
  // huge number.
  const GraphicsRef metrics = mItems.empty() ? nullptr : NewGraphics();
  if (!metrics) return;
  metrics->SetFontStyle(GetControlFontStyle(mControl.mFont));
  if (mControl.mHorizontal) return LayOutRow(*metrics);
  LayOutColumn(*metrics);
}

// The items are spaced evenly, so only the last may be narrower or wider than the rest.
void DesktopRadioGroup::LayOutRow(Graphics& metrics) {
  const auto widthOf = [&metrics](const Item& item) {
    return kIndicatorWidth + metrics.StringWidth(item->mCaption) + kColumnSpacing;
  };
  double widest = 0;
  for (const Item& item : std::span(mItems).first(mItems.size() - 1)) {
    widest = std::max(widest, widthOf(item));
  }

  // Captions 30, 50 and 90 wide need 62, 82 and 122 with indicator and spacing. The first two get
  // 82 each, so the items start at 0, 82 and 164 from the left, and the last is 122 wide.
  Points left = mBounds.left;
  for (const Item& item : mItems) {
    const double width = item == mItems.back() ? widthOf(item) : widest;
    item->mBounds = Rect::FromSize(left, mBounds.top, width, Height());
    item->mPane->SetBounds(item->mBounds);
    left += width;
  }
}

void DesktopRadioGroup::LayOutColumn(Graphics& metrics) {
  // A text height of 16 gives rows of 20 that start at 0, 22 and 44. A text height of 28 gives
  // rows of 28 that start at 0, 30 and 60.
  const double height = std::max<double>(kMinimumRowHeight, metrics.TextHeight());
  Points top = mBounds.top;
  for (const Item& item : mItems) {
    item->mBounds = Rect::FromSize(mBounds.left, top, Width(), height);
    item->mPane->SetBounds(item->mBounds);
    top += height + kRowSpacing;
  }
}

void DesktopRadioGroup::Close() {
  const EventScope scope(*this);
  // Unbound first, so that the destructor of an item finds a group without a pane.
  SubPane::Close();
  RemoveAll();
}

void DesktopRadioGroup::SetBoundsAndLayout(const Rect& bounds, bool resizing) {
  SubPane::SetBoundsAndLayout(bounds, resizing);
  // The items are placed from mBounds, so the base class has to take the new bounds first.
  LayOutItems();
}

void DesktopRadioGroup::SetTransparent(bool transparent) {
  SubPane::SetTransparent(transparent);
  for (const Item& item : mItems) item->mPane->SetTransparent(transparent);
}

}  // namespace vell
