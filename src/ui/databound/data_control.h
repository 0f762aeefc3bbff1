// The data control: a strip of four buttons that walk the records of a query, with a caption
// between them, and the logic that keeps the controls bound to it in step with the current record.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/object/handle.h"
#include "core/string/string.h"
#include "graphics/geometry/font_style.h"
#include "ui/control/control_pane.h"
#include "ui/control/font_properties.h"
#include "ui/control/runtime_control.h"
#include "ui/databound/data_aware_class.h"

namespace vell {

class DataControlPane;

// Each event answers true to cancel the move or to refuse the action.
class DataControlDelegate : public PaneDelegate {
 public:
  enum class Action : int64_t { kInsert = 0, kUpdate = 1, kDelete = 2 };

  virtual bool Insert(DataControlPane& /*pane*/) { return false; }
  virtual void Delete(DataControlPane& /*pane*/) {}
  virtual bool MoveFirst(DataControlPane& /*pane*/) { return false; }
  virtual bool MoveLast(DataControlPane& /*pane*/) { return false; }
  virtual bool MoveNext(DataControlPane& /*pane*/) { return false; }
  virtual bool MovePrevious(DataControlPane& /*pane*/) { return false; }
  // The row counts from 0.
  virtual void Reposition(DataControlPane& /*pane*/, int64_t /*row*/) {}
  virtual void Update(DataControlPane& /*pane*/) {}
  virtual bool Validate(DataControlPane& /*pane*/, Action /*action*/) { return false; }
};

struct BoundControl {
  ObjectHandle control;
  BoundControlKind kind;
  // What the control showed once the record was loaded into it, which a text that the control
  // cannot hold as it is differs from: only a change from this is the user's.
  std::optional<string> shown;
};

// The record of a DataControl, which keeps every property, since it outlives its pane.
struct RuntimeDataControl : RuntimeControl {
  DataControlPane* Pane() const;

  string mCaption;
  string mTableName;
  string mSQLQuery;
  ObjectHandle mDatabase;
  FontProperties mFont;
  std::vector<BoundControl> mBound;  // The newest first.
  int16_t mTextAlign = 0;
  uint32_t mTextColor = 0;
  bool mReadOnly = false;
  bool mCommit = false;
  ObjectHandle mEncoding;
};

extern ClassDecl<RuntimeDataControl> DataControlClass;

class DataControlPane : public ControlPane {
 public:
  enum Button : int32_t { kNoButton = 0, kFirst = 1, kPrevious = 2, kNext = 3, kLast = 4 };

  ~DataControlPane() override;

  // Drawing and the mouse.
  Points ButtonWidth() const;
  Rect ButtonRect(Button button) const;
  bool MouseDown(const MouseEventInfo& event) override;
  void MouseDrag(Points, Points) override {}
  void MouseUp(Points x, Points y) override;
  void MouseMove(Points x, Points y) override;
  void MouseExit() override;
  void Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) override;
  void DrawContentInto(const GraphicsRef& graphics) override;
  bool GetRedrawBounds(Rect& bounds) override;
  // Redraws when the font changes.
  void SetFont(const FontStyle& font);
  // How far below the top the caption's baseline lies, by the metrics of the caption's font.
  Points CaptionBaseline();

  // The record logic. Each does nothing without a cursor unless it says otherwise.
  void LoadColumnNames();
  void Requery();
  void ResetAndRequery();
  int64_t RowCount();
  void MoveTo(int64_t row);
  void MoveFirst();
  void MovePrevious();
  void MoveNext();
  void MoveLast();
  void UpdateNavigationState(int64_t row);
  void InitNavigationState();
  void LoadBoundControls();
  bool IsRecordModified();
  // True when the record was written, or a Validate handler refused it, or the database refused it.
  bool SaveRecord();
  bool RecordLocked();
  void AddNewRecord();
  void DeleteRecord();
  void NewRecord();
  void ClearBoundControls();

  const ObjectHandle& Cursor() const { return mCursor; }
  int64_t CurrentRow() const { return mCurrentRow; }
  const std::vector<string>& ColumnNames();
  void ForgetColumnNames() { mNamesLoaded = false; }
  bool BackEnabled() const { return mBackEnabled; }
  bool ForwardEnabled() const { return mForwardEnabled; }

 protected:
  DataControlPane(const PanePlace& place, DataControlDelegate* delegate,
                  RuntimeDataControl& control);

  // The states of a button, by which it is drawn.
  enum class Look { kNormal, kPressed, kDisabled, kHot };

  // Draws the button in the rectangle, which is in the Graphics' coordinates.
  virtual void DrawButton(Graphics& graphics, Button button, const Rect& rect, Look look) = 0;

 private:
  struct ColumnValue {
    string text;
    bool found = false;
  };

  // What came of writing the record back. A record that the database refused stays, with the
  // error, so that nothing typed is lost by moving on; so does one whose Validate raised.
  enum class Saving { kUnchanged, kWritten, kRefused, kFailed };
  Saving Save();
  void StandOn(int64_t row);

  RuntimeDataControl& Control() const { return mControl; }
  Button ButtonAt(Point point) const;
  bool SideEnabled(Button button) const;
  void InvalidateButton(Button button);
  void ClearHot();
  void Press(Button button);
  ColumnValue ColumnText(const string& name);
  // Whether the control's value is a change to the record's text.
  static bool Changed(const BoundControl& bound, const string& value, const ColumnValue& column);
  static bool CheckBoxChanged(const BoundControl& bound, const ColumnValue& column);
  void RememberShown(const BoundControl& bound);
  void StartCursorEdit();
  void FinishCursorEdit();
  void DropCursor();
  void SetEnabledPair(bool back, bool forward);

  RuntimeDataControl& mControl;
  FontStyle mFont;
  int64_t mRowCount = 0;
  Button mPressed = kNoButton;
  Button mHot = kNoButton;
  bool mBackEnabled = false;
  bool mForwardEnabled = false;
  std::vector<string> mColumnNames;
  bool mNamesLoaded = false;
  ObjectHandle mCursor;
  int64_t mCurrentRow = 0;
};

DataControlPane* NewDataControlPane(const PanePlace& place, DataControlDelegate* delegate,
                                    RuntimeDataControl& control);

// What bound controls ask of their data control.
void DataControlAddBoundControl(RuntimeObject* dataControl, RuntimeObject* control,
                                BoundControlKind kind);
void DataControlRemoveBoundControl(RuntimeObject* dataControl, RuntimeObject* control,
                                   BoundControlKind kind);
void RepopulateDataControl(RuntimeObject* dataControl);

}  // namespace vell
