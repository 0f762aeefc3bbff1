/* Group boxes, captioned frames around other controls: "GroupBox" and "DesktopGroupBox". */
#pragma once

#include "vell/types.h"

/* Gives a group box its pane handler, its destructor and the property accessors for its caption
   and text style. Every accessor takes the control first and a 32-bit parameter second, and a
   setter adds the new value last, so the getter and setter of one property must agree on that
   value's type. */
VELL_BEGIN_DECLS

/* The handler of "CreatePane". */
VELL_API void GroupBoxCreatePane(RuntimeObject* self);
VELL_API void groupBoxDestructor(RuntimeObject* self);

/* "&" marks the next letter as the mnemonic; "&&" shows one ampersand. */
VELL_API stringStorage* groupCaptionGetter(RuntimeObject* self, uint32_t parameter);
/* A literal ampersand must arrive doubled: "Save && Exit" shows as "Save & Exit". */
VELL_API void groupCaptionSetter(RuntimeObject* self, uint32_t parameter, stringStorage* caption);

VELL_API stringStorage* groupTextFontGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void groupTextFontSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);
VELL_API float groupTextSizeGetter(RuntimeObject* self, uint32_t parameter);
/* The size is a float, so 10.5 passes unrounded; its unit is a separate property. */
VELL_API void groupTextSizeSetter(RuntimeObject* self, uint32_t parameter, float size);
VELL_API uint8_t GroupTextUnitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void GroupTextUnitSetter(RuntimeObject* self, uint32_t parameter, uint8_t unit);
VELL_API bool groupBoldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void groupBoldSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool groupItalicGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void groupItalicSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool groupUnderlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void groupUnderlineSetter(RuntimeObject* self, uint32_t parameter, bool value);

VELL_END_DECLS
