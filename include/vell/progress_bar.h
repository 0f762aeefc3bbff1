/* Progress bars: "ProgressBar" and "DesktopProgressBar". One that is higher than wide is vertical.
 */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* The handler of "CreatePane". */
VELL_API void ProgressBarCreatePane(RuntimeObject* self);

/* Any value is kept. The bar shows its whole part, between empty and full. */
VELL_API double progressValueGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void progressValueSetter(RuntimeObject* self, uint32_t parameter, double value);

/* The low 32 bits count. With 0 or less the bar pulses; with more it stops, even if Indeterminate.
 */
VELL_API int64_t progressMaximumGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void progressMaximumSetter(RuntimeObject* self, uint32_t parameter, int64_t maximum);

VELL_API bool ProgressIsIndeterminateGetter(RuntimeObject* self);
VELL_API void ProgressIsIndeterminateSetter(RuntimeObject* self, bool value);

VELL_END_DECLS
