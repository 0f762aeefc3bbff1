#pragma once

#include <cstdint>

#include "core/string/string.h"
#include "ui/gtk/gtk_types.h"
#include "vell/types.h"

namespace vell {

// The text of a GtkEntry in the language's terms. Positions count characters. Whatever changes the
// text emits the entry's "changed".
class EntryEditor {
 public:
  // The entry is borrowed.
  explicit EntryEditor(GtkWidget* entry);

  GtkWidget* Widget() const { return mEntry; }

  string GetText() const;
  void SetText(const string& text);
  void SetHint(const string& hint);

  // Without a selection, the start is the position of the cursor.
  int32_t GetSelStart() const;
  int32_t GetSelLength() const;
  void SetSelStart(int32_t position);
  void SetSelLength(int32_t length);
  void SelectAll();

  // The Edit menu: "EditCut", "EditCopy", "EditClear", "EditPaste" and "EditSelectAll".
  void EnableEditItems() const;
  bool PerformEditItem(RuntimeObject* item);

 private:
  GtkWidget* const mEntry;
};

}  // namespace vell
