#pragma once

#include <cstdint>

#include "core/object/handle.h"
#include "ui/textedit/run_sequence.h"
#include "ui/textedit/styled_text_delegate.h"

namespace vell {

struct StyleRunEntry {
  ObjectHandle run;  // A StyleRun that no other entry shares, whose text has `length` characters.
  int64_t start = 0;
  int64_t length = 0;
  int64_t alignment = 0;  // The language's number, kept as it is given.
};

// The runs of a free-standing StyledText, in memory.
//
// Setters split runs but never join them; neighbours of one style, and runs without characters
// that are not last, are joined or dropped before a getter, RunCount, Run or an alignment reads
// them. RunRange, InsertRun and RemoveRun see the runs as they are.
class StyledTextBaseImp final : public StyledTextDelegate {
 public:
  // One empty, plain run.
  StyledTextBaseImp();

  void SetBold(int64_t start, int64_t length, bool value) override;
  void SetItalic(int64_t start, int64_t length, bool value) override;
  void SetUnderline(int64_t start, int64_t length, bool value) override;
  void SetFont(int64_t start, int64_t length, const string& name) override;
  void SetSize(int64_t start, int64_t length, float size) override;
  void SetTextColor(int64_t start, int64_t length, Color color) override;

  // A range over runs that differ reads true, "", -1 or 0xFFFFFFFF.
  bool GetBold(int64_t start, int64_t length, bool* mixed) override;
  bool GetItalic(int64_t start, int64_t length, bool* mixed) override;
  bool GetUnderline(int64_t start, int64_t length, bool* mixed) override;
  string GetFont(int64_t start, int64_t length, bool* mixed) override;
  float GetSize(int64_t start, int64_t length, bool* mixed) override;
  Color GetTextColor(int64_t start, int64_t length, bool* mixed) override;

  int64_t RunCount() override;
  ObjectHandle Run(int64_t index) override;
  void InsertRun(const StyleRunData& run, int64_t index) override;
  void AppendRun(const StyleRunData& run) override;
  void RemoveRun(int64_t index) override;
  ObjectHandle RunRange(int64_t index) override;

  // The alignment of the first run of the range, and of every run of it.
  int64_t GetAlignment(int64_t start, int64_t length) override;
  void SetAlignment(int64_t start, int64_t length, int64_t alignment) override;

  // Nil without runs.
  string Text() override;

 private:
  StyleRunData& RunAt(int64_t index);

  template <auto kField, typename Value>
  void SetRangeAttribute(int64_t start, int64_t length, const Value& value);
  template <auto kField, typename Value>
  Value GetRangeAttribute(int64_t start, int64_t length, bool* mixed, const Value& mixedValue);

  void MergeRuns();
  void JoinRuns(int64_t first, int64_t end);

  // The runs around these may now have to be joined.
  void NoteChanged(int64_t index);
  void NoteInserted(int64_t index);
  void NoteErased(int64_t index);

  RunSequence<StyleRunEntry> mRuns;
  bool mUnmerged = false;
  int64_t mUnmergedFirst = 0;
  int64_t mUnmergedLast = 0;
  string mText;
  bool mTextIsCurrent = false;
};

}  // namespace vell
