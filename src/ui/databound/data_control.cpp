#include "ui/databound/data_control.h"

#include <algorithm>

#include "base/bytes.h"
#include "core/encoding/conversion.h"
#include "core/encoding/encoding_object.h"
#include "core/exception/raise.h"
#include "graphics/drawing/graphics.h"
#include "services/database/database.h"
#include "services/database/record.h"
#include "ui/databound/data_aware_pane.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/mouse.h"
#include "vell/check_box.h"
#include "vell/control.h"
#include "vell/database.h"
#include "vell/label.h"
#include "vell/listbox.h"
#include "vell/popup_menu.h"
#include "vell/text_field.h"
#include "vell/theme_colors.h"

namespace vell {
namespace {

constexpr Points kLargestButton = 35;
constexpr TextEncodingCode kUndefinedEncoding = 0xFFFF;

string Own(stringStorage* record) {
  string result;
  result.Adopt(record);
  return result;
}

const string& DataFieldOf(RuntimeObject* control) {
  static const string kNone;
  const auto* record = RecordOrRaise<DataAwareControl>(control);
  return record ? record->mDataField : kNone;
}

bool IsTrueText(const string& text) {
  return !text.IsEmpty() && (text == "true" || text == "t" || CStrToInteger(text.CString()) != 0);
}

// A control's value as the record logic compares and saves it.
string ValueOf(const BoundControl& bound) {
  RuntimeObject* control = bound.control.Get();
  switch (bound.kind) {
    case BoundControlKind::kEditControl: return Own(editTextGetter(control, 0));
    case BoundControlKind::kLabel: return Own(LabelCaptionGetter(control, 0));
    case BoundControlKind::kPopupMenu: return Own(RuntimeComboBoxTextGetter(control, 0));
    case BoundControlKind::kCheckBox:
      return string(checkBoxValueGetter(control, 0) ? "true" : "false", kEncodingASCII);
    case BoundControlKind::kListBox: return Own(listTextGetter(control, 0));
  }
  return {};
}

// A list box or a pop-up menu shows the row whose text matches the record's ignoring case, so only
// picking another row, or editing it, changes the record; showing it leaves the record's text as it
// was.
bool Differs(const BoundControl& bound, const string& value, const string& text) {
  if (bound.kind == BoundControlKind::kListBox || bound.kind == BoundControlKind::kPopupMenu) {
    return !(value == text);
  }
  return value.Compare(text) != 0;
}

const DBCursorDefinition* CursorTable(const ObjectHandle& cursor) {
  static constexpr DBCursorDefinition kNone{};
  const auto* rs = RecordOrRaise<DatabaseCursorObject>(cursor.Get());
  return rs && rs->mTable ? rs->mTable : &kNone;
}

void SetEnabledIfDifferent(RuntimeObject* control, bool enabled) {
  if (controlEnabledGetter(control, 0) != enabled) controlEnabledSetter(control, 0, enabled);
}

}  // namespace

DataControlPane* RuntimeDataControl::Pane() const { return static_cast<DataControlPane*>(mPane); }

DataControlPane::DataControlPane(const PanePlace& place, DataControlDelegate* delegate,
                                 RuntimeDataControl& control)
    : ControlPane(place, delegate), mControl(control), mFont(GetControlFontStyle(control.mFont)) {}

// The application may hold the record set still; its query ends with the strip all the same.
DataControlPane::~DataControlPane() {
  if (mCursor) cursorClose(mCursor.Get());
}

Points DataControlPane::ButtonWidth() const {
  Points width = Height();
  if (5 * width > Width()) width = Width() / 5;
  return std::min<double>(width, kLargestButton);
}

Rect DataControlPane::ButtonRect(Button button) const {
  const Points bw = ButtonWidth();
  const Rect& b = mBounds;
  switch (button) {
    case kFirst: return Rect::FromEdges(b.left, b.top, b.left + bw, b.bottom);
    case kPrevious: return Rect::FromEdges(b.left + bw, b.top, b.left + 2 * bw, b.bottom);
    case kNext: return Rect::FromEdges(b.right - 2 * bw, b.top, b.right - bw, b.bottom);
    case kLast: return Rect::FromEdges(b.right - bw, b.top, b.right, b.bottom);
    case kNoButton: break;
  }
  return {};
}

bool DataControlPane::SideEnabled(Button button) const {
  return button == kFirst || button == kPrevious ? mBackEnabled : mForwardEnabled;
}

DataControlPane::Button DataControlPane::ButtonAt(Point point) const {
  for (const Button button : {kFirst, kPrevious, kNext, kLast}) {
    if (PointInRect(point, ButtonRect(button)) && SideEnabled(button)) return button;
  }
  return kNoButton;
}

void DataControlPane::InvalidateButton(Button button) {
  if (button == kNoButton) return;
  const Rect rect = ButtonRect(button);
  InvalidateRect(&rect, false);
}

bool DataControlPane::MouseDown(const MouseEventInfo& event) {
  mPressed = kNoButton;
  if (!IsEnabled()) return true;
  mPressed = ButtonAt(event.position);
  if (mPressed == kNoButton) return true;
  SetMouseCapture(this);
  InvalidateButton(mPressed);
  return true;
}

void DataControlPane::MouseUp(Points x, Points y) {
  const Button pressed = std::exchange(mPressed, kNoButton);
  if (pressed == kNoButton) return;
  InvalidateButton(pressed);
  if (PointInRect({x, y}, ButtonRect(pressed))) Press(pressed);
}

void DataControlPane::Press(Button button) {
  const EventScope scope(*this);
  auto* delegate = LiveDelegate<DataControlDelegate>();
  bool cancelled = false;
  if (delegate) {
    switch (button) {
      case kFirst: cancelled = delegate->MoveFirst(*this); break;
      case kPrevious: cancelled = delegate->MovePrevious(*this); break;
      case kNext: cancelled = delegate->MoveNext(*this); break;
      case kLast: cancelled = delegate->MoveLast(*this); break;
      case kNoButton: break;
    }
  }
  // A handler that raised ends the click: the record is neither saved nor left.
  if (cancelled || scope.Closed() || IsExceptionPending()) return;
  switch (button) {
    case kFirst: return MoveFirst();
    case kPrevious: return MovePrevious();
    case kNext: return MoveNext();
    case kLast: return MoveLast();
    case kNoButton: break;
  }
}

// A move comes relative to the pane, and the buttons lie in the window's coordinates.
void DataControlPane::MouseMove(Points x, Points y) {
  const Button under = IsEnabled() ? ButtonAt({x + mBounds.left, y + mBounds.top}) : kNoButton;
  if (under == mHot) return;
  ClearHot();
  mHot = under;
  InvalidateButton(mHot);
}

void DataControlPane::MouseExit() { ClearHot(); }

void DataControlPane::ClearHot() { InvalidateButton(std::exchange(mHot, kNoButton)); }

bool DataControlPane::GetRedrawBounds(Rect& bounds) {
  bounds = mBounds;
  return true;
}

void DataControlPane::DrawContentInto(const GraphicsRef& graphics) { Paint(graphics, {}); }

void DataControlPane::Paint(const GraphicsRef& graphics, const std::vector<Rect>&) {
  if (!IsVisible() || mBounds.IsEmpty()) return;
  Graphics& g = *graphics;
  const GraphicsStateSaver saver(g);
  g.SetFontStyle(mFont);
  g.SetForeColor(RGBAColor(0x131313));

  for (const Button button : {kFirst, kPrevious, kLast, kNext}) {
    Look look = Look::kNormal;
    if (button == mPressed) {
      look = Look::kPressed;
    } else if (!SideEnabled(button) || !IsEnabled()) {
      look = Look::kDisabled;
    } else if (button == mHot) {
      look = Look::kHot;
    }
    DrawButton(g, button, ButtonRect(button), look);
  }

  const Points bw = ButtonWidth();
  Rect caption = Rect::FromEdges(mBounds.left + 2 * bw - 2, mBounds.top, mBounds.right - 2 * bw + 2,
                                 mBounds.bottom);
  g.SetForeColor(RGBAColor(0x131313));
  g.DrawRect(caption);
  InsetRect(caption, 1, 1);
  // White; but a dark theme's text colour does not read on white, so there the theme's own fill.
  g.SetForeColor(RGBAColor(IsDarkMode() ? getFillColor() : 0xFFFFFF));
  g.FillRect(caption);

  uint32_t color = mControl.mTextColor != 0 ? mControl.mTextColor : getTextColor();
  if (!IsEnabled()) {
    uint32_t faded = color & 0xFF000000;
    for (const int shift : {0, 8, 16}) {
      const uint32_t channel = (color >> shift) & 0xFF;
      faded |= static_cast<uint32_t>((382.5 + channel) / 4) << shift;
    }
    color = faded;
  }
  g.SetForeColor(RGBAColor(color));
  const Points x0 = mBounds.left + 2 * bw + 5;
  const Points end = mBounds.right - 2 * bw - 5;
  const Points width = g.StringWidth(mControl.mCaption);
  // A caption wider than its area starts at the area's left, whatever its alignment, rather than
  // over the buttons.
  Points x = x0;
  if (mControl.mTextAlign == 1) x = std::max<double>(x0 + (end - x0 - width) / 2, x0);
  if (mControl.mTextAlign == 2) x = std::max<double>(end - width, x0);
  const Points baseline = mBounds.top + CaptionBaseline();
  g.DrawCondensedString(mControl.mCaption, string("...", kEncodingASCII), x, baseline, end - x);
}

void DataControlPane::SetFont(const FontStyle& font) {
  if (mFont.Update(font)) Invalidate(false);
}

Points DataControlPane::CaptionBaseline() {
  const GraphicsRef graphics = NewGraphics();
  if (!graphics) return 0;
  graphics->SetFontStyle(mFont);
  return (Height() - graphics->TextHeight()) / 2 + graphics->TextAscent();
}

// The record logic.

const std::vector<string>& DataControlPane::ColumnNames() {
  if (!mNamesLoaded) LoadColumnNames();
  return mColumnNames;
}

void DataControlPane::LoadColumnNames() {
  mColumnNames.clear();
  RuntimeObject* db = mControl.mDatabase.Get();
  if (!db || mControl.mTableName.IsEmpty() || mControl.mSQLQuery.IsEmpty()) return;
  mNamesLoaded = true;
  const ObjectHandle schema =
      ObjectHandle::Adopt(databaseFieldSchema(db, mControl.mTableName.Get()));
  if (!schema) return;
  while (!cursorEOFGetter(schema.Get())) {
    const ObjectHandle first = ObjectHandle::Adopt(cursorGetFieldByIndex(schema.Get(), 1));
    if (first) {
      string name = Own(cursorFieldStringValueGetter(first.Get(), 0));
      if (name.Get()) mColumnNames.push_back(std::move(name));
    }
    cursorMoveNext(schema.Get());
  }
  cursorClose(schema.Get());
}

// What a save wrote stays pending, to answer reads of the record, until the cursor moves. Editing
// again would have the next move write it once more, over whatever changed the row meanwhile.
void DataControlPane::StartCursorEdit() {
  if (!mCursor || mControl.mReadOnly) return;
  const auto* rs = RecordOrRaise<DatabaseCursorObject>(mCursor.Get());
  if (rs && !rs->mEdits.IsEmpty()) return;
  cursorEdit(mCursor.Get());
}

void DataControlPane::FinishCursorEdit() {
  if (mCursor && !mControl.mReadOnly) cursorUpdate(mCursor.Get());
}

void DataControlPane::DropCursor() {
  if (!mCursor) return;
  FinishCursorEdit();
  cursorClose(mCursor.Get());
  mCursor = nullptr;
}

void DataControlPane::Requery() {
  DropCursor();
  RuntimeObject* db = mControl.mDatabase.Get();
  if (!db || mControl.mTableName.IsEmpty() || mControl.mSQLQuery.IsEmpty()) return;
  mCursor = ObjectHandle::Adopt(databaseSQLSelect(db, mControl.mSQLQuery.Get()));
  StartCursorEdit();
}

void DataControlPane::ResetAndRequery() {
  mCurrentRow = 0;
  mRowCount = 0;
  Requery();
}

int64_t DataControlPane::RowCount() {
  if (!mCursor) return 0;
  if (mRowCount > 0) return mRowCount;
  // An engine that cannot tell answers 0 or less, so only walking the rows tells them.
  const int32_t counted = RecordSetRecordCount(mCursor.Get());
  if (counted > 0) return mRowCount = counted;
  FinishCursorEdit();
  int64_t rows = 0;
  while (mCursor && !cursorEOFGetter(mCursor.Get())) {
    ++rows;
    cursorMoveNext(mCursor.Get());
  }
  mRowCount = rows;
  Requery();
  return mRowCount;
}

bool DataControlPane::Changed(const BoundControl& bound, const string& value,
                              const ColumnValue& column) {
  return Differs(bound, value, bound.shown ? *bound.shown : column.text);
}

// Compared with the state that loading the text gives, whatever form the text has. A box that
// still shows the state of the record before, as it does while the record is being loaded, holds
// no change to this one.
bool DataControlPane::CheckBoxChanged(const BoundControl& bound, const ColumnValue& column) {
  const bool checked = checkBoxValueGetter(bound.control.Get(), 0);
  if (bound.shown && checked == (*bound.shown == "true")) return false;
  return checked != IsTrueText(column.text);
}

void DataControlPane::RememberShown(const BoundControl& bound) {
  for (BoundControl& each : mControl.mBound) {
    if (each.control == bound.control && each.kind == bound.kind) each.shown = ValueOf(each);
  }
}

DataControlPane::ColumnValue DataControlPane::ColumnText(const string& name) {
  if (!mCursor) return {};
  const ObjectHandle column = ObjectHandle::Adopt(cursorGetFieldByName(mCursor.Get(), name.Get()));
  if (!column) return {};
  string text = Own(cursorFieldStringValueGetter(column.Get(), 0));
  if (text.Get() && text.Encoding() == kUndefinedEncoding && mControl.mEncoding) {
    text = DefineEncoding(text, mControl.mEncoding.Get());
  }
  return {std::move(text), true};
}

// Every operation that can run a handler holds a scope to its end, and stops once a handler closed
// the pane.

void DataControlPane::MoveNext() {
  const EventScope scope(*this);
  const int64_t count = RowCount();
  const Saving saved = Save();
  if (scope.Closed() || saved == Saving::kFailed || !mCursor || mCurrentRow >= count - 1) return;
  ++mCurrentRow;
  FinishCursorEdit();
  cursorMoveNext(mCursor.Get());
  if (mCursor && cursorEOFGetter(mCursor.Get())) {
    // Fewer rows are left than were counted.
    Requery();
    StandOn(mCurrentRow);
  }
  UpdateNavigationState(mCurrentRow);
}

void DataControlPane::MovePrevious() {
  if (!mCursor || mCurrentRow <= 0) return;
  const EventScope scope(*this);
  const Saving saved = Save();
  if (scope.Closed() || saved == Saving::kFailed) return;
  --mCurrentRow;
  if (!mCursor) return;
  const bool stepped = saved == Saving::kUnchanged && CursorTable(mCursor)->retreat;
  if (stepped) CursorMovePrev(mCursor.Get());
  // An engine that steps back by reading its rows again can find fewer than were counted.
  if (!stepped || (mCursor && cursorEOFGetter(mCursor.Get()))) {
    Requery();
    StandOn(mCurrentRow);
  }
  UpdateNavigationState(mCurrentRow);
}

void DataControlPane::MoveFirst() {
  if (!mCursor || mCurrentRow <= 0) return;
  const EventScope scope(*this);
  const Saving saved = Save();
  if (scope.Closed() || saved == Saving::kFailed) return;
  mCurrentRow = 0;
  if (mCursor && saved == Saving::kUnchanged && CursorTable(mCursor)->rewind) {
    CursorMoveFirst(mCursor.Get());
  } else {
    Requery();
  }
  UpdateNavigationState(0);
}

void DataControlPane::MoveLast() {
  const int64_t last = RowCount() - 1;
  if (!mCursor || mCurrentRow >= last) return;
  const EventScope scope(*this);
  const Saving saved = Save();
  if (scope.Closed() || saved == Saving::kFailed) return;
  if (mCursor && saved == Saving::kUnchanged && CursorTable(mCursor)->seekLast) {
    CursorMoveLast(mCursor.Get());
  } else {
    FinishCursorEdit();
    for (int64_t i = mCurrentRow; mCursor && i < last; ++i) cursorMoveNext(mCursor.Get());
  }
  mCurrentRow = last;
  if (mCursor && cursorEOFGetter(mCursor.Get())) {
    // Fewer rows are left than were counted.
    Requery();
    StandOn(last);
  }
  UpdateNavigationState(mCurrentRow);
}

// Without a cursor the controls may hold a new record being typed, which a query would overwrite.
void DataControlPane::MoveTo(int64_t row) {
  if (!mCursor || row == mCurrentRow) return;
  const EventScope scope(*this);
  if (Save() == Saving::kFailed || scope.Closed()) return;
  Requery();
  if (!mCursor) return;
  // A row beyond the last is the last; moving onto the end would show no record.
  const int64_t last = RowCount() - 1;
  if (scope.Closed() || !mCursor) return;
  StandOn(std::min(row, last));
  UpdateNavigationState(mCurrentRow);
}

// Walks the query read again to the row. Rows that were removed since they were counted end the
// walk early, on no record: the count is then what the walk found, and the last of them is shown.
void DataControlPane::StandOn(int64_t row) {
  FinishCursorEdit();
  int64_t moves = 0;
  while (mCursor && moves < row && !cursorEOFGetter(mCursor.Get())) {
    cursorMoveNext(mCursor.Get());
    ++moves;
  }
  if (mCursor && cursorEOFGetter(mCursor.Get())) {
    mRowCount = moves;
    if (moves > 0) {
      Requery();
      FinishCursorEdit();
      for (moves = 0; mCursor && moves < mRowCount - 1; ++moves) cursorMoveNext(mCursor.Get());
    }
  }
  mCurrentRow = moves;
  StartCursorEdit();
}

void DataControlPane::SetEnabledPair(bool back, bool forward) {
  const Points bw = ButtonWidth();
  if (std::exchange(mBackEnabled, back) != back) {
    const Rect left =
        Rect::FromEdges(mBounds.left, mBounds.top, mBounds.left + 2 * bw, mBounds.bottom);
    InvalidateRect(&left, false);
  }
  if (std::exchange(mForwardEnabled, forward) != forward) {
    const Rect right =
        Rect::FromEdges(mBounds.right - 2 * bw, mBounds.top, mBounds.right, mBounds.bottom);
    InvalidateRect(&right, false);
  }
}

// Without a query there is no row to stand on, and nothing to go to.
void DataControlPane::UpdateNavigationState(int64_t row) {
  if (!mCursor) return SetEnabledPair(false, false);
  const EventScope scope(*this);
  StartCursorEdit();
  const int64_t count = RowCount();
  if (row != 0) {
    SetEnabledPair(true, row != count - 1);
  } else {
    SetEnabledPair(false, count >= 2);
  }
  LoadBoundControls();
  // A control's handler that moved meanwhile has told of the record that it moved to, and one that
  // ended the query left none to tell of.
  if (scope.Closed() || !mCursor || mCurrentRow != row) return;
  if (auto* delegate = LiveDelegate<DataControlDelegate>()) delegate->Reposition(*this, row);
}

void DataControlPane::InitNavigationState() {
  mBackEnabled = false;
  mForwardEnabled = mCursor && RowCount() >= 2;
  Invalidate(false);
}

bool DataControlPane::RecordLocked() {
  if (!mCursor || RowCount() <= 0) return false;
  StartCursorEdit();
  return mControl.mDatabase && databaseErrorCodeGetter(mControl.mDatabase.Get()) != 0;
}

// Filling a control can run its handlers.
void DataControlPane::LoadBoundControls() {
  if (!mCursor) return;
  const EventScope scope(*this);
  const std::vector<BoundControl> bound = mControl.mBound;
  for (const BoundControl& each : bound) {
    if (scope.Closed() || !mCursor) return;
    // Each control, and its handlers, hears of the record with nothing pending from the one before.
    HandOverPendingException();
    RuntimeObject* control = each.control.Get();
    const bool writable = !RecordLocked() && !mControl.mReadOnly;
    const string text = ColumnText(DataFieldOf(control)).text;
    switch (each.kind) {
      case BoundControlKind::kEditControl:
        if (editReadOnlyGetter(control, 0) == writable) editReadOnlySetter(control, 0, !writable);
        editSetString(control, text.Get());
        break;
      case BoundControlKind::kLabel: staticCaptionSetter(control, 0, text.Get()); break;
      case BoundControlKind::kPopupMenu: {
        SetEnabledIfDifferent(control, writable);
        int64_t selection = -1;
        const int64_t rows = text.IsEmpty() ? 0 : RuntimeComboBoxCountGetter(control);
        for (int64_t row = 0; row < rows && selection < 0; ++row) {
          if (Own(RuntimeComboBoxGetRow(control, row)) == text) selection = row;
        }
        RuntimeComboBoxSelectionSetter(control, 0, selection);
        break;
      }
      case BoundControlKind::kCheckBox:
        SetEnabledIfDifferent(control, writable);
        checkBoxValueSetter(control, 0, IsTrueText(text));
        break;
      case BoundControlKind::kListBox: {
        SetEnabledIfDifferent(control, writable);
        int64_t selection = -1;
        const int64_t rows = text.IsEmpty() ? 0 : listCountGetter(control, 0);
        for (int64_t row = 0; row < rows && selection < 0; ++row) {
          if (Own(listGetCell(control, row, 0)) == text) selection = row;
        }
        listSelectionSetter(control, 0, selection);
        break;
      }
    }
    if (scope.Closed()) return;
    RememberShown(each);
  }
}

bool DataControlPane::IsRecordModified() {
  for (const BoundControl& each : mControl.mBound) {
    const ColumnValue column = ColumnText(DataFieldOf(each.control.Get()));
    if (!column.found) continue;
    if (each.kind == BoundControlKind::kCheckBox) {
      if (CheckBoxChanged(each, column)) return true;
      continue;
    }
    const string value = ValueOf(each);
    const bool isList =
        each.kind == BoundControlKind::kPopupMenu || each.kind == BoundControlKind::kListBox;
    if (isList && !value.Get()) continue;
    if (Changed(each, value, column)) return true;
  }
  return false;
}

bool DataControlPane::SaveRecord() { return Save() != Saving::kUnchanged; }

DataControlPane::Saving DataControlPane::Save() {
  if (!mCursor || mControl.mReadOnly || !IsRecordModified()) return Saving::kUnchanged;
  {
    const EventScope scope(*this);
    auto* delegate = LiveDelegate<DataControlDelegate>();
    if (delegate && delegate->Validate(*this, DataControlDelegate::Action::kUpdate)) {
      return Saving::kRefused;
    }
    if (IsExceptionPending()) return Saving::kFailed;
    if (scope.Closed() || !mCursor) return Saving::kUnchanged;
  }
  const TextEncodingCode encoding =
      mControl.mEncoding ? GetEncodingFromTEObject(mControl.mEncoding.Get()) : kUndefinedEncoding;
  RuntimeObject* db = mControl.mDatabase.Get();
  if (db) QUIMDatabaseSetError(db, 0, "");
  cursorEdit(mCursor.Get());
  for (const BoundControl& each : mControl.mBound) {
    const string& field = DataFieldOf(each.control.Get());
    const ColumnValue column = ColumnText(field);
    if (!column.found) continue;
    const ObjectHandle target =
        ObjectHandle::Adopt(cursorGetFieldByName(mCursor.Get(), field.Get()));
    if (each.kind == BoundControlKind::kCheckBox) {
      if (!CheckBoxChanged(each, column)) continue;
      const bool checked = checkBoxValueGetter(each.control.Get(), 0);
      // Numeric text stays numeric.
      const bool numeric =
          !column.text.IsEmpty() && std::ranges::all_of(column.text.View(), [](char c) {
            return (c >= '0' && c <= '9') || c == '-';
          });
      const char* written = numeric ? (checked ? "1" : "0") : (checked ? "true" : "false");
      cursorFieldStringValueSetter(target.Get(), 0, string(written, kEncodingASCII).Get());
      continue;
    }
    const string value = ValueOf(each);
    const bool isList =
        each.kind == BoundControlKind::kPopupMenu || each.kind == BoundControlKind::kListBox;
    if (!value.Get() && isList) continue;
    if (!Changed(each, value, column)) continue;
    const string converted =
        encoding == kUndefinedEncoding ? value : ConvertStringEncoding(value, encoding);
    cursorFieldStringValueSetter(target.Get(), 0, converted.Get());
  }
  cursorUpdate(mCursor.Get());
  if (db && databaseErrorCodeGetter(db) != 0) {
    // The columns read what the database holds again, so that the refused values count as edits.
    if (auto* rs = RecordOrRaise<DatabaseCursorObject>(mCursor.Get())) rs->mEdits.Clear();
    return Saving::kFailed;
  }
  if (mControl.mCommit && db) databaseCommit(db);
  for (BoundControl& each : mControl.mBound) each.shown = ValueOf(each);
  const EventScope scope(*this);
  if (auto* delegate = LiveDelegate<DataControlDelegate>()) delegate->Update(*this);
  return Saving::kWritten;
}

void DataControlPane::AddNewRecord() {
  if (mControl.mReadOnly) return;
  {
    const EventScope scope(*this);
    auto* delegate = LiveDelegate<DataControlDelegate>();
    if (delegate && delegate->Validate(*this, DataControlDelegate::Action::kInsert)) return;
    if (scope.Closed() || IsExceptionPending()) return;
  }
  DropCursor();
  mRowCount = 0;
  const ObjectHandle record = DatabaseRecordClass.NewInstance();
  if (!record) return;
  const TextEncodingCode encoding =
      mControl.mEncoding ? GetEncodingFromTEObject(mControl.mEncoding.Get()) : kUndefinedEncoding;
  for (const BoundControl& each : mControl.mBound) {
    // A control that names no column has nothing to add, and a nameless column no statement takes.
    const string& field = DataFieldOf(each.control.Get());
    if (field.IsEmpty()) continue;
    string value = ValueOf(each);
    if (each.kind == BoundControlKind::kCheckBox) {
      // Of no particular type, as saving writes it, so that the engine writes the truth as the
      // column is declared to hold it: SQL reads the text true as false.
      RecordColumnsOrRaise(record.Get())->Set(field, value, kDBTypeUnspecified);
      continue;
    }
    if (encoding != kUndefinedEncoding && value.Get())
      value = ConvertStringEncoding(value, encoding);
    setDatabaseRecordColumn(record.Get(), field.Get(), value.Get());
  }
  // A closed database takes no record and says nothing, so the controls keep what was typed.
  RuntimeObject* db = mControl.mDatabase.Get();
  if (!EnsureDatabaseConnected(DatabaseClass.GetDataIfInstance(db))) return;
  QUIMDatabaseSetError(db, 0, "");
  databaseInsertRecord(db, mControl.mTableName.Get(), record.Get());
  if (databaseErrorCodeGetter(db) != 0) return;
  const EventScope scope(*this);
  auto* delegate = LiveDelegate<DataControlDelegate>();
  const bool handled = delegate && delegate->Insert(*this);
  // A handler that raised takes the insert over as one that answered true does.
  if (!handled && !scope.Closed() && !IsExceptionPending()) ClearBoundControls();
}

void DataControlPane::DeleteRecord() {
  if (mControl.mReadOnly || !mCursor) return;
  const EventScope scope(*this);
  auto* delegate = LiveDelegate<DataControlDelegate>();
  if (delegate && delegate->Validate(*this, DataControlDelegate::Action::kDelete)) return;
  if (scope.Closed() || !mCursor || IsExceptionPending()) return;
  // An engine that cannot remove rows removes none, quietly.
  if (RowCount() <= 0 || !mCursor || !CursorTable(mCursor)->removeRow) return;
  RuntimeObject* db = mControl.mDatabase.Get();
  if (db) QUIMDatabaseSetError(db, 0, "");
  cursorDeleteRecord(mCursor.Get());
  // A record that the database kept stays, with the error, and nobody hears that it went.
  if (db && databaseErrorCodeGetter(db) != 0) return;
  // The cursor still stands on the removed row: read the rows again and stand on the one that
  // now has its place, or on the last.
  mRowCount = 0;
  const int64_t wanted = mCurrentRow;
  Requery();
  const int64_t count = RowCount();
  mCurrentRow = std::max<int64_t>(0, std::min(wanted, count - 1));
  FinishCursorEdit();
  for (int64_t i = 0; mCursor && i < mCurrentRow; ++i) cursorMoveNext(mCursor.Get());
  UpdateNavigationState(mCurrentRow);
  if (auto* live = LiveDelegate<DataControlDelegate>()) live->Delete(*this);
}

void DataControlPane::NewRecord() {
  if (mControl.mReadOnly) return;
  const EventScope scope(*this);
  DropCursor();
  mRowCount = 0;
  ClearBoundControls();
  if (scope.Closed()) return;
  SetEnabledPair(false, false);
  Invalidate(false);
}

// Emptied controls over a record hold no change of the user's to it, so moving on writes none.
void DataControlPane::ClearBoundControls() {
  const EventScope scope(*this);
  const std::vector<BoundControl> bound = mControl.mBound;
  const string empty("", kEncodingASCII);
  for (const BoundControl& each : bound) {
    if (scope.Closed()) return;
    HandOverPendingException();
    RuntimeObject* control = each.control.Get();
    switch (each.kind) {
      case BoundControlKind::kEditControl: editTextSetter(control, 0, empty.Get()); break;
      case BoundControlKind::kLabel: staticCaptionSetter(control, 0, empty.Get()); break;
      case BoundControlKind::kPopupMenu: RuntimeComboBoxSelectionSetter(control, 0, -1); break;
      case BoundControlKind::kCheckBox: checkBoxValueSetter(control, 0, false); break;
      case BoundControlKind::kListBox: listSelectionSetter(control, 0, -1); break;
    }
    if (scope.Closed()) return;
    RememberShown(each);
  }
}

void DataControlAddBoundControl(RuntimeObject* dataControl, RuntimeObject* control,
                                BoundControlKind kind) {
  RuntimeDataControl* record = DataControlClass.GetData(dataControl);
  if (!record || !control) return;
  record->mBound.insert(record->mBound.begin(), {ObjectHandle(control), kind});
}

void DataControlRemoveBoundControl(RuntimeObject* dataControl, RuntimeObject* control,
                                   BoundControlKind kind) {
  RuntimeDataControl* record = DataControlClass.GetData(dataControl);
  if (!record) return;
  const auto found = std::ranges::find_if(record->mBound, [&](const BoundControl& each) {
    return each.control.Get() == control && each.kind == kind;
  });
  if (found == record->mBound.end()) return;
  const BoundControl removed = *found;  // Released last: its destructor may reach back.
  record->mBound.erase(found);
}

void RepopulateDataControl(RuntimeObject* dataControl) {
  RuntimeDataControl* record = DataControlClass.GetData(dataControl);
  if (DataControlPane* pane = record ? record->Pane() : nullptr) pane->LoadBoundControls();
}

}  // namespace vell
