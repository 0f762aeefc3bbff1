// The styles of an edit pane. A text area keeps them as tags of its buffer; a field has its font
// alone, and answers for the selection as a text area without tags would.
#include "ui/textedit/edit_control_gtk.h"
#include "ui/textedit/style_data.h"

namespace vell {

bool EditControlGTK::SelBold() { return mStyles && mStyles->SelBold(); }
bool EditControlGTK::SelItalic() { return mStyles && mStyles->SelItalic(); }
bool EditControlGTK::SelUnderline() { return mStyles && mStyles->SelUnderline(); }

string EditControlGTK::SelTextFont() {
  return mStyles ? mStyles->SelTextFont() : SingleLineStyle(mFont).font;
}

float EditControlGTK::SelTextSize() {
  return mStyles ? mStyles->SelTextSize() : SingleLineStyle(mFont).size;
}

RGBAColor EditControlGTK::SelTextColor() {
  return mStyles ? mStyles->SelTextColor() : GetBlackColor();
}

int64_t EditControlGTK::SelAlignment() {
  return mStyles ? mStyles->SelAlignment() : static_cast<int64_t>(EditTextAlignment::kLeft);
}

void EditControlGTK::SetSelBold(bool bold) {
  if (mStyles) mStyles->SetSelBold(bold);
}

void EditControlGTK::SetSelItalic(bool italic) {
  if (mStyles) mStyles->SetSelItalic(italic);
}

void EditControlGTK::SetSelUnderline(bool underline) {
  if (mStyles) mStyles->SetSelUnderline(underline);
}

void EditControlGTK::SetSelPlain() {
  if (mStyles) mStyles->SetSelPlain();
}

void EditControlGTK::SetSelTextFont(StringRef name) {
  if (mStyles) mStyles->SetSelTextFont(name);
}

void EditControlGTK::SetSelTextSize(float size) {
  if (mStyles) mStyles->SetSelTextSize(size);
}

void EditControlGTK::SetSelTextColor(RGBAColor color) {
  if (mStyles) mStyles->SetSelTextColor(color);
}

// A field aligns its whole text, whatever is selected.
void EditControlGTK::SetSelAlignment(int64_t alignment) {
  if (!mStyles) return AlignEntry(alignment);
  mStyles->SetSelAlignment(alignment);
}

string EditControlGTK::TextStyleData() {
  return mStyles ? mStyles->TextStyleData() : SingleLineStyleData(mFont, TextLength());
}

// The caret goes to the end of what the data covers, in a field too. The text's handlers hear of
// the change once the styles are on it: what they read is styled, and what they add takes no style
// meant for other characters.
void EditControlGTK::SetTextAndStyle(StringRef text, StringRef styleData) {
  BeginChange();
  SetText(text);
  const int64_t end =
      mStyles ? mStyles->ApplyStyleData(styleData) : CountStyleData(styleData, TextLength()) + 1;
  SelectRange(end, end);
  EndChange();
}

}  // namespace vell
