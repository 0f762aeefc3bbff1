// Styled text, read and changed by character range. A free-standing StyledText keeps its runs in
// a StyledTextBaseImp; the StyledText of a styled text area works on the pane's buffer instead.
#pragma once

#include <cstdint>
#include <vector>

#include "core/object/handle.h"
#include "core/string/string.h"
#include "ui/textedit/paragraph_breaks.h"
#include "ui/textedit/style_run.h"
#include "values/color/color.h"

namespace vell {

// Positions and lengths count characters of the whole text from 0. A getter sets `mixed`, which
// may be null, when the range holds more than one value.
class StyledTextDelegate {
 public:
  StyledTextDelegate() = default;
  StyledTextDelegate(const StyledTextDelegate&) = delete;
  StyledTextDelegate& operator=(const StyledTextDelegate&) = delete;
  // The StyledText objects that use it lose it, and answer Nil, false or 0 from then on.
  virtual ~StyledTextDelegate();

  virtual void SetBold(int64_t start, int64_t length, bool value) = 0;
  virtual void SetItalic(int64_t start, int64_t length, bool value) = 0;
  virtual void SetUnderline(int64_t start, int64_t length, bool value) = 0;
  virtual void SetFont(int64_t start, int64_t length, const string& name) = 0;
  virtual void SetSize(int64_t start, int64_t length, float size) = 0;
  virtual void SetTextColor(int64_t start, int64_t length, Color color) = 0;

  virtual bool GetBold(int64_t start, int64_t length, bool* mixed) = 0;
  virtual bool GetItalic(int64_t start, int64_t length, bool* mixed) = 0;
  virtual bool GetUnderline(int64_t start, int64_t length, bool* mixed) = 0;
  virtual string GetFont(int64_t start, int64_t length, bool* mixed) = 0;
  virtual float GetSize(int64_t start, int64_t length, bool* mixed) = 0;
  virtual Color GetTextColor(int64_t start, int64_t length, bool* mixed) = 0;

  // Lets a delegate translate the positions of every range operation first.
  virtual void AdjustRange(int64_t& start, int64_t& length);

  virtual int64_t RunCount() = 0;
  // A new StyleRun that copies the run. A bad index raises OutOfBoundsException.
  virtual ObjectHandle Run(int64_t index) = 0;
  // Inserts before the run at `index`; at or past the last run, appends.
  virtual void InsertRun(const StyleRunData& run, int64_t index) = 0;
  virtual void AppendRun(const StyleRunData& run) = 0;
  // A bad index raises OutOfBoundsException and changes nothing.
  virtual void RemoveRun(int64_t index) = 0;
  // A new Range over the run's characters. A bad index raises OutOfBoundsException.
  virtual ObjectHandle RunRange(int64_t index) = 0;

  virtual int64_t GetAlignment(int64_t start, int64_t length) = 0;
  virtual void SetAlignment(int64_t start, int64_t length, int64_t alignment) = 0;

  // The same String for as long as the text stays the same.
  virtual string Text() = 0;

  virtual void RTFDataBegin();
  virtual void RTFDataEnd();
  virtual void RunsChanged();

  // The paragraphs of Text(), kept until the text changes.
  const ParagraphBreaks& Paragraphs();

  // The StyledText objects that it serves, and forgets when it goes. Not owned.
  void Attach(RuntimeObject* styledText);
  void Detach(RuntimeObject* styledText);

 private:
  string mParagraphText;
  ParagraphBreaks mParagraphs;
  std::vector<RuntimeObject*> mAttached;
};

}  // namespace vell
