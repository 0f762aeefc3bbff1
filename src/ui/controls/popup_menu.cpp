/*
 * Keeps the rows of a pop-up menu or combo box in mRows and mirrors each change into the widget
 * through the virtual Show and Hide methods. Texts are converted on the way in, so both sides hold
 * the same string. While code here changes the rows or the selection, mIsChangingRows is set and
 * WidgetChanged ignores what the widget signals. The delegate therefore hears of a selection when
 * SetSelection is asked to report, or when the widget changes by itself.
 */
#include "ui/controls/popup_menu.h"

#include <algorithm>
#include <utility>

#include "base/scoped_flag.h"
#include "core/string/string_functions.h"
#include "ui/gtk/gtk_text.h"
#include "ui/pane/event_scope.h"

namespace vell {

string PopupMenu::RowTextOf(const string& text) {
  const string utf8(ToGtkText(text), kEncodingUTF8);
  return Entry() ? utf8 : stripAmpersandsCopy(utf8);
}

void PopupMenu::PutRow(int32_t index, const string& text) {
  const ScopedFlag changing(mIsChangingRows);
  ShowRow(index, mRows.insert(mRows.begin() + index, {RowTextOf(text), nullptr})->text);
}

void PopupMenu::AddRow(const string& text) { PutRow(GetCount(), text); }

void PopupMenu::AddSeparator() {
  AddRow(string('-'));
  // The exchange yields the old flag, so ShowSeparators runs on the first call and not again.
  if (!std::exchange(mHasSeparators, true)) ShowSeparators();
}

// A combo box's selection follows its text, which is the user's and stays as it is.
void PopupMenu::InsertRow(int32_t index, const string& text) {
  const int32_t selection = GetSelection();
  PutRow(HasRow(index) ? index : GetCount(), text);
  // The index is kept, not the row: with row 1 selected, an insertion at 0 leaves index 1
  // selected, which is the former row 0.
  if (selection != kNoRow && !Entry()) SetSelection(selection, Report::kNo);
}

// The widget's row is made anew, since it may become a separator or stop being one.
void PopupMenu::SetRowText(int32_t index, const string& text) {
  const ScopedFlag changing(mIsChangingRows);
  // Asked before HideRow, because removing the selected row leaves the widget without a selection.
  const bool staysSelected = !Entry() && GetSelection() == index;
  mRows[index].text = RowTextOf(text);
  HideRow(index);
  ShowRow(index, mRows[index].text);
  if (staysSelected) ShowSelection(index);
}

// Here and below the tags are released last: their destructors may reach back into the rows.
void PopupMenu::RemoveRow(int32_t index) {
  // Locals go in reverse order, so the flag is cleared before the tag is released.
  const Row removed = std::move(mRows[index]);
  const ScopedFlag changing(mIsChangingRows);
  mRows.erase(mRows.begin() + index);
  HideRow(index);
}

void PopupMenu::RemoveAllRows() {
  const std::vector<Row> removed = std::exchange(mRows, {});
  const ScopedFlag changing(mIsChangingRows);
  HideAllRows();
}

int32_t PopupMenu::FindRow(const string& text) const {
  const auto hasText = [&text](const Row& row) { return row.text == text; };
  const auto found = std::find_if(mRows.begin(), mRows.end(), hasText);
  return found == mRows.end() ? kNoRow : static_cast<int32_t>(found - mRows.begin());
}

void PopupMenu::SetSelection(int32_t index, Report report) {
  if (index < GetCount()) {
    const ScopedFlag changing(mIsChangingRows);
    ShowSelection(std::max(index, kNoRow));
  }
  if (report == Report::kYes) NotifySelectionChanged();
}

void PopupMenu::WidgetChanged() {
  // A change that leaves no row selected is not reported.
  if (!mIsChangingRows && GetSelection() != kNoRow) NotifySelectionChanged();
}

void PopupMenu::NotifySelectionChanged() {
  if (auto* delegate = LiveDelegate<PopupMenuDelegate>()) delegate->SelectionChanged(*this);
}

void PopupMenu::Close() {
  const EventScope scope(*this);
  DataAwarePane::Close();
  // mRows is already empty when the tags go, so a destructor that asks for rows finds none.
  const std::vector<Row> removed = std::exchange(mRows, {});
}

}  // namespace vell
