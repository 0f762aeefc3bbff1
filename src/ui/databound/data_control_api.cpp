/*
 * Exposes the data control to the runtime as free functions that take the object as self, and
 * carries the pane's delegate calls back out as events. Property functions work on the
 * RuntimeDataControl record, with or without a pane; functions that walk or edit records first
 * fetch the pane and do nothing, or answer zero, false or null, when there is none. Rows count
 * from 0 in the pane and from 1 out here. Creating the pane runs the first query; after that a new
 * table name or database queries again at once, while a new query text waits for a requery such as
 * DataControlRunQuery.
 */
#include "vell/data_control.h"

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "core/object/event.h"
#include "ui/control/control_router.h"
#include "ui/control/pane_creation.h"
#include "ui/databound/data_control.h"
#include "ui/pane/event_scope.h"
#include "vell/encoding.h"

namespace vell {

ClassDecl<RuntimeDataControl> DataControlClass("DataControl", &RectControlClass);

namespace {

// Pairs a data control with one command, so that a binding can perform the command later without
// knowing its name. The handle keeps the control alive as long as the action holds it.
struct DataControlActionObject : RuntimeObject {
  ObjectHandle mDataControl;
  // Holds an ActionCode. The default equals kAddNewAction; DataControlGetBoundPart overwrites it
  // together with the handle.
  int64_t mAction = 0;
};

ClassDecl<DataControlActionObject> DataControlActionClass("DataControlAction");

// Not the same numbers as DataControlDelegate::Action, which Validate handlers receive: 0 to 2
// happen to line up, but 3 exists only here.
enum ActionCode : int64_t {
  kAddNewAction = 0,
  kUpdateAction = 1,
  kDeleteAction = 2,
  kNewRecordAction = 3
};

const Event<bool()> kMoveNext(DataControlClass, "MoveNext");
const Event<bool()> kMovePrevious(DataControlClass, "MovePrevious");
const Event<bool()> kMoveFirst(DataControlClass, "MoveFirst");
const Event<bool()> kMoveLast(DataControlClass, "MoveLast");
const Event<void(int64_t row)> kReposition(DataControlClass, "Reposition");
const Event<bool(int64_t action)> kValidate(DataControlClass, "Validate");
const Event<bool()> kInsert(DataControlClass, "Insert");
const Event<void()> kUpdateEvent(DataControlClass, "Update");
const Event<void()> kDelete(DataControlClass, "Delete");

// Turns the pane's delegate calls into events on the runtime object. The bool events give the
// handler's answer straight back to the pane, so it decides whether a move or an action goes on;
// the void ones only tell what happened. The pane argument is not needed, since the router already
// knows its control.
class DataControlRouter final : public ControlRouter<DataControlDelegate> {
 public:
  explicit DataControlRouter(RuntimeControl& control) : ControlRouter(control) {}

  bool Insert(DataControlPane&) override { return kInsert.Fire(Self()); }
  // Each handler that must hear of the record starts with nothing pending from the one before.
  void Delete(DataControlPane&) override { kDelete.FireInTurn(Self()); }
  bool MoveFirst(DataControlPane&) override { return kMoveFirst.Fire(Self()); }
  bool MoveLast(DataControlPane&) override { return kMoveLast.Fire(Self()); }
  bool MoveNext(DataControlPane&) override { return kMoveNext.Fire(Self()); }
  bool MovePrevious(DataControlPane&) override { return kMovePrevious.Fire(Self()); }
  void Reposition(DataControlPane&, int64_t row) override {
    // The pane's row 0 reaches the handlers as 1, the same numbering that DataControlRow and
    // DataControlMoveTo use.
    kReposition.FireInTurn(Self(), row + 1);
  }
  void Update(DataControlPane&) override { kUpdateEvent.FireInTurn(Self()); }
  bool Validate(DataControlPane&, Action action) override {
    // The enumerators have fixed int64_t values, so the cast gives handlers a stable number: an
    // update arrives as 1.
    return kValidate.Fire(Self(), static_cast<int64_t>(action));
  }

 private:
  RuntimeObject* Self() { return &Control<RuntimeDataControl>(); }
};

// Answers null both for a self that RecordOrRaise turns down and for a sound control that has no
// pane, so callers need one test for the two.
DataControlPane* PaneOf(RuntimeObject* self) {
  RuntimeDataControl* control = RecordOrRaise<RuntimeDataControl>(self);
  return control ? control->Pane() : nullptr;
}

// Shows the first record of the query, or empty controls when there is none.
void RequeryAndShow(DataControlPane& pane) {
  // The names held belong to the former table or database, so their loaded mark comes off before
  // the load that follows.
  pane.ForgetColumnNames();
  pane.LoadColumnNames();
  pane.ResetAndRequery();
  pane.InitNavigationState();
  // LoadBoundControls does nothing without a cursor, so the controls would go on showing the
  // former record if they were not cleared here.
  if (pane.Cursor()) {
    pane.LoadBoundControls();
  } else {
    pane.ClearBoundControls();
  }
}

// The field is a member pointer fixed at compile time, so one body serves texts, numbers and
// colours. The value is stored even when there is no pane; the redraw is all that a pane adds, and
// no query is run.
template <auto Field, typename Value>
void SetAndRedraw(RuntimeObject* self, Value value) {
  RuntimeDataControl* control = RecordOrRaise<RuntimeDataControl>(self);
  if (!control) return;
  control->*Field = value;
  if (DataControlPane* pane = control->Pane()) pane->Invalidate(false);
}

// The gate for the commands that change records: on a read-only control, or one without a pane,
// they do nothing and raise nothing on that account. The command gets the pane by reference and
// need not test it.
template <typename Command>
void IfWritable(RuntimeObject* self, Command command) {
  RuntimeDataControl* control = RecordOrRaise<RuntimeDataControl>(self);
  if (control && !control->mReadOnly && control->Pane()) command(*control->Pane());
}

}  // namespace
}  // namespace vell

using namespace vell;

void DataControlConstructor(RuntimeObject* self) {
  if (RuntimeDataControl* control = RecordOrRaise<RuntimeDataControl>(self)) {
    // Adopt takes over the reference that comes with the new object, where the setters, given a
    // borrowed object, build an ordinary handle.
    control->mEncoding = ObjectHandle::Adopt(GetEncodingObjectFromCode(0x08000100));
  }
}

// While there is no pane the setters only store the table name, query and database; they are first
// put to use here.
void DataControlCreatePane(RuntimeObject* self) {
  RuntimeDataControl* control = RecordOrRaise<RuntimeDataControl>(self);
  if (!control) return;
  // The pane must be adopted first, because control->Pane() below finds it through the record.
  AdoptPane(*control, *NewDataControlPane(PlaceOfControl(*control),
                                          &RouterOf<DataControlRouter>(*control), *control));
  DataControlPane* pane = control->Pane();
  // The query comes first: the navigation state and the bound controls both depend on the cursor
  // it leaves.
  pane->ResetAndRequery();
  pane->InitNavigationState();
  pane->LoadBoundControls();
}

void DataControlDestructor(RuntimeObject* self) {
  RuntimeDataControl* control = RecordOrRaise<RuntimeDataControl>(self);
  if (!control) return;
  // The bound controls hold the data control only weakly, so they let go of it by themselves.
  const std::vector<BoundControl> bound = std::move(control->mBound);
  // The list of bound controls has been moved out of the record by now, so anything that reaches
  // back during these releases finds it empty. Its own handles go last, when the function ends.
  control->mDatabase = nullptr;
  control->mEncoding = nullptr;
}

stringStorage* DataControlCaptionGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeDataControl::mCaption>(self);
}
void DataControlCaptionSetter(RuntimeObject* self, uint32_t, stringStorage* value) {
  SetAndRedraw<&RuntimeDataControl::mCaption>(self, string(value));
}

stringStorage* DataControlTableNameGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeDataControl::mTableName>(self);
}
void DataControlTableNameSetter(RuntimeObject* self, uint32_t, stringStorage* value) {
  RuntimeDataControl* control = RecordOrRaise<RuntimeDataControl>(self);
  if (!control) return;
  control->mTableName = string(value);
  if (DataControlPane* pane = control->Pane()) RequeryAndShow(*pane);
}

stringStorage* DataControlSQLQueryGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeDataControl::mSQLQuery>(self);
}
// Only stores the text and redraws. The cursor and the record on show stay those of the former
// query until the next requery.
void DataControlQuerySetter(RuntimeObject* self, uint32_t, stringStorage* value) {
  SetAndRedraw<&RuntimeDataControl::mSQLQuery>(self, string(value));
}

RuntimeObject* DataControlDBGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeDataControl::mDatabase>(self);
}
void DataControlDBSetter(RuntimeObject* self, uint32_t, RuntimeObject* value) {
  RuntimeDataControl* control = RecordOrRaise<RuntimeDataControl>(self);
  if (!control) return;
  // The new handle is in place before the requery, which would otherwise run against the former
  // database.
  control->mDatabase = ObjectHandle(value);
  if (DataControlPane* pane = control->Pane()) RequeryAndShow(*pane);
}

stringStorage* DataControlTextFontGetter(RuntimeObject* self, uint32_t) {
  const RuntimeDataControl* control = RecordOrRaise<RuntimeDataControl>(self);
  // The name lies inside mFont, out of reach of GetField, which takes a member of the record
  // itself. Retain gives the caller a reference of its own.
  return control ? control->mFont.name.Retain() : nullptr;
}
// The name takes only a setter from the macros, since its getter is written out above. The size
// has both written out, because it is converted on the way in and out.
VELL_FONT_SETTER(RuntimeDataControl, name, DataControlFontSetter)
VELL_FONT_PROPERTY(RuntimeDataControl, unit, DataControlTextUnitGetter, DataControlTextUnitSetter)
VELL_FONT_PROPERTY(RuntimeDataControl, bold, DataControlBoldGetter, DataControlBoldSetter)
VELL_FONT_PROPERTY(RuntimeDataControl, italic, DataControlItalicGetter, DataControlItalicSetter)
VELL_FONT_PROPERTY(RuntimeDataControl, underline, DataControlUnderlineGetter,
                   DataControlUnderlineSetter)

// The size reads as a whole number.
double DataControlTextSizeGetter(RuntimeObject* self, uint32_t) {
  const RuntimeDataControl* control = RecordOrRaise<RuntimeDataControl>(self);
  // The size is held as a float and passes through int64_t, so a stored 12.5 does not read back as
  // 12.5. Without a control the answer is 0.
  return control ? static_cast<double>(Saturate<int64_t>(control->mFont.size)) : 0;
}
void DataControlSizeSetter(RuntimeObject* self, uint32_t, double value) {
  SetFontProperty<RuntimeDataControl>(self, &FontProperties::size, static_cast<float>(value));
}

int64_t DataControlTextAlignGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeDataControl::mTextAlign>(self);
}
void DataControlAlignSetter(RuntimeObject* self, uint32_t, int64_t value) {
  // The field is 16 bits wide, so only the low 16 bits of the value are kept.
  SetAndRedraw<&RuntimeDataControl::mTextAlign>(self, static_cast<int16_t>(value));
}
uint32_t DataControlTextColorGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeDataControl::mTextColor>(self);
}
void DataControlColorSetter(RuntimeObject* self, uint32_t, uint32_t value) {
  SetAndRedraw<&RuntimeDataControl::mTextColor>(self, value);
}

bool DataControlReadOnlyGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeDataControl::mReadOnly>(self);
}
void DataControlReadOnlySetter(RuntimeObject* self, uint32_t, bool value) {
  RuntimeDataControl* control = RecordOrRaise<RuntimeDataControl>(self);
  if (!control) return;
  control->mReadOnly = value;
  // The bound controls are loaded afresh under the new setting, where a redraw of the strip would
  // not reach them. The editing commands read the flag at each call and need no telling.
  if (DataControlPane* pane = control->Pane()) pane->LoadBoundControls();
}
bool DataControlCommitGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeDataControl::mCommit>(self);
}
void DataControlCommitSetter(RuntimeObject* self, uint32_t, bool value) {
  SetField<&RuntimeDataControl::mCommit>(self, value);
}
RuntimeObject* DataControlEncodingGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeDataControl::mEncoding>(self);
}
void DataControlEncodingSetter(RuntimeObject* self, uint32_t, RuntimeObject* value) {
  SetField<&RuntimeDataControl::mEncoding>(self, value);
}
bool DataControlRecordLockedGetter(RuntimeObject* self, uint32_t) {
  DataControlPane* pane = PaneOf(self);
  return pane && pane->RecordLocked();
}

void DataControlRunQuery(RuntimeObject* self) {
  DataControlPane* pane = PaneOf(self);
  if (!pane) return;
  // Opened before the query and the load, which can run the application's handlers; one of them
  // may close the pane.
  const EventScope scope(*pane);
  pane->LoadColumnNames();
  pane->ResetAndRequery();
  pane->LoadBoundControls();
  // Once the pane is closed it must not be touched again, so the navigation state is left alone.
  if (scope.Closed()) return;
  pane->InitNavigationState();
  // The requery starts at the first record, which is row 0 in the pane's counting.
  pane->UpdateNavigationState(0);
}

void DataControlMoveNext(RuntimeObject* self) {
  if (DataControlPane* pane = PaneOf(self)) pane->MoveNext();
}
void DataControlMovePrev(RuntimeObject* self) {
  if (DataControlPane* pane = PaneOf(self)) pane->MovePrevious();
}
void DataControlMoveFirst(RuntimeObject* self) {
  if (DataControlPane* pane = PaneOf(self)) pane->MoveFirst();
}
void DataControlMoveLast(RuntimeObject* self) {
  if (DataControlPane* pane = PaneOf(self)) pane->MoveLast();
}
void DataControlMoveTo(RuntimeObject* self, int64_t row) {
  DataControlPane* pane = PaneOf(self);
  // Row 1 becomes the pane's row 0. Zero and negative rows are ignored here; the upper end is left
  // to the pane.
  if (pane && row > 0) pane->MoveTo(row - 1);
}

int64_t DataControlRowCount(RuntimeObject* self) {
  DataControlPane* pane = PaneOf(self);
  return pane ? pane->RowCount() : 0;
}

int64_t DataControlRow(RuntimeObject* self) {
  DataControlPane* pane = PaneOf(self);
  // 0 stands for no current record, which cannot be mistaken for the first one, since that reads
  // as 1.
  return pane && pane->Cursor() ? pane->CurrentRow() + 1 : 0;
}

RuntimeObject* DataControlGetCursor(RuntimeObject* self) {
  DataControlPane* pane = PaneOf(self);
  // The caller gets its own reference, so the cursor outlives a requery that makes the pane let go
  // of it.
  return pane ? pane->Cursor().Retain() : nullptr;
}

int64_t DataControlFieldCount(RuntimeObject* self) {
  DataControlPane* pane = PaneOf(self);
  return pane ? static_cast<int64_t>(pane->ColumnNames().size()) : 0;
}

stringStorage* DataControlGetField(RuntimeObject* self, int64_t index) {
  DataControlPane* pane = PaneOf(self);
  if (!pane) return nullptr;
  const std::vector<string>& names = pane->ColumnNames();
  // Fields count from 0, unlike rows: with three columns 0 to 2 give a name and 3 gives null.
  // Negative values are ruled out before the cast, which would turn them into huge unsigned
  // numbers.
  if (index < 0 || static_cast<uint64_t>(index) >= names.size()) return nullptr;
  return names[static_cast<size_t>(index)].Retain();
}

void DataControlAddNewRecord(RuntimeObject* self) {
  IfWritable(self, [](DataControlPane& pane) { pane.AddNewRecord(); });
}
void DataControlDeleteRecord(RuntimeObject* self) {
  IfWritable(self, [](DataControlPane& pane) { pane.DeleteRecord(); });
}
void DataControlUpdateRecord(RuntimeObject* self) {
  // SaveRecord's answer is dropped, so the caller is not told by a result whether the record was
  // written.
  IfWritable(self, [](DataControlPane& pane) { pane.SaveRecord(); });
}
void DataControlNewRecord(RuntimeObject* self) {
  IfWritable(self, [](DataControlPane& pane) { pane.NewRecord(); });
}
// Loading and clearing the bound controls do not pass through IfWritable, so they work on a
// read-only control too.
void DataControlRepopulateData(RuntimeObject* self) {
  if (DataControlPane* pane = PaneOf(self)) pane->LoadBoundControls();
}
void DataControlClearBoundControls(RuntimeObject* self) {
  if (DataControlPane* pane = PaneOf(self)) pane->ClearBoundControls();
}

// The object assigned is ignored: any assignment unbinds all the controls that are bound at the
// time.
void DataControlControlBindSetter(RuntimeObject* self, uint32_t, RuntimeObject*) {
  RuntimeDataControl* control = RecordOrRaise<RuntimeDataControl>(self);
  if (!control) return;
  // Unbinding may call back to remove the control from mBound, so the loop walks a list of its
  // own. Its handles also keep the controls alive until the loop is done.
  const std::vector<BoundControl> bound = std::move(control->mBound);
  control->mBound.clear();
  for (const BoundControl& each : bound) {
    auto* record = RecordOrRaise<RuntimeControl>(each.control.Get());
    // A bound control without a pane, or whose pane is not data aware, is passed over; it has left
    // the list all the same.
    if (auto* aware = record ? dynamic_cast<DataAwareClass*>(record->mPane) : nullptr) {
      aware->UnbindFromDataControl();
    }
  }
}

// The object is looked up only so that a bad self is reported; the value comes back as it was
// given.
int64_t DataControlGetConstant(RuntimeObject* self, int64_t value) {
  RecordOrRaise<RuntimeDataControl>(self);
  return value;
}

// Makes a new action object at each call for one of the four part names, and answers null for any
// other name.
RuntimeObject* DataControlGetBoundPart(RuntimeObject* self, stringStorage* name) {
  if (!RecordOrRaise<RuntimeDataControl>(self)) return nullptr;
  static constexpr std::pair<const char*, ActionCode> kParts[] = {
      {"getAddNewAction", kAddNewAction},
      {"getUpdateAction", kUpdateAction},
      {"getDeleteAction", kDeleteAction},
      {"getNewRecordAction", kNewRecordAction}};
  const string wanted(name);
  for (const auto& [part, code] : kParts) {
    if (wanted != part) continue;
    ObjectHandle action = DataControlActionClass.NewInstance();
    DataControlActionObject* data = DataControlActionClass.GetData(action);
    if (!data) return nullptr;
    data->mDataControl = ObjectHandle(self);
    data->mAction = code;
    // Release hands the reference over to the caller; without it the handle would drop the new
    // object on return.
    return action.Release();
  }
  return nullptr;
}

// Goes through the same functions as a direct call, so the read-only and pane checks hold for
// bound actions as well. An unknown code does nothing.
void DataControlActionPerformAction(RuntimeObject* self) {
  const DataControlActionObject* action = RecordOrRaise<DataControlActionObject>(self);
  if (!action) return;
  RuntimeObject* control = action->mDataControl.Get();
  switch (action->mAction) {
    case kAddNewAction: return DataControlAddNewRecord(control);
    case kUpdateAction: return DataControlUpdateRecord(control);
    case kDeleteAction: return DataControlDeleteRecord(control);
    case kNewRecordAction: return DataControlNewRecord(control);
    default: return;
  }
}

void DataControlActionDestructor(RuntimeObject* self) {
  // Lets go of the data control, which the action has kept alive since DataControlGetBoundPart.
  SetField<&DataControlActionObject::mDataControl>(self, nullptr);
}
