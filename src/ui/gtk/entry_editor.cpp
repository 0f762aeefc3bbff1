/*
 * Wraps a borrowed GtkEntry for reading and changing its text and selection, and connects it to
 * the Edit menu. The table kEditCommands drives the menu side: EnableEditItems checks what each
 * command needs, and PerformEditItem finds the command by the item's name and runs it. Cutting or
 * copying also triggers a fresh request for the clipboard's targets.
 */
#include "ui/gtk/entry_editor.h"

#include "base/saturate.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"
#include "ui/menus/menu_item.h"
#include "ui/transfer/clipboard.h"

namespace vell {
namespace {

enum class Needs { kNothing, kSelection, kClipboardText };

struct EditCommand {
  const char* itemName;
  Needs needs;
  void (*perform)(GtkEditable* editable);
};

// An end of -1 stands for the end of the text.
void SelectEverything(GtkEditable* editable) { gtk_editable_select_region(editable, 0, -1); }

constexpr EditCommand kEditCommands[] = {
    {"EditCut", Needs::kSelection, gtk_editable_cut_clipboard},
    {"EditCopy", Needs::kSelection, gtk_editable_copy_clipboard},
    {"EditClear", Needs::kSelection, gtk_editable_delete_selection},
    {"EditPaste", Needs::kClipboardText, gtk_editable_paste_clipboard},
    {"EditSelectAll", Needs::kNothing, SelectEverything},
};

void OnCopied(GtkEntry*, gpointer) { RequestClipboardTargets(); }

}  // namespace

EntryEditor::EntryEditor(GtkWidget* entry) : mEntry(entry) {
  for (const char* signal : {"cut-clipboard", "copy-clipboard"}) {
    // Connected after the default handler, so the entry has already put its text on the clipboard
    // when OnCopied asks for the targets.
    g_signal_connect_after(entry, signal, G_CALLBACK(OnCopied), nullptr);
  }
}

string EntryEditor::GetText() const {
  return string(gtk_entry_get_text(GTK_ENTRY(mEntry)), kEncodingUTF8);
}

void EntryEditor::SetText(const string& text) {
  gtk_entry_set_text(GTK_ENTRY(mEntry), ToGtkText(text).c_str());
}

void EntryEditor::SetHint(const string& hint) {
  gtk_entry_set_placeholder_text(GTK_ENTRY(mEntry), ToGtkText(hint).c_str());
}

int32_t EntryEditor::GetSelStart() const {
  gint start = 0;
  gtk_editable_get_selection_bounds(GTK_EDITABLE(mEntry), &start, nullptr);
  return start;
}

int32_t EntryEditor::GetSelLength() const {
  gint start = 0;
  gint end = 0;
  gtk_editable_get_selection_bounds(GTK_EDITABLE(mEntry), &start, &end);
  return end - start;
}

void EntryEditor::SetSelStart(int32_t position) {
  // Moving the cursor drops the selection, so a caller that sets both must set the start before
  // the length.
  gtk_editable_set_position(GTK_EDITABLE(mEntry), position);
}

void EntryEditor::SetSelLength(int32_t length) {
  const int32_t start = GetSelStart();
  // Saturating keeps a huge length from overflowing into a negative end; GTK stops at the end of
  // the text.
  gtk_editable_select_region(GTK_EDITABLE(mEntry), start, SaturatingAdd(start, length));
}

void EntryEditor::SelectAll() { SelectEverything(GTK_EDITABLE(mEntry)); }

void EntryEditor::EnableEditItems() const {
  for (const EditCommand& command : kEditCommands) {
    // A command whose need is not met is skipped: its item is left as it was, not disabled.
    if (command.needs == Needs::kSelection && GetSelLength() == 0) continue;
    if (command.needs == Needs::kClipboardText && !IsClipboardTextAvailable()) continue;
    const string name(command.itemName, kEncodingASCII);
    const ObjectHandle item = ObjectHandle::Adopt(RuntimeMenuReference(name.Get()));
    if (item) RuntimeEnableMenu(item.Get());
  }
}

bool EntryEditor::PerformEditItem(RuntimeObject* item) {
  const Menu* menu = MenuOf(item);
  if (!menu) return false;
  for (const EditCommand& command : kEditCommands) {
    if (menu->GetName() != command.itemName) continue;
    command.perform(GTK_EDITABLE(mEntry));
    return true;
  }
  // False tells the caller that the item is not one of these commands.
  return false;
}

}  // namespace vell
