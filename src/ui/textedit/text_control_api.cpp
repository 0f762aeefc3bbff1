// The text controls' classes, their panes, and what they are bound to.
#include "vell/text_field.h"

#include <optional>
#include <utility>
#include <vector>

#include "base/scoped_flag.h"
#include "core/exception/raise.h"
#include "services/files/folder_item.h"
#include "ui/control/pane_creation.h"
#include "ui/databound/receiver_list.h"
#include "ui/pane/event_scope.h"
#include "ui/textedit/styled_text.h"
#include "ui/textedit/text_control.h"
#include "values/color/color_object.h"
#include "vell/control.h"
#include "vell/styled_text.h"

namespace vell {

// The classic classes declare the events of focus and of the mouse that the control router looks
// for by name; the others are declared where they fire.
ClassDecl<EditControlObject> EditFieldClass("EditField", &RectControlClass,
                                            {"GotFocus", "LostFocus", "MouseDown", "MouseUp"});
ClassDecl<EditControlObject> TextFieldClass("TextField", &RectControlClass,
                                            {"GotFocus", "LostFocus", "MouseDown", "MouseUp"});
ClassDecl<TextAreaObject> TextAreaClass("TextArea", &RectControlClass,
                                        {"GotFocus", "LostFocus", "MouseDown", "MouseUp"});
// The newer field and area share this parent class, and all the text controls' records are or
// derive from EditControlObject, so one set of functions serves them.
ClassDecl<EditControlObject> DesktopTextControlClass("DesktopTextControl", &DesktopUIControlClass);
ClassDecl<EditControlObject> DesktopTextFieldClass("DesktopTextField", &DesktopTextControlClass);
ClassDecl<TextAreaObject> DesktopTextAreaClass("DesktopTextArea", &DesktopTextControlClass);

namespace {

// Decides which settings of the record count: a kTextField pane is always plain and of one line,
// whatever mMultiLine and mStyled say. It also decides when the alignment is set and whether the
// line spacing or the cue text applies.
enum class PaneKind { kEditField, kTextField };

void ShowBackColor(EditControlObject& field) {
  const std::optional<Color> color = ColorInSlot(field.mBackgroundColor, field.mBackColor);
  // Read after the colour has been looked up, so that a pane that went during the lookup is not
  // used. Without a pane the colour waits in the record until ApplyRecord shows it.
  EditControl* pane = field.Pane();
  if (color && pane) pane->SetControlBackColor(RGBAColor(*color));
}

void ShowTextColor(EditControlObject& field) {
  const auto choice = ColorAndModeInSlot(field.mTextColorObject, field.mTextColor);
  EditControl* pane = field.Pane();
  if (choice && pane) pane->SetControlTextColor(RGBAColor(choice->color), choice->isSimple);
}

EditPaneOptions OptionsFor(const EditControlObject& field, PaneKind kind) {
  const bool multiLine = kind == PaneKind::kEditField && field.mMultiLine;
  // A password of one line is never shown in a text view, which would show its characters.
  const bool styled =
      kind == PaneKind::kEditField && field.mStyled && (multiLine || !field.mPassword);
  // For an edit field that is Styled and a password, one line gives styled = false, while several
  // lines give styled = true.
  return {.multiLine = multiLine,
          .styled = styled,
          .hasBorder = field.mHasBorder,
          .verticalScrollBar = field.mScrollBarVertical,
          .horizontalScrollBar = field.mScrollBarHorizontal,
          .font = GetControlFontStyle(field.mFont)};
}

// Nothing of what the record holds reaches the application as a change.
void ApplyRecord(EditControlObject& field, EditControl& pane, PaneKind kind) {
  if (kind == PaneKind::kTextField) pane.SetTextAlignment(field.mAlignment);
  pane.SetReadOnly(field.mReadOnly);
  ShowBackColor(field);
  ShowTextColor(field);
  // The field may have lost or changed its pane while the colours were looked up; `pane` must not
  // be touched then.
  if (field.Pane() != &pane) return;
  {
    // Both flags cover every step that changes the text or the selection, and fall at the end of
    // the block.
    const ScopedFlag changingText(field.mInTextChange);
    const ScopedFlag changingSelection(field.mInSelChange);
    if (kind == PaneKind::kEditField) pane.SetLineSpacing(field.mLineSpacing);
    if (kind == PaneKind::kTextField && !field.mCueText.IsEmpty()) pane.SetCueText(field.mCueText);
    pane.SetText(field.mText);
    // Follows SetText, so this limit is not yet set on the pane when the record's text goes in.
    pane.SetLimitText(field.mLimitText);
    // An edit field gets its alignment once the text is there, and under the flags, unlike a text
    // field, which got it at the start.
    if (kind == PaneKind::kEditField) pane.SetTextAlignment(field.mAlignment);
    // Works on the text that the pane shows, so it comes after SetText.
    RouterOf<RuntimeEditRouter>(field).ShowMaskLiterals(pane);
  }
  pane.SetPassword(field.mPassword);
  pane.SetAcceptTabs(field.mAcceptTabs);
  pane.SetSpellCheck(field.mSpellCheck);
}

void CreatePane(RuntimeObject* self, PaneKind kind) {
  EditControlObject* field = EditFieldOrRaise(self);
  if (!field) return;
  EditControl* pane =
      NewEditControlPane(PlaceOfControl(*field), &RouterOf<RuntimeEditRouter>(*field), *field,
                         OptionsFor(*field, kind));
  // Has to precede ApplyRecord, which reaches the pane through the field and gives up when the
  // field holds another.
  AdoptPane(*field, *pane);
  field->mShowsFormattedText = false;
  // A StyledText from before this pane is let go. A styled pane gets a new one that works on its
  // own styles; a plain pane leaves Nil.
  field->mStyledText = nullptr;
  if (pane->IsStyled()) field->mStyledText = NewStyledTextOn(*pane->Styles());
  // Tells whether the pane was closed during the steps below, after which it must not be used.
  const EventScope scope(*pane);
  ApplyRecord(*field, *pane, kind);
  if (scope.Closed()) return;
  pane->SetDataSource(field->mDataSource);
  // Comes last, because it may replace the plain text that ApplyRecord has put into the pane with
  // the formatted one.
  if (!scope.Closed()) RefreshFormattedText(*field, *pane);
}

using NotifierMethod = void(RuntimeObject* source, RuntimeObject* receiver);

// Calls a method of the source by name. A source that is no DataNotifier, or has no such method,
// is passed over.
void CallNotifier(RuntimeObject* source, const char* method, RuntimeObject* receiver) {
  if (!DataNotifierInterface.IsInstance(source)) return;
  if (auto* call = DataNotifierInterface.LookupMethod<NotifierMethod>(source, method)) {
    call(source, receiver);
  }
}

}  // namespace

void BindValueSource(EditControlObject& field, RuntimeObject* source) {
  // The field holds the new source before either source is called, and `previous` keeps the old
  // one alive until it has been told. A null source only unbinds.
  const ObjectHandle previous = std::exchange(field.mValueSource, ObjectHandle(source));
  CallNotifier(previous.Get(), "removeDataNotificationReceiver", &field);
  // The new source hears of the field with nothing pending from the old one.
  if (DataNotifierInterface.IsInstance(source)) HandOverPendingException();
  CallNotifier(source, "addDataNotificationReceiver", &field);
}

namespace {

// What a StyledText holds, copied before anything changes: it may work on the very text that is
// to be replaced.
struct StyleCopy {
  std::vector<ObjectHandle> runs;
  std::vector<std::pair<int64_t, int64_t>> alignments;  // paragraph index, alignment
};

StyleCopy CopyStyles(StyledTextDelegate& source) {
  StyleCopy copy;
  for (int64_t index = 0, count = source.RunCount(); index < count; ++index) {
    // Run makes a new StyleRun, so the copies outlast any change to the source.
    copy.runs.push_back(source.Run(index));
  }
  const ParagraphBreaks& paragraphs = source.Paragraphs();
  for (int64_t index = 0, count = paragraphs.Count(); index < count; ++index) {
    const auto bounds = paragraphs.At(index);
    const int64_t alignment = source.GetAlignment(bounds->start, bounds->end - bounds->start);
    // Only alignments other than 0 are kept: three paragraphs with 0, 2 and 0 give the single pair
    // (1, 2).
    if (alignment != 0) copy.alignments.emplace_back(index, alignment);
  }
  return copy;
}

// Gives null for an object of another class as well as for a StyledText that has lost its
// delegate.
StyledTextDelegate* DelegateOf(RuntimeObject* styledText) {
  StyledTextData* data = StyledTextClass.GetDataIfInstance(styledText);
  return data ? data->delegate : nullptr;
}

// The edit pane's data, for FolderItem's entry points. Nil raises NilObjectException.
EditControl* PaneForFile(RuntimeObject* item, RuntimeObject* field) {
  if (!CheckedFolderItemImp(item, "entry->mImp")) return nullptr;
  EditControlObject* record = EditFieldOrRaise(field);
  // Null when the field has no pane; the callers then do nothing.
  return record ? record->Pane() : nullptr;
}

}  // namespace
}  // namespace vell

using namespace vell;

void EditCreatePane(RuntimeObject* self) { CreatePane(self, PaneKind::kEditField); }
void TextAreaCreatePane(RuntimeObject* self) { CreatePane(self, PaneKind::kEditField); }
void TextFieldCreatePane(RuntimeObject* self) { CreatePane(self, PaneKind::kTextField); }

void RuntimeEditDestructor(RuntimeObject* self) {
  EditControlObject* field = EditFieldOrRaise(self);
  if (!field) return;
  // Comes first, so that the source is told while the field's record is still whole.
  BindValueSource(*field, nullptr);
  field->mText = {};
  field->mFont.name = {};
  field->mDataSource = {};
  field->mDataField = {};
  field->mCueText = {};
  field->mFormat = {};
  field->mFormattedText = {};
  field->mMask = {};
  field->mStyledText = nullptr;
  field->mBackgroundColor = nullptr;
  field->mTextColorObject = nullptr;
}

// The StyledText of a styled text area.

RuntimeObject* StyledTextObjectGetter(RuntimeObject* self, uint32_t) {
  EditControlObject* field = EditFieldOrRaise(self);
  return field ? field->mStyledText.Retain() : nullptr;
}

// The area gets a StyledText of its own, which works on its text, with the runs and alignments of
// the one given. An area whose pane was made plain, before it was told Styled, takes no runs and
// keeps its text.
void StyledTextObjectSetter(RuntimeObject* self, uint32_t, RuntimeObject* styledText) {
  EditControlObject* field = EditFieldOrRaise(self);
  // An area that is not Styled ignores the assignment, and so does one that is given the
  // StyledText it already has.
  if (!field || !field->mStyled || styledText == field->mStyledText.Get()) return;
  EditControl* pane = field->Pane();
  if (pane && !pane->IsStyled()) return;
  StyledTextDelegate* source = DelegateOf(styledText);
  // A StyledText without a delegate is ignored. Nil goes on, and empties the area.
  if (styledText && !source) return;
  const StyleCopy copy = source ? CopyStyles(*source) : StyleCopy();

  const ObjectHandle made =
      pane && pane->Styles() ? NewStyledTextOn(*pane->Styles()) : StyledTextClass.NewInstance();
  if (!made) return;
  // Without a styled pane there is no text to work on, so the new object loses any delegate of its
  // own; the runs appended below then have no effect.
  if (!pane || !pane->Styles()) StyledTextClassFinalizer(made.Get());
  // Holds the old StyledText until the end, so that it is not destroyed in the middle of the
  // change.
  const ObjectHandle replaced = std::exchange(field->mStyledText, made);
  // Empties the area before the copied runs go in, which is why they had to be copied first.
  editTextSetter(self, 0, nullptr);
  if (!styledText) return;
  // Each call looks up the delegate again, so if a handler closes the area midway, the remaining
  // calls change nothing.
  for (const ObjectHandle& run : copy.runs) AppendStyledTextRun(made.Get(), run.Get());
  // Comes after all the runs, since a paragraph index means something only once the text before
  // and in that paragraph is there.
  for (const auto& [index, alignment] : copy.alignments) {
    StyledTextSetAlignment(made.Get(), index, alignment);
  }
  RuntimeControlRefresh(self, true);
}

// Value binding.

void editBindValue(RuntimeObject* self, RuntimeObject* source) {
  EditControlObject* field = EditFieldOrRaise(self);
  if (!field) return;
  BindValueSource(*field, source);
  editReload(self);
}

void editSetString(RuntimeObject* self, stringStorage* text) {
  EditControlObject* field = EditFieldOrRaise(self);
  if (!field) return;
  if (EditControl* pane = field->Pane()) {
    const EventScope scope(*pane);
    pane->SetText(text);
  }
  // Written after the pane's SetText, so the record ends with the given text whatever the handlers
  // did to it. Without a pane this is the whole effect, and ApplyRecord shows the text later.
  field->mText = string(text);
}

void editReload(RuntimeObject*) {}

// Desktop colours.

RuntimeObject* DesktopTextControl_BackgroundColorGetter(RuntimeObject* self) {
  EditControlObject* field = EditFieldOrRaise(self);
  return field ? field->mBackgroundColor.Retain() : nullptr;
}

void DesktopTextControl_BackgroundColorSetter(RuntimeObject* self, RuntimeObject* color) {
  EditControlObject* field = EditFieldOrRaise(self);
  if (!field) return;
  // Stored first, because ShowBackColor reads the colour from the record.
  field->mBackgroundColor = ObjectHandle(color);
  ShowBackColor(*field);
}

RuntimeObject* DesktopTextControl_TextColorGetter(RuntimeObject* self) {
  EditControlObject* field = EditFieldOrRaise(self);
  return field ? field->mTextColorObject.Retain() : nullptr;
}

void DesktopTextControl_TextColorSetter(RuntimeObject* self, RuntimeObject* color) {
  EditControlObject* field = EditFieldOrRaise(self);
  if (!field) return;
  field->mTextColorObject = ObjectHandle(color);
  ShowTextColor(*field);
}

RuntimeObject* DesktopTextField_BackgroundColorGetter(RuntimeObject* self) {
  return DesktopTextControl_BackgroundColorGetter(self);
}

void DesktopTextField_BackgroundColorSetter(RuntimeObject* self, RuntimeObject* color) {
  DesktopTextControl_BackgroundColorSetter(self, color);
}

RuntimeObject* DesktopTextField_TextColorGetter(RuntimeObject* self) {
  return DesktopTextControl_TextColorGetter(self);
}

void DesktopTextField_TextColorSetter(RuntimeObject* self, RuntimeObject* color) {
  DesktopTextControl_TextColorSetter(self, color);
}

// Files.

void FolderItemOpenStyledEditField(RuntimeObject* item, RuntimeObject* field) {
  if (EditControl* pane = PaneForFile(item, field)) {
    // Opening replaces what the pane shows, so it runs inside an event scope, which saving does
    // without.
    const EventScope scope(*pane);
    pane->OpenFile(*FolderItemImpOf(item));
  }
}

void FolderItemSaveStyledEditField(RuntimeObject* item, RuntimeObject* field) {
  // Writes what the pane holds, so a field without a pane saves nothing.
  if (EditControl* pane = PaneForFile(item, field)) pane->SaveFile(*FolderItemImpOf(item));
}
