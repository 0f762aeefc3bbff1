/* Scroll bars and sliders: "ScrollBar", "DesktopScrollBar", "Slider" and "DesktopSlider". One that
 * opens higher than wide is vertical. */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* The handlers of "CreatePane". */
VELL_API void ScrollBarCreatePane(RuntimeObject* self);
VELL_API void SliderCreatePane(RuntimeObject* self);
VELL_API void scrollBarDestructor(RuntimeObject* self);
VELL_API void sliderDestructor(RuntimeObject* self);

/* The property parameters of the range. Any other reads 0 and changes nothing. */
enum {
  kVellScrollMinimum = 0,
  kVellScrollValue = 1,
  kVellScrollMaximum = 2,
  kVellScrollLineStep = 3,
  kVellScrollPageStep = 4,
  kVellScrollExtraFlag = 5 /* a Boolean that scroll bars keep */
};

/* All start at 0. An empty range disables an open control until it is valid again. Any change of
 * the value fires "ValueChanged" with the old value, except from inside that event. */
VELL_API int64_t scrollerPropGetter(RuntimeObject* self, uint32_t which);
VELL_API void scrollerPropSetter(RuntimeObject* self, uint32_t which, int64_t value);
VELL_API int64_t SliderPropGetter(RuntimeObject* self, uint32_t which);
VELL_API void SliderPropSetter(RuntimeObject* self, uint32_t which, int64_t value);

/* It is kept but changes nothing here: the value always follows the pointer. */
VELL_API bool ScrollBarLiveScrollGetter(RuntimeObject* self);
VELL_API void ScrollerLiveScrollSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool SliderLiveScrollGetter(RuntimeObject* self);
VELL_API void SliderLiveScrollSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* A mark at every page step: 0 none, 2 below or to the right, any other on the opposite side. On an
 * open slider it shows at the next change of the range or the page step. */
VELL_API int64_t SliderTickStyleGetter(RuntimeObject* self);
VELL_API void SliderTickStyleSetter(RuntimeObject* self, uint32_t parameter, int8_t style);

VELL_END_DECLS
