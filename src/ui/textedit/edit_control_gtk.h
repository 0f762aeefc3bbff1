// The edit pane on GTK: a GtkEntry for one line, or a GtkTextView in a GtkScrolledWindow. Its
// operations are spread over the files edit_*_gtk.cpp by subject.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "base/gobject_ref.h"
#include "ui/gtk/gtk.h"
#include "ui/textedit/edit_control.h"
#include "ui/textedit/edit_styles_gtk.h"
#include "ui/textedit/spell_checker.h"

namespace vell {

class EditControlGTK final : public EditControl {
 public:
  EditControlGTK(const PanePlace& place, EditControlDelegate* delegate, DataAwareControl& control,
                 const EditPaneOptions& options);
  ~EditControlGTK() override;

  // Text and selection: edit_control_gtk.cpp.
  string GetText(TextEncodingCode encoding) const override;
  int64_t TextLength() const override;
  void SetText(StringRef text) override;
  void SetCueText(StringRef text) override;
  void SelectRange(int64_t start, int64_t end) override;
  bool HasSelection() const override;
  int64_t SelStart() const override;
  int64_t SelEnd() const override;
  int64_t SelLength() const override;
  std::pair<int64_t, int64_t> SelStartAndLength() const override;
  void SetSelStart(int64_t position) override;
  void SetTextAndSelection(StringRef text, int64_t start, int64_t end) override;
  string SelText(TextEncodingCode encoding) const override;
  void SetSelText(StringRef text) override;
  void Cut() override;
  void Copy() override;
  void Paste() override;
  void DeleteSelection() override;

  bool IsReadOnly() const override;
  void SetReadOnly(bool readOnly) override;
  void SetHasBorder(bool hasBorder) override;
  const FontStyle& GetFontStyle() const override { return mFont; }
  void SetFontStyle(const FontStyle& font) override;
  void SetPassword(bool password) override;
  void SetLimitText(int64_t count) override;
  int64_t LimitText() const override;
  void SetTextAlignment(int64_t alignment) override;

  // Looks: edit_looks_gtk.cpp.
  void SetControlTextColor(RGBAColor color, bool blackIsDefault) override;
  void SetControlBackColor(RGBAColor color) override;
  void SetLineSpacing(double spacing) override;
  void SetSpellCheck(bool on) override;

  // Positions in a text view: edit_view_gtk.cpp.
  int64_t ScrollPosition() override;
  void SetScrollPosition(int64_t line) override;
  int64_t ScrollPositionX() override;
  void SetScrollPositionX(int64_t x) override;
  int64_t LineNumAtCharPos(int64_t position) override;
  int64_t CharPosAtLineNum(int64_t line) override;
  int64_t CharPosAtXY(Points x, Points y) override;
  int64_t InsertionPosAtXY(Points x, Points y) override;
  bool IsScrolledToEnd() override;
  void KeepEndInView() override;

  // Styles: the text view's tags, which EditStylesGTK keeps.
  StyledTextDelegate* Styles() override { return mStyles.get(); }
  bool SelBold() override;
  bool SelItalic() override;
  bool SelUnderline() override;
  string SelTextFont() override;
  float SelTextSize() override;
  RGBAColor SelTextColor() override;
  int64_t SelAlignment() override;
  void SetSelBold(bool bold) override;
  void SetSelItalic(bool italic) override;
  void SetSelUnderline(bool underline) override;
  void SetSelPlain() override;
  void SetSelTextFont(StringRef name) override;
  void SetSelTextSize(float size) override;
  void SetSelTextColor(RGBAColor color) override;
  void SetSelAlignment(int64_t alignment) override;
  string TextStyleData() override;
  void SetTextAndStyle(StringRef text, StringRef styleData) override;

  GtkWidget* GetRenderWidget() const override;

  // A text view would take what other programs drop for itself.
  void AcceptDataDrop(const string& type) override;
  void AcceptFileDrop(const string& fileType) override;

 private:
  GtkEditable* Editable() const { return GTK_EDITABLE(GetWidget()); }
  GtkEntry* Entry() const { return GTK_ENTRY(GetWidget()); }
  GtkWidget* TextWidget() const { return GetRenderWidget(); }

  void BuildEntry(const EditPaneOptions& options);
  void AlignEntry(int64_t alignment);
  void BuildTextView(const EditPaneOptions& options);
  void ConnectSignals(bool keepsToOneLine);
  void BlockChangeHandlers() override;
  void UnblockChangeHandlers() override;
  void FocusInnerWidget() override;

  // Changes made of several steps are reported once, at their end. `ending` may close the pane.
  void BeginChange() { ++mChangeDepth; }
  void EndChange();
  void WidgetChanged();

  // The buffer's position of a character offset, clamped to the text.
  GtkTextIter IterAt(int64_t position) const;
  // The same, out of the middle of a carriage return and line feed, which the view shows as one
  // line end with no place between the two: before the pair.
  GtkTextIter CaretPlaceAt(int64_t position) const;
  void InsertAtCaret(const std::string& utf8);
  // Makes the buffer's text `utf8` by replacing only the part of it that differs.
  void ReplaceChangedPart(std::string_view utf8);
  void ScrollToCaret();
  // The height of a line of the view, taken at the start of the text, for lines that wrap; 0 with
  // a report if it has none.
  int32_t FirstLineStep();
  int32_t LineStep(const GdkRectangle& character) const;
  void EnsureRealized();
  // The offset of the character at a point of the visible part of the text.
  int64_t CharacterAtXY(Points x, Points y);
  GtkAdjustment* VerticalAdjustment() const;
  void ShowEnd();
  void StopFollowingEnd() { mFollowsEnd = false; }

  static void OnChanged(GObject*, EditControlGTK* self);
  void SelectionMoved();
  // A text view that handles a click or a drag goes on with positions in its text after it has
  // moved the selection: a change that a handler of that move made would leave them in text that
  // is gone. The move is reported once the view is done with the event.
  static gboolean OnViewHandlesPointer(GtkWidget*, GdkEvent*, EditControlGTK* self);
  static void OnViewHandledEvent(GtkWidget*, GdkEvent*, EditControlGTK* self);

  // A field tells of each step of its own edits as it makes it: typing deletes the selection, then
  // inserts the character, and only then moves the caret past it. The change is reported once,
  // when the steps are done.
  void ExpectTyping() override { mTypingExpected = !mBuffer; }
  void ForgetComposing() override;
  bool EntryEditEnded();
  static void OnEntryInserting(GtkEditable*, gchar*, gint, gint*, EditControlGTK* self);
  static void OnEntryInserted(GtkEditable*, gchar*, gint, gint* position, EditControlGTK* self);
  static void OnEntryDeleting(GtkEditable*, gint, gint, EditControlGTK* self);
  static void OnEntryDeleted(GtkEditable*, gint, gint, EditControlGTK* self);
  static void OnEntryTextInserted(GtkEntryBuffer*, guint, gchar*, guint, EditControlGTK* self);
  static void OnEntryTextDeleted(GtkEntryBuffer*, guint, guint, EditControlGTK* self);

  static void OnSelectionMoved(GObject*, GParamSpec*, EditControlGTK* self);
  static void OnMarkSet(GtkTextBuffer*, GtkTextIter*, GtkTextMark*, EditControlGTK* self);
  static gboolean OnKeyRelease(GtkWidget*, GdkEventKey*, EditControlGTK* self);
  static void OnBeginUserAction(GtkTextBuffer*, EditControlGTK* self);
  static void OnEndUserAction(GtkTextBuffer*, EditControlGTK* self);
  static void OnHeightChanged(GtkAdjustment*, EditControlGTK* self);
  static gboolean OnceHeightIsKnown(gpointer self);
  static gboolean OnUserScrolls(GtkWidget*, GdkEvent*, EditControlGTK* self);
  static void OnInsertInOneLine(GtkTextBuffer* buffer, GtkTextIter* location, gchar* text,
                                gint length, EditControlGTK* self);

  // An offset walks the buffer's tree, so a text area's selection is followed through the changes
  // of its text, from the signals before and after each, until one of its marks is moved.
  bool ExpectEdit();
  void FollowEdit();
  static void OnInsertingText(GtkTextBuffer*, GtkTextIter* location, gchar* text, gint length,
                              EditControlGTK* self);
  static void OnInsertedText(GtkTextBuffer*, GtkTextIter*, gchar*, gint, EditControlGTK* self);
  static void OnDeletingRange(GtkTextBuffer*, GtkTextIter* start, GtkTextIter* end,
                              EditControlGTK* self);
  static void OnDeletedRange(GtkTextBuffer*, GtkTextIter*, GtkTextIter*, EditControlGTK* self);

  FontStyle mFont;
  GtkTextView* mView = nullptr;
  GtkTextBuffer* mBuffer = nullptr;
  bool mWordWrap = false;
  bool mTextColorSet = false;
  bool mFollowsEnd = false;
  guint mShowEndSource = 0;
  double mLineSpacing = 1;
  gulong mChangedHandler = 0;
  gulong mSelectionHandler = 0;
  gulong mCaretHandler = 0;
  gulong mOneLineHandler = 0;
  int32_t mChangeDepth = 0;
  int32_t mEntryEditDepth = 0;
  bool mTypingExpected = false;
  bool mChangePending = false;
  bool mTextUnreported = false;  // A field's text changed, and "changed" is yet to come.
  bool mViewHandlesPointer = false;
  struct Offsets {
    int64_t start = 0;
    int64_t end = 0;
  };
  mutable std::optional<Offsets> mKnownSelection;
  // What the buffer is about to do: `deleted` characters from `position` out, or `inserted` in.
  struct PendingEdit {
    int64_t position = 0;
    int64_t inserted = 0;
    int64_t deleted = 0;
  };
  std::optional<PendingEdit> mPendingEdit;

  GObjectRef<GtkCssProvider> mFontProvider;
  // One rule each, which a new colour replaces.
  GObjectRef<GtkCssProvider> mTextColorRule;
  GObjectRef<GtkCssProvider> mBackColorRule;
  // A text area's; null for a field.
  std::unique_ptr<EditStylesGTK> mStyles;
  std::unique_ptr<SpellChecker> mSpellChecker;  // once spell checking is first turned on
};

}  // namespace vell
