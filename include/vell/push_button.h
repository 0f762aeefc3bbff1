// Push buttons: "PushButton" and "DesktopButton".
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The handler of "CreatePane".
VELL_API void PushButtonCreatePane(RuntimeObject* self);
VELL_API void PushButtonDestructor(RuntimeObject* self);

// Acts as a click would, also while the button is disabled.
VELL_API void pushButtonPush(RuntimeObject* self);

// "&" marks the next letter as the mnemonic; "&&" shows one ampersand.
VELL_API stringStorage* pushButtonTitleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void pushButtonTitleSetter(RuntimeObject* self, uint32_t parameter,
                                    stringStorage* caption);

// Return and Enter push the default button, Escape the cancel button.
VELL_API bool pushButtonDefaultGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void pushButtonDefaultSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool pushButtonCancelGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void pushButtonCancelSetter(RuntimeObject* self, uint32_t parameter, bool value);

// The style is kept but changes nothing here.
VELL_API int64_t pushButtonStyleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void pushButtonStyleSetter(RuntimeObject* self, uint32_t parameter, int64_t style);

VELL_API stringStorage* pushButtonTextFontGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void pushButtonTextFontSetter(RuntimeObject* self, uint32_t parameter,
                                       stringStorage* name);
VELL_API float pushButtonTextSizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void pushButtonTextSizeSetter(RuntimeObject* self, uint32_t parameter, float size);
VELL_API uint8_t PushButtonTextUnitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void PushButtonTextUnitSetter(RuntimeObject* self, uint32_t parameter, uint8_t unit);
VELL_API bool pushButtonBoldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void pushButtonBoldSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool pushButtonItalicGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void pushButtonItalicSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool pushButtonUnderlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void pushButtonUnderlineSetter(RuntimeObject* self, uint32_t parameter, bool value);

// "ActionSource": the receivers get "PerformAction" before the button's own event fires.
VELL_API void pbAddActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void pbRemoveActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);

VELL_END_DECLS
