// The text controls' properties. The record holds each; a pane, once there is one, hears of those
// that it shows.
#include <type_traits>

#include "ui/pane/event_scope.h"
#include "ui/textedit/text_control.h"
#include "vell/text_field.h"

namespace vell {
namespace {

// The type in which an entry point takes and gives a field of the record.
template <typename Value>
struct Passing {
  using Type = Value;
};
template <>
struct Passing<string> {
  using Type = stringStorage*;
};
template <>
struct Passing<ObjectHandle> {
  using Type = RuntimeObject*;
};

template <typename Member>
struct MemberType;
template <typename Record, typename Value>
struct MemberType<Value Record::*> {
  using Type = Value;
};

template <auto kField>
using FieldValue = typename MemberType<decltype(kField)>::Type;

template <auto kField>
using Passed = typename Passing<FieldValue<kField>>::Type;

template <auto kField>
Passed<kField> GetRecordField(RuntimeObject* self) {
  const EditControlObject* field = EditFieldOrRaise(self);
  if constexpr (std::is_same_v<FieldValue<kField>, string>) {
    return field ? (field->*kField).Retain() : nullptr;
  } else {
    return field ? field->*kField : FieldValue<kField>{};
  }
}

// Stores the value, and gives the pane that is to show it, if there is one.
template <auto kField>
EditControl* StoreRecordField(RuntimeObject* self, Passed<kField> value) {
  EditControlObject* field = EditFieldOrRaise(self);
  if (!field) return nullptr;
  field->*kField = FieldValue<kField>(value);
  return field->Pane();
}

// The pane hears of a value while it is kept alive: what it does may reach a handler.
template <auto kField, typename Show>
void StoreAndShow(RuntimeObject* self, Passed<kField> value, Show show) {
  if (EditControl* pane = StoreRecordField<kField>(self, value)) {
    const EventScope scope(*pane);
    show(*pane);
  }
}

template <auto kFontField>
void SetFontField(RuntimeObject* self, FontArgument<FieldValue<kFontField>> value) {
  EditControlObject* field = EditFieldOrRaise(self);
  if (!field) return;
  field->mFont.*kFontField = FieldValue<kFontField>(value);
  if (EditControl* pane = field->Pane()) pane->SetFontStyle(GetControlFontStyle(field->mFont));
}

template <auto kFontField>
FontArgument<FieldValue<kFontField>> GetFontField(RuntimeObject* self) {
  if (!EditFieldOrRaise(self)) return {};
  return GetFontProperty<EditControlObject>(self, kFontField);
}

}  // namespace
}  // namespace vell

using namespace vell;

// Properties that only the record keeps, or that a new pane takes from it.
#define VELL_EDIT_GETTER(member, Getter)                                     \
  Passed<&EditControlObject::member> Getter(RuntimeObject* self, uint32_t) { \
    return GetRecordField<&EditControlObject::member>(self);                 \
  }
#define VELL_EDIT_SETTER(member, Setter)                                                 \
  void Setter(RuntimeObject* self, uint32_t, Passed<&EditControlObject::member> value) { \
    StoreRecordField<&EditControlObject::member>(self, value);                           \
  }
#define VELL_EDIT_PROPERTY(member, Getter, Setter) \
  VELL_EDIT_GETTER(member, Getter)                 \
  VELL_EDIT_SETTER(member, Setter)

VELL_EDIT_PROPERTY(mStyled, EditFieldStyledGetter, EditFieldStyledSetter)
VELL_EDIT_PROPERTY(mStyled, TextAreaStyledGetter, TextAreaStyledSetter)
VELL_EDIT_PROPERTY(mAcceptTabs, EditFieldAcceptTabsGetter, EditFieldAcceptTabsSetter)
VELL_EDIT_PROPERTY(mAcceptTabs, TextAreaAcceptTabsGetter, TextAreaAcceptTabsSetter)
VELL_EDIT_PROPERTY(mAcceptTabs, TextFieldAcceptTabsGetter, TextFieldAcceptTabsSetter)
VELL_EDIT_PROPERTY(mScrollBarHorizontal, EditFieldScrollBarHorizontalGetter,
                   EditFieldScrollBarHorizontalSetter)
VELL_EDIT_PROPERTY(mScrollBarHorizontal, TextAreaScrollBarHorizontalGetter,
                   TextAreaScrollBarHorizontalSetter)
VELL_EDIT_PROPERTY(mLiveUpdate, EditFieldLiveUpdateGetter, EditFieldLiveUpdateSetter)
VELL_EDIT_PROPERTY(mLiveUpdate, TextAreaLiveUpdateGetter, TextAreaLiveUpdateSetter)
VELL_EDIT_PROPERTY(mLiveUpdate, TextFieldLiveUpdateGetter, TextFieldLiveUpdateSetter)
VELL_EDIT_PROPERTY(mUseFocusRing, EditFieldUseFocusRingGetter, EditFieldUseFocusRingSetter)
VELL_EDIT_PROPERTY(mUseFocusRing, TextAreaUseFocusRingGetter, TextAreaUseFocusRingSetter)
VELL_EDIT_GETTER(mUseFocusRing, TextFieldUseFocusRingGetter)
VELL_EDIT_GETTER(mTextColor, EditFieldTextColorGetter)
VELL_EDIT_GETTER(mTextColor, TextAreaTextColorGetter)
VELL_EDIT_GETTER(mTextColor, TextFieldTextColorGetter)
VELL_EDIT_GETTER(mBackColor, EditFieldBackColorGetter)
VELL_EDIT_GETTER(mBackColor, TextAreaBackColorGetter)
VELL_EDIT_GETTER(mBackColor, TextFieldBackColorGetter)
VELL_EDIT_GETTER(mAlignment, EditFieldAlignmentGetter)
VELL_EDIT_GETTER(mAlignment, TextAreaAlignmentGetter)
VELL_EDIT_GETTER(mAlignment, TextFieldAlignmentGetter)
VELL_EDIT_GETTER(mDataField, EditFieldDataFieldGetter)
VELL_EDIT_GETTER(mDataField, TextAreaDataFieldGetter)
VELL_EDIT_GETTER(mDataField, TextFieldDataFieldGetter)
VELL_EDIT_GETTER(mDataSource, EditDataSourceGetter)
VELL_EDIT_PROPERTY(mFormat, EditFieldFormatGetter, EditFieldFormatSetter)
VELL_EDIT_PROPERTY(mFormat, TextAreaFormatGetter, TextAreaFormatSetter)
VELL_EDIT_PROPERTY(mFormat, TextFieldFormatGetter, TextFieldFormatSetter)
VELL_EDIT_GETTER(mFormattedText, EditFieldFormattedTextGetter)
VELL_EDIT_GETTER(mFormattedText, TextAreaFormattedTextGetter)
VELL_EDIT_GETTER(mFormattedText, TextFieldFormattedTextGetter)
VELL_EDIT_GETTER(mMask, EditFieldMaskGetter)
VELL_EDIT_GETTER(mMask, TextAreaMaskGetter)
VELL_EDIT_GETTER(mMask, TextFieldMaskGetter)
VELL_EDIT_PROPERTY(mUnicodeMode, TextAreaUnicodeModeGetter, TextAreaUnicodeModeSetter)
VELL_EDIT_GETTER(mHideSelection, TextAreaHideSelectionGetter)
VELL_EDIT_GETTER(mLineHeight, TextAreaLineHeightGetter)
VELL_EDIT_GETTER(mLineSpacing, TextAreaLineSpacingGetter)
VELL_EDIT_GETTER(mCueText, TextFieldCueTextGetter)
VELL_EDIT_GETTER(mPassword, editPasswordGetter)
VELL_EDIT_PROPERTY(mHasBorder, editBorderGetter, editBorderSetter)
VELL_EDIT_PROPERTY(mMultiLine, editMultiLineGetter, editMultiLineSetter)
VELL_EDIT_PROPERTY(mScrollBarVertical, editScrollBarGetter, editScrollBarSetter)
VELL_EDIT_GETTER(mReadOnly, editReadOnlyGetter)
VELL_EDIT_GETTER(mLimitText, editLimitTextGetter)

// Properties that the pane shows.

void editTextSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  StoreAndShow<&EditControlObject::mText>(self, text,
                                          [&](EditControl& pane) { pane.SetText(text); });
}

void editReadOnlySetter(RuntimeObject* self, uint32_t, bool readOnly) {
  StoreAndShow<&EditControlObject::mReadOnly>(
      self, readOnly, [&](EditControl& pane) { pane.SetReadOnly(readOnly); });
}

void editHasBorderSetter(RuntimeObject* self, uint32_t, bool hasBorder) {
  StoreAndShow<&EditControlObject::mHasBorder>(
      self, hasBorder, [&](EditControl& pane) { pane.SetHasBorder(hasBorder); });
}

// The formatting that shows without the focus has no limit; the limit comes back with the focus.
void editLimitTextSetter(RuntimeObject* self, uint32_t, int64_t count) {
  StoreAndShow<&EditControlObject::mLimitText>(self, count, [&](EditControl& pane) {
    if (!EditFieldOrRaise(self)->mShowsFormattedText) pane.SetLimitText(count);
  });
}

void editPasswordSetter(RuntimeObject* self, uint32_t, bool password) {
  StoreAndShow<&EditControlObject::mPassword>(
      self, password, [&](EditControl& pane) { pane.SetPassword(password); });
}

void EditAlignmentSetter(RuntimeObject* self, uint32_t, int64_t alignment) {
  StoreAndShow<&EditControlObject::mAlignment>(
      self, alignment, [&](EditControl& pane) { pane.SetTextAlignment(alignment); });
}

void editBackColorSetter(RuntimeObject* self, uint32_t, uint32_t color) {
  StoreAndShow<&EditControlObject::mBackColor>(
      self, color, [&](EditControl& pane) { pane.SetControlBackColor(RGBAColor(color)); });
}

void editTextColorSetter(RuntimeObject* self, uint32_t, uint32_t color) {
  StoreAndShow<&EditControlObject::mTextColor>(
      self, color, [&](EditControl& pane) { pane.SetControlTextColor(RGBAColor(color), true); });
}

// Selections are always shown here.
void TextAreaHideSelectionSetter(RuntimeObject* self, uint32_t, bool hides) {
  StoreRecordField<&EditControlObject::mHideSelection>(self, hides);
}

// Lines are as high as their text needs: only the spacing changes them.
void TextAreaLineHeightSetter(RuntimeObject* self, uint32_t, double height) {
  StoreRecordField<&EditControlObject::mLineHeight>(self, height);
}

void TextAreaLineSpacingSetter(RuntimeObject* self, uint32_t, double spacing) {
  StoreAndShow<&EditControlObject::mLineSpacing>(
      self, spacing, [&](EditControl& pane) { pane.SetLineSpacing(spacing); });
}

void TextFieldCueTextSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  StoreAndShow<&EditControlObject::mCueText>(self, text,
                                             [&](EditControl& pane) { pane.SetCueText(text); });
}

void TextFieldUseFocusRingSetter(RuntimeObject* self, uint32_t, bool uses) {
  StoreRecordField<&EditControlObject::mUseFocusRing>(self, uses);
}

void EditSpellCheckSetter(RuntimeObject* self, uint32_t, bool on) {
  EditControlObject* field = EditFieldOrRaise(self);
  if (!field) return;
  if (EditControl* pane = field->Pane()) return pane->SetSpellCheck(on);
  field->mSpellCheck = on;
}

bool EditSpellCheckGetter(RuntimeObject* self, uint32_t) {
  const EditControlObject* field = EditFieldOrRaise(self);
  if (!field) return false;
  return field->Pane() ? field->Pane()->SpellCheck() : field->mSpellCheck;
}

// The text is checked against the new mask at once, and takes its literals.
void EditMaskSetter(RuntimeObject* self, uint32_t, stringStorage* mask) {
  EditControlObject* field = EditFieldOrRaise(self);
  if (!field) return;
  field->mMask = string(mask);
  EditControl* pane = field->Pane();
  auto* delegate = pane ? pane->LiveDelegate<EditControlDelegate>() : nullptr;
  if (!delegate) return;
  const EventScope scope(*pane);
  delegate->ValidateChange(*pane, 0, 0, pane->SelStart(), {}, false);
}

void EditDataSourceSetter(RuntimeObject* self, uint32_t, stringStorage* name) {
  if (StoreRecordField<&EditControlObject::mDataSource>(self, name)) {
    static_cast<EditControlObject*>(self)->Bind();
  }
}

void EditDataFieldSetter(RuntimeObject* self, uint32_t, stringStorage* name) {
  if (StoreRecordField<&EditControlObject::mDataField>(self, name)) {
    static_cast<EditControlObject*>(self)->Bind();
  }
}

// The font.

stringStorage* editTextFontGetter(RuntimeObject* self, uint32_t) {
  return GetFontField<&FontProperties::name>(self);
}
void editTextFontSetter(RuntimeObject* self, uint32_t, stringStorage* name) {
  SetFontField<&FontProperties::name>(self, name);
}
float editTextSizeGetter(RuntimeObject* self, uint32_t) {
  return GetFontField<&FontProperties::size>(self);
}
void editTextSizeSetter(RuntimeObject* self, uint32_t, float size) {
  SetFontField<&FontProperties::size>(self, size);
}
uint8_t EditTextUnitGetter(RuntimeObject* self, uint32_t) {
  return GetFontField<&FontProperties::unit>(self);
}
void EditTextUnitSetter(RuntimeObject* self, uint32_t, uint8_t unit) {
  SetFontField<&FontProperties::unit>(self, unit);
}
bool editBoldGetter(RuntimeObject* self, uint32_t) {
  return GetFontField<&FontProperties::bold>(self);
}
void editBoldSetter(RuntimeObject* self, uint32_t, bool value) {
  SetFontField<&FontProperties::bold>(self, value);
}
bool editItalicGetter(RuntimeObject* self, uint32_t) {
  return GetFontField<&FontProperties::italic>(self);
}
void editItalicSetter(RuntimeObject* self, uint32_t, bool value) {
  SetFontField<&FontProperties::italic>(self, value);
}
bool editUnderlineGetter(RuntimeObject* self, uint32_t) {
  return GetFontField<&FontProperties::underline>(self);
}
void editUnderlineSetter(RuntimeObject* self, uint32_t, bool value) {
  SetFontField<&FontProperties::underline>(self, value);
}
