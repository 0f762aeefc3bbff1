/* Pop-up menus and combo boxes: "PopupMenu", "ComboBox", "DesktopPopupMenu", "DesktopComboBox".
 *
 * Rows exist only while the control is open; otherwise changes do nothing, unless noted, and
 * getters answer as for no rows. Changing rows fires no selection event. A pop-up menu drops the
 * "&" markers from its texts, a combo box keeps them. */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* The handlers of "CreatePane". The first serves combo boxes too. */
VELL_API void PopupMenuCreatePane(RuntimeObject* self);
VELL_API void ComboBoxCreatePane(RuntimeObject* self);
VELL_API void popupMenuDestructor(RuntimeObject* self);

/* The rows with which the control will open, one on a line. Opening empties it. */
VELL_API stringStorage* PopupMenuInitialValueGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void PopupMenuInitialValueSetter(RuntimeObject* self, stringStorage* lines);

/* Before the control opens, this adds a line to InitialValue. */
VELL_API void RuntimeComboBoxAddRow(RuntimeObject* self, stringStorage* text);

/* Takes Strings. Nil raises NilObjectException. */
VELL_API void RuntimeComboBoxAddRows(RuntimeObject* self, RuntimeArray* texts);

/* Adds a row "-". From then on every such row is drawn as a separator. */
VELL_API void RuntimeComboBoxAddSeparator(RuntimeObject* self);

/* An index outside the rows appends. The selected index stays what it was. */
VELL_API void RuntimeComboBoxInsertRow(RuntimeObject* self, int64_t index, stringStorage* text);

VELL_API void RuntimeComboBoxEmpty(RuntimeObject* self);
VELL_API int64_t RuntimeComboBoxCountGetter(RuntimeObject* self);
VELL_API int64_t RuntimeComboBoxLastAddedRowIndexGetter(RuntimeObject* self);

/* An index outside the rows of an open control raises OutOfBoundsException. */
VELL_API void RuntimeComboBoxRemoveRow(RuntimeObject* self, int64_t index);
VELL_API stringStorage* RuntimeComboBoxGetRow(RuntimeObject* self, int64_t index);
VELL_API void RuntimeComboBoxSetRow(stringStorage* text, RuntimeObject* self, int64_t index);
VELL_API RuntimeObject* RuntimeComboBoxGetRowTag(RuntimeObject* self, int64_t index);
VELL_API void RuntimeComboBoxSetRowTag(RuntimeObject* tag, RuntimeObject* self, int64_t index);
VELL_API RuntimeObject* getPopupRowTag(RuntimeObject* self, int64_t index);
VELL_API void setPopupRowTag(RuntimeObject* self, int64_t index, RuntimeObject* tag);

/* -1 is no row. In a combo box it is the first row that equals the text, ignoring case. Setting it
 * always fires the event, though "SelectionChanged" needs a selected row. A control opens with the
 * row that was set before, or else with row 0. */
VELL_API int64_t RuntimeComboBoxSelectionGetter(RuntimeObject* self);
VELL_API void RuntimeComboBoxSelectionSetter(RuntimeObject* self, uint32_t parameter,
                                             int64_t index);

/* The selected row of a pop-up menu, or the entry of a combo box. Only the latter can be set. */
VELL_API stringStorage* RuntimeComboBoxTextGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeComboBoxTextSetter(RuntimeObject* self, uint32_t parameter,
                                        stringStorage* text);
VELL_API stringStorage* RuntimeComboBoxGetString(RuntimeObject* self);

/* The entry of a combo box. Positions count characters. */
VELL_API stringStorage* RuntimeComboBoxHintGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeComboBoxHintSetter(RuntimeObject* self, uint32_t parameter,
                                        stringStorage* hint);
VELL_API int64_t RuntimeComboBoxSelStartGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeComboBoxSelStartSetter(RuntimeObject* self, uint32_t parameter,
                                            int64_t position);
VELL_API int64_t RuntimeComboBoxSelLengthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeComboBoxSelLengthSetter(RuntimeObject* self, uint32_t parameter,
                                             int64_t length);
VELL_API bool ComboBoxAutoCompleteGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeComboBoxAutoCompleteSetter(RuntimeObject* self, uint32_t parameter,
                                                bool value);

/* It is kept but changes nothing here. */
VELL_API bool ComboBoxUseFocusRingGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ComboBoxUseFocusRingSetter(RuntimeObject* self, bool value);

/* The size is cut to a whole number. */
VELL_API stringStorage* RuntimeComboBoxTextFontGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeComboBoxTextFontSetter(RuntimeObject* self, uint32_t parameter,
                                            stringStorage* name);
VELL_API float RuntimeComboBoxTextSizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeComboBoxTextSizeSetter(RuntimeObject* self, uint32_t parameter, float size);
VELL_API uint8_t RuntimeComboBoxTextUnitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeComboBoxTextUnitSetter(RuntimeObject* self, uint8_t unit);
VELL_API bool RuntimeComboBoxBoldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeComboBoxBoldSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool RuntimeComboBoxItalicGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeComboBoxItalicSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool RuntimeComboBoxUnderlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeComboBoxUnderlineSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* The name of a "DataControl" in the same window, and the column of it to show. */
VELL_API stringStorage* PopupDataSourceGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void PopupDataSourceSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);
VELL_API stringStorage* PopupMenuDataFieldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void PopupDataFieldSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);

/* "DataNotifier": the receivers get "DataChanged" after the selection event. Data is available
 * while a row is selected. */
VELL_API void popupAddDNR(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void popupRemoveDNR(RuntimeObject* self, RuntimeObject* receiver);
VELL_API bool popupDataAvailable(RuntimeObject* self);

/* A new "sys$popupRowTag" for the part "RowTagProvider", else Nil. */
VELL_API RuntimeObject* popupGetBoundPart(RuntimeObject* self, stringStorage* part);

/* "sys$popupRowTag" offers the selected row's tag as a String, and passes "DataChanged" on to
 * receivers of its own. Once its control is gone it answers Nil and false. */
VELL_API stringStorage* popupRowTagGetString(RuntimeObject* self);
VELL_API bool popupRowTagDataAvailable(RuntimeObject* self);
VELL_API void popupRowTagAddDNR(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void popupRowTagRemoveDNR(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void popupRowTagDataChanged(RuntimeObject* self);
VELL_API void popupRowTagDestructor(RuntimeObject* self);

VELL_END_DECLS
