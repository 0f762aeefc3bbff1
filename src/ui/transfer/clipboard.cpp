#include "ui/transfer/clipboard.h"

#include <cstddef>
#include <map>
#include <utility>

#include "base/c_handle.h"
#include "core/loop/timeout.h"
#include "graphics/picture/picture_pixbuf.h"
#include "ui/gtk/clipboards.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"

namespace vell {
namespace {

constexpr uint64_t kHandOverMilliseconds = 1;
constexpr int kBitsPerByte = 8;

// What the selection of a raw data type holds.
struct RawDataDescriptor {
  uint64_t encoding;
  uint64_t length;
  const void* address;
};
static_assert(sizeof(RawDataDescriptor) == 24);
static_assert(offsetof(RawDataDescriptor, length) == 8);
static_assert(offsetof(RawDataDescriptor, address) == 16);

struct ClipboardState {
  std::optional<string> pendingText;
  Timeout handOver;
  bool isTextAvailable = false;
  bool isRequestInFlight = false;
  bool isRequestOutdated = false;  // by a write of ours, which its answer may not know of
  bool isRequestAwaitingIdle = false;

  // An entry lasts for as long as this process owns that selection.
  std::map<GtkClipboard*, string> rawData;
};

ClipboardState& State() {
  static auto& state = *new ClipboardState;
  return state;
}

void NoteOwnText(bool isAvailable) {
  State().isTextAvailable = isAvailable;
  State().isRequestOutdated = true;
}

// GDK knows another program's window only as a foreign one.
bool OwnsText() {
  GtkClipboard* clipboard = GetGtkClipboard();
  GdkWindow* owner = gdk_selection_owner_get_for_display(gtk_clipboard_get_display(clipboard),
                                                         GDK_SELECTION_CLIPBOARD);
  return owner && gdk_window_get_window_type(owner) != GDK_WINDOW_FOREIGN;
}

void DropPendingText() {
  State().handOver.Stop();
  State().pendingText.reset();
}

void HandOverText() {
  const std::string text = ToGtkText(*State().pendingText);
  DropPendingText();
  gtk_clipboard_set_text(GetGtkClipboard(), text.c_str(), -1);
}

void OnTargetsReceived(GtkClipboard*, GtkSelectionData* targets, gpointer) {
  State().isRequestInFlight = false;
  if (State().isRequestOutdated) return;
  State().isTextAvailable = gtk_selection_data_targets_include_text(targets);
}

gboolean RequestTargetsWhenIdle(gpointer) {
  State().isRequestAwaitingIdle = false;
  RequestClipboardTargets();
  return G_SOURCE_REMOVE;
}

void OnRawDataRequested(GtkClipboard* clipboard, GtkSelectionData* selection, guint, gpointer) {
  const string& data = State().rawData[clipboard];
  const RawDataDescriptor descriptor = {data.Encoding(), data.Length(), data.Data()};
  gtk_selection_data_set(selection, GDK_TARGET_STRING, kBitsPerByte,
                         reinterpret_cast<const guchar*>(&descriptor), sizeof descriptor);
}

void OnRawDataLost(GtkClipboard* clipboard, gpointer) { State().rawData.erase(clipboard); }

}  // namespace

void ClearClipboard() {
  for (const auto& [clipboard, data] : std::exchange(State().rawData, {})) {
    gtk_clipboard_clear(clipboard);
  }
  // Clearing takes back only a selection of ours: another program's text stays on the clipboard.
  if (State().pendingText || OwnsText()) NoteOwnText(false);
  DropPendingText();
  gtk_clipboard_clear(GetGtkClipboard());
  gtk_clipboard_clear(GetPictureClipboard());
}

void SetClipboardText(StringRef text) {
  State().pendingText = string(text).ToUTF8().WithEncoding(kEncodingUTF8);
  NoteOwnText(!State().pendingText->IsEmpty());
  State().handOver.Start(kHandOverMilliseconds, HandOverText);
}

string GetClipboardText() {
  if (State().pendingText) return *State().pendingText;
  const CHandle<gchar, g_free> text(gtk_clipboard_wait_for_text(GetGtkClipboard()));
  return {text.get(), kEncodingUTF8};
}

bool IsClipboardTextAvailable() { return State().isTextAvailable; }

void RequestClipboardTargets() {
  ClipboardState& state = State();
  if (state.isRequestInFlight || state.pendingText) return;
  GtkClipboard* clipboard = GetGtkClipboard();
  if (!gdk_display_supports_selection_notification(gtk_clipboard_get_display(clipboard))) {
    state.isTextAvailable = true;
    return;
  }
  state.isRequestInFlight = true;
  state.isRequestOutdated = false;
  gtk_clipboard_request_contents(clipboard, gdk_atom_intern_static_string("TARGETS"),
                                 OnTargetsReceived, nullptr);
}

void RequestClipboardTargetsWhenIdle() {
  if (std::exchange(State().isRequestAwaitingIdle, true)) return;
  g_idle_add(RequestTargetsWhenIdle, nullptr);
}

void SetClipboardPicture(RuntimeObject* picture) {
  const DrawableRef image = ImageOf(picture);
  if (!image) return;
  const auto pixbuf =
      GObjectRef<GdkPixbuf>::Adopt(static_cast<GdkPixbuf*>(image->NativeHandle(kPixbufHandle)));
  if (!pixbuf) return;
  GtkClipboard* clipboard = GetPictureClipboard();
  gtk_clipboard_set_image(clipboard, pixbuf.Get());
  gtk_clipboard_set_can_store(clipboard, nullptr, 0);
  gtk_clipboard_store(clipboard);
}

ObjectHandle GetClipboardPicture() {
  const auto pixbuf =
      GObjectRef<GdkPixbuf>::Adopt(gtk_clipboard_wait_for_image(GetPictureClipboard()));
  return ObjectHandle::Adopt(
      NewPictureFromPixbuf(pixbuf.Get(), PixbufAlpha::kSplitToMask).Release());
}

bool IsClipboardPictureAvailable() {
  return gtk_clipboard_wait_is_image_available(GetPictureClipboard());
}

void AddClipboardRawData(const string& type, const string& data) {
  GtkClipboard* clipboard = GetClipboardForType(type, true);
  const GtkTargetEntry target = {const_cast<gchar*>("STRING"), 0, 0};
  if (gtk_clipboard_set_with_data(clipboard, &target, 1, OnRawDataRequested, OnRawDataLost,
                                  nullptr)) {
    State().rawData[clipboard] = data;
  }
}

std::optional<string> GetClipboardRawData(const string& type) {
  const auto entry = State().rawData.find(GetClipboardForType(type, false));
  if (entry == State().rawData.end()) return std::nullopt;
  return entry->second;
}

}  // namespace vell
