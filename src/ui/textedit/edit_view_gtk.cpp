// Where lines and characters of a text area are. Without wrapping a line is a line of the text;
// with it, a line as the view shows it, which counts the height of the first character.
#include <utility>

#include "base/check.h"
#include "base/saturate.h"
#include "ui/textedit/edit_control_gtk.h"

namespace vell {
namespace {

GdkRectangle VisibleRect(GtkTextView* view) {
  GdkRectangle visible;
  gtk_text_view_get_visible_rect(view, &visible);
  return visible;
}

// An integer coordinate of the view, cut toward zero.
gint ToCoordinate(Points value) { return Saturate<gint>(value.value); }

}  // namespace

void EditControlGTK::EnsureRealized() {
  if (!gtk_widget_get_window(GTK_WIDGET(mView))) gtk_widget_realize(GTK_WIDGET(mView));
}

int32_t EditControlGTK::FirstLineStep() {
  EnsureRealized();
  const GtkTextIter first = IterAt(0);
  GdkRectangle location;
  gtk_text_view_get_iter_location(mView, &first, &location);
  return VELL_CHECK_AS(location.height > 0, "iterLocation.height > 0") ? LineStep(location) : 0;
}

// From the top of a line of the view to the top of the next: a character's height and the space
// that the line spacing puts below each line, wrapped or not.
int32_t EditControlGTK::LineStep(const GdkRectangle& character) const {
  return SaturatingAdd(character.height, gtk_text_view_get_pixels_below_lines(mView));
}

void EditControlGTK::ScrollToCaret() {
  gtk_text_view_scroll_mark_onscreen(mView, gtk_text_buffer_get_insert(mBuffer));
}

int64_t EditControlGTK::LineNumAtCharPos(int64_t position) {
  if (!mView) return 0;
  const GtkTextIter iter = CaretPlaceAt(position);
  if (!mWordWrap) return gtk_text_iter_get_line(&iter);
  EnsureRealized();
  GdkRectangle location;
  gtk_text_view_get_iter_location(mView, &iter, &location);
  if (!VELL_CHECK_AS(location.height > 0, "iterLocation.height > 0")) return 0;
  return location.y / LineStep(location);
}

int64_t EditControlGTK::CharPosAtLineNum(int64_t line) {
  if (!mView) return 1;
  if (!mWordWrap) {
    if (line < 0 || line >= gtk_text_buffer_get_line_count(mBuffer)) return TextLength() + 1;
    GtkTextIter iter;
    gtk_text_buffer_get_iter_at_line(mBuffer, &iter, static_cast<gint>(line));
    return gtk_text_iter_get_offset(&iter) + 1;
  }
  const int64_t y = Saturate<int64_t>(static_cast<double>(line) * FirstLineStep());
  GtkTextIter iter;
  gtk_text_view_get_iter_at_location(mView, &iter, 0, Saturate<gint>(y));
  return gtk_text_iter_get_offset(&iter) + 1;
}

int64_t EditControlGTK::CharPosAtXY(Points x, Points y) {
  return mView ? CharacterAtXY(x, y) : EditControl::CharPosAtXY(x, y);
}

// The place before the character at the point: one less would be no place at all at the start of
// the text, and a place inside a line for a point past the line's end.
int64_t EditControlGTK::InsertionPosAtXY(Points x, Points y) {
  return mView ? CharacterAtXY(x, y) : EditControl::InsertionPosAtXY(x, y);
}

int64_t EditControlGTK::CharacterAtXY(Points x, Points y) {
  const GdkRectangle visible = VisibleRect(mView);
  GtkTextIter iter;
  gtk_text_view_get_iter_at_location(mView, &iter, SaturatingAdd(visible.x, ToCoordinate(x)),
                                     SaturatingAdd(visible.y, ToCoordinate(y)));
  return gtk_text_iter_get_offset(&iter);
}

int64_t EditControlGTK::ScrollPosition() {
  if (!mView) return 0;
  const GdkRectangle visible = VisibleRect(mView);
  GtkTextIter top;
  gint lineTop = 0;
  gtk_text_view_get_line_at_y(mView, &top, visible.y, &lineTop);
  if (!mWordWrap) return gtk_text_iter_get_line(&top);
  // A wrapped line of the text is several lines of the view: the one at the top gives the height.
  gtk_text_view_get_iter_at_location(mView, &top, visible.x, visible.y);
  GdkRectangle location;
  gtk_text_view_get_iter_location(mView, &top, &location);
  if (!VELL_CHECK_AS(location.height > 0, "iterLocation.height > 0")) return 0;
  return visible.y / LineStep(location);
}

void EditControlGTK::SetScrollPosition(int64_t line) {
  if (!mView) return;
  StopFollowingEnd();
  GtkTextIter iter = IterAt(0);
  if (!mWordWrap) {
    gtk_text_iter_set_line(&iter, Saturate<gint>(std::max<int64_t>(line, 0)));
  } else {
    const double y = static_cast<double>(line) * FirstLineStep();
    gtk_text_view_get_iter_at_location(mView, &iter, 0, Saturate<gint>(y));
  }
  GtkTextMark* mark = gtk_text_buffer_create_mark(mBuffer, nullptr, &iter, TRUE);
  gtk_text_view_scroll_to_mark(mView, mark, 0, FALSE, 0, 0);
  gtk_text_buffer_delete_mark(mBuffer, mark);
}

int64_t EditControlGTK::ScrollPositionX() {
  if (!mView) return 0;
  return Saturate<int64_t>(
      gtk_adjustment_get_value(gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(mView))));
}

void EditControlGTK::SetScrollPositionX(int64_t x) {
  if (!mView) return;
  StopFollowingEnd();
  gtk_adjustment_set_value(gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(mView)),
                           static_cast<double>(x));
}

// While it follows the end, the view is at the end as far as GTK knows where that is.
bool EditControlGTK::IsScrolledToEnd() {
  if (!mView) return false;
  if (mFollowsEnd) return true;
  GtkTextIter end;
  gtk_text_buffer_get_end_iter(mBuffer, &end);
  GdkRectangle last;
  gtk_text_view_get_iter_location(mView, &end, &last);
  const GdkRectangle visible = VisibleRect(mView);
  return last.y + last.height <= visible.y + visible.height;
}

}  // namespace vell

namespace vell {

GtkAdjustment* EditControlGTK::VerticalAdjustment() const {
  return gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(mView));
}

// GTK works out the height of lines a few at a time, after it has scrolled to where it thought the
// end would be.
void EditControlGTK::KeepEndInView() {
  if (!mView || std::exchange(mFollowsEnd, true)) return;
  ShowEnd();
}

void EditControlGTK::ShowEnd() {
  GtkAdjustment* vertical = VerticalAdjustment();
  gtk_adjustment_set_value(
      vertical, gtk_adjustment_get_upper(vertical) - gtk_adjustment_get_page_size(vertical));
}

// GTK changes the height many times while it works out the lines, in its own idle calls: the view
// goes to the end once it is done.
void EditControlGTK::OnHeightChanged(GtkAdjustment*, EditControlGTK* self) {
  if (!self->mFollowsEnd || self->mShowEndSource) return;
  self->mShowEndSource = g_idle_add(OnceHeightIsKnown, self);
}

gboolean EditControlGTK::OnceHeightIsKnown(gpointer data) {
  auto* self = static_cast<EditControlGTK*>(data);
  self->mShowEndSource = 0;
  if (self->mFollowsEnd) self->ShowEnd();
  return G_SOURCE_REMOVE;
}

gboolean EditControlGTK::OnUserScrolls(GtkWidget*, GdkEvent*, EditControlGTK* self) {
  self->StopFollowingEnd();
  return FALSE;
}

}  // namespace vell
