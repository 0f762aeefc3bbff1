// The data control: four buttons that walk the records of a query, and the controls bound to it
// through their DataSource and DataField, which show the current record and hand edits back.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

VELL_API void DataControlConstructor(RuntimeObject* self);
// Makes the pane and runs the first query.
VELL_API void DataControlCreatePane(RuntimeObject* self);
VELL_API void DataControlDestructor(RuntimeObject* self);

// Properties. Getters of Strings and objects give a new reference.
VELL_API stringStorage* DataControlCaptionGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DataControlCaptionSetter(RuntimeObject* self, uint32_t parameter,
                                       stringStorage* value);
// Setting the table or the database runs the query again and shows its first record.
VELL_API stringStorage* DataControlTableNameGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DataControlTableNameSetter(RuntimeObject* self, uint32_t parameter,
                                         stringStorage* value);
// The query runs at the next RunQuery.
VELL_API stringStorage* DataControlSQLQueryGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DataControlQuerySetter(RuntimeObject* self, uint32_t parameter, stringStorage* value);
VELL_API RuntimeObject* DataControlDBGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DataControlDBSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* value);
VELL_API stringStorage* DataControlTextFontGetter(RuntimeObject* self, uint32_t parameter);
VELL_API double DataControlTextSizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API uint8_t DataControlTextUnitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool DataControlBoldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool DataControlItalicGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool DataControlUnderlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DataControlFontSetter(RuntimeObject* self, uint32_t parameter, stringStorage* value);
VELL_API void DataControlSizeSetter(RuntimeObject* self, uint32_t parameter, double value);
VELL_API void DataControlTextUnitSetter(RuntimeObject* self, uint32_t parameter, uint8_t value);
VELL_API void DataControlBoldSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API void DataControlItalicSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API void DataControlUnderlineSetter(RuntimeObject* self, uint32_t parameter, bool value);
// 0 left, 1 centred, 2 right.
VELL_API int64_t DataControlTextAlignGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DataControlAlignSetter(RuntimeObject* self, uint32_t parameter, int64_t value);
// 0 is the theme's text colour.
VELL_API uint32_t DataControlTextColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DataControlColorSetter(RuntimeObject* self, uint32_t parameter, uint32_t value);
VELL_API bool DataControlReadOnlyGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DataControlReadOnlySetter(RuntimeObject* self, uint32_t parameter, bool value);
// Commit after each record that is saved.
VELL_API bool DataControlCommitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DataControlCommitSetter(RuntimeObject* self, uint32_t parameter, bool value);
// Of the texts whose encoding is not known; UTF-8 at first.
VELL_API RuntimeObject* DataControlEncodingGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DataControlEncodingSetter(RuntimeObject* self, uint32_t parameter,
                                        RuntimeObject* value);
// Whether the engine reported an error for the current record. False without a pane.
VELL_API bool DataControlRecordLockedGetter(RuntimeObject* self, uint32_t parameter);

// Commands; each does nothing before the pane exists.
VELL_API void DataControlRunQuery(RuntimeObject* self);
VELL_API void DataControlMoveNext(RuntimeObject* self);
VELL_API void DataControlMovePrev(RuntimeObject* self);
VELL_API void DataControlMoveFirst(RuntimeObject* self);
VELL_API void DataControlMoveLast(RuntimeObject* self);
// From 1; 0 and less do nothing.
VELL_API void DataControlMoveTo(RuntimeObject* self, int64_t row);
VELL_API int64_t DataControlRowCount(RuntimeObject* self);
// From 1; 0 without a query.
VELL_API int64_t DataControlRow(RuntimeObject* self);
VELL_API RuntimeObject* DataControlGetCursor(RuntimeObject* self);
// The table's columns, from 0.
VELL_API int64_t DataControlFieldCount(RuntimeObject* self);
VELL_API stringStorage* DataControlGetField(RuntimeObject* self, int64_t index);
// None of these writes while ReadOnly is set. A record that the database refuses to add, save or
// remove stays on show, with the error in the database's error properties.
VELL_API void DataControlAddNewRecord(RuntimeObject* self);
VELL_API void DataControlDeleteRecord(RuntimeObject* self);
VELL_API void DataControlUpdateRecord(RuntimeObject* self);
VELL_API void DataControlNewRecord(RuntimeObject* self);
VELL_API void DataControlRepopulateData(RuntimeObject* self);
VELL_API void DataControlClearBoundControls(RuntimeObject* self);
// Unbinds every bound control.
VELL_API void DataControlControlBindSetter(RuntimeObject* self, uint32_t parameter,
                                           RuntimeObject* value);
VELL_API int64_t DataControlGetConstant(RuntimeObject* self, int64_t value);

// A DataControlAction for "getAddNewAction", "getUpdateAction", "getDeleteAction" or
// "getNewRecordAction", in any case; Nil for any other name. Bound to a button with
// actionBinderBind, it runs its command on each press.
VELL_API RuntimeObject* DataControlGetBoundPart(RuntimeObject* self, stringStorage* name);
VELL_API void DataControlActionPerformAction(RuntimeObject* self);
VELL_API void DataControlActionDestructor(RuntimeObject* self);

VELL_END_DECLS
