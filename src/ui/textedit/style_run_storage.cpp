/*
 * Holds styled text as a sequence of run objects, each with its length in characters and its
 * alignment. Edits change and split runs at once but leave equal neighbours apart; the Note
 * methods record the span of run indexes that changed. MergeRuns settles that span before text,
 * attributes or run contents are read. Inserting, removing and asking for a run's range work on
 * the indexes as they stand. The joined text is cached, and attribute changes leave it current
 * because they split runs without altering characters.
 */
#include "ui/textedit/style_run_storage.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/check.h"
#include "base/saturate.h"
#include "core/exception/raise.h"
#include "core/string/string_ops.h"

namespace vell {

StyledTextBaseImp::StyledTextBaseImp() {
  // Even an empty text has one run, which can hold a style. If it cannot be made, the sequence
  // stays empty.
  ObjectHandle run = NewStyleRun({}, {});
  if (VELL_CHECK_AS(run, "newSrd")) mRuns.Append({.run = std::move(run)});
}

StyleRunData& StyledTextBaseImp::RunAt(int64_t index) {
  // The result is dereferenced untested, so whatever goes into mRuns must hold a real StyleRun.
  // The places that insert one test it first.
  return *StyleRunClass.GetDataIfInstance(mRuns[index].run.Get());
}

void StyledTextBaseImp::NoteChanged(int64_t index) {
  if (!mUnmerged) {
    mUnmerged = true;
    // Both ends of the span are inclusive run indexes.
    mUnmergedFirst = mUnmergedLast = index;
    return;
  }
  mUnmergedFirst = std::min(mUnmergedFirst, index);
  mUnmergedLast = std::max(mUnmergedLast, index);
}

void StyledTextBaseImp::NoteInserted(int64_t index) {
  if (mUnmerged) {
    // The span follows its runs before the new one is added: 2 to 4 becomes 2 to 5 after an
    // insertion at 3.
    if (mUnmergedFirst >= index) ++mUnmergedFirst;
    if (mUnmergedLast >= index) ++mUnmergedLast;
  }
  NoteChanged(index);
}

void StyledTextBaseImp::NoteErased(int64_t index) {
  if (mUnmerged) {
    if (mUnmergedFirst > index) --mUnmergedFirst;
    if (mUnmergedLast > index) --mUnmergedLast;
  }
  // The run that slid into the gap is marked, since it may match its new neighbour on the left.
  // After the last run goes, the new last one is marked.
  if (!mRuns.Empty()) NoteChanged(std::min(index, mRuns.Size() - 1));
}

// A run splits where the range begins or ends inside it, and only the part inside takes the value;
// both parts keep the run's alignment.
template <auto kField, typename Value>
void StyledTextBaseImp::SetRangeAttribute(int64_t start, int64_t length, const Value& value) {
  auto [first, last] = mRuns.Find(start, length);
  const int64_t rangeEnd = SaturatingAdd(start, length);
  const StringOpsClassic& ops = GetStringOps();
  for (int64_t i = first; i <= last; ++i) {
    StyleRunData& run = RunAt(i);
    // A run that already has the value is left whole, which avoids a split that MergeRuns would
    // undo.
    if (SameValue(run.style.*kField, value)) continue;
    const int64_t runStart = mRuns.Start(i);
    const int64_t runLength = mRuns[i].length;
    const int64_t runEnd = runStart + runLength;
    // The test admits a start right at the run's end. The middle part then comes out empty and
    // takes the value, and MergeRuns can keep it if it is the last run.
    const bool beginsInside = runStart < start && start <= runEnd;
    const bool endsInside = rangeEnd < runEnd;
    if (!beginsInside && !endsInside) {
      // With neither edge inside, the run is either covered completely or ends before the range
      // begins; the latter stays as it is.
      if (start <= runStart) {
        run.style.*kField = value;
        NoteChanged(i);
      }
      continue;
    }

    const CharacterStyle pristine = run.style;
    const string text = run.text;
    const int64_t alignment = mRuns[i].alignment;
    // Offsets count from the run's start. For a run of 10 characters from 10 and a range of 4 from
    // 13, leftLength is 3 and middleEnd is 7, so the parts have 3, 4 and 3 characters.
    const int64_t leftLength = beginsInside ? start - runStart : 0;
    const int64_t middleEnd = endsInside ? rangeEnd - runStart : runLength;
    // Both outer parts are made before the run itself changes, so a failure here returns with this
    // run intact.
    ObjectHandle left;
    ObjectHandle right;
    if (beginsInside) {
      left = NewStyleRun(pristine, ops.Left(text, leftLength));
      if (!VELL_CHECK_AS(left, "leftSrd")) return;
    }
    if (endsInside) {
      right = NewStyleRun(pristine, ops.MidFrom(text, middleEnd + 1));
      if (!VELL_CHECK_AS(right, "rightSrd")) return;
    }

    run.style.*kField = value;
    // The string operations count characters from 1, hence the `+ 1`.
    run.text = ops.Mid(text, leftLength + 1, middleEnd - leftLength);
    mRuns.SetLength(i, middleEnd - leftLength);
    NoteChanged(i);
    if (left) {
      mRuns.Insert(i, {.run = std::move(left), .length = leftLength, .alignment = alignment});
      NoteInserted(i);
      // The middle part has moved up by one, and so has the end of the loop's range.
      ++i;
      ++last;
    }
    if (right) {
      mRuns.Insert(
          i + 1,
          {.run = std::move(right), .length = runLength - middleEnd, .alignment = alignment});
      NoteInserted(i + 1);
      // Steps over the right part, which lies behind the range and keeps the old value.
      ++i;
      ++last;
    }
  }
}

template <auto kField, typename Value>
Value StyledTextBaseImp::GetRangeAttribute(int64_t start, int64_t length, bool* mixed,
                                           const Value& mixedValue) {
  // Merging comes first, since it drops empty runs that could otherwise make the range look mixed.
  MergeRuns();
  const auto [first, last] = mRuns.Find(start, length);
  if (mixed) *mixed = false;
  // No run in the range gives false, 0 or an empty name, with `mixed` left false.
  if (last < first) return Value{};
  const Value& value = RunAt(first).style.*kField;
  for (int64_t i = first + 1; i <= last; ++i) {
    if (!SameValue(RunAt(i).style.*kField, value)) {
      if (mixed) *mixed = true;
      return mixedValue;
    }
  }
  return value;
}

void StyledTextBaseImp::SetBold(int64_t start, int64_t length, bool value) {
  SetRangeAttribute<&CharacterStyle::bold>(start, length, value);
}
void StyledTextBaseImp::SetItalic(int64_t start, int64_t length, bool value) {
  SetRangeAttribute<&CharacterStyle::italic>(start, length, value);
}
void StyledTextBaseImp::SetUnderline(int64_t start, int64_t length, bool value) {
  SetRangeAttribute<&CharacterStyle::underline>(start, length, value);
}
void StyledTextBaseImp::SetFont(int64_t start, int64_t length, const string& name) {
  SetRangeAttribute<&CharacterStyle::font>(start, length, name);
}
void StyledTextBaseImp::SetSize(int64_t start, int64_t length, float size) {
  SetRangeAttribute<&CharacterStyle::size>(start, length, size);
}
void StyledTextBaseImp::SetTextColor(int64_t start, int64_t length, Color color) {
  SetRangeAttribute<&CharacterStyle::textColor>(start, length, color);
}

bool StyledTextBaseImp::GetBold(int64_t start, int64_t length, bool* mixed) {
  // A mixed range reads as true, the same as a bold one; just `mixed` tells them apart.
  return GetRangeAttribute<&CharacterStyle::bold>(start, length, mixed, kMixedBold);
}
bool StyledTextBaseImp::GetItalic(int64_t start, int64_t length, bool* mixed) {
  return GetRangeAttribute<&CharacterStyle::italic>(start, length, mixed, kMixedBold);
}
bool StyledTextBaseImp::GetUnderline(int64_t start, int64_t length, bool* mixed) {
  return GetRangeAttribute<&CharacterStyle::underline>(start, length, mixed, kMixedBold);
}
string StyledTextBaseImp::GetFont(int64_t start, int64_t length, bool* mixed) {
  return GetRangeAttribute<&CharacterStyle::font>(start, length, mixed, string());
}
float StyledTextBaseImp::GetSize(int64_t start, int64_t length, bool* mixed) {
  return GetRangeAttribute<&CharacterStyle::size>(start, length, mixed, kMixedSize);
}
Color StyledTextBaseImp::GetTextColor(int64_t start, int64_t length, bool* mixed) {
  return GetRangeAttribute<&CharacterStyle::textColor>(start, length, mixed, kMixedColor);
}

// Joins the runs of one style that follow each other, and drops every run without characters but
// the last, until no two neighbours could be joined. Only the runs around the changes are visited.
void StyledTextBaseImp::MergeRuns() {
  if (!mUnmerged) return;
  mUnmerged = false;
  // Begins one run before the first change, because a changed run may join its left neighbour.
  int64_t k = std::max<int64_t>(mUnmergedFirst - 1, 0);
  int64_t lastChanged = mUnmergedLast;
  while (k + 1 < mRuns.Size()) {
    if (mRuns[k].length == 0) {
      mRuns.EraseEmpty(k);
      --lastChanged;
      // Steps back because the run before the erased one now has a new neighbour to compare with.
      if (k > 0) --k;
      continue;
    }
    const CharacterStyle& style = RunAt(k).style;
    int64_t end = k + 1;
    // Empty runs in between are taken along whatever their style. Runs of style A with 3
    // characters, B with 0 and A with 2 therefore become one A of 5, and lastChanged drops by 2.
    while (end < mRuns.Size() &&
           (RunAt(end).style == style || (mRuns[end].length == 0 && end + 1 < mRuns.Size()))) {
      ++end;
    }
    if (end > k + 1) {
      JoinRuns(k, end);
      lastChanged -= end - k - 1;
    }
    // Run k has just been compared with its right neighbour, so past the last change the remaining
    // pairs are as they were.
    if (k >= lastChanged) break;
    ++k;
  }
}

// The first run takes over the text of the others, up to `end`, in one piece.
void StyledTextBaseImp::JoinRuns(int64_t first, int64_t end) {
  std::vector<string> texts;
  texts.reserve(static_cast<size_t>(end - first));
  for (int64_t i = first; i < end; ++i) texts.push_back(RunAt(i).text);
  RunAt(first).text = GetStringOps().Join(texts, string());
  mRuns.Absorb(first, end - first - 1);
  // Texts of two encodings join in one of them, which may count their characters otherwise:
  // UTF-16 counts one outside the Basic Multilingual Plane twice, UTF-8 once.
  const int64_t joined = CharacterCount(RunAt(first).text);
  if (joined != mRuns[first].length) mRuns.SetLength(first, joined);
}

int64_t StyledTextBaseImp::RunCount() {
  MergeRuns();
  return mRuns.Size();
}

ObjectHandle StyledTextBaseImp::Run(int64_t index) {
  MergeRuns();
  if (index < 0 || index >= mRuns.Size()) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  const StyleRunData& run = RunAt(index);
  // The caller gets a new object, so changing it does not reach the stored run.
  return NewStyleRun(run.style, run.text);
}

void StyledTextBaseImp::InsertRun(const StyleRunData& run, int64_t index) {
  // The copy keeps later changes to the caller's run out of this text, whose stored length would
  // no longer fit.
  ObjectHandle copy = NewStyleRun(run.style, run.text);
  if (!copy) return;
  // An index out of range is not an error here: -1 inserts at the front and one beyond the size at
  // the end.
  const int64_t place = std::clamp<int64_t>(index, 0, mRuns.Size());
  mRuns.Insert(place, {.run = std::move(copy), .length = CharacterCount(run.text)});
  NoteInserted(place);
  mTextIsCurrent = false;
}

void StyledTextBaseImp::AppendRun(const StyleRunData& run) { InsertRun(run, mRuns.Size()); }

void StyledTextBaseImp::RemoveRun(int64_t index) {
  // There is no merge before this test, so the index means the runs as they stand; merging first
  // could shift it to another run.
  if (index < 0 || index >= mRuns.Size()) {
    RaiseOutOfBoundsException();
    return;
  }
  mRuns.Erase(index);
  NoteErased(index);
  mTextIsCurrent = false;
}

ObjectHandle StyledTextBaseImp::RunRange(int64_t index) {
  if (index < 0 || index >= mRuns.Size()) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  ObjectHandle range = NewTextRange(mRuns.Start(index), mRuns[index].length);
  VELL_CHECK_AS(range, "td");
  return range;
}

int64_t StyledTextBaseImp::GetAlignment(int64_t start, int64_t length) {
  MergeRuns();
  if (mRuns.Empty()) return 0;
  // The first run speaks for the whole range, with no answer for mixed alignments.
  return mRuns[mRuns.Find(start, length).first].alignment;
}

void StyledTextBaseImp::SetAlignment(int64_t start, int64_t length, int64_t alignment) {
  MergeRuns();
  const auto [first, last] = mRuns.Find(start, length);
  // Alignment belongs to whole runs, so a range that covers part of one aligns all of it. No
  // change is noted, because joining compares styles alone.
  for (int64_t i = first; i <= last; ++i) mRuns[i].alignment = alignment;
}

string StyledTextBaseImp::Text() {
  MergeRuns();
  // Inserting or removing a run clears the flag; until then the cached string is handed out again.
  if (!mTextIsCurrent) {
    std::vector<string> texts;
    texts.reserve(static_cast<size_t>(mRuns.Size()));
    for (int64_t i = 0; i < mRuns.Size(); ++i) texts.push_back(RunAt(i).text);
    mText = texts.empty() ? string() : GetStringOps().Join(texts, string());
    mTextIsCurrent = true;
  }
  return mText;
}

}  // namespace vell
