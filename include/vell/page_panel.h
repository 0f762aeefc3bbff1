/* Page panels, which show the controls of one page at a time: "PagePanel" and "DesktopPagePanel".
 *
 * Pages count from 0. Every function also works on a tab panel, whose classes derive from these. */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* The handler of "CreatePane". A panel opens on its first page, whatever its Value. */
VELL_API void PagePanelCreatePane(RuntimeObject* self);

/* The number of pages that a page panel is designed with. */
VELL_API void PagePanelPanelCountSetter(RuntimeObject* self, int64_t count);

/* Both give 0 while the panel is not open. */
VELL_API int64_t PagePanelCountGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t PagePanelValueGetter(RuntimeObject* self, uint32_t parameter);

/* Selects the nearest page that exists and fires "PanelChanged", also if that page was current. */
VELL_API void PagePanelValueSetter(RuntimeObject* self, uint32_t parameter, int64_t page);

/* These do nothing while the panel is not open; a bad index raises OutOfBoundsException. Removing a
 * page closes its controls. The controls of later pages are renumbered, while the Value stays. */
VELL_API void PagePanelAppendPage(RuntimeObject* self);
VELL_API void PagePanelInsertPage(RuntimeObject* self, int64_t index);
VELL_API void PagePanelRemovePage(RuntimeObject* self, int64_t index);

/* -1 until a page is appended or inserted. */
VELL_API int64_t PagePanelLastAddedPanelIndexGetter(RuntimeObject* self, uint32_t parameter);

VELL_END_DECLS
