/* List boxes: "Listbox" and the newer "VozedadArozEzu". Rows and columns count from 0; a bad row
 * or column raises OutOfBoundsException. Without a pane, setters store and getters answer what is
 * stored, and row and cell accessors do nothing. Returned objects and Strings carry a reference. */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* The handler of "CreatePane", and the class's constructor and destructor. */
VELL_API void ListboxCreatePane(RuntimeObject* self);
VELL_API void listboxConstructor(RuntimeObject* self);
VELL_API void listboxDestructor(RuntimeObject* self);

/* Rows. AddRow under a folder whose expand event runs adds a child of it. InsertRow clamps its
 * row. */
VELL_API void RuntimeListAddRow(RuntimeObject* self, stringStorage* text);
VELL_API void RuntimeListAddParent(RuntimeObject* self, stringStorage* text);
VELL_API void RuntimeListAddRows(RuntimeObject* self, RuntimeArray* texts);
VELL_API void RuntimeListInsertRow(RuntimeObject* self, int64_t row, stringStorage* text,
                                   int64_t depth);
VELL_API void RuntimeListInsertParent(RuntimeObject* self, int64_t row, stringStorage* text,
                                      int64_t depth);
VELL_API void RuntimeRemoveRow(RuntimeObject* self, int64_t row);
VELL_API void RuntimeListEmpty(RuntimeObject* self);
VELL_API stringStorage* RuntimeGetRow(RuntimeObject* self, int64_t row);
VELL_API void RuntimeSetRow(RuntimeObject* self, int64_t row, stringStorage* text);
VELL_API int64_t listLastIndexGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t ListboxLastAddedRowIndexGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t listCountGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RuntimeListResort(RuntimeObject* self);
VELL_API void listListDataInsertedRow(RuntimeObject* self, int64_t row);
VELL_API void listListDataRemovedRow(RuntimeObject* self, int64_t row);
VELL_API RuntimeObject* listGetRowPicture(RuntimeObject* self, int64_t row);
VELL_API void listSetRowPicture(RuntimeObject* self, int64_t row, RuntimeObject* picture);
VELL_API RuntimeObject* ListGetRowTag(RuntimeObject* self, int64_t row);
VELL_API void ListSetRowTag(RuntimeObject* self, int64_t row, RuntimeObject* tag);
VELL_API bool listGetExpanded(RuntimeObject* self, int64_t row);
VELL_API void listSetExpanded(RuntimeObject* self, int64_t row, bool expanded);
VELL_API bool listGetFolder(RuntimeObject* self, int64_t row);
VELL_API void listSetFolder(RuntimeObject* self, int64_t row, bool folder);
VELL_API int64_t listGetDepth(RuntimeObject* self, int64_t row);

/* Cells. -1 for the row or the column of the text accessors takes every row or column, with tabs
 * between cells and line feeds between rows. */
VELL_API stringStorage* listGetCell(RuntimeObject* self, int64_t row, int64_t column);
VELL_API void listSetCell(RuntimeObject* self, int64_t row, int64_t column, stringStorage* text);
VELL_API RuntimeObject* listGetCellTag(RuntimeObject* self, int64_t row, int64_t column);
VELL_API void listSetCellTag(RuntimeObject* self, int64_t row, int64_t column, RuntimeObject* tag);
VELL_API stringStorage* ListGetCellHelpTag(RuntimeObject* self, int64_t row, int64_t column);
VELL_API void ListSetCellHelpTag(RuntimeObject* self, int64_t row, int64_t column,
                                 stringStorage* text);
VELL_API bool listCellCheckGetter(RuntimeObject* self, int64_t row, int64_t column);
VELL_API void listCellCheckSetter(RuntimeObject* self, int64_t row, int64_t column, bool checked);
VELL_API int64_t ListCellStateGetter(RuntimeObject* self, int64_t row, int64_t column);
VELL_API void ListCellStateSetter(RuntimeObject* self, int64_t row, int64_t column, int64_t state);
VELL_API int64_t listCellTypeGetter(RuntimeObject* self, int64_t row, int64_t column);
VELL_API void listCellTypeSetter(RuntimeObject* self, int64_t row, int64_t column, int64_t type);
VELL_API bool listGetCellBold(RuntimeObject* self, int64_t row, int64_t column);
VELL_API bool listGetCellItalic(RuntimeObject* self, int64_t row, int64_t column);
VELL_API bool listGetCellUnderline(RuntimeObject* self, int64_t row, int64_t column);
VELL_API void listSetCellBold(RuntimeObject* self, int64_t row, int64_t column, bool on);
VELL_API void listSetCellItalic(RuntimeObject* self, int64_t row, int64_t column, bool on);
VELL_API void listSetCellUnderline(RuntimeObject* self, int64_t row, int64_t column, bool on);
VELL_API int64_t listCellAlignmentGetter(RuntimeObject* self, int64_t row, int64_t column);
VELL_API void listCellAlignmentSetter(RuntimeObject* self, int64_t row, int64_t column,
                                      int64_t alignment);
VELL_API int64_t listCellAlignmentOffsetGetter(RuntimeObject* self, int64_t row, int64_t column);
VELL_API void listCellAlignmentOffsetSetter(RuntimeObject* self, int64_t row, int64_t column,
                                            int64_t offset);
VELL_API int64_t listGetCellBorderTop(RuntimeObject* self, int64_t row, int64_t column);
VELL_API int64_t listGetCellBorderLeft(RuntimeObject* self, int64_t row, int64_t column);
VELL_API int64_t listGetCellBorderBottom(RuntimeObject* self, int64_t row, int64_t column);
VELL_API int64_t listGetCellBorderRight(RuntimeObject* self, int64_t row, int64_t column);
VELL_API void listSetCellBorderTop(RuntimeObject* self, int64_t row, int64_t column, int64_t style);
VELL_API void listSetCellBorderLeft(RuntimeObject* self, int64_t row, int64_t column,
                                    int64_t style);
VELL_API void listSetCellBorderBottom(RuntimeObject* self, int64_t row, int64_t column,
                                      int64_t style);
VELL_API void listSetCellBorderRight(RuntimeObject* self, int64_t row, int64_t column,
                                     int64_t style);
VELL_API void listInvalidateCell(RuntimeObject* self, int64_t row, int64_t column);
VELL_API void listEditCell(RuntimeObject* self, int64_t row, int64_t column);
VELL_API RuntimeObject* listActiveCellGetter(RuntimeObject* self, uint32_t parameter);

/* The selection. ListIndex -1 clears it. */
VELL_API int64_t listSelectionGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listSelectionSetter(RuntimeObject* self, uint32_t parameter, int64_t row);
VELL_API int64_t listSelCountGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool listGetSelected(RuntimeObject* self, int64_t row);
VELL_API void listSetSelected(RuntimeObject* self, int64_t row, bool selected);
VELL_API stringStorage* listTextGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listTextSetter(RuntimeObject* self, uint32_t parameter, stringStorage* text);
VELL_API void listSelectionTypeSetter(RuntimeObject* self, uint32_t parameter, int64_t type);
VELL_API int64_t ListboxSelectionTypeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listRequiresSelectionSetter(RuntimeObject* self, uint32_t parameter, bool required);

/* Columns, headings and sorting. */
VELL_API int64_t listColumnCountGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listColumnCountSetter(RuntimeObject* self, uint32_t parameter, int64_t count);
VELL_API stringStorage* listColumnWidthsGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listColumnWidthsSetter(RuntimeObject* self, uint32_t parameter,
                                     stringStorage* widths);
VELL_API void listRecalculateColumns(RuntimeObject* self);
VELL_API void ListColumnsResizeableSetter(RuntimeObject* self, uint32_t parameter, bool resizable);
VELL_API bool ListboxColumnsResizableGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t listColumnTypeGetter(RuntimeObject* self, int64_t column);
VELL_API void listColumnTypeSetter(RuntimeObject* self, int64_t column, int64_t type);
VELL_API int64_t listColumnAlignmentGetter(RuntimeObject* self, int64_t column);
VELL_API void listColumnAlignmentSetter(RuntimeObject* self, int64_t column, int64_t alignment);
VELL_API int64_t listColumnAlignmentOffsetGetter(RuntimeObject* self, int64_t column);
VELL_API void listColumnAlignmentOffsetSetter(RuntimeObject* self, int64_t column, int64_t offset);
VELL_API stringStorage* listGetHeading(RuntimeObject* self, int64_t column);
VELL_API void listSetHeading(RuntimeObject* self, int64_t column, stringStorage* text);
VELL_API void listHeadingIndexSetter(RuntimeObject* self, uint32_t parameter, int64_t column);
VELL_API int64_t listSortedColumnGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listSortedColumnSetter(RuntimeObject* self, uint32_t parameter, int64_t column);
VELL_API int64_t listColumnSortDirectionGetter(RuntimeObject* self, int64_t column);
VELL_API void listColumnSortDirectionSetter(RuntimeObject* self, int64_t column, int64_t direction);
VELL_API void listColumnPressHeader(RuntimeObject* self, int64_t column);
VELL_API RuntimeObject* ListGetColumnTag(RuntimeObject* self, int64_t column);
VELL_API void ListSetColumnTag(RuntimeObject* self, int64_t column, RuntimeObject* tag);
VELL_API int64_t ListGetHeaderType(RuntimeObject* self, int64_t column);
VELL_API void ListSetHeaderType(RuntimeObject* self, int64_t column, int64_t type);
VELL_API int64_t ListGetHeaderHeight(RuntimeObject* self, uint32_t parameter);
VELL_API void ListSetHeaderHeight(RuntimeObject* self, uint32_t parameter, int64_t height);

/* Appearance, scrolling and behaviour. */
VELL_API void listHierarchicalSetter(RuntimeObject* self, uint32_t parameter, bool on);
VELL_API void listHasHeadingSetter(RuntimeObject* self, uint32_t parameter, bool on);
VELL_API void listEnableDragSetter(RuntimeObject* self, uint32_t parameter, bool on);
VELL_API void ListEnableDragReorderSetter(RuntimeObject* self, uint32_t parameter, bool on);
VELL_API void listboxUseFocusRingSetter(RuntimeObject* self, uint32_t parameter, bool on);
VELL_API void listHScrollBarSetter(RuntimeObject* self, uint32_t parameter, bool on);
VELL_API void listVScrollBarSetter(RuntimeObject* self, uint32_t parameter, bool on);
VELL_API void listAutoHideScrollbarSetter(RuntimeObject* self, uint32_t parameter, bool on);
VELL_API void listScrollbarWidthSetter(RuntimeObject* self, uint32_t parameter, int64_t width);
VELL_API void listScrollbarOffsetSetter(RuntimeObject* self, uint32_t parameter, int64_t offset);
VELL_API void listHGridLinesSetter(RuntimeObject* self, uint32_t parameter, int64_t style);
VELL_API void listVGridLinesSetter(RuntimeObject* self, uint32_t parameter, int64_t style);
VELL_API void listDefaultRowHeightSetter(RuntimeObject* self, uint32_t parameter, int64_t height);
VELL_API void ListBorderSetter(RuntimeObject* self, uint32_t parameter, bool on);
VELL_API void ListboxShowDropIndicatorSetter(RuntimeObject* self, uint32_t parameter, bool on);
VELL_API void ListboxDataSourceSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);
VELL_API void ListboxDataFieldSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);
VELL_API void RuntimeListInitialValueSetter(RuntimeObject* self, uint32_t parameter,
                                            stringStorage* text);
VELL_API int64_t listScrollPositionGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listScrollPositionSetter(RuntimeObject* self, uint32_t parameter, int64_t row);
VELL_API int64_t listScrollPositionXGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listScrollPositionXSetter(RuntimeObject* self, uint32_t parameter, int64_t x);
VELL_API int64_t ListGetRowHeight(RuntimeObject* self, uint32_t parameter);

/* The font of the rows. */
VELL_API stringStorage* listTextFontGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listTextFontSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);
VELL_API float listTextSizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listTextSizeSetter(RuntimeObject* self, uint32_t parameter, float size);
VELL_API uint8_t ListTextUnitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ListTextUnitSetter(RuntimeObject* self, uint32_t parameter, uint8_t unit);
VELL_API bool listBoldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listBoldSetter(RuntimeObject* self, uint32_t parameter, bool on);
VELL_API bool listItalicGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listItalicSetter(RuntimeObject* self, uint32_t parameter, bool on);
VELL_API bool listUnderlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listUnderlineSetter(RuntimeObject* self, uint32_t parameter, bool on);

/* Stored properties. */
VELL_API bool ListboxHierarchicalGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool ListboxEnableDragGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool ListboxEnableDragReorderGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* ListboxInitialValueGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool ListboxHasHeadingGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool ListboxScrollBarHorizontalGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool ListboxScrollBarVerticalGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* ListboxDataFieldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* ListboxDataSourceGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t ListboxGridLinesHorizontalGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t ListboxGridLinesVerticalGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t ListboxDefaultRowHeightGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool ListboxRequiresSelectionGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool ListboxAutoHideScrollbarsGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t Listbox_ScrollWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t Listbox_ScrollOffsetGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool ListboxBorderGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool ListboxShowDropIndicatorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API bool listboxUseFocusRingGetter(RuntimeObject* self, uint32_t parameter);

/* The row and the column at a point relative to the window, -1 for none. */
VELL_API int64_t listRowFromXY(RuntimeObject* self, int64_t x, int64_t y);
VELL_API int64_t ListboxRowFromPoint(RuntimeObject* self, int64_t x, int64_t y);
VELL_API int64_t listColFromXY(RuntimeObject* self, int64_t x, int64_t y);
VELL_API int64_t ListboxColumnFromPoint(RuntimeObject* self, int64_t x, int64_t y);

/* For the debugger: the row in the low 24 bits, the column in the next 8. */
VELL_API stringStorage* DebuggerCellTextGetter(RuntimeObject* self, int64_t cell);
VELL_API RuntimeObject* DebuggerCellTagGetter(RuntimeObject* self, int64_t cell);
VELL_API RuntimeObject* DebuggerRowTagGetter(RuntimeObject* self, int64_t row);

/* Column objects: a snapshot of one column, or of all for -1, that writes through to its list
 * while the list has its pane. `which` is 0 for the width, 1 the minimum, 2 the maximum. */
VELL_API void RuntimeListColumnConstructor(RuntimeObject* self);
VELL_API void RuntimeListColumnDestructor(RuntimeObject* self);
VELL_API RuntimeObject* listColumnGetter(RuntimeObject* self, int64_t column, bool newer);
VELL_API void listColumnSetter(RuntimeObject* self, int64_t column, RuntimeObject* settings);
VELL_API bool listColUserResizableGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void listColUserResizableSetter(RuntimeObject* self, uint32_t parameter, bool resizable);
VELL_API stringStorage* listColWidthExpressionGetter(RuntimeObject* self, uint32_t which);
VELL_API void listColWidthExpressionSetter(RuntimeObject* self, uint32_t which,
                                           stringStorage* expression);
VELL_API int64_t listColWidthActualGetter(RuntimeObject* self, uint32_t which);
VELL_API void listColWidthActualSetter(RuntimeObject* self, uint32_t which, int64_t width);

/* What a data control binds to: "gotFocusAction", "lostFocusAction", "getSelectionProvider" or
 * "columnValueProvider_" and a column number; Nil for anything else. */
VELL_API RuntimeObject* listGetBoundPart(RuntimeObject* self, stringStorage* name);
VELL_API void listAddLSNR(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void listRemoveLSNR(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void listSelectionAddDataNotificationReceiver(RuntimeObject* self,
                                                       RuntimeObject* receiver);
VELL_API void listSelectionRemoveDataNotificationReceiver(RuntimeObject* self,
                                                          RuntimeObject* receiver);
VELL_API bool listSelectionGetBoolean(RuntimeObject* self);
VELL_API void listSelectionSetBoolean(RuntimeObject* self, bool value);
VELL_API void listSelectionChanging(RuntimeObject* self);
VELL_API void listSelectionChanged(RuntimeObject* self);
VELL_API void listSelectionProviderDestructor(RuntimeObject* self);
VELL_API stringStorage* lcvpGetString(RuntimeObject* self);
VELL_API void lcvpSetString(RuntimeObject* self, stringStorage* text);
VELL_API bool lcvpDataAvailable(RuntimeObject* self);
VELL_API void lcvpAddDataNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void lcvpRemoveDataNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void lcvpSelectionChanging(RuntimeObject* self);
VELL_API void lcvpSelectionChanged(RuntimeObject* self);
VELL_API void listColumnValueProviderDestructor(RuntimeObject* self);
VELL_API void lbaAddActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void lbaRemoveActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void listboxActionDestructor(RuntimeObject* self);

/* The newer class only. AddRowAndColumns leaves LastIndex and LastAddedRowIndex alone.
 * GridLineStyles: 0 none, 1 horizontal, 2 vertical, 3 both. */
VELL_API void VozedadArozEzu_AddRowAndColumns(RuntimeObject* self, RuntimeArray* texts,
                                              bool redraw);
VELL_API RuntimeObject* VozedadArozEzu_CellBorderColorAtGetter(RuntimeObject* self, int64_t row,
                                                               int64_t column);
VELL_API void VozedadArozEzu_CellBorderColorAtSetter(RuntimeObject* self, int64_t row,
                                                     int64_t column, RuntimeObject* color);
VELL_API stringStorage* VozedadArozEzu_ContentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void VozedadArozEzu_ContentSetter(RuntimeObject* self, uint32_t parameter,
                                           stringStorage* text);
VELL_API int64_t VozedadArozEzu_GridLineStylesGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void VozedadArozEzu_GridLineStylesSetter(RuntimeObject* self, uint32_t parameter,
                                                  int64_t style);

VELL_END_DECLS
