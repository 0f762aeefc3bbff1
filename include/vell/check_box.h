/* Check boxes: "CheckBox" and "DesktopCheckBox". A change from code fires the event too. */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* The handler of "CreatePane". */
VELL_API void CheckBoxCreatePane(RuntimeObject* self);
VELL_API void checkBoxDestructor(RuntimeObject* self);

/* 0 unchecked, 1 checked, 2 indeterminate. Value becomes true for all but 0. */
VELL_API int64_t CheckBoxStateGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void CheckBoxStateSetter(RuntimeObject* self, uint32_t parameter, int64_t state);

/* An indeterminate box stays so when its Value is set; a click unchecks it. */
VELL_API bool checkBoxValueGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void checkBoxValueSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* "&" marks the next letter as the mnemonic; "&&" shows one ampersand. */
VELL_API stringStorage* checkBoxTitleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void checkBoxTitleSetter(RuntimeObject* self, uint32_t parameter, stringStorage* caption);

VELL_API stringStorage* checkBoxTextFontGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void checkBoxTextFontSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);
VELL_API float checkBoxTextSizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void checkBoxTextSizeSetter(RuntimeObject* self, uint32_t parameter, float size);
VELL_API uint8_t CheckBoxTextUnitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void CheckBoxTextUnitSetter(RuntimeObject* self, uint32_t parameter, uint8_t unit);
VELL_API bool checkBoxBoldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void checkBoxBoldSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool checkBoxItalicGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void checkBoxItalicSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool checkBoxUnderlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void checkBoxUnderlineSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* The name of a "DataControl" in the same window, and the column of it to show. */
VELL_API stringStorage* CheckBoxDataSourceGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void CheckBoxDataSourceSetter(RuntimeObject* self, uint32_t parameter,
                                       stringStorage* name);
VELL_API stringStorage* CheckBoxDataFieldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void CheckBoxDataFieldSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);

/* Value, for objects that are bound to it. The first does nothing. */
VELL_API void checkBoxBindValue(RuntimeObject* self, RuntimeObject* value);
VELL_API bool checkBoxGetBoolean(RuntimeObject* self);
VELL_API void checkBoxSetBoolean(RuntimeObject* self, bool value);

/* "DataNotifier": the receivers get "DataChanged" before the box's own event fires. */
VELL_API void checkBoxAddDataNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void checkBoxRemoveDataNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);

/* A new "Sys$CheckBoxAction" for the part "getCheckedAction" or "getUncheckedAction", else Nil. */
VELL_API RuntimeObject* checkBoxGetBoundPart(RuntimeObject* self, stringStorage* part);

/* "Sys$CheckBoxAction", an "ActionSource": its receivers get "PerformAction" after the box's own
 * event. */
VELL_API void cbaAddActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void cbaRemoveActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void checkBoxActionDestructor(RuntimeObject* self);

VELL_END_DECLS
