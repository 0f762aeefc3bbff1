/* Text fields and text areas: the classic "EditField", "TextField" and "TextArea", and the newer
 * "DesktopTextField" and "DesktopTextArea", which share their entry points.
 *
 * Positions and lengths count characters from 0. Every property is kept while the control has no
 * pane, and shown once it has one; what the pane alone knows (the selection, the styles, positions
 * on the screen) answers Nil, false or 0 until then, and changing it does nothing. Setters take
 * (object, parameter, value) and ignore the parameter. */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* The handlers of "CreatePane": a text area, and an EditField, has a text view when MultiLine or
 * Styled is set; a TextField always has one line. */
VELL_API void EditCreatePane(RuntimeObject* self);
VELL_API void TextAreaCreatePane(RuntimeObject* self);
VELL_API void TextFieldCreatePane(RuntimeObject* self);
VELL_API void RuntimeEditDestructor(RuntimeObject* self);

/* Kept for a new pane, which is made with them; changing them afterwards changes nothing. */
VELL_API bool EditFieldStyledGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditFieldStyledSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool TextAreaStyledGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextAreaStyledSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool EditFieldAcceptTabsGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditFieldAcceptTabsSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool TextAreaAcceptTabsGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextAreaAcceptTabsSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool TextFieldAcceptTabsGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextFieldAcceptTabsSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool EditFieldScrollBarHorizontalGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditFieldScrollBarHorizontalSetter(RuntimeObject* self, uint32_t parameter,
                                                 bool value);
VELL_API bool TextAreaScrollBarHorizontalGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextAreaScrollBarHorizontalSetter(RuntimeObject* self, uint32_t parameter,
                                                bool value);
/* The vertical scroll bar. */
VELL_API bool editScrollBarGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editScrollBarSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool editMultiLineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editMultiLineSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool editBorderGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editBorderSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* Kept, and changing nothing here. */
VELL_API bool EditFieldLiveUpdateGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditFieldLiveUpdateSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool TextAreaLiveUpdateGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextAreaLiveUpdateSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool TextFieldLiveUpdateGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextFieldLiveUpdateSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool EditFieldUseFocusRingGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditFieldUseFocusRingSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool TextAreaUseFocusRingGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextAreaUseFocusRingSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool TextFieldUseFocusRingGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextFieldUseFocusRingSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool TextAreaHideSelectionGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextAreaHideSelectionSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API double TextAreaLineHeightGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextAreaLineHeightSetter(RuntimeObject* self, uint32_t parameter, double height);

/* The text. Without a pane, and in a field with a Format that has not the focus, the getter gives
 * what is shown; the record keeps the text without the formatting. Text reaches the widget with
 * U+FFFD for every damaged character. */
VELL_API stringStorage* editTextGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editTextSetter(RuntimeObject* self, uint32_t parameter, stringStorage* text);
/* Adds the text at the end. The view follows the end only if it showed the end; with LimitText,
 * the first characters make room, and the selection moves with the text. */
VELL_API void editAppendText(RuntimeObject* self, stringStorage* text);

/* 0 is no limit. A text area has none; text put in by code is not cut. */
VELL_API int64_t editLimitTextGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editLimitTextSetter(RuntimeObject* self, uint32_t parameter, int64_t count);
VELL_API bool editReadOnlyGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editReadOnlySetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API void editHasBorderSetter(RuntimeObject* self, uint32_t parameter, bool value);
/* A field of one line hides its characters and refuses Copy and Cut. */
VELL_API bool editPasswordGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editPasswordSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* The alignment of the whole control: 0 default, 1 left, 2 centre, 3 right. */
VELL_API int64_t EditFieldAlignmentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t TextAreaAlignmentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t TextFieldAlignmentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditAlignmentSetter(RuntimeObject* self, uint32_t parameter, int64_t alignment);

/* Colours, 0xAARRGGBB. Black text and a white background are the theme's. */
VELL_API uint32_t EditFieldTextColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API uint32_t TextAreaTextColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API uint32_t TextFieldTextColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editTextColorSetter(RuntimeObject* self, uint32_t parameter, uint32_t color);
VELL_API uint32_t EditFieldBackColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API uint32_t TextAreaBackColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API uint32_t TextFieldBackColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editBackColorSetter(RuntimeObject* self, uint32_t parameter, uint32_t color);

/* The newer classes' colours: a Color-convertible object such as a ColorGroup, or Nil. */
VELL_API RuntimeObject* DesktopTextControl_BackgroundColorGetter(RuntimeObject* self);
VELL_API void DesktopTextControl_BackgroundColorSetter(RuntimeObject* self, RuntimeObject* color);
VELL_API RuntimeObject* DesktopTextControl_TextColorGetter(RuntimeObject* self);
VELL_API void DesktopTextControl_TextColorSetter(RuntimeObject* self, RuntimeObject* color);
VELL_API RuntimeObject* DesktopTextField_BackgroundColorGetter(RuntimeObject* self);
VELL_API void DesktopTextField_BackgroundColorSetter(RuntimeObject* self, RuntimeObject* color);
VELL_API RuntimeObject* DesktopTextField_TextColorGetter(RuntimeObject* self);
VELL_API void DesktopTextField_TextColorSetter(RuntimeObject* self, RuntimeObject* color);

/* The font of the whole control. */
VELL_API stringStorage* editTextFontGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editTextFontSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);
VELL_API float editTextSizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editTextSizeSetter(RuntimeObject* self, uint32_t parameter, float size);
VELL_API uint8_t EditTextUnitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditTextUnitSetter(RuntimeObject* self, uint32_t parameter, uint8_t unit);
VELL_API bool editBoldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editBoldSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool editItalicGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editItalicSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool editUnderlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editUnderlineSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* A text area's lines are the font's height times the spacing apart; 1 and less add nothing. */
VELL_API double TextAreaLineSpacingGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextAreaLineSpacingSetter(RuntimeObject* self, uint32_t parameter, double spacing);

/* The hint that an empty field of one line shows. */
VELL_API stringStorage* TextFieldCueTextGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextFieldCueTextSetter(RuntimeObject* self, uint32_t parameter, stringStorage* text);

/* Underlines misspelt words in a text area, with whatever spell checker the desktop has. The
 * checker's library is loaded when spell checking is first turned on. */
VELL_API bool EditSpellCheckGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditSpellCheckSetter(RuntimeObject* self, uint32_t parameter, bool value);

/* A Format pattern for numbers: while the control has not the focus it shows its text formatted,
 * with the locale's separators. The display follows at the next change of text or focus. */
VELL_API stringStorage* EditFieldFormatGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditFieldFormatSetter(RuntimeObject* self, uint32_t parameter, stringStorage* format);
VELL_API stringStorage* TextAreaFormatGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextAreaFormatSetter(RuntimeObject* self, uint32_t parameter, stringStorage* format);
VELL_API stringStorage* TextFieldFormatGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextFieldFormatSetter(RuntimeObject* self, uint32_t parameter, stringStorage* format);
VELL_API stringStorage* EditFieldFormattedTextGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* TextAreaFormattedTextGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* TextFieldFormattedTextGetter(RuntimeObject* self, uint32_t parameter);

/* An input mask. Typed characters, Backspace and Delete must leave a text that fits it, and the
 * literals appear as the user types; a change that does not fit fires "ValidationError" (newer:
 * "ValidationFailed") with the text and the 1-based position of the first character that does
 * not, or beeps. Pasted text and text from code are not checked. A "~" raises
 * UnsupportedFormatException when the check reaches it. Setting a mask checks the text at once. */
VELL_API stringStorage* EditFieldMaskGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* TextAreaMaskGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* TextFieldMaskGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditMaskSetter(RuntimeObject* self, uint32_t parameter, stringStorage* mask);

/* The name of a "DataControl" in the same window, and its column. */
VELL_API stringStorage* EditDataSourceGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditDataSourceSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);
VELL_API stringStorage* EditFieldDataFieldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* TextAreaDataFieldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* TextFieldDataFieldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditDataFieldSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);

/* A "DataNotifier" that the control listens to until another replaces it or the control closes,
 * and the text that bound data puts in. */
VELL_API void editBindValue(RuntimeObject* self, RuntimeObject* source);
VELL_API void editSetString(RuntimeObject* self, stringStorage* text);
VELL_API void editReload(RuntimeObject* self);

/* The selection. Without one, SelStart is where the caret is. */
VELL_API int64_t editSelStartGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editSelStartSetter(RuntimeObject* self, uint32_t parameter, int64_t position);
VELL_API int64_t editSelLengthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editSelLengthSetter(RuntimeObject* self, uint32_t parameter, int64_t length);
VELL_API stringStorage* editSelTextGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editSelTextSetter(RuntimeObject* self, uint32_t parameter, stringStorage* text);
VELL_API void editSelectAll(RuntimeObject* self);
VELL_API void editCopyToClipboard(RuntimeObject* self);
VELL_API void editPasteFromClipboard(RuntimeObject* self);

/* The styles of the selection, or of the character after the caret, in a styled text area. Other
 * controls ignore the setters, and answer false, 0 and black, and their font's name. SelPlain
 * is always false, and setting it makes the selection plain whatever the value. */
VELL_API bool editSelBoldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editSelBoldSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool editSelItalicGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editSelItalicSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool editSelUnderlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editSelUnderlineSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool editSelPlainGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editSelPlainSetter(RuntimeObject* self, uint32_t parameter, bool value);
/* Empty when the selection has several. */
VELL_API stringStorage* editSelTextFontGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editSelTextFontSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);
/* 0 when the selection has several. */
VELL_API float editSelTextSizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editSelTextSizeSetter(RuntimeObject* self, uint32_t parameter, float size);
/* Black when the selection has several. */
VELL_API uint32_t editSelTextColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editSelTextColorSetter(RuntimeObject* self, uint32_t parameter, uint32_t color);
VELL_API void editToggleSelectionBold(RuntimeObject* self);
VELL_API void editToggleSelectionItalic(RuntimeObject* self);
VELL_API void editToggleSelectionUnderline(RuntimeObject* self);
/* Of the paragraph where the selection starts: 1 left, 2 centre, 3 right. */
VELL_API int64_t EditSelAlignmentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditSelAlignmentSetter(RuntimeObject* self, uint32_t parameter, int64_t alignment);

/* One record for each character: a flag byte (1 bold, 2 italic, 4 underline, 8 a font name
 * follows, 16 a colour follows), then a length byte and the name, then red, green and blue, and
 * last the size cut to a byte. A name is given where it changes, a colour where it is not black. */
VELL_API stringStorage* editTextStyleDataGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editSetTextAndStyle(RuntimeObject* self, stringStorage* text,
                                  stringStorage* styleData);

/* The StyledText of a styled text area, which works on the area's text itself; Nil for another.
 * Setting one copies its runs and the alignments of its paragraphs. */
VELL_API RuntimeObject* StyledTextObjectGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StyledTextObjectSetter(RuntimeObject* self, uint32_t parameter,
                                     RuntimeObject* styledText);

/* There is no printer of styled text here: Nil, and NilObjectException "Graphics cannot be Nil"
 * for a Nil Graphics. */
VELL_API RuntimeObject* editStyleTextPrinter(RuntimeObject* self, RuntimeObject* graphics,
                                             int64_t width);

/* Lines and positions of a text area; lines are those shown where the text wraps. A field of one
 * line answers 0, but 1 from editCharPosAtLineNum and the CharPosAtXY functions. */
VELL_API int64_t editScrollPositionGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void editScrollPositionSetter(RuntimeObject* self, uint32_t parameter, int64_t line);
VELL_API int64_t EditScrollPositionXGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void EditScrollPositionXSetter(RuntimeObject* self, uint32_t parameter, int64_t x);
VELL_API int64_t editLineNumAtCharPos(RuntimeObject* self, int64_t position);
/* The line's first character plus 1, or the number of characters plus 1 beyond the last line. */
VELL_API int64_t editCharPosAtLineNum(RuntimeObject* self, int64_t line);
/* Of a point in the visible part of the text: a text area answers the offset of the character
 * there, and the place before it as the insertion position. */
VELL_API int64_t editCharPosAtXY(RuntimeObject* self, int64_t x, int64_t y);
VELL_API int64_t EditCharacterPositionAtXY(RuntimeObject* self, double x, double y);
VELL_API int64_t editInsertionPosAtXY(RuntimeObject* self, int64_t x, int64_t y);
VELL_API int64_t EditInsertionPositionAtXY(RuntimeObject* self, double x, double y);
/* 1 makes editCharPosAtLineNum and EditInsertionPositionAtXY count the characters before the
 * position as a Text counts them. */
VELL_API int64_t TextAreaUnicodeModeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void TextAreaUnicodeModeSetter(RuntimeObject* self, uint32_t parameter, int64_t mode);

/* Plain UTF-8, without styles. False when there is no pane, or the file cannot be read or written;
 * a failed read leaves the text as it was. A Nil FolderItem raises NilObjectException. */
VELL_API bool TextAreaOpenFile(RuntimeObject* self, RuntimeObject* item);
VELL_API bool TextAreaSaveFile(RuntimeObject* self, RuntimeObject* item, bool flag);

/* FolderItem's: the same for any text control with a pane. A Nil control raises
 * NilObjectException. */
VELL_API void FolderItemOpenStyledEditField(RuntimeObject* item, RuntimeObject* field);
VELL_API void FolderItemSaveStyledEditField(RuntimeObject* item, RuntimeObject* field);

VELL_END_DECLS
