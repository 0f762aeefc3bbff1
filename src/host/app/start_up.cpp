// The entry points through which an application starts and ends the run time.

#include <clocale>
#include <cstring>
#include <filesystem>
#include <vector>

#include "base/check.h"
#include "base/executable.h"
#include "core/exception/raise.h"
#include "core/loop/application.h"
#include "core/loop/command_line.h"
#include "core/loop/main_loop.h"
#include "core/thread/scheduler.h"
#include "services/files/folder_item.h"
#include "services/net/socket_core.h"
#include "services/serial/serial_control.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/start_up.h"
#include "vell/application.h"

namespace vell {
namespace {

using Procedure = void (*)();

std::vector<Procedure>& ExitHandlers() {
  static auto& sHandlers = *new std::vector<Procedure>;
  return sHandlers;
}

void RebuildArguments() {
  static auto& sArguments = *new std::vector<std::string>(ReadProcessCommandLine());
  static auto& sPointers = *new std::vector<char*>;
  sPointers.clear();
  for (std::string& argument : sArguments) sPointers.push_back(argument.data());
  sPointers.push_back(nullptr);
  gArgc = static_cast<int>(sArguments.size());
  gArgv = sPointers.data();
}

// Whoever typed a relative path meant the working folder, where a FolderItem would not look. An
// empty argument names no document.
std::vector<string> DocumentPaths() {
  std::vector<string> paths;
  for (int index = 1; index < gArgc; ++index) {
    if (*gArgv[index] == '\0') continue;
    std::error_code error;
    const std::string path = std::filesystem::absolute(gArgv[index], error);
    if (!error) paths.emplace_back(path, kEncodingUTF8);
  }
  return paths;
}

void DispatchStartupDocuments() {
  if (!gApp) return;
  // Before any handler can change the working folder.
  const std::vector<string> documents = DocumentPaths();
  CallFunctionWithExceptionHandling(FireApplicationOpening);
  if (documents.empty()) ApplicationNewDocument(gApp);
  if (!ApplicationHandlesDocumentOpened()) return;
  // What one document's handler leaves unhandled is offered before the next one opens, which would
  // otherwise start with it pending and could raise in its place.
  for (const string& path : documents) {
    FireApplicationDocumentOpened(gApp, NewFolderItemFromPath(path).Get());
    HandOverPendingException();
  }
}

}  // namespace
}  // namespace vell

using namespace vell;

void RuntimeInit() {
  // GTK and GLib end the process when they are set up twice.
  if (!InitMainThreadRecord()) return;
  RebuildArguments();
  std::setlocale(LC_ALL, "");
  gtk_init(&gArgc, &gArgv);
  InitGTKHelpers();
  InitSocketSystem();
}

void RuntimeSetApplicationPath(stringStorage* path) {
  static auto& sApplicationPath = *new string;
  sApplicationPath = string(path);
}

void RuntimePerformInitializers() {
  const auto section = FindExecutableSection("vell_init");
  if (!section) return;
  for (auto rest = *section; rest.size() >= sizeof(Procedure);
       rest = rest.subspan(sizeof(Procedure))) {
    Procedure entry;
    std::memcpy(&entry, rest.data(), sizeof entry);
    if (VELL_CHECK_AS(entry, "*entry")) entry();
  }
}

void RuntimeInitExternalClasses() { BindClassDeclsToRuntimeClasses(); }

int64_t RunFrameworkInitialization(int64_t (*callback)()) {
  VELL_CHECK_AS(callback, "fpCallback");
  DispatchStartupDocuments();
  return callback ? callback() : 0;
}

void RuntimePerformFinalizers() {}

void RuntimeAddExitHandler(Procedure handler) {
  if (handler) ExitHandlers().push_back(handler);
}

int32_t RuntimeExit() {
  SocketShellShutdown();
  // By index, since a handler may register another.
  for (size_t index = 0; index < ExitHandlers().size(); ++index) ExitHandlers()[index]();
  // Last, so that the handlers can still send, and then each device gets its settings back.
  SerialShutdown();
  return 0;
}
