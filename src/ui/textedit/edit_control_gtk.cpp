#include "ui/textedit/edit_control_gtk.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/c_handle.h"
#include "base/saturate.h"
#include "core/encoding/conversion.h"
#include "ui/gtk/clipboards.h"
#include "ui/gtk/control_font.h"
#include "ui/gtk/gtk_text.h"
#include "ui/gtk/pane_signals.h"
#include "ui/gtk/pane_widget.h"
#include "ui/transfer/clipboard.h"

namespace vell {
namespace {

constexpr gint kTextMargin = 2;

gint ToOffset(int64_t position) { return Saturate<gint>(std::max<int64_t>(position, 0)); }

string FromGtk(const char* utf8, TextEncodingCode encoding) {
  return ConvertStringEncoding(string(utf8, kEncodingUTF8), encoding);
}

string FromGtk(CHandle<gchar, g_free> utf8, TextEncodingCode encoding) {
  return FromGtk(utf8.get(), encoding);
}

// Without its bar the view still scrolls, to the caret and by the wheel: under a policy of never
// the text would set the size, and what lies past the pane's bounds would be cut off, out of reach.
// GTK before 3.16 knows no other policy without a bar.
GtkPolicyType PolicyFor(bool hasScrollBar) {
  constexpr guint kFirstMinorWithExternalPolicy = 16;
  if (hasScrollBar) return GTK_POLICY_AUTOMATIC;
  return gtk_get_minor_version() >= kFirstMinorWithExternalPolicy ? GTK_POLICY_EXTERNAL
                                                                  : GTK_POLICY_NEVER;
}

// The offset in the UTF-8 text of the first character after which a text view starts a new line:
// a line feed, a carriage return, or the line or the paragraph separator.
size_t FindLineBreak(std::string_view utf8) {
  for (size_t at = 0; at < utf8.size();) {
    const char* character = utf8.data() + at;
    switch (g_utf8_get_char(character)) {
      case '\n':
      case '\r':
      case 0x2028:
      case 0x2029: return at;
      default: at = g_utf8_next_char(character) - utf8.data();
    }
  }
  return std::string_view::npos;
}

}  // namespace

EditControl* NewEditControlPane(const PanePlace& place, EditControlDelegate* delegate,
                                DataAwareControl& control, const EditPaneOptions& options) {
  return new EditControlGTK(place, delegate, control, options);
}

EditControlGTK::EditControlGTK(const PanePlace& place, EditControlDelegate* delegate,
                               DataAwareControl& control, const EditPaneOptions& options)
    : EditControl(place, delegate, control, options), mFont(options.font) {
  if (IsMultiline()) {
    BuildTextView(options);
  } else {
    BuildEntry(options);
  }
  ConnectSignals(options.styled && !options.multiLine);
}

EditControlGTK::~EditControlGTK() {
  if (!mView) {
    g_signal_handlers_disconnect_by_data(gtk_entry_get_buffer(Entry()), this);
    return;
  }
  if (mShowEndSource) g_source_remove(mShowEndSource);
  g_signal_handlers_disconnect_by_data(mBuffer, this);
  g_signal_handlers_disconnect_by_data(VerticalAdjustment(), this);
}

void EditControlGTK::BuildEntry(const EditPaneOptions& options) {
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_has_frame(GTK_ENTRY(entry), options.hasBorder);
  InstallWidget(entry);
  gtk_entry_set_width_chars(Entry(), 1);
  ApplyControlFont(entry, mFont, mFontProvider);
}

void EditControlGTK::BuildTextView(const EditPaneOptions& options) {
  // A styled field of one line shows no scroll bars.
  const bool keepsToOneLine = options.styled && !options.multiLine;
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller),
                                 PolicyFor(options.horizontalScrollBar && !keepsToOneLine),
                                 PolicyFor(options.verticalScrollBar && !keepsToOneLine));
  GtkWidget* view = gtk_text_view_new();
  gtk_widget_show(view);
  mView = GTK_TEXT_VIEW(view);
  mBuffer = gtk_text_view_get_buffer(mView);
  gtk_container_add(GTK_CONTAINER(scroller), view);
  gtk_text_view_set_left_margin(mView, kTextMargin);
  gtk_text_view_set_right_margin(mView, kTextMargin);
  if (!options.horizontalScrollBar && !keepsToOneLine) {
    mWordWrap = true;
    gtk_text_view_set_wrap_mode(mView, GTK_WRAP_WORD_CHAR);
  }
  mStyles = std::make_unique<EditStylesGTK>(*this, mBuffer, options.styled, mFont);
  if (options.hasBorder) {
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_ETCHED_IN);
  }
  InstallWidget(scroller);
  ApplyControlFont(view, mFont, mFontProvider);
  g_signal_connect(VerticalAdjustment(), "changed", G_CALLBACK(OnHeightChanged), this);
  for (GtkWidget* widget : {scroller, view}) {
    for (const char* signal : {"scroll-event", "button-press-event", "key-press-event"}) {
      g_signal_connect(widget, signal, G_CALLBACK(OnUserScrolls), this);
    }
  }
}

void EditControlGTK::ConnectSignals(bool keepsToOneLine) {
  GtkWidget* text = TextWidget();
  if (mBuffer) {
    g_signal_connect(mBuffer, "insert-text", G_CALLBACK(OnInsertingText), this);
    g_signal_connect_after(mBuffer, "insert-text", G_CALLBACK(OnInsertedText), this);
    g_signal_connect(mBuffer, "delete-range", G_CALLBACK(OnDeletingRange), this);
    g_signal_connect_after(mBuffer, "delete-range", G_CALLBACK(OnDeletedRange), this);
    mChangedHandler = g_signal_connect(mBuffer, "changed", G_CALLBACK(OnChanged), this);
    g_signal_connect(mBuffer, "mark-set", G_CALLBACK(OnMarkSet), this);
    g_signal_connect(mBuffer, "begin-user-action", G_CALLBACK(OnBeginUserAction), this);
    g_signal_connect(mBuffer, "end-user-action", G_CALLBACK(OnEndUserAction), this);
    if (keepsToOneLine) {
      mOneLineHandler =
          g_signal_connect(mBuffer, "insert-text", G_CALLBACK(OnInsertInOneLine), this);
    }
  } else {
    mChangedHandler = g_signal_connect(text, "changed", G_CALLBACK(OnChanged), this);
    g_signal_connect(text, "insert-text", G_CALLBACK(OnEntryInserting), this);
    g_signal_connect_after(text, "insert-text", G_CALLBACK(OnEntryInserted), this);
    g_signal_connect(text, "delete-text", G_CALLBACK(OnEntryDeleting), this);
    g_signal_connect_after(text, "delete-text", G_CALLBACK(OnEntryDeleted), this);
    // A selection that grows or shrinks at the caret's end changes only the cursor position.
    mSelectionHandler =
        g_signal_connect(text, "notify::selection-bound", G_CALLBACK(OnSelectionMoved), this);
    mCaretHandler =
        g_signal_connect(text, "notify::cursor-position", G_CALLBACK(OnSelectionMoved), this);
    g_signal_connect(text, "key-release-event", G_CALLBACK(OnKeyRelease), this);
    GtkEntryBuffer* buffer = gtk_entry_get_buffer(Entry());
    g_signal_connect(buffer, "inserted-text", G_CALLBACK(OnEntryTextInserted), this);
    g_signal_connect(buffer, "deleted-text", G_CALLBACK(OnEntryTextDeleted), this);
  }
  ConnectFocusSignal(text, *this);
  ConnectMouseSignals(text, *this);
  if (mView) {
    // After the pane's own handlers, which may take the event from the view.
    for (const char* signal :
         {"button-press-event", "button-release-event", "motion-notify-event"}) {
      g_signal_connect(text, signal, G_CALLBACK(OnViewHandlesPointer), this);
    }
    g_signal_connect(text, "event-after", G_CALLBACK(OnViewHandledEvent), this);
  }
}

GtkWidget* EditControlGTK::GetRenderWidget() const {
  return mView ? GTK_WIDGET(mView) : GetWidget();
}

void EditControlGTK::AcceptDataDrop(const string& type) {
  EditControl::AcceptDataDrop(type);
  if (mView) gtk_drag_dest_unset(GTK_WIDGET(mView));
}

void EditControlGTK::AcceptFileDrop(const string& fileType) {
  EditControl::AcceptFileDrop(fileType);
  if (mView) gtk_drag_dest_unset(GTK_WIDGET(mView));
}

void EditControlGTK::FocusInnerWidget() {
  if (mView) gtk_widget_grab_focus(GTK_WIDGET(mView));
}

void EditControlGTK::ForgetComposing() {
  if (mView) return gtk_text_view_reset_im_context(mView);
  gtk_entry_reset_im_context(Entry());
}

// Signals.

void EditControlGTK::BlockChangeHandlers() {
  GObject* source = mBuffer ? G_OBJECT(mBuffer) : G_OBJECT(GetWidget());
  g_signal_handler_block(source, mChangedHandler);
  if (mSelectionHandler) g_signal_handler_block(source, mSelectionHandler);
  if (mCaretHandler) g_signal_handler_block(source, mCaretHandler);
}

void EditControlGTK::UnblockChangeHandlers() {
  GObject* source = mBuffer ? G_OBJECT(mBuffer) : G_OBJECT(GetWidget());
  g_signal_handler_unblock(source, mChangedHandler);
  if (mSelectionHandler) g_signal_handler_unblock(source, mSelectionHandler);
  if (mCaretHandler) g_signal_handler_unblock(source, mCaretHandler);
  // What the handlers changed meanwhile is not reported.
  mTextUnreported = false;
}

void EditControlGTK::WidgetChanged() {
  mTextUnreported = false;
  if (mChangeDepth > 0 || mEntryEditDepth > 0) {
    mChangePending = true;
    return;
  }
  ReportTextChanged();
}

void EditControlGTK::EndChange() {
  if (--mChangeDepth > 0) return;
  if (std::exchange(mChangePending, false)) return ReportTextChanged();
  CheckSelectionChanged();
}

void EditControlGTK::OnChanged(GObject*, EditControlGTK* self) {
  // The buffer says so in the middle of the change, before its own handlers that follow it.
  self->FollowEdit();
  const SignalScope scope(*self);
  self->WidgetChanged();
}

// Whether a change of the field's own waits to be reported now that an edit is done.
bool EditControlGTK::EntryEditEnded() {
  return --mEntryEditDepth == 0 && mChangeDepth == 0 && mChangePending;
}

void EditControlGTK::OnEntryInserting(GtkEditable*, gchar*, gint, gint*, EditControlGTK* self) {
  ++self->mEntryEditDepth;
}

// `position` is where GTK puts the caret next, as it goes on: there, unless a handler moves it.
void EditControlGTK::OnEntryInserted(GtkEditable*, gchar*, gint, gint* position,
                                     EditControlGTK* self) {
  const bool reports = self->EntryEditEnded();
  if (self->mEntryEditDepth == 0) self->mTypingExpected = false;
  if (!reports) return;
  const SignalScope scope(*self);
  self->BeginChange();
  gtk_editable_set_position(self->Editable(), *position);
  self->EndChange();
  if (!scope.Closed()) *position = gtk_editable_get_position(self->Editable());
}

void EditControlGTK::OnEntryDeleting(GtkEditable*, gint, gint, EditControlGTK* self) {
  ++self->mEntryEditDepth;
}

// What is typed in place of the selection follows.
void EditControlGTK::OnEntryDeleted(GtkEditable*, gint, gint, EditControlGTK* self) {
  if (!self->EntryEditEnded() || self->mTypingExpected) return;
  const SignalScope scope(*self);
  self->BeginChange();
  self->EndChange();
}

void EditControlGTK::OnSelectionMoved(GObject*, GParamSpec*, EditControlGTK* self) {
  self->SelectionMoved();
}

void EditControlGTK::OnMarkSet(GtkTextBuffer* buffer, GtkTextIter*, GtkTextMark* mark,
                               EditControlGTK* self) {
  if (mark == gtk_text_buffer_get_insert(buffer) ||
      mark == gtk_text_buffer_get_selection_bound(buffer)) {
    self->mKnownSelection.reset();
    self->mPendingEdit.reset();
  }
  self->SelectionMoved();
}

// Both marks of the selection have right gravity: text inserted where one stands goes before it.
void EditControlGTK::FollowEdit() {
  const std::optional<PendingEdit> edit = std::exchange(mPendingEdit, std::nullopt);
  if (!edit || !mKnownSelection) return;
  const auto follow = [&edit](int64_t& offset) {
    if (edit->inserted > 0 && offset >= edit->position) offset += edit->inserted;
    if (edit->deleted > 0 && offset > edit->position) {
      offset = std::max(edit->position, offset - edit->deleted);
    }
  };
  follow(mKnownSelection->start);
  follow(mKnownSelection->end);
}

// A change that was noted and never followed may have been stopped by a handler, or made: the
// selection is then read again.
bool EditControlGTK::ExpectEdit() {
  if (std::exchange(mPendingEdit, std::nullopt)) mKnownSelection.reset();
  return mKnownSelection.has_value();
}

void EditControlGTK::OnInsertingText(GtkTextBuffer*, GtkTextIter* location, gchar* text,
                                     gint length, EditControlGTK* self) {
  if (!self->ExpectEdit()) return;
  self->mPendingEdit = PendingEdit{.position = gtk_text_iter_get_offset(location),
                                   .inserted = g_utf8_strlen(text, length)};
}

void EditControlGTK::OnInsertedText(GtkTextBuffer*, GtkTextIter*, gchar*, gint,
                                    EditControlGTK* self) {
  self->FollowEdit();
}

void EditControlGTK::OnDeletingRange(GtkTextBuffer*, GtkTextIter* start, GtkTextIter* end,
                                     EditControlGTK* self) {
  if (!self->ExpectEdit()) return;
  const int64_t from = gtk_text_iter_get_offset(start);
  const int64_t to = gtk_text_iter_get_offset(end);
  self->mPendingEdit = PendingEdit{.position = std::min(from, to),
                                   .deleted = std::max(from, to) - std::min(from, to)};
}

void EditControlGTK::OnDeletedRange(GtkTextBuffer*, GtkTextIter*, GtkTextIter*,
                                    EditControlGTK* self) {
  self->FollowEdit();
}

// A field's own edits of several steps, a paste for one, tell of the caret before they tell of the
// text: the selection waits for the text, whose report is followed by the selection's.
void EditControlGTK::OnEntryTextInserted(GtkEntryBuffer*, guint, gchar*, guint,
                                         EditControlGTK* self) {
  self->mTextUnreported = true;
}

void EditControlGTK::OnEntryTextDeleted(GtkEntryBuffer*, guint, guint, EditControlGTK* self) {
  self->mTextUnreported = true;
}

// A change under way reports the selection at its end.
void EditControlGTK::SelectionMoved() {
  if (mChangeDepth > 0 || mEntryEditDepth > 0 || mTextUnreported || mViewHandlesPointer) return;
  const SignalScope scope(*this);
  CheckSelectionChanged();
}

gboolean EditControlGTK::OnViewHandlesPointer(GtkWidget*, GdkEvent*, EditControlGTK* self) {
  self->mViewHandlesPointer = true;
  return FALSE;
}

// Also after an event that the view's own handlers did not see, or that a handler took from it;
// but not after one that the view sends itself while it handles the pointer's, such as the focus
// that a click gives it.
void EditControlGTK::OnViewHandledEvent(GtkWidget*, GdkEvent* event, EditControlGTK* self) {
  switch (event->type) {
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_MOTION_NOTIFY: break;
    default: return;
  }
  if (!std::exchange(self->mViewHandlesPointer, false)) return;
  self->SelectionMoved();
}

// A key that was to type and did not leaves no change waiting.
gboolean EditControlGTK::OnKeyRelease(GtkWidget*, GdkEventKey*, EditControlGTK* self) {
  const SignalScope scope(*self);
  self->mTypingExpected = false;
  if (self->mChangeDepth > 0 || self->mEntryEditDepth > 0) return FALSE;
  self->BeginChange();
  self->EndChange();
  return FALSE;
}

void EditControlGTK::OnBeginUserAction(GtkTextBuffer*, EditControlGTK* self) {
  self->BeginChange();
}

void EditControlGTK::OnEndUserAction(GtkTextBuffer*, EditControlGTK* self) {
  const SignalScope scope(*self);
  self->EndChange();
}

// What is inserted into a styled field of one line ends at its first line break.
void EditControlGTK::OnInsertInOneLine(GtkTextBuffer* buffer, GtkTextIter* location, gchar* text,
                                       gint length, EditControlGTK* self) {
  const std::string_view inserted(text, length < 0 ? std::strlen(text) : length);
  const size_t lineBreak = FindLineBreak(inserted);
  if (lineBreak == std::string_view::npos) return;
  g_signal_handler_block(buffer, self->mOneLineHandler);
  if (lineBreak > 0) gtk_text_buffer_insert(buffer, location, text, static_cast<gint>(lineBreak));
  g_signal_handler_unblock(buffer, self->mOneLineHandler);
  g_signal_stop_emission_by_name(buffer, "insert-text");
}

// Text.

GtkTextIter EditControlGTK::IterAt(int64_t position) const {
  GtkTextIter iter;
  gtk_text_buffer_get_iter_at_offset(mBuffer, &iter, ToOffset(position));
  return iter;
}

GtkTextIter EditControlGTK::CaretPlaceAt(int64_t position) const {
  GtkTextIter iter = IterAt(position);
  if (gtk_text_iter_get_char(&iter) != '\n' || gtk_text_iter_starts_line(&iter)) return iter;
  GtkTextIter before = iter;
  gtk_text_iter_backward_char(&before);
  return gtk_text_iter_get_char(&before) == '\r' ? before : iter;
}

string EditControlGTK::GetText(TextEncodingCode encoding) const {
  if (!mBuffer) return FromGtk(gtk_entry_get_text(Entry()), encoding);
  GtkTextIter start;
  GtkTextIter end;
  gtk_text_buffer_get_bounds(mBuffer, &start, &end);
  return FromGtk(CHandle<gchar, g_free>(gtk_text_buffer_get_text(mBuffer, &start, &end, FALSE)),
                 encoding);
}

int64_t EditControlGTK::TextLength() const {
  return mBuffer ? gtk_text_buffer_get_char_count(mBuffer) : gtk_entry_get_text_length(Entry());
}

void EditControlGTK::SetText(StringRef text) {
  const std::string utf8 = ToGtkText(text);
  if (mBuffer) {
    BeginChange();
    gtk_text_buffer_set_text(mBuffer, utf8.c_str(), -1);
    return EndChange();
  }
  if (!IsNewAPIControl()) return gtk_entry_set_text(Entry(), utf8.c_str());

  gint start = 0;
  gint end = 0;
  const gint caret = gtk_editable_get_position(Editable());
  if (!gtk_editable_get_selection_bounds(Editable(), &start, &end)) start = end = caret;
  const bool wasAllSelected = start == 0 && end > 0 && end == gtk_entry_get_text_length(Entry());
  BeginChange();
  gtk_entry_set_text(Entry(), utf8.c_str());
  if (wasAllSelected) end = gtk_entry_get_text_length(Entry());
  // GTK puts the caret at the second bound: the caret stays at the end of the selection where it
  // was, so that Shift and the arrows go on moving that end.
  if (caret == start) std::swap(start, end);
  gtk_editable_select_region(Editable(), start, end);
  EndChange();
}

void EditControlGTK::SetCueText(StringRef text) {
  if (!mBuffer) gtk_entry_set_placeholder_text(Entry(), ToGtkText(text).c_str());
}

string EditControlGTK::SelText(TextEncodingCode encoding) const {
  if (!mBuffer) {
    gint start = 0;
    gint end = 0;
    if (!gtk_editable_get_selection_bounds(Editable(), &start, &end)) return {};
    return FromGtk(CHandle<gchar, g_free>(gtk_editable_get_chars(Editable(), start, end)),
                   encoding);
  }
  GtkTextIter start;
  GtkTextIter end;
  if (!gtk_text_buffer_get_selection_bounds(mBuffer, &start, &end)) return {};
  return FromGtk(CHandle<gchar, g_free>(gtk_text_buffer_get_text(mBuffer, &start, &end, FALSE)),
                 encoding);
}

void EditControlGTK::InsertAtCaret(const std::string& utf8) {
  if (mBuffer) {
    gtk_text_buffer_insert_at_cursor(mBuffer, utf8.data(), static_cast<gint>(utf8.size()));
    return;
  }
  gint position = gtk_editable_get_position(Editable());
  gtk_editable_insert_text(Editable(), utf8.data(), static_cast<gint>(utf8.size()), &position);
  if (!utf8.empty()) gtk_editable_set_position(Editable(), position);
}

void EditControlGTK::SetSelText(StringRef text) {
  BeginChange();
  DeleteSelection();
  InsertAtCaret(ToGtkText(text));
  if (mBuffer && !mFollowsEnd) ScrollToCaret();
  EndChange();
}

// Selection.

void EditControlGTK::SelectRange(int64_t start, int64_t end) {
  if (!mBuffer) return gtk_editable_select_region(Editable(), ToOffset(start), ToOffset(end));
  GtkTextIter caret = CaretPlaceAt(start);
  GtkTextIter bound = CaretPlaceAt(end);
  gtk_text_buffer_select_range(mBuffer, &caret, &bound);
}

bool EditControlGTK::HasSelection() const {
  if (!mBuffer) return gtk_editable_get_selection_bounds(Editable(), nullptr, nullptr);
  return gtk_text_buffer_get_has_selection(mBuffer);
}

int64_t EditControlGTK::SelStart() const {
  if (!mBuffer) {
    gint start = 0;
    if (gtk_editable_get_selection_bounds(Editable(), &start, nullptr)) return start;
    return gtk_editable_get_position(Editable());
  }
  GtkTextIter start;
  gtk_text_buffer_get_selection_bounds(mBuffer, &start, nullptr);
  return gtk_text_iter_get_offset(&start);
}

int64_t EditControlGTK::SelEnd() const {
  if (!mBuffer) {
    gint end = 0;
    return gtk_editable_get_selection_bounds(Editable(), nullptr, &end) ? end : 0;
  }
  GtkTextIter end;
  gtk_text_buffer_get_selection_bounds(mBuffer, nullptr, &end);
  return gtk_text_iter_get_offset(&end);
}

int64_t EditControlGTK::SelLength() const {
  if (!mBuffer) {
    gint start = 0;
    gint end = 0;
    return gtk_editable_get_selection_bounds(Editable(), &start, &end) ? end - start : 0;
  }
  GtkTextIter start;
  GtkTextIter end;
  gtk_text_buffer_get_selection_bounds(mBuffer, &start, &end);
  return gtk_text_iter_get_offset(&end) - gtk_text_iter_get_offset(&start);
}

// A text area's text is not set whole: that would take the styles of the text that stays with it.
void EditControlGTK::SetTextAndSelection(StringRef text, int64_t start, int64_t end) {
  BeginChange();
  if (mBuffer) {
    ReplaceChangedPart(ToGtkText(text));
  } else {
    SetText(text);
  }
  SelectRange(start, end);
  EndChange();
}

void EditControlGTK::ReplaceChangedPart(std::string_view utf8) {
  GtkTextIter start;
  GtkTextIter end;
  gtk_text_buffer_get_bounds(mBuffer, &start, &end);
  const CHandle<gchar, g_free> current(gtk_text_buffer_get_slice(mBuffer, &start, &end, TRUE));
  const std::string_view old(current.get());
  // Both ends of the part that differs fall between characters of both texts.
  const auto isContinuation = [](char byte) { return (static_cast<uint8_t>(byte) & 0xC0) == 0x80; };
  const size_t shorter = std::min(old.size(), utf8.size());
  size_t prefix =
      std::mismatch(old.begin(), old.begin() + shorter, utf8.begin()).first - old.begin();
  while (prefix > 0 && prefix < old.size() && isContinuation(old[prefix])) --prefix;
  size_t suffix = 0;
  while (suffix < shorter - prefix &&
         old[old.size() - 1 - suffix] == utf8[utf8.size() - 1 - suffix]) {
    ++suffix;
  }
  while (suffix > 0 && isContinuation(old[old.size() - suffix])) --suffix;
  if (prefix == old.size() && prefix == utf8.size()) return;

  const glong from = g_utf8_strlen(old.data(), static_cast<gssize>(prefix));
  const glong to = g_utf8_strlen(old.data(), static_cast<gssize>(old.size() - suffix));
  start = IterAt(from);
  end = IterAt(to);
  if (from < to) gtk_text_buffer_delete(mBuffer, &start, &end);
  const std::string_view inserted = utf8.substr(prefix, utf8.size() - suffix - prefix);
  if (!inserted.empty()) {
    gtk_text_buffer_insert(mBuffer, &start, inserted.data(), static_cast<gint>(inserted.size()));
  }
}

// Each offset walks the buffer's tree, so the start is found once, and kept while the changes of
// the text are followed.
std::pair<int64_t, int64_t> EditControlGTK::SelStartAndLength() const {
  if (!mBuffer) return EditControl::SelStartAndLength();
  if (!mKnownSelection) {
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_selection_bounds(mBuffer, &start, &end);
    mKnownSelection = Offsets{gtk_text_iter_get_offset(&start), gtk_text_iter_get_offset(&end)};
  }
  return {mKnownSelection->start, mKnownSelection->end - mKnownSelection->start};
}

// GTK would tell of a caret that stays where it is as if it had moved.
void EditControlGTK::SetSelStart(int64_t position) {
  if (!mBuffer) return gtk_editable_set_position(Editable(), ToOffset(position));
  const GtkTextIter caret = CaretPlaceAt(position);
  GtkTextIter start;
  GtkTextIter end;
  gtk_text_buffer_get_selection_bounds(mBuffer, &start, &end);
  if (gtk_text_iter_equal(&start, &caret) && gtk_text_iter_equal(&end, &caret)) return;
  gtk_text_buffer_place_cursor(mBuffer, &caret);
}

// The clipboard.

void EditControlGTK::Cut() {
  if (mBuffer) {
    gtk_text_buffer_cut_clipboard(mBuffer, GetGtkClipboard(), TRUE);
  } else {
    gtk_editable_cut_clipboard(Editable());
  }
  RequestClipboardTargets();
}

void EditControlGTK::Copy() {
  if (mBuffer) {
    gtk_text_buffer_copy_clipboard(mBuffer, GetGtkClipboard());
  } else {
    gtk_editable_copy_clipboard(Editable());
  }
  RequestClipboardTargets();
}

void EditControlGTK::Paste() {
  if (mBuffer) {
    gtk_text_buffer_paste_clipboard(mBuffer, GetGtkClipboard(), nullptr, TRUE);
  } else {
    gtk_editable_paste_clipboard(Editable());
  }
}

// The buffer tells of the deletion before its other handlers have seen it, which a change made
// then would leave with positions in text that is gone.
void EditControlGTK::DeleteSelection() {
  BeginChange();
  if (mBuffer) {
    gtk_text_buffer_delete_selection(mBuffer, FALSE, TRUE);
  } else {
    gtk_editable_delete_selection(Editable());
  }
  EndChange();
}

// Settings.

bool EditControlGTK::IsReadOnly() const {
  return mView ? !gtk_text_view_get_editable(mView) : !gtk_editable_get_editable(Editable());
}

void EditControlGTK::SetReadOnly(bool readOnly) {
  if (mView) return gtk_text_view_set_editable(mView, !readOnly);
  gtk_editable_set_editable(Editable(), !readOnly);
}

void EditControlGTK::SetHasBorder(bool hasBorder) {
  if (!mView) return gtk_entry_set_has_frame(Entry(), hasBorder);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(GetWidget()),
                                      hasBorder ? GTK_SHADOW_ETCHED_IN : GTK_SHADOW_NONE);
}

void EditControlGTK::SetFontStyle(const FontStyle& font) {
  mFont = font;
  ApplyControlFont(TextWidget(), mFont, mFontProvider);
  if (mStyles) mStyles->SetPaneFont(mFont);
  // The spacing is a multiple of the font's size.
  SetLineSpacing(mLineSpacing);
}

void EditControlGTK::SetPassword(bool password) {
  if (!mView) gtk_entry_set_visibility(Entry(), !password);
}

void EditControlGTK::SetLimitText(int64_t count) {
  if (!mView) gtk_entry_set_max_length(Entry(), ToOffset(count));
}

int64_t EditControlGTK::LimitText() const { return mView ? 0 : gtk_entry_get_max_length(Entry()); }

void EditControlGTK::SetTextAlignment(int64_t alignment) {
  if (alignment == GetTextAlignment()) return;
  StoreAlignment(alignment);
  if (!mView) return AlignEntry(alignment);
  switch (static_cast<EditTextAlignment>(alignment)) {
    case EditTextAlignment::kDefault:
    case EditTextAlignment::kLeft: return gtk_text_view_set_justification(mView, GTK_JUSTIFY_LEFT);
    case EditTextAlignment::kCenter:
      return gtk_text_view_set_justification(mView, GTK_JUSTIFY_CENTER);
    case EditTextAlignment::kRight:
      return gtk_text_view_set_justification(mView, GTK_JUSTIFY_RIGHT);
    default: return;
  }
}

void EditControlGTK::AlignEntry(int64_t alignment) {
  switch (static_cast<EditTextAlignment>(alignment)) {
    case EditTextAlignment::kDefault:
    case EditTextAlignment::kLeft: return gtk_entry_set_alignment(Entry(), 0);
    case EditTextAlignment::kCenter: return gtk_entry_set_alignment(Entry(), 0.5F);
    case EditTextAlignment::kRight: return gtk_entry_set_alignment(Entry(), 1);
    default: return;
  }
}

}  // namespace vell
