/* Radio buttons: "RadioButton" and "DesktopRadioButton". */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* The handler of "CreatePane". */
VELL_API void RadioCreatePane(RuntimeObject* self);
VELL_API void radioDestructor(RuntimeObject* self);

/* Turning a button on fires its event, and silently turns off those with the same parent and page.
 */
VELL_API bool radioValueGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void radioValueSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* "&" marks the next letter as the mnemonic; "&&" shows one ampersand. */
VELL_API stringStorage* radioTitleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void radioTitleSetter(RuntimeObject* self, uint32_t parameter, stringStorage* caption);

VELL_API stringStorage* radioTextFontGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void radioTextFontSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);
VELL_API float radioTextSizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void radioTextSizeSetter(RuntimeObject* self, uint32_t parameter, float size);
VELL_API uint8_t RadioTextUnitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RadioTextUnitSetter(RuntimeObject* self, uint32_t parameter, uint8_t unit);
VELL_API bool radioBoldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void radioBoldSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool radioItalicGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void radioItalicSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool radioUnderlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void radioUnderlineSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* A new "Sys$RadioButtonAction" for the part "getCheckedAction" or "getUncheckedAction", else Nil.
 */
VELL_API RuntimeObject* radioGetBoundPart(RuntimeObject* self, stringStorage* part);

/* "Sys$RadioButtonAction", an "ActionSource". Those bound to the checked part get "PerformAction"
 * after the button's own event; the unchecked part never acts. */
VELL_API void rbaAddActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void rbaRemoveActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void radioButtonActionDestructor(RuntimeObject* self);

VELL_END_DECLS
