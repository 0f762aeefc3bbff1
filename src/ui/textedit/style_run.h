// The values that styled text hands out: a StyleRun (text with its character style), a Range and a
// Paragraph. Each is a plain value; changing one never changes the text it came from.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/object/class_decl.h"
#include "core/string/string.h"
#include "values/color/color.h"

namespace vell {

// What the characters of one run share.
struct CharacterStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Color textColor = 0;
  float size = 0;
  string font;

  // Font names are equal when they differ only in letter case.
  bool operator==(const CharacterStyle& other) const;
};

// The values that an attribute of a range reads when its runs disagree.
inline constexpr bool kMixedBold = true;
inline constexpr float kMixedSize = -1.0f;
inline constexpr Color kMixedColor = 0xFFFFFFFF;

// Whether a run already has the value that a setter would give it. A size that is no number is one
// size, whatever its bits, so that its runs join like any other.
inline bool SameValue(bool a, bool b) { return a == b; }
inline bool SameValue(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
inline bool SameValue(Color a, Color b) { return a == b; }
bool SameValue(const string& a, const string& b);

// The record lives in the object from its creation, whoever creates it.
struct StyleRunData : RuntimeObject {
  CharacterStyle style;
  string text;
};

// Range and Paragraph share their first fields, so the Range accessors serve both.
struct TextRangeData : RuntimeObject {
  int64_t startPos = 0;
  int64_t endPos = 0;  // Written only when the library makes the value.
  int64_t length = 0;
};

struct ParagraphData : TextRangeData {
  int64_t alignment = 0;
};

extern ClassDecl<StyleRunData> StyleRunClass;
extern ClassDecl<TextRangeData> RangeClass;
extern ClassDecl<ParagraphData> ParagraphClass;

// The number of characters of a run's text, as the runs count them.
int64_t CharacterCount(StringRef text);

// Nil, with NilObjectException pending, when the application has no StyleRun class.
ObjectHandle NewStyleRun(const CharacterStyle& style, string text);
ObjectHandle NewTextRange(int64_t start, int64_t length);
ObjectHandle NewParagraph(int64_t start, int64_t end, int64_t alignment);

// The record of a Range or a Paragraph; anything else is reported.
TextRangeData* RangeDataOf(RuntimeObject* object);

}  // namespace vell
