// Loading plug-in libraries at start-up, and linking the application's calls to their members.

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <unordered_set>

#include "base/c_handle.h"
#include "base/check.h"
#include "base/executable.h"
#include "base/gobject_ref.h"
#include "base/library_file.h"
#include "core/string/string.h"
#include "host/plugin/entry_table.h"
#include "host/plugin/folded_names.h"
#include "host/plugin/resolver.h"
#include "ui/gtk/dialog_permit.h"
#include "ui/gtk/gtk.h"
#include "vell/plugin.h"

namespace vell {
namespace {

namespace fs = std::filesystem;

void* PluginEntrypointResolverCallback(const char* name) { return ResolvePluginEntrypoint(name); }

[[noreturn]] void FailToLoad(const fs::path& library, const std::string& reason) {
  const std::string name = library.filename().string();
  std::fprintf(stderr, "Failed to load plugin %s\n%s\n", name.c_str(), reason.c_str());
  if (CanRunDialog()) {
    const auto dialog = GObjectRef<GtkWidget>::Retain(
        gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                               "Failed to load plugin %s", name.c_str()));
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog.Get()), "%s",
                                             reason.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog.Get()), "Runtime error");
    gtk_dialog_run(GTK_DIALOG(dialog.Get()));
    gtk_widget_destroy(dialog.Get());
  }
  // Nothing else runs at exit: what the plug-ins' look-ups printed would be lost in the buffer.
  std::fflush(stdout);
  _exit(1);
}

// The library stays loaded for the life of the process.
void LoadPluginLibrary(const fs::path& library) {
  // Opening a pipe or a device would wait for its other end; a missing file is the linker's to
  // report.
  std::error_code error;
  const fs::file_status status = fs::status(library, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    FailToLoad(library, library.native() + ": is not a file");
  }
  if (IsForAnotherProcessor(library)) {
    FailToLoad(library, library.native() + ": is built for another processor");
  }
  switch (FindSegmentFault(library)) {
    case SegmentFault::kNone: break;
    case SegmentFault::kPastTheEnd: FailToLoad(library, library.native() + ": file is cut short");
    case SegmentFault::kMisplaced:
      FailToLoad(library, library.native() + ": its program headers are damaged");
    case SegmentFault::kDynamicOutside:
      FailToLoad(library, library.native() + ": its dynamic section is damaged");
  }
  if (void* handle = dlopen(library.c_str(), RTLD_LAZY)) {
    if (void* main = dlsym(handle, "QUIMPluginMain")) {
      reinterpret_cast<PluginMainFunction>(main)(PluginEntrypointResolverCallback);
      return;
    }
  }
  // Copied at once: whatever GTK loads for the dialog reuses the buffer of the text.
  const char* reason = dlerror();
  FailToLoad(library, reason ? reason : "");
}

// Whatever lies in the plug-in folder is what the user put there; a name may not lead out of it.
bool ClimbsOut(std::string_view libraryName) {
  const fs::path name(libraryName);
  return std::ranges::find(name, fs::path("..")) != name.end();
}

// Only the first folder that exists is searched; without one nothing is loaded.
void LoadPlugin(std::string_view libraryName) {
  if (!VELL_CHECK_AS(!libraryName.empty(), "libraryName")) return;
  const std::string self = ExecutablePath();
  if (!VELL_CHECK_FORMAT(!self.empty(), "path", "Failed to find self: %i", errno)) return;
  const fs::path executable(self);
  const fs::path besides = executable.parent_path();
  std::error_code ignored;
  for (const fs::path& folder :
       {besides / (executable.filename().string() + " Libs"), besides / "Libs"}) {
    if (!fs::exists(folder, ignored)) continue;
    // Joined as text: a name that begins with "/" still names a file inside the folder.
    const fs::path library = folder.native() + "/" + std::string(libraryName);
    if (ClimbsOut(libraryName))
      FailToLoad(library, library.native() + ": lies outside the plug-in folder");
    return LoadPluginLibrary(library);
  }
}

RuntimeCode LookupPluginEntrypoint(std::string_view name) {
  if (EqualsIgnoringCase(name, "_")) return nullptr;
  const std::optional<RuntimeCode> function = FindPluginEntrypoint(name);
  const std::string printable(name);
  if (!VELL_CHECK_FORMAT(function, "pluginEntryTable.GetEntry( entrypointName, out )",
                         "can't find plugin method %s", printable.c_str())) {
    return nullptr;
  }
  return *function;
}

}  // namespace
}  // namespace vell

using namespace vell;

void InitPluginEntrypoints() {
  const std::optional<std::span<std::byte>> section =
      FindExecutableSection("vell_plugins", SectionUse::kWrite);
  if (!section || reinterpret_cast<uintptr_t>(section->data()) % alignof(PluginSectionEntry)) {
    return;
  }
  const std::span records(reinterpret_cast<PluginSectionEntry*>(section->data()),
                          section->size() / sizeof(PluginSectionEntry));
  std::unordered_set<std::string, FoldedHash, FoldedEqual> loaded;
  for (PluginSectionEntry& record : records) {
    // A name that is not the executable's own text is skipped, as a missing one is.
    const std::optional<std::string_view> library = ExecutableString(record.libraryName);
    const std::optional<std::string_view> entrypoint = ExecutableString(record.entrypointName);
    if (!library || !entrypoint) {
      record.resolvedEntrypoint = nullptr;
      continue;
    }
    if (loaded.emplace(*library).second) LoadPlugin(*library);
    record.resolvedEntrypoint = LookupPluginEntrypoint(*entrypoint);
  }
}

void RuntimeLoadPlugin(stringStorage* libraryName) {
  LoadPlugin(string(libraryName).ToStdString());
}

void** RuntimeAllocatePluginEntrypointsTable(uint64_t count) {
  if (count == 0) return nullptr;
  const uint64_t bytes = count > SIZE_MAX / sizeof(void*) ? SIZE_MAX : count * sizeof(void*);
  return static_cast<void**>(std::malloc(bytes));
}

RuntimeCode RuntimeLookupPluginEntrypoint(stringStorage* entrypointName) {
  return LookupPluginEntrypoint(string(entrypointName).ToStdString());
}
