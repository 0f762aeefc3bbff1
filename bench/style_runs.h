// The work of reading and writing a styled text run by run, for a StyledText alone and for one
// that a text area shows.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "standin/class_builder.h"
#include "vell/styled_text.h"

namespace bench {

using namespace standin;

constexpr int64_t kRuns = 10'000;
constexpr int64_t kScale = 10;
// A run of 100 characters, so that 10,000 of them make a text of 1 MB; each is a paragraph.
constexpr int64_t kRunLength = 100;

inline std::vector<Object> MakeRuns(int64_t count) {
  std::vector<Object> runs;
  for (int64_t i = 0; i < count; ++i) {
    const Object run = New("StyleRun");
    StyleRunSetText(run, Str(std::string(kRunLength - 1, static_cast<char>('a' + i % 26)) + "\r"));
    StyleRunBoldSetter(run, i % 2 == 1);
    StyleRunSizeSetter(run, static_cast<float>(10 + i % 3));
    runs.push_back(run);
  }
  return runs;
}

// Builds the text run by run, half of it by insertion, reads every run and paragraph, restyles
// and aligns each, and takes it apart again run by run.
inline void WorkRunByRun(const std::vector<Object>& runs, RuntimeObject* styled) {
  const auto count = static_cast<int64_t>(runs.size());
  RemoveStyledTextRun(styled, 0);
  for (int64_t i = 0; i < count; i += 2) AppendStyledTextRun(styled, runs[i]);
  for (int64_t i = 1; i < count; i += 2) InsertStyledTextRun(styled, runs[i], i);

  const int64_t runCount = StyledTextRunCountGetter(styled);
  for (int64_t i = 0; i < runCount; ++i) {
    RuntimeUnlockObject(StyledTextRunGetter(styled, i));
    const Object range = Own(TextRangeGetter(styled, i));
    StyledTextSetItalic(styled, RangeStartPosGetter(range), RangeLengthGetter(range) / 2, true);
    benchmark::DoNotOptimize(StyledTextGetItalic(styled, RangeStartPosGetter(range), 1));
  }
  const int64_t paragraphs = StyledTextParagraphCountGetter(styled);
  for (int64_t i = 0; i < paragraphs; ++i) {
    StyledTextSetAlignment(styled, i, 1 + i % 3);
    RuntimeUnlockObject(StyledTextParagraphGetter(styled, i));
  }
  while (StyledTextRunCountGetter(styled) > 0) RemoveStyledTextRun(styled, 0);
}

}  // namespace bench
