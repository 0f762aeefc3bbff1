/*
 * Implements the language's StyledText on a StyledTextDelegate that the object either owns or
 * borrows. The initializer gives an object its own in-memory runs, and AttachStyledText swaps
 * these for a delegate that belongs to someone else, such as a pane. Range entry points go through
 * two templates, which let the delegate translate the positions before it reads or writes. Changes
 * of single runs end with RunsChanged, and paragraph entry points turn an index into a character
 * range first. An object without a delegate stays usable: its reads answer Nil, false or 0, and
 * its writes change nothing.
 */
#include <optional>
#include <type_traits>
#include <utility>

#include "base/check.h"
#include "core/exception/raise.h"
#include "ui/textedit/style_run_storage.h"
#include "ui/textedit/styled_text.h"
#include "vell/styled_text.h"

namespace vell {

ClassDecl<StyledTextData> StyledTextClass("StyledText");

namespace {

// Both fields are cleared before the delegate is touched, so the record never points at a deleted
// one. An owned delegate is deleted without Detach because the initializer never attached the
// object to it; a borrowed one only forgets the object.
void DropDelegate(StyledTextData& data, RuntimeObject* self) {
  StyledTextDelegate* delegate = std::exchange(data.delegate, nullptr);
  if (std::exchange(data.owns, false)) {
    delete delegate;
  } else if (delegate) {
    delegate->Detach(self);
  }
}

StyledTextData* DataOf(RuntimeObject* self) {
  return VELL_CHECK_AS(self, "std") ? StyledTextClass.GetData(self) : nullptr;
}

// Read again after every call that can reach the application: a text area's handlers may close it,
// and its StyledText then has none.
StyledTextDelegate* DelegateOf(RuntimeObject* self) {
  StyledTextData* data = DataOf(self);
  return data ? data->delegate : nullptr;
}

// The result type is taken from the getter, so that Value{} is false, a Nil string or 0 as the
// getter requires. Passing null for `mixed` means the caller sees only the value that the delegate
// picks for a range of differing runs.
template <auto kGetter>
auto GetOverRange(RuntimeObject* self, int64_t start, int64_t length) {
  using Value = decltype((std::declval<StyledTextDelegate&>().*kGetter)(0, 0, nullptr));
  StyledTextDelegate* delegate = DelegateOf(self);
  if (!delegate) return Value{};
  // Changes the local copies of both positions, so it has to come before the getter. The base
  // delegate leaves them as they are.
  delegate->AdjustRange(start, length);
  return (delegate->*kGetter)(start, length, nullptr);
}

template <auto kSetter, typename Value>
void SetOverRange(RuntimeObject* self, int64_t start, int64_t length, const Value& value) {
  StyledTextDelegate* delegate = DelegateOf(self);
  if (!delegate) return;
  delegate->AdjustRange(start, length);
  (delegate->*kSetter)(start, length, value);
}

// The paragraph's bounds, or nothing.
std::optional<ParagraphBreaks::Bounds> ParagraphAt(StyledTextDelegate& delegate, int64_t index) {
  return delegate.Paragraphs().At(index);
}

}  // namespace

void AttachStyledText(RuntimeObject* styledText, StyledTextDelegate& delegate) {
  StyledTextData* data = StyledTextClass.GetData(styledText);
  // Attaching again to the same delegate must stop here: DropDelegate would delete an owned one,
  // and the next line would then store a pointer to it.
  if (!data || data->delegate == &delegate) return;
  DropDelegate(*data, styledText);
  data->delegate = &delegate;
  // Registers the object so that the delegate's destructor can clear the pointer stored above.
  // `owns` is false after DropDelegate, so the finalizer will not delete this delegate.
  delegate.Attach(styledText);
}

ObjectHandle NewStyledTextOn(StyledTextDelegate& delegate) {
  ObjectHandle styledText = StyledTextClass.NewInstance();
  if (styledText) AttachStyledText(styledText.Get(), delegate);
  return styledText;
}

}  // namespace vell

using namespace vell;

void StyledTextClassInitializer(RuntimeObject* self) {
  StyledTextData* data = StyledTextClass.GetData(self);
  // A delegate that is already there is kept; replacing it would leak an owned one or leave a
  // borrowed one with an object that no longer uses it.
  if (!data || data->delegate) return;
  data->delegate = new StyledTextBaseImp;
  data->owns = true;
}

void StyledTextClassFinalizer(RuntimeObject* self) {
  // Leaves the record with a null delegate, so the object can still be asked afterwards and a
  // second run finds nothing to drop. The setter of a text area's StyledText uses this to empty a
  // live object.
  if (StyledTextData* data = StyledTextClass.GetData(self)) DropDelegate(*data, self);
}

void StyledTextDestructor(RuntimeObject*) {}

stringStorage* StyledTextGetter(RuntimeObject* self) {
  StyledTextDelegate* delegate = DelegateOf(self);
  return delegate ? delegate->Text().Release() : nullptr;
}

void StyledTextSetter(RuntimeObject* self, stringStorage* text) {
  // Keeps the object alive while the removals below run handlers that may let go of it.
  const ObjectHandle hold(self);
  StyledTextDelegate* delegate = DelegateOf(self);
  if (!delegate) return;
  // The new run is made before anything is removed, so a failure here leaves the old text in
  // place.
  const ObjectHandle run = NewStyleRun({}, string(text));
  if (!VELL_CHECK_AS(run, "first")) return;
  // A text area's handlers may change its text between the removals: once they have left no run,
  // there is none more to remove.
  for (int64_t count = delegate->RunCount(); count > 0 && delegate->RunCount() > 0; --count) {
    // The runs behind move down, so index 0 is the next one each time. `count` is fixed at the
    // start: with three runs there are at most three removals, even if a handler keeps adding
    // runs.
    delegate->RemoveRun(0);
    if (!(delegate = DelegateOf(self))) return;
  }
  delegate->AppendRun(*StyleRunClass.GetData(run));
}

bool StyledTextGetBold(RuntimeObject* self, int64_t start, int64_t length) {
  return GetOverRange<&StyledTextDelegate::GetBold>(self, start, length);
}
bool StyledTextGetItalic(RuntimeObject* self, int64_t start, int64_t length) {
  return GetOverRange<&StyledTextDelegate::GetItalic>(self, start, length);
}
bool StyledTextGetUnderline(RuntimeObject* self, int64_t start, int64_t length) {
  return GetOverRange<&StyledTextDelegate::GetUnderline>(self, start, length);
}
stringStorage* StyledTextGetFont(RuntimeObject* self, int64_t start, int64_t length) {
  return GetOverRange<&StyledTextDelegate::GetFont>(self, start, length).Release();
}
float StyledTextGetSize(RuntimeObject* self, int64_t start, int64_t length) {
  // Over runs of different sizes a free-standing text answers -1, whereas an object without a
  // delegate answers 0.
  return GetOverRange<&StyledTextDelegate::GetSize>(self, start, length);
}
uint32_t StyledTextGetColor(RuntimeObject* self, int64_t start, int64_t length) {
  return GetOverRange<&StyledTextDelegate::GetTextColor>(self, start, length);
}

void StyledTextSetBold(RuntimeObject* self, int64_t start, int64_t length, bool value) {
  SetOverRange<&StyledTextDelegate::SetBold>(self, start, length, value);
}
void StyledTextSetItalic(RuntimeObject* self, int64_t start, int64_t length, bool value) {
  SetOverRange<&StyledTextDelegate::SetItalic>(self, start, length, value);
}
void StyledTextSetUnderline(RuntimeObject* self, int64_t start, int64_t length, bool value) {
  SetOverRange<&StyledTextDelegate::SetUnderline>(self, start, length, value);
}
void StyledTextSetFont(RuntimeObject* self, int64_t start, int64_t length, stringStorage* name) {
  SetOverRange<&StyledTextDelegate::SetFont>(self, start, length, string(name));
}
void StyledTextSetSize(RuntimeObject* self, int64_t start, int64_t length, float size) {
  SetOverRange<&StyledTextDelegate::SetSize>(self, start, length, size);
}
void StyledTextSetColor(RuntimeObject* self, int64_t start, int64_t length, uint32_t color) {
  SetOverRange<&StyledTextDelegate::SetTextColor>(self, start, length, color);
}

int64_t StyledTextRunCountGetter(RuntimeObject* self) {
  StyledTextDelegate* delegate = DelegateOf(self);
  return delegate ? delegate->RunCount() : 0;
}

RuntimeObject* StyledTextRunGetter(RuntimeObject* self, int64_t index) {
  StyledTextDelegate* delegate = DelegateOf(self);
  // The delegate makes a new StyleRun, so changing the result does not change this text. A bad
  // index raises in the delegate; without a delegate the answer is Nil and nothing is raised.
  return delegate ? delegate->Run(index).Release() : nullptr;
}

RuntimeObject* TextRangeGetter(RuntimeObject* self, int64_t index) {
  StyledTextDelegate* delegate = DelegateOf(self);
  return delegate ? delegate->RunRange(index).Release() : nullptr;
}

void InsertStyledTextRun(RuntimeObject* self, RuntimeObject* run, int64_t index) {
  const ObjectHandle hold(self);
  StyledTextDelegate* delegate = DelegateOf(self);
  // Tested before the delegate, so a Nil run raises even on an object that has lost its text.
  if (!run) return RaiseNilObjectException();
  const StyleRunData* data = StyleRunClass.GetData(run);
  if (!delegate || !data) return;
  delegate->InsertRun(*data, index);
  // The insertion may have closed the text area, so the delegate is looked up again; `hold` keeps
  // `self` valid for that.
  if ((delegate = DelegateOf(self))) delegate->RunsChanged();
}

void AppendStyledTextRun(RuntimeObject* self, RuntimeObject* run) {
  const ObjectHandle hold(self);
  StyledTextDelegate* delegate = DelegateOf(self);
  if (!run) return RaiseNilObjectException();
  const StyleRunData* data = StyleRunClass.GetData(run);
  if (!delegate || !data) return;
  delegate->AppendRun(*data);
  if ((delegate = DelegateOf(self))) delegate->RunsChanged();
}

void RemoveStyledTextRun(RuntimeObject* self, int64_t index) {
  const ObjectHandle hold(self);
  StyledTextDelegate* delegate = DelegateOf(self);
  if (!delegate) return;
  delegate->RemoveRun(index);
  // Also reached after a bad index, when RemoveRun has raised and changed nothing, so RunsChanged
  // cannot take it that a run went.
  if ((delegate = DelegateOf(self))) delegate->RunsChanged();
}

int64_t StyledTextParagraphCountGetter(RuntimeObject* self) {
  StyledTextDelegate* delegate = DelegateOf(self);
  return delegate ? delegate->Paragraphs().Count() : 0;
}

RuntimeObject* StyledTextParagraphGetter(RuntimeObject* self, int64_t index) {
  StyledTextDelegate* delegate = DelegateOf(self);
  if (!delegate) return nullptr;
  const auto bounds = ParagraphAt(*delegate, index);
  // An index without a paragraph gives Nil.
  if (!bounds) return nullptr;
  // The delegate wants a length, not an end: bounds of 5 and 9 ask for 4 characters from 5. The
  // bounds are a copy, so they do not depend on the cached paragraphs.
  const int64_t alignment = delegate->GetAlignment(bounds->start, bounds->end - bounds->start);
  return NewParagraph(bounds->start, bounds->end, alignment).Release();
}

void StyledTextSetAlignment(RuntimeObject* self, int64_t index, int64_t alignment) {
  StyledTextDelegate* delegate = DelegateOf(self);
  if (!delegate) return;
  // An index without a paragraph changes nothing. Otherwise the alignment is set over the
  // paragraph's whole range.
  if (const auto bounds = ParagraphAt(*delegate, index)) {
    delegate->SetAlignment(bounds->start, bounds->end - bounds->start, alignment);
  }
}

void StyledText_RTFDataBegin(RuntimeObject* self) {
  if (StyledTextDelegate* delegate = DelegateOf(self)) delegate->RTFDataBegin();
}

void StyledText_RTFDataEnd(RuntimeObject* self) {
  if (StyledTextDelegate* delegate = DelegateOf(self)) delegate->RTFDataEnd();
}
