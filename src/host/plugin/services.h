// Small services that plug-ins reach through the resolver: background tasks, handlers added by
// event name, questions about the process, default values for controls and guarded calls.
#pragma once

#include <cstdint>

#include "vell/types.h"

namespace vell {

using PluginTaskCallback = void (*)(void* data);

// Numbers start at 1 and are never used again.
uint32_t PluginRegisterBackgroundTask(PluginTaskCallback callback, uint32_t period, void* data);
// May be called from the task's own callback. An unknown number is ignored.
void PluginUnregisterBackgroundTask(uint32_t taskNumber);

void RuntimeInstallInstanceEventHandler(RuntimeObject* object, stringStorage* eventName,
                                        RuntimeCode handler);
bool PluginAddEventHandler(RuntimeObject* object, stringStorage* eventName, RuntimeCode handler);
bool PluginRemoveEventHandler(RuntimeObject* object, stringStorage* eventName, RuntimeCode handler);
bool PluginIsEventHandled(RuntimeObject* object, stringStorage* eventName);

double QUIMGetDrovVersion();
bool QUIMinRuntime();
void QUIMYieldToDrov();
RuntimeObject* QUIMGetProjectFolder();
char** QUIMGetCommandLineForUnix();
stringStorage* PluginDefaultControlFont();
int32_t PluginDefaultControlFontSize();
stringStorage* PluginDefaultControlCaption();
stringStorage* PluginInterpretConstantValue(stringStorage* value);
void VellAssert(const char* file, int32_t line, const char* expression, const char* message,
                const char* extra);
RuntimeObject* PluginCallFunctionWithExceptionHandler(void (*function)(void* argument),
                                                      void* argument);
RuntimeCode PluginGetDelegateInvoker(RuntimeObject* delegate);
void QUIMLockObject(RuntimeObject* object);
void QUIMUnlockObject(RuntimeObject* object);
void* UnsafeDetachThread();
void UnsafeAttachThread(void* thread);

}  // namespace vell
