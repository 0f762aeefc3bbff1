#include "host/plugin/services.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/check.h"
#include "base/executable.h"
#include "core/exception/raise.h"
#include "core/loop/background_task.h"
#include "core/object/added_handlers.h"
#include "core/object/class_record.h"
#include "core/object/delegate.h"
#include "core/string/string.h"
#include "core/thread/scheduler.h"
#include "core/thread/thread_debugging.h"
#include "host/debugger/debugger_active.h"
#include "vell/application.h"
#include "vell/folder_item.h"
#include "vell/object.h"
#include "vell/plugin.h"

namespace vell {
namespace {

class PluginTask final : public BackgroundTask {
 public:
  PluginTask(uint32_t period, PluginTaskCallback callback, void* data)
      : BackgroundTask(static_cast<int32_t>(std::min<uint32_t>(period, INT32_MAX))),
        mCallback(callback),
        mData(data) {}

  // The callback may unregister the task, which deletes it: nothing of it is touched afterwards.
  // It may call the application's handlers, which run as those of any other turn of the loop, as
  // every task does.
  void Run() override {
    if (mCallback) mCallback(mData);
  }

 private:
  PluginTaskCallback mCallback;
  void* mData;
};

std::unordered_map<uint32_t, std::unique_ptr<PluginTask>>& PluginTasks() {
  static auto& sTasks = *new std::unordered_map<uint32_t, std::unique_ptr<PluginTask>>;
  return sTasks;
}

uint32_t gLastTaskNumber = 0;
double gDrovVersion = 0;

// The event's place, from 0, in the object's events, inherited ones included; the last of a name
// wins. -1 when there is none.
int64_t FindEvent(RuntimeObject* object, stringStorage* eventName) {
  if (!object || !object->eventTable) return -1;
  const std::string name = string(eventName).ToStdString();
  for (uint32_t i = object->classPtr->events.count; i-- > 0;) {
    if (IsNamed(object->eventTable[i].name, name)) return i;
  }
  return -1;
}

}  // namespace

uint32_t PluginRegisterBackgroundTask(PluginTaskCallback callback, uint32_t period, void* data) {
  const uint32_t number = ++gLastTaskNumber;
  PluginTasks().insert_or_assign(number, std::make_unique<PluginTask>(period, callback, data));
  return number;
}

void PluginUnregisterBackgroundTask(uint32_t taskNumber) {
  const auto found = PluginTasks().find(taskNumber);
  if (found == PluginTasks().end()) return;
  // Out of the map first: the task's destruction may run code that registers another.
  std::unique_ptr<PluginTask> task = std::move(found->second);
  PluginTasks().erase(found);
}

void RuntimeInstallInstanceEventHandler(RuntimeObject* object, stringStorage* eventName,
                                        RuntimeCode handler) {
  const int64_t index = FindEvent(object, eventName);
  if (index < 0) {
    const std::string message = "Event " + string(eventName).ToStdString() + " not found.";
    RuntimeAssertionFailed(__FILE__, __LINE__, "false", message.c_str(), "");
    return;
  }
  RuntimeAddEventHandler(object, static_cast<uint32_t>(index), handler, nullptr);
}

bool PluginAddEventHandler(RuntimeObject* object, stringStorage* eventName, RuntimeCode handler) {
  const int64_t index = FindEvent(object, eventName);
  return index >= 0 && AddEventHandlerCode(object, static_cast<uint32_t>(index), handler);
}

bool PluginRemoveEventHandler(RuntimeObject* object, stringStorage* eventName,
                              RuntimeCode handler) {
  const int64_t index = FindEvent(object, eventName);
  return index >= 0 && RemoveEventHandlerCode(object, static_cast<uint32_t>(index), handler);
}

bool PluginIsEventHandled(RuntimeObject* object, stringStorage* eventName) {
  return object && IsEventHandledByName(object, string(eventName).ToStdString());
}

double QUIMGetDrovVersion() {
  VELL_CHECK_AS(gDrovVersion > 0, "sDrovVersion > 0");
  return gDrovVersion;
}

bool QUIMinRuntime() { return true; }

bool QUIMInDebugMode() { return IsDebuggerActive(); }

// The main loop stands still while the plug-in works: tasks with timers of their own run here too.
void QUIMYieldToDrov() {
  if (IsOnMainThread()) RunBackgroundTasks(TaskSelection::kAll);
  RuntimeBackgroundTask();
}

RuntimeObject* QUIMGetProjectFolder() { return RuntimeGetFolderItem(nullptr, 0); }

// Made once and kept for the process: plug-ins hold on to it.
char** QUIMGetCommandLineForUnix() {
  static auto& sArguments = *new std::vector<std::string>(ReadProcessCommandLine());
  static auto& sPointers = *[] {
    auto* pointers = new std::vector<char*>;
    for (std::string& argument : sArguments) pointers->push_back(argument.data());
    pointers->push_back(nullptr);
    return pointers;
  }();
  return sPointers.data();
}

stringStorage* PluginDefaultControlFont() { return string("System", kEncodingASCII).Release(); }

int32_t PluginDefaultControlFontSize() { return 12; }

stringStorage* PluginDefaultControlCaption() {
  return string("Untitled", kEncodingASCII).Release();
}

stringStorage* PluginInterpretConstantValue(stringStorage* value) {
  return string(value).Release();
}

void VellAssert(const char* file, int32_t line, const char* expression, const char* message,
                const char* extra) {
  RuntimeAssertionFailed(file ? file : "", line, expression ? expression : "",
                         message ? message : "", extra ? extra : "");
}

RuntimeObject* PluginCallFunctionWithExceptionHandler(void (*function)(void* argument),
                                                      void* argument) {
  if (!VELL_CHECK(function)) return nullptr;
  const bool breaks = ThreadBreakOnExceptions();
  SetThreadBreakOnExceptions(false);
  ObjectHandle raised = CallCatchingException([&] { function(argument); });
  SetThreadBreakOnExceptions(breaks);
  return raised.Retain();
}

// Any other object has no invoker field: reading one would run past the end of a small object.
RuntimeCode PluginGetDelegateInvoker(RuntimeObject* delegate) {
  return RuntimeObjectIsDelegate(delegate) ? AsDelegate(delegate)->invoker : nullptr;
}

void QUIMLockObject(RuntimeObject* object) { RuntimeLockObject(object); }
void QUIMUnlockObject(RuntimeObject* object) { RuntimeUnlockObject(object); }

void* UnsafeDetachThread() { return UnsafeDetachCurrentThread(); }
void UnsafeAttachThread(void* thread) {
  UnsafeAttachCurrentThread(static_cast<RuntimeThreadImp*>(thread));
}

}  // namespace vell

void RuntimeSetDrovVersion(double version) { vell::gDrovVersion = version; }
