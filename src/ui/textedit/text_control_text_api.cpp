// What the text controls do with their text, their selection and their files. Without a pane these
// do nothing and answer Nil, false or 0, except where the record has an answer.
#include <algorithm>

#include "base/saturate.h"
#include "core/encoding/unicode.h"
#include "core/exception/raise.h"
#include "core/text/text.h"
#include "graphics/geometry/units.h"
#include "services/files/folder_item.h"
#include "ui/gtk/gtk_text.h"
#include "ui/pane/event_scope.h"
#include "ui/textedit/text_control.h"
#include "vell/text_field.h"

namespace vell {
namespace {

constexpr int64_t kTextEnd = 0x7FFFFFFF;
constexpr int64_t kCountingCharacters = 1;

EditControl* PaneOf(RuntimeObject* self) {
  const EditControlObject* field = EditFieldOrRaise(self);
  return field ? field->Pane() : nullptr;
}

// What the pane does may reach a handler, which may close it; it stays alive meanwhile.
template <typename Act>
void WithPane(RuntimeObject* self, Act act) {
  if (EditControl* pane = PaneOf(self)) {
    const EventScope scope(*pane);
    act(*pane);
  }
}

template <typename Result, typename Ask>
Result AskPane(RuntimeObject* self, Ask ask) {
  EditControl* pane = PaneOf(self);
  return pane ? ask(*pane) : Result();
}

// A position that counts characters of the pane, as a Text would count the characters before it.
// One past the end, as beyond the last line, stays as far past the end.
int64_t InCharacters(RuntimeObject* self, EditControl& pane, int64_t position) {
  if (EditFieldOrRaise(self)->mUnicodeMode != kCountingCharacters || position <= 0) {
    return position;
  }
  const string text = pane.Text();
  const std::string_view bytes = text.View();
  const std::string_view prefix = bytes.substr(0, AdvanceUTF8(bytes, position));
  const TextHandle counted = TextFromUTF8(prefix);
  if (prefix.empty() || !counted) return position;
  const auto beyond = position - static_cast<int64_t>(CountUTF8Characters(prefix));
  return SaturatingAdd(TextLength(counted), beyond);
}

Points AsPoints(int64_t coordinate) { return static_cast<double>(coordinate); }

}  // namespace
}  // namespace vell

using namespace vell;

stringStorage* editTextGetter(RuntimeObject* self, uint32_t) {
  const EditControlObject* field = EditFieldOrRaise(self);
  if (!field) return nullptr;
  return field->Pane() ? field->Pane()->Text().Release() : field->mText.Retain();
}

stringStorage* editTextStyleDataGetter(RuntimeObject* self, uint32_t) {
  return AskPane<stringStorage*>(self,
                                 [](EditControl& pane) { return pane.TextStyleData().Release(); });
}

void editSetTextAndStyle(RuntimeObject* self, stringStorage* text, stringStorage* styleData) {
  WithPane(self, [&](EditControl& pane) { pane.SetTextAndStyle(text, styleData); });
}

// The selection.

int64_t editSelStartGetter(RuntimeObject* self, uint32_t) {
  return AskPane<int64_t>(self, [](EditControl& pane) { return pane.SelStart(); });
}

void editSelStartSetter(RuntimeObject* self, uint32_t, int64_t position) {
  WithPane(self, [&](EditControl& pane) { pane.SetSelStart(position); });
}

int64_t editSelLengthGetter(RuntimeObject* self, uint32_t) {
  return AskPane<int64_t>(self, [](EditControl& pane) { return pane.SelLength(); });
}

void editSelLengthSetter(RuntimeObject* self, uint32_t, int64_t length) {
  WithPane(self, [&](EditControl& pane) { pane.SetSelLength(length); });
}

stringStorage* editSelTextGetter(RuntimeObject* self, uint32_t) {
  return AskPane<stringStorage*>(
      self, [](EditControl& pane) { return pane.SelText(kEncodingUTF8).Release(); });
}

void editSelTextSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  WithPane(self, [&](EditControl& pane) { pane.SetSelText(text); });
}

void editSelectAll(RuntimeObject* self) {
  WithPane(self, [](EditControl& pane) { pane.SelectRange(0, pane.TextLength()); });
}

void editCopyToClipboard(RuntimeObject* self) {
  WithPane(self, [](EditControl& pane) { pane.Copy(); });
}

void editPasteFromClipboard(RuntimeObject* self) {
  WithPane(self, [](EditControl& pane) { pane.Paste(); });
}

// The styles of the selection.

int64_t EditSelAlignmentGetter(RuntimeObject* self, uint32_t) {
  return AskPane<int64_t>(self, [](EditControl& pane) { return pane.SelAlignment(); });
}

void EditSelAlignmentSetter(RuntimeObject* self, uint32_t, int64_t alignment) {
  WithPane(self, [&](EditControl& pane) { pane.SetSelAlignment(alignment); });
}

bool editSelBoldGetter(RuntimeObject* self, uint32_t) {
  return AskPane<bool>(self, [](EditControl& pane) { return pane.SelBold(); });
}

bool editSelItalicGetter(RuntimeObject* self, uint32_t) {
  return AskPane<bool>(self, [](EditControl& pane) { return pane.SelItalic(); });
}

bool editSelUnderlineGetter(RuntimeObject* self, uint32_t) {
  return AskPane<bool>(self, [](EditControl& pane) { return pane.SelUnderline(); });
}

bool editSelPlainGetter(RuntimeObject* self, uint32_t) {
  return AskPane<bool>(self, [](EditControl& pane) { return pane.SelPlain(); });
}

void editSelBoldSetter(RuntimeObject* self, uint32_t, bool bold) {
  WithPane(self, [&](EditControl& pane) { pane.SetSelBold(bold); });
}

void editSelItalicSetter(RuntimeObject* self, uint32_t, bool italic) {
  WithPane(self, [&](EditControl& pane) { pane.SetSelItalic(italic); });
}

void editSelUnderlineSetter(RuntimeObject* self, uint32_t, bool underline) {
  WithPane(self, [&](EditControl& pane) { pane.SetSelUnderline(underline); });
}

void editSelPlainSetter(RuntimeObject* self, uint32_t, bool) {
  WithPane(self, [](EditControl& pane) { pane.SetSelPlain(); });
}

stringStorage* editSelTextFontGetter(RuntimeObject* self, uint32_t) {
  return AskPane<stringStorage*>(self,
                                 [](EditControl& pane) { return pane.SelTextFont().Release(); });
}

void editSelTextFontSetter(RuntimeObject* self, uint32_t, stringStorage* name) {
  WithPane(self, [&](EditControl& pane) { pane.SetSelTextFont(name); });
}

float editSelTextSizeGetter(RuntimeObject* self, uint32_t) {
  return AskPane<float>(self, [](EditControl& pane) { return pane.SelTextSize(); });
}

void editSelTextSizeSetter(RuntimeObject* self, uint32_t, float size) {
  WithPane(self, [&](EditControl& pane) { pane.SetSelTextSize(size); });
}

uint32_t editSelTextColorGetter(RuntimeObject* self, uint32_t) {
  return AskPane<uint32_t>(self, [](EditControl& pane) { return pane.SelTextColor().ToColor(); });
}

void editSelTextColorSetter(RuntimeObject* self, uint32_t, uint32_t color) {
  WithPane(self, [&](EditControl& pane) { pane.SetSelTextColor(RGBAColor(color)); });
}

void editToggleSelectionBold(RuntimeObject* self) {
  WithPane(self, [](EditControl& pane) { pane.SetSelBold(!pane.SelBold()); });
}

void editToggleSelectionItalic(RuntimeObject* self) {
  WithPane(self, [](EditControl& pane) { pane.SetSelItalic(!pane.SelItalic()); });
}

void editToggleSelectionUnderline(RuntimeObject* self) {
  WithPane(self, [](EditControl& pane) { pane.SetSelUnderline(!pane.SelUnderline()); });
}

// Scrolling and positions.

int64_t editScrollPositionGetter(RuntimeObject* self, uint32_t) {
  return AskPane<int64_t>(self, [](EditControl& pane) { return pane.ScrollPosition(); });
}

void editScrollPositionSetter(RuntimeObject* self, uint32_t, int64_t line) {
  WithPane(self, [&](EditControl& pane) { pane.SetScrollPosition(line); });
}

int64_t EditScrollPositionXGetter(RuntimeObject* self, uint32_t) {
  return AskPane<int64_t>(self, [](EditControl& pane) { return pane.ScrollPositionX(); });
}

void EditScrollPositionXSetter(RuntimeObject* self, uint32_t, int64_t x) {
  WithPane(self, [&](EditControl& pane) { pane.SetScrollPositionX(x); });
}

int64_t editCharPosAtXY(RuntimeObject* self, int64_t x, int64_t y) {
  return AskPane<int64_t>(
      self, [&](EditControl& pane) { return pane.CharPosAtXY(AsPoints(x), AsPoints(y)); });
}

int64_t EditCharacterPositionAtXY(RuntimeObject* self, double x, double y) {
  return AskPane<int64_t>(self, [&](EditControl& pane) { return pane.CharPosAtXY(x, y); });
}

int64_t editInsertionPosAtXY(RuntimeObject* self, int64_t x, int64_t y) {
  return AskPane<int64_t>(
      self, [&](EditControl& pane) { return pane.InsertionPosAtXY(AsPoints(x), AsPoints(y)); });
}

int64_t EditInsertionPositionAtXY(RuntimeObject* self, double x, double y) {
  return AskPane<int64_t>(self, [&](EditControl& pane) {
    return InCharacters(self, pane, pane.InsertionPosAtXY(x, y));
  });
}

int64_t editLineNumAtCharPos(RuntimeObject* self, int64_t position) {
  return AskPane<int64_t>(self, [&](EditControl& pane) { return pane.LineNumAtCharPos(position); });
}

int64_t editCharPosAtLineNum(RuntimeObject* self, int64_t line) {
  return AskPane<int64_t>(self, [&](EditControl& pane) {
    return InCharacters(self, pane, pane.CharPosAtLineNum(line));
  });
}

// There is no printer of styled text here.
RuntimeObject* editStyleTextPrinter(RuntimeObject* self, RuntimeObject* graphics, int64_t) {
  if (!EditFieldOrRaise(self)) return nullptr;
  if (!graphics) RaiseExceptionWithMessage(NilObjectExceptionClass, "Graphics cannot be Nil");
  return nullptr;
}

// The view follows the end of the text only if it showed the end before. With a limit, the oldest
// characters make room.
void editAppendText(RuntimeObject* self, stringStorage* text) {
  EditControl* pane = PaneOf(self);
  if (!pane || !text) return;
  const EventScope scope(*pane);
  const int64_t oldLength = pane->TextLength();
  int64_t selStart = pane->SelStart();
  int64_t selLength = pane->SelLength();
  const bool wasAtEnd = pane->IsScrolledToEnd();
  const int64_t topLine = wasAtEnd ? 0 : pane->ScrollPosition();
  const int64_t limit = EditFieldOrRaise(self)->mLimitText;
  if (limit > 0) {
    // As many characters as the pane will take: it stops at a NUL and repairs damaged bytes.
    const auto added = static_cast<int64_t>(CountUTF8Characters(ToGtkText(text)));
    const int64_t overflow = SaturatingAdd(oldLength, added) - limit;
    if (overflow > 0) {
      pane->SelectRange(0, overflow);
      pane->SetSelText({});
      if (scope.Closed()) return;
      selStart -= overflow;
      if (selStart < 0) {
        selLength = std::max<int64_t>(selLength + selStart, 0);
        selStart = 0;
      }
    }
  }
  pane->SetSelStart(kTextEnd);
  pane->SetSelText(text);
  if (scope.Closed()) return;
  if (selStart < oldLength) pane->SelectRange(selStart, SaturatingAdd(selStart, selLength));
  if (scope.Closed()) return;
  if (wasAtEnd) {
    pane->SetSelStart(kTextEnd);
    pane->KeepEndInView();
  } else {
    pane->SetScrollPosition(topLine);
  }
}

// Files.

bool TextAreaOpenFile(RuntimeObject* self, RuntimeObject* item) {
  if (!EditFieldOrRaise(self)) return false;
  EditControl* pane = PaneOf(self);
  if (!item) RaiseNilObjectException();
  FolderItemImp* file = FolderItemImpOf(item);
  if (!pane || !file || !file->Exists()) return false;
  const EventScope scope(*pane);
  return pane->OpenFile(*file);
}

bool TextAreaSaveFile(RuntimeObject* self, RuntimeObject* item, bool) {
  if (!EditFieldOrRaise(self)) return false;
  EditControl* pane = PaneOf(self);
  if (!item) RaiseNilObjectException();
  FolderItemImp* file = FolderItemImpOf(item);
  return pane && file && pane->SaveFile(*file);
}
