#pragma once

#include <cstdint>

#include "core/string/string.h"

namespace vell {

class Window;

// The numbers are also the language's, and GTK's response ids.
enum class DialogButton : int32_t { kNone = -1, kCancel = 0, kAction = 1, kAlternate = 2 };

enum class DialogIcon : int32_t { kNone = -1, kInformation, kWarning, kError, kQuestion };

// A modal alert with up to three buttons.
struct MessageDialog {
  // How the library's own window places itself and its buttons.
  enum class Theme { kButtonsAtTheEdges, kButtonsCentered };

  // Shows the dialog, over `parent` if there is one, and gives the button that ended it. To be
  // called through AskUser.
  DialogButton RunModal(Window* parent = nullptr);

  // With "&" markers; empty for the usual one.
  string& CaptionOf(DialogButton button);
  bool IsShown(DialogButton button) const;

  string title;
  string message;
  string explanation;
  DialogIcon icon = DialogIcon::kInformation;

  string actionCaption;
  string cancelCaption;
  string alternateCaption;
  bool isCancelShown = false;
  bool isAlternateShown = false;
  DialogButton defaultButton = DialogButton::kAction;
  DialogButton cancelRole = DialogButton::kCancel;

  // Whether GTK shows it, or a window that the library lays out itself.
  bool isNative = true;
  Theme theme = Theme::kButtonsCentered;

 private:
  class Imp;

  DialogButton RunNative(Window* parent);
  DialogButton RunCustom(Window* parent);
};

}  // namespace vell
