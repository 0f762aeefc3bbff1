/* Canvases, on which the application draws: "Canvas" and "DesktopCanvas". */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* The handler of "CreatePane", also for the controls that stand for containers. */
VELL_API void CanvasCreatePane(RuntimeObject* self);
VELL_API void RuntimeCanvasInitializer(RuntimeObject* self);
VELL_API void RuntimeCanvasDestructor(RuntimeObject* self);

/* A Picture that is drawn at the top-left corner before "Paint" fires. */
VELL_API RuntimeObject* CanvasBackdropGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void canvasBackdropSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* picture);

VELL_API bool CanvasAcceptFocusGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void CanvasAcceptFocusSetter(RuntimeObject* self, bool value);

/* Whether "KeyDown" is offered the Tab key before that moves the focus. */
VELL_API bool CanvasAcceptTabsGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void CanvasAcceptTabsSetter(RuntimeObject* self, bool value);

/* Fills the canvas with the window's background before anything else is drawn. */
VELL_API bool CanvasDoubleBufferGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void CanvasDoubleBufferSetter(RuntimeObject* self, bool value);

/* These two are kept but change nothing here. */
VELL_API bool CanvasUseFocusRingGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void CanvasUseFocusRingSetter(RuntimeObject* self, bool value);
VELL_API bool CanvasEraseBackgroundGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void CanvasEraseBackgroundSetter(RuntimeObject* self, bool value);

/* Pixels per point; 1 while the canvas is not open. */
VELL_API double CanvasScaleFactorGetter(RuntimeObject* self);

/* Has the whole canvas redrawn, whatever the region, and moves the controls inside it if asked to.
 * Scrolling by (0, 0) does nothing. */
VELL_API void canvasScroll(RuntimeObject* self, int64_t dx, int64_t dy, int64_t left, int64_t top,
                           int64_t width, int64_t height, bool scrollControls);

VELL_END_DECLS
