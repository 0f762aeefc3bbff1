// Underlines the misspelt words of a text view as the user types, through gspell or else GtkSpell,
// whichever the system has. Neither is opened before spell checking is first turned on, and a
// GtkSpell built on GTK 2 is never opened at all.
#pragma once

#include <memory>

typedef struct _GtkTextView GtkTextView;

namespace vell {

class SpellChecker {
 public:
  // Null when the system has neither library. The first call looks for them, for the process.
  static std::unique_ptr<SpellChecker> ForView(GtkTextView* view);

  virtual ~SpellChecker() = default;
  virtual void Check(bool on) = 0;
};

}  // namespace vell
