/*
 * Answers the application's questions about its surroundings: pointer, environment, command line,
 * processors and screen resolution. The remaining entry points, for the dock, window metrics and
 * gestalt, have nothing behind them here and give null, zero or false, or do nothing.
 */
#include "vell/system.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "base/check.h"
#include "core/encoding/conversion.h"
#include "core/loop/command_line.h"
#include "core/object/class_decl.h"
#include "ui/pane/mouse.h"
#include "ui/window/screen.h"

namespace vell {
namespace {

ClassDecl<> DockItemClass("DockItem");

// Arguments are joined without quoting: "app" and "a b" give "app a b", so the original boundaries
// cannot be recovered.
string JoinCommandLine() {
  std::string line;
  for (int index = 0; index < gArgc; ++index) {
    if (index > 0) line += ' ';
    line += gArgv[index];
  }
  return string(line, GetSystemTextEncoding());
}

// The environment ends a variable's name at its first "=", and a C string at its first zero byte:
// a name with either would stand for another variable.
bool NamesAVariable(StringRef name) {
  // The explicit length 2 keeps the zero byte in the set; a plain literal would end before it.
  return name.View().find_first_of(std::string_view("=\0", 2)) == std::string_view::npos;
}

}  // namespace
}  // namespace vell

using namespace vell;

// Each call reads the pointer afresh, so X and Y may come from different moments.
int64_t getMouseX(RuntimeObject*) { return ReadScreenPointer().x; }

int64_t getMouseY(RuntimeObject*) { return ReadScreenPointer().y; }

bool getMouseDown(RuntimeObject*) { return ReadScreenPointer().isPrimaryButtonHeld; }

stringStorage* SystemGetEnvVariable(RuntimeObject*, stringStorage* name) {
  const char* value =
      name && NamesAVariable(name) ? std::getenv(StringRef(name).CString()) : nullptr;
  // A variable that is unset and one that is set but empty both give null.
  return value && *value ? string(value, kEncodingASCII).Release() : nullptr;
}

void SystemSetEnvVariable(RuntimeObject*, stringStorage* name, stringStorage* value) {
  if (name && NamesAVariable(name))
    setenv(StringRef(name).CString(), StringRef(value).CString(), true);
}

stringStorage* SystemGetCommandLine() {
  // Joined at the first call and kept for the life of the process; each caller gets its own
  // reference.
  static const auto& sCommandLine = *new string(JoinCommandLine());
  return sCommandLine.Retain();
}

int64_t System_CoreCount() { return sysconf(_SC_NPROCESSORS_ONLN); }

uint32_t System_GetDPI() { return GetDPIInfo().GetDPI(); }

bool systemGestalt(RuntimeObject*, stringStorage*, int64_t* result) {
  if (VELL_CHECK(result)) *result = 0;
  return false;
}

int64_t SystemDrawWindow(RuntimeObject*) { return 0; }

void SystemGetWindowMetrics(RuntimeObject*, int64_t, int64_t* first, int64_t* second,
                            int64_t* third) {
  // A caller may pass null for a metric that it does not want.
  for (int64_t* metric : {first, second, third}) {
    if (metric) *metric = 0;
  }
}

RuntimeObject* AppDockItemGetter(RuntimeObject* app, uint32_t) {
  VELL_CHECK(app);
  return nullptr;
}

RuntimeObject* DockItemIconGraphicsGetter(RuntimeObject* dockItem, uint32_t) {
  VELL_CHECK(dockItem);
  return nullptr;
}

void DockItemInitializer(RuntimeObject*) {}
void DockItemFinalizer(RuntimeObject*) {}
void DockItemIconUpdate(RuntimeObject*) {}
void DockItemResetIcon(RuntimeObject*) {}
