/* "DesktopRadioGroup": a row or column of "DesktopRadioButton" items, which fire no events of their
 * own. */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* The handler of "CreatePane". */
VELL_API void DesktopRadioGroup_CreatePane(RuntimeObject* self);

/* Replaces the items with one for each String. Nil changes nothing. */
VELL_API void DesktopRadioGroup_InitialValueSetter(RuntimeObject* self, RuntimeArray* captions);

/* The item objects exist only while the group is open. An index outside them gives Nil. */
VELL_API int64_t DesktopRadioGroup_Count(RuntimeObject* self);
VELL_API RuntimeObject* DesktopRadioGroup_ItemAt(RuntimeObject* self, int64_t index);

/* These do nothing unless the group is open. An index outside the items appends. A button that is
 * in a group or window already raises InvalidArgumentException, and Nil NilObjectException. */
VELL_API void DesktopRadioGroup_Add(RuntimeObject* self, RuntimeObject* radio);
VELL_API void DesktopRadioGroup_AddAt(RuntimeObject* self, int64_t index, RuntimeObject* radio);

/* An index outside the items raises OutOfBoundsException. */
VELL_API void DesktopRadioGroup_RemoveRowAt(RuntimeObject* self, int64_t index);
VELL_API void DesktopRadioGroup_RemoveAllRows(RuntimeObject* self);

/* -1 and Nil stand for no selection. Selecting another item fires "SelectionChanged". */
VELL_API int64_t DesktopRadioGroup_SelectedIndexGetter(RuntimeObject* self);
VELL_API void DesktopRadioGroup_SelectedIndexSetter(RuntimeObject* self, int64_t index);
VELL_API RuntimeObject* DesktopRadioGroup_SelectedItem(RuntimeObject* self);

VELL_API bool DesktopRadioGroup_HorizontalGetter(RuntimeObject* self);
VELL_API void DesktopRadioGroup_HorizontalSetter(RuntimeObject* self, bool value);

VELL_API stringStorage* DesktopRadioGroup_FontNameGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DesktopRadioGroup_FontNameSetter(RuntimeObject* self, uint32_t parameter,
                                               stringStorage* name);
VELL_API float DesktopRadioGroup_FontSizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DesktopRadioGroup_FontSizeSetter(RuntimeObject* self, uint32_t parameter, float size);
VELL_API uint8_t DesktopRadioGroup_FontUnitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DesktopRadioGroup_FontUnitSetter(RuntimeObject* self, uint32_t parameter,
                                               uint8_t unit);
VELL_API bool DesktopRadioGroup_BoldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DesktopRadioGroup_BoldSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool DesktopRadioGroup_ItalicGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DesktopRadioGroup_ItalicSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool DesktopRadioGroup_UnderlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void DesktopRadioGroup_UnderlineSetter(RuntimeObject* self, uint32_t parameter,
                                                bool value);

VELL_END_DECLS
