// The classic Timer and vell.Core.Timer. Both fire their Action event on the main thread, and stop
// when they are destroyed. Periods are in milliseconds.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

enum { kVellTimerOff = 0, kVellTimerSingle = 1, kVellTimerMultiple = 2 };

// Timer: off, enabled and with a period of 1000 at first. Every setter begins the period anew.

VELL_API void RuntimeTimerConstructor(RuntimeObject* self);
VELL_API void RuntimeTimerDestructor(RuntimeObject* self);
// A single Timer is off again when it fires.
VELL_API int64_t TimerModeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void timerModeSetter(RuntimeObject* self, uint32_t parameter, int64_t mode);
// At least 1.
VELL_API int64_t TimerPeriodGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void timerPeriodSetter(RuntimeObject* self, uint32_t parameter, int64_t period);
VELL_API bool TimerEnabledGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TimerEnabledSetter(RuntimeObject* self, uint32_t parameter, bool enabled);
// Begins the period anew; a Timer that is off becomes a single one.
VELL_API void RuntimeTimerReset(RuntimeObject* self);
// Receivers hear of each action before the event fires. The Timer does not keep them alive.
VELL_API void TimerAddActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);
VELL_API void TimerRemoveActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver);
// One recursive mutex for the whole process, for the application's own use.
VELL_API void Timer_Lock(void);
VELL_API void Timer_Unlock(void);

// vell.Core.Timer: everything is 0 at first. Setting the mode or the period begins the period anew.

VELL_API void DrovCoreTimerInitialize(RuntimeObject* self);
VELL_API void DrovCoreTimerFinalize(RuntimeObject* self);
// A single Timer keeps its mode when it has fired.
VELL_API uint32_t DrovCoreTimerGetMode(RuntimeObject* self);
VELL_API void DrovCoreTimerSetMode(RuntimeObject* self, uint32_t mode);
VELL_API uint64_t DrovCoreTimerGetPeriod(RuntimeObject* self);
VELL_API void DrovCoreTimerSetPeriod(RuntimeObject* self, uint64_t period);
// Stored, without effect on this platform.
VELL_API int64_t VellTimer_Tolerance(RuntimeObject* self);
VELL_API void VellTimer_SetTolerance(RuntimeObject* self, int64_t tolerance);

VELL_END_DECLS
