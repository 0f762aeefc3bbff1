#include <dlfcn.h>

#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "base/library_file.h"
#include "base/runtime_library.h"
#include "ui/gtk/gtk.h"
#include "ui/textedit/spell_checker.h"

namespace vell {
namespace {

struct GspellTextView;
struct GtkSpell;

struct GspellFunctions : LibraryFunctions {
  using LibraryFunctions::LibraryFunctions;

  LibraryFunction<GspellTextView*(GtkTextView* view)> getFromView{
      *this, "gspell_text_view_get_from_gtk_text_view"};
  LibraryFunction<void(GspellTextView* checker)> basicSetup{*this, "gspell_text_view_basic_setup"};
  LibraryFunction<void(GspellTextView* checker, gboolean enabled)> setInlineChecking{
      *this, "gspell_text_view_set_inline_spell_checking"};
};

// Loaded when spell checking is first turned on. The linker cache lists only this machine's own
// architecture's files; the version's file name is also found where the dynamic linker looks.
constinit RuntimeLibrary<GspellFunctions> gGspell("libgspell-1.so", "libgspell-1.so.2");

struct GtkSpellFunctions {
  GtkSpell* (*newAttach)(GtkTextView* view, const gchar* language, GError** error) = nullptr;
  void (*detach)(GtkSpell* checker) = nullptr;

  bool IsComplete() const { return newAttach && detach; }
};

template <typename Function>
void Find(Function& function, void* library, const char* name) {
  function = reinterpret_cast<Function>(dlsym(library, name));
}

// GTK 2 and GTK 3 cannot share a process: such a library is treated as absent.
bool LinksGtk2(const std::string& path) {
  for (const std::string& library : NeededLibraries(path)) {
    if (library.starts_with("libgtk-x11-2.0.so")) return true;
  }
  return false;
}

GtkSpellFunctions FindGtkSpell() {
  GtkSpellFunctions functions;
  const std::string path = FindLibraryFile("libgtkspell.so");
  if (path.empty() || LinksGtk2(path)) return functions;
  void* library = dlopen(path.c_str(), RTLD_LAZY);
  if (!library) return functions;
  Find(functions.newAttach, library, "gtkspell_new_attach");
  Find(functions.detach, library, "gtkspell_detach");
  return functions;
}

struct SpellLibraries {
  const GspellFunctions* gspell = nullptr;
  GtkSpellFunctions gtkSpell;
};

// GtkSpell serves only where gspell lacks a function.
const SpellLibraries& Libraries() {
  static std::once_flag sFound;
  static SpellLibraries sLibraries;
  std::call_once(sFound, [] {
    sLibraries.gspell = gGspell.Complete();
    if (!sLibraries.gspell) sLibraries.gtkSpell = FindGtkSpell();
  });
  return sLibraries;
}

// Taken once, and switched on and off; the view owns it.
class GspellChecker final : public SpellChecker {
 public:
  GspellChecker(const GspellFunctions& functions, GtkTextView* view)
      : mFunctions(functions), mView(view) {}

  void Check(bool on) override {
    if (!mChecker) {
      if (!on) return;
      mChecker = mFunctions.getFromView(mView);
      return mFunctions.basicSetup(mChecker);
    }
    mFunctions.setInlineChecking(mChecker, on);
  }

 private:
  const GspellFunctions& mFunctions;
  GtkTextView* const mView;
  GspellTextView* mChecker = nullptr;
};

// Attached while spell checking is on.
class GtkSpellChecker final : public SpellChecker {
 public:
  GtkSpellChecker(const GtkSpellFunctions& functions, GtkTextView* view)
      : mFunctions(functions), mView(view) {}

  void Check(bool on) override {
    if (on && !mChecker) mChecker = mFunctions.newAttach(mView, nullptr, nullptr);
    if (!on && mChecker) mFunctions.detach(std::exchange(mChecker, nullptr));
  }

 private:
  const GtkSpellFunctions& mFunctions;
  GtkTextView* const mView;
  GtkSpell* mChecker = nullptr;
};

}  // namespace

std::unique_ptr<SpellChecker> SpellChecker::ForView(GtkTextView* view) {
  const SpellLibraries& libraries = Libraries();
  if (libraries.gspell) return std::make_unique<GspellChecker>(*libraries.gspell, view);
  if (libraries.gtkSpell.IsComplete()) {
    return std::make_unique<GtkSpellChecker>(libraries.gtkSpell, view);
  }
  return nullptr;
}

}  // namespace vell
