/* Tab panels, page panels with a tab for each page: "TabPanel" and "DesktopTabPanel".
 *
 * Tabs count from 0. In a caption, "&" marks the mnemonic. While the panel is not open it has no
 * tabs and raises nothing; otherwise a bad index raises OutOfBoundsException. */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* The handler of "CreatePane". */
VELL_API void TabPanelCreatePane(RuntimeObject* self);
VELL_API void tabPanelDestructor(RuntimeObject* self);

/* The captions with which the panel opens, one on each line. */
VELL_API void TabPanelTabDefinitionSetter(RuntimeObject* self, stringStorage* captions);

/* Inserting keeps the Value. Removing closes the page's controls and keeps the current page or, if
 * it was this one, selects the tab that takes its place and fires "PanelChanged". */
VELL_API void TabPanelAppendTab(RuntimeObject* self, stringStorage* caption);
VELL_API void TabPanelInsertTab(RuntimeObject* self, int64_t index, stringStorage* caption);
VELL_API void TabPanelRemoveTab(RuntimeObject* self, int64_t index);

/* The getter gives the caption as it is shown, without its markers. */
VELL_API stringStorage* tabPanelCaptionGetter(RuntimeObject* self, int64_t index);
VELL_API void tabPanelCaptionSetter(RuntimeObject* self, int64_t index, stringStorage* caption);

/* -1 for an open panel without tabs. */
VELL_API int64_t tabPanelValueGetter(RuntimeObject* self);

/* A negative index selects the last tab, and one equal to the count leaves the selection alone.
 * "PanelChanged" fires once in any case, and once more if the page really changed. */
VELL_API void tabPanelValueSetter(RuntimeObject* self, uint32_t parameter, int64_t index);

/* The tab at a point of the panel, or -1. It is estimated from the widths of the captions. */
VELL_API int64_t TabPanelTabClickedOn(RuntimeObject* self, int64_t x, int64_t y);

/* This is kept but changes nothing here. */
VELL_API bool TabPanelSmallTabsGetter(RuntimeObject* self);
VELL_API void TabPanelSmallTabsSetter(RuntimeObject* self, bool value);

VELL_API stringStorage* TabPanelTextFontGetter(RuntimeObject* self);
VELL_API void tabPanelTextFontSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);
VELL_API float TabPanelTextSizeGetter(RuntimeObject* self);
VELL_API void tabPanelTextSizeSetter(RuntimeObject* self, uint32_t parameter, float size);
VELL_API uint8_t TabPanelTextUnitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TabPanelTextUnitSetter(RuntimeObject* self, uint32_t parameter, uint8_t unit);
VELL_API bool TabPanelBoldGetter(RuntimeObject* self);
VELL_API void tabPanelBoldSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool TabPanelItalicGetter(RuntimeObject* self);
VELL_API void tabPanelItalicSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool TabPanelUnderlineGetter(RuntimeObject* self);
VELL_API void tabPanelUnderlineSetter(RuntimeObject* self, uint32_t parameter, bool value);

VELL_END_DECLS
