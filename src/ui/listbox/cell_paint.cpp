// What one cell of a list box shows, and where: its disclosure triangle, check box, picture and
// text, and the cell values that fall back on the column's.

#include <algorithm>
#include <cmath>

#include "base/saturate.h"
#include "graphics/picture/picture.h"
#include "ui/gtk/theme_colors.h"
#include "ui/listbox/cell_listbox.h"
#include "ui/listbox/list_box_paint_pass.h"
#include "values/number/number_format.h"

namespace vell {
namespace {

// Painting runs from left to right: PaintCell lets the background handler draw, then moves the
// text's left edge past the depth, the triangle, the check box and the picture, has DrawCellText
// write the line, and puts the borders on top. The rectangle methods work out places from the same
// constants without drawing, so a change of layout has to be made in both. Event handlers run
// between the steps and may alter the list, which is why rows and cells are looked up again after
// them and pass.Stopped() is tested. The value getters take zero in a cell as not set.
constexpr Points kDepthIndent = 12;
// The room for a disclosure triangle, a check box or a picture.
constexpr Points kPartWidth = 20;
constexpr Points kDisclosureSize = 12;
// 4 + 12 ends the triangle at 16, which leaves 4 of the 20 points of kPartWidth free before what
// follows.
constexpr Points kDisclosureLeft = 4;
constexpr Points kCheckBoxSize = 20;
// Measured from the left of the picture's room: a picture 16 wide fills points 0 to 16, and a
// wider one spreads evenly to both sides.
constexpr Points kPictureCentre = 8;
// Text may start this far left of its rectangle, and no further.
constexpr Points kLeastTextOffset = 1 - kColumnTextInset;
// The exact opposite of kLeastTextOffset, so text at this indent that is pushed as far left as
// allowed starts on the cell's left edge.
constexpr Points kPlainIndent = kColumnTextInset - 1;

bool IsColumnInRange(int64_t column) { return column >= 0 && column < kMaxListColumns; }

// What a cell shows of its text: the first line.
string FirstLine(const string& text) {
  const std::string_view bytes = text.View();
  // Without a break, find_first_of gives npos and substr keeps the whole text; a text that begins
  // with a break gives an empty line.
  return Substring(text, bytes.substr(0, bytes.find_first_of("\r\n")));
}

}  // namespace

// Null means that the cell has no values of its own, as in a data-bound list; the getters below
// then use the column's or the list's.
CellEntry* CellListbox::FindCell(int64_t row, int64_t column, bool create) {
  if (IsDataBound() || !IsColumnInRange(column)) return nullptr;
  RowEntry* entry = RowEntryAt(row);
  if (!entry) return nullptr;
  if (CellEntry* cell = entry->FindCell(column)) return cell;
  // Even with create set, a row that has no first cell yet gets none here.
  if (!create || !entry->firstCell) return nullptr;
  return &entry->AppendCell(static_cast<uint8_t>(column));
}

int32_t CellListbox::GetCellType(int64_t row, int64_t column) {
  if (!IsColumnInRange(column)) return 0;
  const CellEntry* cell = FindCell(row, column, false);
  return cell && cell->cellType != 0 ? cell->cellType : ColumnType(column);
}

int32_t CellListbox::GetCellAlignment(int64_t row, int64_t column) {
  if (!IsColumnInRange(column)) return 0;
  const CellEntry* cell = FindCell(row, column, false);
  return cell && cell->alignment != 0 ? cell->alignment : GetColumnAlignment(column);
}

// An offset of zero is inherited only while the alignment is zero too: a cell with alignment 2 and
// offset 0 gets 0, whatever its column's offset is.
Points CellListbox::GetCellAlignmentOffset(int64_t row, int64_t column) {
  if (!IsColumnInRange(column)) return 0;
  const CellEntry* cell = FindCell(row, column, false);
  if (!cell || (cell->alignment == 0 && cell->AlignmentOffset() == 0)) {
    return GetColumnAlignmentOffset(column);
  }
  return cell->AlignmentOffset();
}

float CellListbox::GetCellTextSize(int64_t row, int64_t column) {
  if (!IsColumnInRange(column)) return 0;
  const CellEntry* cell = FindCell(row, column, false);
  return cell && cell->textSize != 0 ? cell->textSize : GetTextSize();
}

// Being disabled outranks the theme, and a dark theme outranks the selection, so selected counts
// only in an enabled list with a light theme.
RGBAColor CellListbox::GetCellTextColor(int64_t /*column*/, bool selected) {
  if (!IsEnabled()) return GetThemeColor(ThemeColor::kDisabledText);
  if (IsThemeDark()) return GetThemeColor(ThemeColor::kText);
  return selected ? GetWhiteColor() : GetBlackColor();
}

// At depth 2 the triangle starts 2 * 12 + 4 = 28 points into the cell; in a cell 20 high it starts
// 4 down.
Rect CellListbox::GetDisclosureRect(int64_t row, const Rect& cell) {
  const RowEntry* entry = RowEntryAt(row);
  const Points left = cell.left + (entry ? entry->depth * kDepthIndent : 0) + kDisclosureLeft;
  const Points top = cell.top + (cell.Height() - kDisclosureSize) / 2;
  return Rect::FromSize(left, top, kDisclosureSize, kDisclosureSize);
}

// Gives the place that PaintCell last stored, including a handler's changes. It is stored relative
// to the cell and the depth indent, so it follows a row that scrolls or changes depth.
Rect CellListbox::GetRowDisclosureRect(int64_t row) {
  const Rect cell = GetCellRect(row, 0);
  const RowEntry* entry = RowEntryAt(row);
  if (!entry) return GetDisclosureRect(row, cell);
  const CompactRect& stored = entry->disclosureRect;
  const Points left = cell.left + entry->depth * kDepthIndent + stored.left;
  const Points top = cell.top + stored.top;
  return Rect::FromSize(left, top, stored.right - stored.left, stored.bottom - stored.top);
}

Rect CellListbox::GetCheckBoxRect(int64_t row, int64_t column) {
  const Rect cell = GetCellRect(row, column);
  Points size = kCheckBoxSize;
  Points left;
  switch (GetCellAlignment(row, column)) {
    case 2: left = cell.left + (cell.Width() - kCheckBoxSize) / 2; break;
    case 3: left = cell.right - kCheckBoxSize; break;
    default:
      if (!mHierarchical || column != 0) {
        left = cell.left + kPlainIndent;
      } else if (const RowEntry* entry = RowEntryAt(row)) {
        left = GetDropLineLeft(entry->depth);
      } else {
        left = cell.left + kPartWidth;
      }
  }
  // A lower row shrinks the box, but its left edge stays where a full 20-point box would start.
  if (cell.Height() < size) size = cell.Height();
  const Points top = cell.top + (cell.Height() - size) / 2;
  return Rect::FromSize(left, top, size, size);
}

Rect CellListbox::LaidOutTextRect(Rect textRect, int64_t row, int64_t column) {
  textRect.left += std::max<double>(GetCellAlignmentOffset(row, column), kLeastTextOffset);
  textRect.right -= kColumnTextInset;
  return textRect;
}

Rect CellListbox::GetCellTextRect(int64_t row, int64_t column) {
  const Rect cell = GetCellRect(row, column);
  const CellEntry* entry = FindCell(row, column, false);
  // A cell without an entry has no parts to leave room for, so its text rectangle is the whole
  // cell.
  if (!entry) return cell;
  const RowEntry* rowEntry = RowEntryAt(row);
  Points indent = kPlainIndent;
  if (mHierarchical && column == 0 && rowEntry)
    indent = rowEntry->depth * kDepthIndent + kPartWidth;
  // These steps must match PaintCell's: at depth 1 in the first column of a hierarchical list, a
  // check box and a picture give 12 + 20 + 20 + 20 = 72.
  if (GetCellType(row, column) == kCellTypeCheckBox) indent += kPartWidth;
  if (entry->Picture()) indent += kPartWidth;
  Rect text = cell;
  text.left += indent;
  return LaidOutTextRect(text, row, column);
}

void CellListbox::PaintCell(PaintPass& pass, const Rect& cell, int64_t row, int64_t column,
                            bool selected) {
  Graphics& g = pass.g;
  FireCellBackgroundPaint(pass, cell, row, column, selected);
  if (pass.Stopped()) return;

  Rect text = cell;
  Points indent = 0;
  if (!mHierarchical || column != 0) indent = kPlainIndent;
  if (mHierarchical && column == 0) {
    const RowEntry* entry = RowEntryAt(row);
    // -1 means no triangle, 0 a closed one, and other values an open one.
    const int16_t state = entry ? entry->folderState : -1;
    if (entry) indent = entry->depth * kDepthIndent;
    if (state != -1) {
      Rect triangle = GetDisclosureRect(row, cell);
      bool handled = false;
      if (pass.disclosure) {
        const EventGraphics scope(*this, pass.graphics, cell, false);
        // Whole points relative to the cell, which the handler may change.
        const auto whole = [](double length) { return Saturate<int64_t>(length); };
        int64_t x = whole(triangle.left - cell.left);
        int64_t y = whole(triangle.top - cell.top);
        int64_t width = whole(triangle.Width());
        int64_t height = whole(triangle.Height());
        if (RuntimeObject* object = scope.Object()) {
          handled =
              pass.Call(kListPaintEvents.disclosureWidget, object, row, &x, &y, &width, &height);
        }
        // Moving or widening the triangle moves the text along.
        indent += static_cast<double>(x - (triangle.left - cell.left)) +
                  static_cast<double>(width - triangle.Width());
        triangle =
            Rect::FromSize(cell.left + static_cast<double>(x), cell.top + static_cast<double>(y),
                           static_cast<double>(width), static_cast<double>(height));
      }
      if (pass.Stopped()) return;
      // The handler may have removed or changed the row, so the entry found before the call is not
      // used again.
      if (RowEntry* now = RowEntryAt(row)) {
        const Points left = cell.left + now->depth * kDepthIndent;
        // The order is top, left, bottom, right, unlike FromSize. The place is stored even when
        // the handler drew the triangle itself.
        now->disclosureRect = {static_cast<float>(triangle.top - cell.top),
                               static_cast<float>(triangle.left - left),
                               static_cast<float>(triangle.bottom - cell.top),
                               static_cast<float>(triangle.right - left)};
      }
      if (!handled) PaintDisclosureTriangle(g, triangle, state != 0);
    }
    indent += kPartWidth;
  }
  text.left += indent;

  Points extra = 0;
  // The type may come from the column, so a cell without an entry still gets its box, drawn
  // unchecked.
  if (GetCellType(row, column) == kCellTypeCheckBox) {
    PaintCellCheckBox(g, cell, row, column, FindCell(row, column, false));
    extra = kPartWidth;
  }
  if (const CellEntry* entry = FindCell(row, column, false)) {
    if (entry->Picture()) {
      // The text rectangle has not moved past the check box yet, so the box's width is passed
      // separately as extra.
      PaintCellPicture(g, text, *entry, extra);
      extra += kPartWidth;
    }
    text.left += extra;
    // While the editor is open the cell's own text is left out, but its check box and picture are
    // still drawn.
    const bool isEdited = mCellEditor && row == mEditRow && column == mEditColumn;
    if (!isEdited) DrawCellText(pass, text, row, column, selected);
    if (pass.Stopped()) return;
  }

  const GraphicsClipSaver clip(g);
  pass.ClipToRowArea(*this);
  PaintCellBorders(g, cell, row, column);
}

void CellListbox::DrawCellText(PaintPass& pass, const Rect& text, int64_t row, int64_t column,
                               bool selected) {
  Graphics& g = pass.g;
  const CellEntry* cell = FindCell(row, column, false);
  if (!cell) return;
  g.SetTextFont(GetTextFont());
  g.SetTextSize(GetCellTextSize(row, column));
  // Styles are combined with the list's, so a cell can add bold but cannot take away the list's
  // bold.
  g.SetTextStyle(GetTextStyle() | cell->styleBits);
  g.SetTextUnit(GetTextUnit());
  const bool isEdited = row == mEditRow && column == mEditColumn;
  g.SetForeColor(GetCellTextColor(column, selected && !isEdited));

  // Measures with whatever font is set when it is called, so it must run after the font is set and
  // again after the handler.
  const auto baseline = [&] { return (text.Height() - g.TextHeight()) / 2 + g.TextAscent(); };
  // Only the first line shows, so only its width may place it: the lines after it would push a
  // line that fits to the left edge, and lend it a decimal separator of theirs.
  string line = FirstLine(cell->Text());
  string suffix("...", kEncodingASCII);
  Points y = baseline();
  Points x = GetCellTextOffset(g, text, line, row, column, suffix);
  if (pass.text) {
    bool handled = false;
    {
      const EventGraphics scope(*this, pass.graphics, text, false);
      if (RuntimeObject* object = scope.Object()) {
        handled = pass.Call(kListPaintEvents.cellText, object, row, column,
                            Saturate<int64_t>(double{x}), Saturate<int64_t>(double{y}));
      }
    }
    if (handled || pass.Stopped()) return;
    // The handler may have replaced or deleted the cell, so the old pointer is dropped.
    cell = FindCell(row, column, false);
    if (!cell) return;
    // In the font and colour that the handler left.
    line = FirstLine(cell->Text());
    // GetCellTextOffset may have emptied the suffix for the old text.
    suffix = string("...", kEncodingASCII);
    y = baseline();
    x = GetCellTextOffset(g, text, line, row, column, suffix);
  }

  if (line.IsEmpty()) return;
  g.DrawCondensedString(line, suffix, text.left + x, text.top + y, text.right - (text.left + x));
  g.SetTextStyle(GetTextStyle());
}

Points CellListbox::GetCellTextOffset(Graphics& graphics, const Rect& text, const string& line,
                                      int64_t row, int64_t column, string& suffix) {
  Points offset = GetCellAlignmentOffset(row, column);
  const Points available = text.Width() - kColumnTextInset;
  const bool isCheckBox = GetCellType(row, column) == kCellTypeCheckBox;
  switch (GetCellAlignment(row, column)) {
    case 2:
      offset += isCheckBox ? (available + kColumnTextInset) / 2
                           : (available - graphics.StringWidth(line)) / 2;
      break;
    case 3:
      // A right-aligned check box takes the last 20 points, so the text ends before it.
      offset += isCheckBox ? available - graphics.StringWidth(line) - kPartWidth
                           : available - graphics.StringWidth(line);
      break;
    case 4: {
      const std::string_view separator = GetLocaleSeparators().decimal;
      // An empty separator would be found at position 0 and make the whole line a fraction.
      const size_t position =
          separator.empty() ? std::string_view::npos : line.View().find(separator);
      if (position == std::string_view::npos) {
        // A number without a fraction ends where the whole parts of the others end, so 12 lines up
        // with the 12 of 12.50.
        offset += available - graphics.StringWidth(line);
        break;
      }
      const Points integerWidth =
          graphics.StringWidth(Substring(line, line.View().substr(0, position)));
      offset += available - integerWidth;
      offset = std::max<double>(offset, kLeastTextOffset);
      // The whole part in full is what counts; a fraction that does not fit is cut silently.
      if (offset + integerWidth <= text.Width()) suffix = string();
      break;
    }
    default: break;
  }
  // Text too wide for its room would get a negative offset and lose its beginning; with this floor
  // it is cut at the end instead.
  return std::max<double>(offset, kLeastTextOffset);
}

void CellListbox::PaintCellPicture(Graphics& graphics, const Rect& text, const CellEntry& cell,
                                   Points offset) {
  const DrawableRef image = ImageOf(cell.Picture());
  if (!image) return;
  const PixelsRect bounds = image->PixelBounds();
  const double width = bounds.Width();
  const double height = bounds.Height();
  const double x = std::round(text.left + offset + kPictureCentre - width / 2);
  // With a height of 20 and a picture 16 high, (21 - 16) / 2 = 2.5 rounds to 3 from a whole top:
  // an odd point goes above the picture.
  const double y = std::round(text.top + (text.Height() + 1 - height) / 2);
  image->DrawAtActualSize(graphics, Rect::FromSize(x, y, width, height));
}

}  // namespace vell
