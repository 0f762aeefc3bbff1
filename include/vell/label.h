/* Labels: "Label" and "DesktopLabel". A click that a label does not accept goes to what lies behind
 * it. */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* The handler of "CreatePane". */
VELL_API void StaticTextCreatePane(RuntimeObject* self);
VELL_API void StaticTextDestructor(RuntimeObject* self);

/* "&" marks the next letter as the mnemonic; "&&" shows one ampersand. */
VELL_API stringStorage* LabelCaptionGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void staticCaptionSetter(RuntimeObject* self, uint32_t parameter, stringStorage* caption);
VELL_API void StaticTextSetString(RuntimeObject* self, stringStorage* caption);

/* 0 left, 1 centre, 2 right. */
VELL_API int64_t LabelTextAlignGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void staticTextAlignSetter(RuntimeObject* self, uint32_t parameter, int64_t alignment);

/* A Color for the classic class and a ColorGroup for the newer. Plain black stands for the theme's
 * text colour. */
VELL_API uint32_t LabelTextColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void staticTextColorSetter(RuntimeObject* self, uint32_t color);
VELL_API RuntimeObject* DesktopLabel_TextColorGetter(RuntimeObject* self);
VELL_API void DesktopLabel_TextColorSetter(RuntimeObject* self, RuntimeObject* color);

/* Several lines are wrapped and start at the top; a single one is centred vertically. */
VELL_API bool LabelMultiLineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StaticTextMultilineSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* The user can select the text, though the label never takes the focus. */
VELL_API bool staticSelectableGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void staticSelectableSetter(RuntimeObject* self, bool value);

VELL_API stringStorage* LabelTextFontGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void staticTextFontSetter(RuntimeObject* self, stringStorage* name);
VELL_API float LabelTextSizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void staticTextSizeSetter(RuntimeObject* self, uint32_t parameter, float size);
VELL_API uint8_t StaticTextUnitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StaticTextUnitSetter(RuntimeObject* self, uint8_t unit);
VELL_API bool LabelBoldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void LabelBoldSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool LabelItalicGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void LabelItalicSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool LabelUnderlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void LabelUnderlineSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* The name of a "DataControl" in the same window, and the column of it to show. */
VELL_API stringStorage* StaticTextDataSourceGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StaticTextDataSourceSetter(RuntimeObject* self, uint32_t parameter,
                                         stringStorage* name);
VELL_API stringStorage* LabelDataFieldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StaticTextDataFieldSetter(RuntimeObject* self, uint32_t parameter,
                                        stringStorage* name);

VELL_END_DECLS
