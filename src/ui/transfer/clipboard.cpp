/*
 * Puts text, pictures and raw data on GTK clipboards and reads back what is offered there. Written
 * text waits in the process-wide State until a short timeout hands it to GTK, while raw data stays
 * in State for as long as its selection is owned. Text held by GTK, and pictures, are read through
 * AwaitAnswer, which turns a nested main loop until Deliver brings the answer or a deadline
 * passes, so other handlers can run inside these calls. Whether text is available is instead
 * remembered from the last write or target request.
 */
#include "ui/transfer/clipboard.h"

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/c_handle.h"
#include "core/loop/timeout.h"
#include "graphics/picture/picture_pixbuf.h"
#include "ui/gtk/clipboards.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"

namespace vell {
namespace {

constexpr uint64_t kHandOverMilliseconds = 1;
// Another program may be slow to answer, but one that has stopped never does, and GTK would wait
// for it half a minute for each of the forms of text or pictures that it asks for in turn.
constexpr guint kAnswerSeconds = 5;
// Passed as the format of the selection, which makes GTK count its length in bytes.
constexpr int kBitsPerByte = 8;

// What the selection of a raw data type holds.
struct RawDataDescriptor {
  uint64_t encoding;
  uint64_t length;
  const void* address;
};
// The selection carries the struct as it lies in memory, so its order and sizes are the format:
// encoding at byte 0, length at 8, address at 16.
static_assert(sizeof(RawDataDescriptor) == 24);
static_assert(offsetof(RawDataDescriptor, length) == 8);
static_assert(offsetof(RawDataDescriptor, address) == 16);

struct ClipboardState {
  // Set from the write until GTK has the text. The timeout runs only during that time, so
  // HandOverText can rely on finding a text.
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
  // Never destroyed, so a GTK callback that comes while the process exits still finds it.
  static auto& state = *new ClipboardState;
  return state;
}

// If a request is in flight when text is set, its answer may describe the previous owner. Marking
// it outdated makes OnTargetsReceived ignore it, so the value set here stands.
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
  // Copied out first, because dropping the pending text destroys the string that it is made from.
  const std::string text = ToGtkText(*State().pendingText);
  DropPendingText();
  gtk_clipboard_set_text(GetGtkClipboard(), text.c_str(), -1);
}

void OnTargetsReceived(GtkClipboard*, GtkSelectionData* targets, gpointer) {
  // Cleared even for an outdated answer, or no later request would ever be sent.
  State().isRequestInFlight = false;
  if (State().isRequestOutdated) return;
  State().isTextAvailable = gtk_selection_data_targets_include_text(targets);
}

gboolean RequestTargetsWhenIdle(gpointer) {
  // Cleared before asking, so that a call from here on can queue another idle request.
  State().isRequestAwaitingIdle = false;
  RequestClipboardTargets();
  return G_SOURCE_REMOVE;
}

void OnRawDataRequested(GtkClipboard* clipboard, GtkSelectionData* selection, guint, gpointer) {
  // The descriptor points into the map's own string, not into a copy, so the address holds only
  // until OnRawDataLost erases the entry or new data replaces it. GTK copies just the 24 bytes of
  // the descriptor.
  const string& data = State().rawData[clipboard];
  const RawDataDescriptor descriptor = {data.Encoding(), data.Length(), data.Data()};
  gtk_selection_data_set(selection, GDK_TARGET_STRING, kBitsPerByte,
                         reinterpret_cast<const guchar*>(&descriptor), sizeof descriptor);
}

void OnRawDataLost(GtkClipboard* clipboard, gpointer) { State().rawData.erase(clipboard); }

// What GTK is to hand over from the clipboard's owner. It outlives a wait that has given up on it,
// until GTK is done.
template <typename Answer>
struct AwaitedAnswer {
  CHandle<GMainLoop, g_main_loop_unref> loop{g_main_loop_new(nullptr, false)};
  std::optional<Answer> answer;
  // The id of the running timeout, or 0 when there is none; GLib gives out no id of 0.
  guint deadline = 0;
  bool isAbandoned = false;
};

// Owns the answers that GTK still has a pointer to after their wait has ended, in one list for
// each type of answer.
template <typename Answer>
std::vector<std::unique_ptr<AwaitedAnswer<Answer>>>& AbandonedAnswers() {
  static auto& answers = *new std::vector<std::unique_ptr<AwaitedAnswer<Answer>>>;
  return answers;
}

template <typename Answer>
void Deliver(gpointer data, Answer answer) {
  auto* awaited = static_cast<AwaitedAnswer<Answer>*>(data);
  if (awaited->isAbandoned) {
    // Erasing destroys the awaited object together with its loop, so nothing may touch it
    // afterwards.
    std::erase_if(AbandonedAnswers<Answer>(),
                  [&](const auto& entry) { return entry.get() == awaited; });
    return;
  }
  awaited->answer = std::move(answer);
  g_main_loop_quit(awaited->loop.get());
}

template <typename Answer>
gboolean OnAnswerOverdue(gpointer data) {
  auto* awaited = static_cast<AwaitedAnswer<Answer>*>(data);
  // Returning G_SOURCE_REMOVE ends the source, and the 0 keeps AwaitAnswer from removing it a
  // second time.
  awaited->deadline = 0;
  g_main_loop_quit(awaited->loop.get());
  return G_SOURCE_REMOVE;
}

// Turns the loop until the owner of the clipboard answers what `ask` asks of GTK, which hands the
// answer to Deliver. Nothing from an owner that does not answer.
template <typename Answer, typename Ask>
std::optional<Answer> AwaitAnswer(Ask ask) {
  auto awaited = std::make_unique<AwaitedAnswer<Answer>>();
  ask(static_cast<gpointer>(awaited.get()));
  // GTK may answer within the request itself. Quitting a loop that does not run yet has no effect
  // on a later run, so without this check the wait would last until the deadline.
  if (awaited->answer) return std::move(awaited->answer);

  awaited->deadline = g_timeout_add_seconds(kAnswerSeconds, OnAnswerOverdue<Answer>, awaited.get());
  g_main_loop_run(awaited->loop.get());
  if (awaited->deadline != 0) g_source_remove(awaited->deadline);
  // An answer that arrived in the same pass as the deadline still counts.
  if (awaited->answer) return std::move(awaited->answer);
  awaited->isAbandoned = true;
  // GTK still holds the raw pointer for its callback, so the object moves to the list instead of
  // being freed here. Deliver frees it when the late answer comes.
  AbandonedAnswers<Answer>().push_back(std::move(awaited));
  return std::nullopt;
}

}  // namespace

void ClearClipboard() {
  // Clearing calls OnRawDataLost, which erases from State().rawData. The loop therefore goes over
  // a map that has been moved out, as erasing from the one it walks would invalidate its iterator.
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
  // Several writes before the timeout fires reach GTK once, as the last text.
  State().handOver.Start(kHandOverMilliseconds, HandOverText);
}

string GetClipboardText() {
  // Until the hand-over GTK knows only the earlier contents, so the pending text answers for
  // itself.
  if (State().pendingText) return *State().pendingText;
  const std::optional<string> text = AwaitAnswer<string>([](gpointer awaited) {
    gtk_clipboard_request_text(
        GetGtkClipboard(),
        [](GtkClipboard*, const gchar* text, gpointer data) {
          Deliver(data, string(text, kEncodingUTF8));
        },
        awaited);
  });
  return text.value_or(string());
}

bool IsClipboardTextAvailable() { return State().isTextAvailable; }

void RequestClipboardTargets() {
  ClipboardState& state = State();
  // One request at a time, since a single pair of flags describes it. Pending text is newer than
  // anything GTK could report.
  if (state.isRequestInFlight || state.pendingText) return;
  GtkClipboard* clipboard = GetGtkClipboard();
  if (!gdk_display_supports_selection_notification(gtk_clipboard_get_display(clipboard))) {
    // Without notice of a change of owner, a remembered answer could go stale unseen, so text
    // counts as available.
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
  // No list of targets means all of them. Storing then asks the clipboard manager, if there is
  // one, to keep the picture after this process ends.
  gtk_clipboard_set_can_store(clipboard, nullptr, 0);
  gtk_clipboard_store(clipboard);
}

ObjectHandle GetClipboardPicture() {
  using PixbufRef = GObjectRef<GdkPixbuf>;
  const PixbufRef pixbuf = AwaitAnswer<PixbufRef>([](gpointer awaited) {
                             gtk_clipboard_request_image(
                                 GetPictureClipboard(),
                                 [](GtkClipboard*, GdkPixbuf* image, gpointer data) {
                                   // GTK's reference lasts only for the callback, so the answer
                                   // takes its own. A null image is an answer too and ends the
                                   // wait at once.
                                   Deliver(data, PixbufRef::Retain(image));
                                 },
                                 awaited);
                           }).value_or(PixbufRef());
  return ObjectHandle::Adopt(
      NewPictureFromPixbuf(pixbuf.Get(), PixbufAlpha::kSplitToMask).Release());
}

bool IsClipboardPictureAvailable() {
  return AwaitAnswer<bool>([](gpointer awaited) {
           gtk_clipboard_request_targets(
               GetPictureClipboard(),
               [](GtkClipboard*, GdkAtom* targets, gint count, gpointer data) {
                 // When the owner gives no targets, the count is not positive and the list may be
                 // null, so the count is tested first.
                 Deliver(data, count > 0 && gtk_targets_include_image(targets, count, false));
               },
               awaited);
         })
      .value_or(false);
}

void AddClipboardRawData(const string& type, const string& data) {
  GtkClipboard* clipboard = GetClipboardForType(type, true);
  const GtkTargetEntry target = {const_cast<gchar*>("STRING"), 0, 0};
  if (gtk_clipboard_set_with_data(clipboard, &target, 1, OnRawDataRequested, OnRawDataLost,
                                  nullptr)) {
    // Stored after the call, because taking the selection again makes GTK report the old contents
    // as lost, and OnRawDataLost would erase an entry written earlier.
    State().rawData[clipboard] = data;
  }
}

std::optional<string> GetClipboardRawData(const string& type) {
  const auto entry = State().rawData.find(GetClipboardForType(type, false));
  if (entry == State().rawData.end()) return std::nullopt;
  return entry->second;
}

}  // namespace vell
