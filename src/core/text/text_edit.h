#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/text/text.h"
#include "core/text/text_compare.h"

// Operations that make new Texts out of others. Positions and counts are in characters, and
// nothing here raises for a bad argument.
namespace vell {

// As a count: everything up to the end.
inline constexpr int64_t kToEndOfText = -1;

// A range that leaves the Text is cut to fit.
TextHandle TextLeft(const TextHandle& text, int64_t count);
TextHandle TextRight(const TextHandle& text, int64_t count);
TextHandle TextMid(const TextHandle& text, int64_t start, int64_t count = kToEndOfText);

TextHandle TextToLower(const TextHandle& text, const char* localeID = kDefaultTextLocale);
TextHandle TextToUpper(const TextHandle& text, const char* localeID = kDefaultTextLocale);
TextHandle TextToTitle(const TextHandle& text, const char* localeID = kDefaultTextLocale);

TextHandle TextLTrim(const TextHandle& text);
TextHandle TextRTrim(const TextHandle& text);
TextHandle TextTrim(const TextHandle& text);

// The empty Text has no pieces at all.
std::vector<TextHandle> TextSplit(const TextHandle& text, const TextHandle& separator,
                                  const TextCompareOptions& options);
TextHandle TextJoin(std::span<const TextHandle> parts, const TextHandle& separator);

// Matches are taken from left to right and never overlap.
TextHandle TextReplace(const TextHandle& text, const TextHandle& find,
                       const TextHandle& replacement, const TextCompareOptions& options);
TextHandle TextReplaceAll(const TextHandle& text, const TextHandle& find,
                          const TextHandle& replacement, const TextCompareOptions& options);

}  // namespace vell
