#pragma once

#include <cstdint>
#include <vector>

#include "graphics/geometry/font_style.h"
#include "ui/databound/data_aware_pane.h"

namespace vell {

class EntryEditor;
class PopupMenu;

inline constexpr int32_t kNoRow = -1;

class PopupMenuDelegate : public PaneDelegate {
 public:
  // A row was chosen, its text was typed, or SetSelection was asked to report.
  virtual void SelectionChanged(PopupMenu& /*menu*/) {}

  // The text of a combo box has changed, for whatever reason.
  virtual void TextChanged(PopupMenu& /*menu*/) {}
};

// The pane of a pop-up menu, or of a combo box, which is the same list under a text entry. Changes
// to the rows report no selection. Any change may run the application's code, so callers hold an
// EventScope.
class PopupMenu : public DataAwarePane {
 public:
  enum class Report { kNo, kYes };

  int32_t GetCount() const { return static_cast<int32_t>(mRows.size()); }
  bool HasRow(int64_t index) const { return index >= 0 && index < GetCount(); }

  // Empty and Nil outside the rows.
  string GetRowText(int32_t index) const { return HasRow(index) ? mRows[index].text : string(); }
  ObjectHandle GetRowTag(int32_t index) const { return HasRow(index) ? mRows[index].tag : nullptr; }

  // A pop-up menu drops the "&" markers from its texts.
  void AddRow(const string& text);

  // From now on every row whose text is "-" is drawn as a separator.
  void AddSeparator();

  // An index outside the rows appends. A pop-up menu's selected index stays what it was, and a
  // combo box keeps its text.
  void InsertRow(int32_t index, const string& text);

  // These take an existing row.
  void SetRowText(int32_t index, const string& text);
  void SetRowTag(int32_t index, RuntimeObject* tag) { mRows[index].tag = ObjectHandle(tag); }
  void RemoveRow(int32_t index);

  void RemoveAllRows();
  bool IsChangingRows() const { return mIsChangingRows; }

  // In a combo box, the first row that equals the text, ignoring case.
  virtual int32_t GetSelection() const = 0;

  // A negative index selects nothing, and one beyond the rows changes nothing but is reported.
  void SetSelection(int32_t index, Report report);

  // That of the selected row, or of the entry.
  virtual string GetText() const { return GetRowText(GetSelection()); }

  // Null for a pop-up menu.
  virtual EntryEditor* Entry() { return nullptr; }
  virtual void SetAutoComplete(bool /*completes*/) {}

  virtual void SetFont(const FontStyle& font) = 0;

  bool AcceptFocus() override { return GetOwnEnabled() && IsVisible(); }
  void Close() override;

 protected:
  PopupMenu(const PanePlace& place, PopupMenuDelegate* delegate, DataAwareControl& control)
      : DataAwarePane(place, delegate, control, BoundControlKind::kPopupMenu) {}

  int32_t FindRow(const string& text) const;

  // The widget's selection has changed.
  void WidgetChanged();

  // These change the widget alone.
  virtual void ShowRow(int32_t index, const string& text) = 0;
  virtual void HideRow(int32_t index) = 0;
  virtual void HideAllRows() = 0;
  virtual void ShowSeparators() = 0;
  virtual void ShowSelection(int32_t index) = 0;

 private:
  struct Row {
    string text;  // valid UTF-8
    ObjectHandle tag;
  };

  string RowTextOf(const string& text);
  void PutRow(int32_t index, const string& text);
  void NotifySelectionChanged();

  std::vector<Row> mRows;
  bool mIsChangingRows = false;
  bool mHasSeparators = false;
};

// The delegate is not owned, and lives at least until the pane closes.
PopupMenu* NewPopupMenuPane(const PanePlace& place, PopupMenuDelegate* delegate,
                            DataAwareControl& control);
PopupMenu* NewComboBoxPane(const PanePlace& place, PopupMenuDelegate* delegate,
                           DataAwareControl& control);

}  // namespace vell
