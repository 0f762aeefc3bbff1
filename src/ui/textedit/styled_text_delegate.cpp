/*
 * Ties a delegate to the StyledText objects that it serves, and keeps the paragraphs of its text
 * between calls.
 */
#include "ui/textedit/styled_text_delegate.h"

#include <algorithm>
#include <utility>

#include "ui/textedit/styled_text.h"

namespace vell {

StyledTextDelegate::~StyledTextDelegate() {
  for (RuntimeObject* styledText : std::exchange(mAttached, {})) {
    if (StyledTextData* data = StyledTextClass.GetData(styledText)) data->delegate = nullptr;
  }
}

void StyledTextDelegate::AdjustRange(int64_t&, int64_t&) {}
void StyledTextDelegate::RTFDataBegin() {}
void StyledTextDelegate::RTFDataEnd() {}
void StyledTextDelegate::RunsChanged() {}

const ParagraphBreaks& StyledTextDelegate::Paragraphs() {
  string text = Text();
  // Compares the Strings themselves, not their characters, and so relies on Text() giving the same
  // String while the text is unchanged. Holding that String keeps its address from being used for
  // another.
  if (text.Get() != mParagraphText.Get()) {
    mParagraphs = ParagraphBreaks(text);
    mParagraphText = std::move(text);
  }
  return mParagraphs;
}

void StyledTextDelegate::Attach(RuntimeObject* styledText) { mAttached.push_back(styledText); }

void StyledTextDelegate::Detach(RuntimeObject* styledText) { std::erase(mAttached, styledText); }

}  // namespace vell
