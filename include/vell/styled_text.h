/* Styled text: "StyledText", "StyleRun", "Range", "Paragraph" and "StyledTextPrinter".
 *
 * A StyledText is a text cut into style runs, each of one character style, and into paragraphs,
 * each of one alignment (0 default, 1 left, 2 centre, 3 right; any other number is kept as it is).
 * Positions and lengths count characters from 0. A free-standing StyledText keeps its runs itself;
 * that of a styled text area works on the area's text and, once the area is gone, answers Nil,
 * false or 0 and ignores every change. StyleRun, Range and Paragraph are plain values: changing one
 * changes no text. */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* The construct and release hooks, and the destructor hook, which does nothing. */
VELL_API void StyledTextClassInitializer(RuntimeObject* self);
VELL_API void StyledTextClassFinalizer(RuntimeObject* self);
VELL_API void StyledTextDestructor(RuntimeObject* self);

/* The text of all runs; setting it leaves one plain run that holds it. */
VELL_API stringStorage* StyledTextGetter(RuntimeObject* self);
VELL_API void StyledTextSetter(RuntimeObject* self, stringStorage* text);

/* A range over runs that differ reads true, Nil, -1 or &hFFFFFFFF. One that starts past the end
 * reads all runs, and changing it changes nothing; one that reaches past the end is cut there. */
VELL_API bool StyledTextGetBold(RuntimeObject* self, int64_t start, int64_t length);
VELL_API bool StyledTextGetItalic(RuntimeObject* self, int64_t start, int64_t length);
VELL_API bool StyledTextGetUnderline(RuntimeObject* self, int64_t start, int64_t length);
VELL_API void StyledTextSetBold(RuntimeObject* self, int64_t start, int64_t length, bool value);
VELL_API void StyledTextSetItalic(RuntimeObject* self, int64_t start, int64_t length, bool value);
VELL_API void StyledTextSetUnderline(RuntimeObject* self, int64_t start, int64_t length,
                                     bool value);
VELL_API stringStorage* StyledTextGetFont(RuntimeObject* self, int64_t start, int64_t length);
/* Font names that differ only in letter case are the same font. */
VELL_API void StyledTextSetFont(RuntimeObject* self, int64_t start, int64_t length,
                                stringStorage* name);
VELL_API float StyledTextGetSize(RuntimeObject* self, int64_t start, int64_t length);
VELL_API void StyledTextSetSize(RuntimeObject* self, int64_t start, int64_t length, float size);
VELL_API uint32_t StyledTextGetColor(RuntimeObject* self, int64_t start, int64_t length);
VELL_API void StyledTextSetColor(RuntimeObject* self, int64_t start, int64_t length,
                                 uint32_t color);

/* Neighbouring runs of one style count as one, and a run without characters counts only at the
 * end. A run and a range come as new values; an index outside the runs raises
 * OutOfBoundsException. */
VELL_API int64_t StyledTextRunCountGetter(RuntimeObject* self);
VELL_API RuntimeObject* StyledTextRunGetter(RuntimeObject* self, int64_t index);
VELL_API RuntimeObject* TextRangeGetter(RuntimeObject* self, int64_t index);

/* A copy of the run goes before the run at `index`, or after the last one when there is none.
 * Nil raises NilObjectException. */
VELL_API void InsertStyledTextRun(RuntimeObject* self, RuntimeObject* run, int64_t index);
VELL_API void AppendStyledTextRun(RuntimeObject* self, RuntimeObject* run);
/* Removes the run and its text. */
VELL_API void RemoveStyledTextRun(RuntimeObject* self, int64_t index);

/* Line ends that follow each other (CR LF, CR or LF) make one break; a break at the end opens no
 * paragraph, and an empty text has none. A paragraph leaves out the line ends after it. An index
 * past the last gives the last paragraph, and Nil comes only for an empty text. */
VELL_API int64_t StyledTextParagraphCountGetter(RuntimeObject* self);
VELL_API RuntimeObject* StyledTextParagraphGetter(RuntimeObject* self, int64_t index);
/* Gives every run that the paragraph touches the alignment. */
VELL_API void StyledTextSetAlignment(RuntimeObject* self, int64_t index, int64_t alignment);

/* Told to the text area around an application's own reading or writing of RTF. */
VELL_API void StyledText_RTFDataBegin(RuntimeObject* self);
VELL_API void StyledText_RTFDataEnd(RuntimeObject* self);

/* The language's constructor, and the destructor hook. A StyleRun has its empty font and text from
 * its creation, whoever makes it. */
VELL_API void StyleRunDrovConstructor(RuntimeObject* run, stringStorage* text);
VELL_API void StyleRunDrovDestructor(RuntimeObject* run);
VELL_API bool StyleRunBoldGetter(RuntimeObject* run);
VELL_API void StyleRunBoldSetter(RuntimeObject* run, bool value);
VELL_API bool StyleRunItalicGetter(RuntimeObject* run);
VELL_API void StyleRunItalicSetter(RuntimeObject* run, bool value);
VELL_API bool StyleRunUnderlineGetter(RuntimeObject* run);
VELL_API void StyleRunUnderlineSetter(RuntimeObject* run, bool value);
VELL_API uint32_t StyleRunTextColorGetter(RuntimeObject* run);
VELL_API void StyleRunTextColorSetter(RuntimeObject* run, uint32_t color);
VELL_API float StyleRunSizeGetter(RuntimeObject* run);
VELL_API void StyleRunSizeSetter(RuntimeObject* run, float size);
VELL_API stringStorage* StyleRunGetFont(RuntimeObject* run);
VELL_API void StyleRunSetFont(RuntimeObject* run, stringStorage* name);
VELL_API stringStorage* StyleRunGetText(RuntimeObject* run);
VELL_API void StyleRunSetText(RuntimeObject* run, stringStorage* text);

/* These serve Range and Paragraph alike. EndPos is StartPos + Length, however they change. */
VELL_API int64_t RangeStartPosGetter(RuntimeObject* range);
VELL_API void RangeStartPosSetter(RuntimeObject* range, int64_t start);
VELL_API int64_t RangeLengthGetter(RuntimeObject* range);
VELL_API void RangeLengthSetter(RuntimeObject* range, int64_t length);
VELL_API int64_t RangeEndPosGetter(RuntimeObject* range);
VELL_API int64_t ParagraphAlignmentGetter(RuntimeObject* paragraph);
VELL_API void ParagraphAlignmentSetter(RuntimeObject* paragraph, int64_t alignment);

/* This platform prints no styled text: nothing makes a StyledTextPrinter, and these do nothing. */
VELL_API int64_t StyledTextPrinterWidthGetter(RuntimeObject* printer);
VELL_API void styledPrinterWidthSetter(RuntimeObject* printer, int64_t width);
VELL_API void styledPrinterDrawBlock(RuntimeObject* printer, int64_t x, int64_t y, int64_t height);
VELL_API bool styledPrinterEOF(RuntimeObject* printer);

VELL_END_DECLS
