/*
 * Keeps what the columns of a list share: headings, alignment, sort direction, the header pane and
 * above all the widths. A width exists twice, as an expression (percent, points or a share marked
 * with an asterisk) and as actual points. ComputeColumnWidths turns expressions into points,
 * ComputeColumnEdges turns points into positions, and the header is updated last because it shows
 * the result. A width set in points goes the other way: it marks its expression stale, and the
 * getter rewrites the text when it is next read. Shares are the exception, since they have meaning
 * only relative to each other and are rewritten together at once.
 */
#include "ui/listbox/common_listbox.h"

#include <algorithm>
#include <limits>

#include "base/saturate.h"
#include "core/exception/exception_classes.h"
#include "core/exception/raise.h"
#include "core/string/number_strings.h"
#include "core/string/string_functions.h"
#include "graphics/surface/drawable_cairo.h"
#include "ui/listbox/list_box_header.h"
#include "vell/number.h"

namespace vell {
namespace {

// The height of a header of automatic height follows the list's text size alone, and all lists
// share it.
struct AutomaticHeaderHeight {
  // Serves as the answer for as long as no graphics could be had to measure with.
  Points height = 23;
  // Differs from a real text size, so the first call measures.
  float textSize = -1;
  bool isStale = true;
};

AutomaticHeaderHeight& TheAutomaticHeaderHeight() {
  static AutomaticHeaderHeight cache;
  return cache;
}

constexpr Points kHeaderPadding = 10;

void RaiseUnsupportedFormat(const string& message) {
  RaiseExceptionWithMessage(UnsupportedFormatExceptionClass, message);
}

void RaiseUnrecognized(const string& text) {
  RaiseUnsupportedFormat(string("Unrecognized expression '", kEncodingASCII) + text +
                         string("'", kEncodingASCII));
}

}  // namespace

CommonListbox::CommonListbox(SubPane* parent, int32_t panelIndex, const Rect& bounds)
    : SubPane(parent, bounds, panelIndex) {
  // 1 rather than 0, because PressHeader does not let a column with direction 0 become the sorted
  // one.
  mSortDirections.fill(1);
  for (ColumnInfo& column : mColumns) {
    column.minWidthExpression = string("0", kEncodingASCII);
    // A negative maximum means that there is no maximum.
    column.maxWidthExpression = string("-1", kEncodingASCII);
  }
  // Until widths are computed, the first column takes the whole list.
  mColumns[0].widthActual = bounds.Width();
  SetBorder(true);
}

CommonListbox::~CommonListbox() = default;

void CommonListbox::Close() {
  HideHeader();
  SubPane::Close();
}

void CommonListbox::SetBounds(const Rect& bounds, BoundsOptions options) {
  // Comes first, because HeaderRect reads the new mBounds and the shares are divided from the new
  // list width.
  SubPane::SetBounds(bounds, options);
  if (mHeader) mHeader->SetBounds(HeaderRect(), options);
  if (IsInShareMode()) ComputeColumnWidths();
}

void CommonListbox::MouseExit() {
  if (!mHeader || !mHeader->IsMouseInside()) return;
  // The flag is cleared before the call, so the header is already marked as left when its own
  // MouseExit runs.
  mHeader->SetMouseInside(false);
  mHeader->MouseExit();
}

void CommonListbox::SetColumnsResizable(bool resizable) {
  for (ColumnInfo& column : mColumns) column.userResizable = resizable;
}

void CommonListbox::SetColumnResizable(int64_t column, bool resizable) {
  MutableColumn(column).userResizable = resizable;
}

void CommonListbox::SetBorder(bool hasBorder) {
  mHasBorder = hasBorder;
  // The top and left insets are one point smaller than the bottom and right ones, so the content
  // overlaps the border's inner point on those two sides.
  const Points near = hasBorder ? kListBorderWidth - 1 : 0.0;
  const Points far = hasBorder ? kListBorderWidth : Points(0);
  mInsetTop = near;
  mInsetLeft = near;
  mInsetBottom = far;
  mInsetRight = far;
  LayoutChanged();
  // HeaderRect depends on the insets, so a header in use has to move with them.
  if (mHasHeading) UpdateHeader();
  Invalidate(true);
}

Points CommonListbox::GetHeaderHeight() {
  // A negative height stands for automatic; zero is a height like any other.
  if (mHeaderHeight >= 0) return mHeaderHeight;
  AutomaticHeaderHeight& cache = TheAutomaticHeaderHeight();
  if (GetTextSize() != cache.textSize) cache.isStale = true;
  if (!cache.isStale) return cache.height;
  cache.textSize = GetTextSize();
  // A surface of one point is enough, since it is used for measuring text and not for drawing.
  const auto drawable =
      std::make_shared<DrawableCairo>(1, 1, AlphaChannel::kPresent, Mutability::kMutable);
  const GraphicsRef graphics = drawable->IsValid() ? drawable->NewGraphics() : nullptr;
  // The cache stays stale here, so the next call tries to measure again.
  if (!graphics) return cache.height;
  graphics->SetTextSize(cache.textSize);
  cache.height = graphics->TextHeight() + kHeaderPadding;
  cache.isStale = false;
  return cache.height;
}

void CommonListbox::SetHeaderHeight(Points height) {
  mHeaderHeight = height;
  // The bounds are the same as before, so the call is forced; it is what gives the header its new
  // rectangle.
  SetBounds(mBounds, {.force = true});
  InvalidateCell(-1, -1);
}

void CommonListbox::HideHeader() {
  if (mHeader) mHeader->SetVisible(false);
}

// A list shorter than its header shows the part of it that fits: the header is a pane of its own,
// which would cover whatever lies below the list.
Rect CommonListbox::HeaderRect() {
  // The height counts from the list's outer edge, so the top inset is part of it. For a header of
  // 23 in a list 10 high with a bottom inset of 1, the bottom lies 9 below the list's top; the
  // maximum below keeps the height from going negative.
  const Points top = mBounds.top + mInsetTop;
  const Points bottom =
      std::min<double>(mBounds.top + GetHeaderHeight(), mBounds.bottom - mInsetBottom);
  return Rect::FromEdges(mBounds.left + mInsetLeft, top, GetListRect().right,
                         std::max<double>(bottom, top));
}

// Creates the header when it is first needed; later calls move and repaint that same pane. With no
// columns it is hidden and mHasHeading is cleared, so the other setters stop updating it.
void CommonListbox::UpdateHeader() {
  if (mColumnCount == 0) {
    mHasHeading = false;
    if (mHeader) mHeader->SetVisible(false);
    return;
  }
  if (!mHeader) {
    mHeader = NewListBoxHeader(*this, GetPanelIndex(), HeaderRect(), this);
  } else {
    mHeader->SetBounds(HeaderRect());
    mHeader->Invalidate(false);
  }
  mHasHeading = true;
  mHeader->SetVisible(true);
}

// Column -1 gives the headings of the list's columns joined by tabs, the form that SetHeading
// takes for -1. Other columns out of range give an empty string.
string CommonListbox::GetHeading(int64_t column) const {
  if (column < -1 || column >= kMaxListColumns) return {};
  if (column >= 0) return mHeadings[Index(column)];
  string joined;
  for (int64_t i = 0; i < mColumnCount; ++i) {
    if (!joined.IsEmpty()) joined.AppendBytes("\t");
    joined.Append(mHeadings[Index(i)]);
  }
  return joined;
}

void CommonListbox::SetHeading(int64_t column, const string& text) {
  if (column < -1 || column >= kMaxListColumns) return;
  const auto give = [this](int64_t index, string heading) {
    // An empty heading becomes the column's number, counted from 0: "A", an empty field and "C"
    // give the headings A, 1 and C.
    if (heading.IsEmpty()) heading = FormatLong(index);
    mHeadings[Index(index)] = std::move(heading);
  };
  if (column >= 0) {
    give(column, text);
  } else {
    const string line = nthField(text, string("\r", kEncodingASCII), 1);
    const string tab("\t", kEncodingASCII);
    const int64_t count = std::min<int64_t>(mColumnCount, kMaxListColumns);
    // nthField counts from 1, columns from 0.
    for (int64_t i = 0; i < count; ++i) give(i, nthField(line, tab, i + 1));
  }
  if (mHasHeading) {
    ComputeColumnEdges();
    UpdateHeader();
  }
}

int32_t CommonListbox::GetHeaderType(int64_t column) const {
  return column >= 0 && column < kMaxListColumns ? Column(column).headerType : 0;
}

void CommonListbox::SetHeaderType(int64_t column, int32_t type) {
  if (column < -1 || column >= kMaxListColumns) return;
  if (column >= 0) {
    MutableColumn(column).headerType = type;
  } else {
    for (int64_t i = 0; i < std::min<int64_t>(mColumnCount, kMaxListColumns); ++i) {
      MutableColumn(i).headerType = type;
    }
  }
  if (mHasHeading) UpdateHeader();
}

// The two setters below pass the value that they do not change through here, so the redrawing is
// done in one place.
void CommonListbox::SetColumnAlignment(int64_t column, int32_t alignment, Points offset) {
  if (column < 0 || column >= kMaxListColumns) return;
  MutableColumn(column).alignment = alignment;
  MutableColumn(column).alignmentOffset = offset;
  InvalidateColumn(column);
  if (mHasHeading) UpdateHeader();
}

void CommonListbox::SetColumnAlignment(int64_t column, int32_t alignment) {
  if (column < 0 || column >= kMaxListColumns) return;
  SetColumnAlignment(column, alignment, Column(column).alignmentOffset);
}

void CommonListbox::SetColumnAlignmentOffset(int64_t column, Points offset) {
  if (column < 0 || column >= kMaxListColumns) return;
  SetColumnAlignment(column, Column(column).alignment, offset);
}

void CommonListbox::PressHeader(int64_t column) {
  const bool isColumn = column >= 0 && column < mColumnCount;
  if (column != mSortedColumn) {
    // A column with direction 0 ignores the press entirely: the sorted column stays and
    // HeaderPressed is not called. A column that is already the sorted one skips this test.
    if (isColumn && mSortDirections[Index(column)] == 0) return;
    mSortedColumn = column;
  }
  if (mHeader) mHeader->SetSortColumn(Saturate<int32_t>(column));
  // A column outside the list, such as -1, still replaces the sorted column above, but raises no
  // press.
  if (isColumn) HeaderPressed(column);
}

void CommonListbox::SetColumnSortDirection(int64_t column, int32_t direction, bool force) {
  if (column < 0 || column >= kMaxListColumns) return;
  // With force set, an unchanged direction still repaints the header.
  if (!force && mSortDirections[Index(column)] == direction) return;
  mSortDirections[Index(column)] = direction;
  if (mHeader) mHeader->Invalidate(true);
}

// Works in two passes. The first evaluates each expression from left to right and adds up the
// shares; the second divides what the other columns left over among the shares, which is not known
// until all columns have been seen.
void CommonListbox::ComputeColumnWidths() {
  const Points total = ListWidth();
  double remaining = total;
  double remainingMin = total;
  double remainingMax = total;
  double shares = 0;
  double minShares = 0;
  double maxShares = 0;
  const int64_t count = std::min<int64_t>(mColumnCount, kMaxListColumns);
  for (int64_t i = 0; i < count; ++i) {
    const int64_t left = count - i;
    ColumnInfo& column = MutableColumn(i);
    column.widthActual =
        EvaluateWidthExpression(total, GetWidthExpression(i), remaining, left, shares);
    column.minWidthActual =
        EvaluateWidthExpression(total, GetMinWidthExpression(i), remainingMin, left, minShares);
    const string maximum = GetMaxWidthExpression(i);
    // A negative maximum is not evaluated, so it takes nothing from the running total for the
    // maximums.
    column.maxWidthActual =
        StringVal(maximum.Get()) >= 0
            ? EvaluateWidthExpression(total, maximum, remainingMax, left, maxShares)
            : Points(-1);
  }
  // The slot after the last column takes the width that is left over.
  if (count < kMaxListColumns) {
    ColumnInfo& filler = MutableColumn(count);
    filler.widthActual = remaining;
    filler.minWidthActual = 0;
    filler.maxWidthActual = -1;
  }

  mStarTotal = shares;
  // Columns that take more than the list's width leave nothing to share, not a negative width.
  const double perShare = shares > 0 ? std::max(remaining, 0.0) / shares : 0;
  if (shares != 0) {
    for (int64_t i = 0; i < count; ++i) {
      remaining = std::max(remaining, 0.0);
      double weight = 0;
      if (ParseWidthExpression(GetWidthExpression(i), weight) != WidthKind::kShare) continue;
      // Each share gets whole points. With 100 points for three columns of "1*", the first two get
      // 33 and the last gets the remaining 34, while mLastStarWidth keeps its plain share of 33.
      const Points width = Saturate<int32_t>(weight * perShare);
      if (i + 1 < count) {
        MutableColumn(i).widthActual = width;
      } else {
        mLastStarWidth = width;
        MutableColumn(i).widthActual = remaining;
      }
      remaining -= width;
    }
  }
  ComputeColumnEdges();
  // The qualified name calls this class's version, even if a derived list overrides it.
  if (mHasHeading) CommonListbox::UpdateHeader();
}

void CommonListbox::ComputeColumnEdges() {
  if (mColumnCount == 0) return;
  // Scrolling moves the edges themselves: with the list's left at 0 and a scroll of 30, a first
  // column of 50 runs from -30 to 20 and the next one starts at 20.
  Points x = GetListRect().left - mScrollX;
  for (ColumnInfo& column : mColumns) {
    column.left = x;
    x += column.widthActual;
    column.right = x;
  }
}

// Brings a stale text up to date from the actual width and keeps its unit: 50 points in a list 200
// wide turn a percentage into 25%. A single share cannot be worked out from its own width, so it
// becomes shareText. The member pointers let the width, minimum and maximum use the same code.
string CommonListbox::RebuildExpression(int64_t column, string ColumnInfo::*text,
                                        bool ColumnInfo::*stale, Points ColumnInfo::*actual,
                                        const char* shareText) {
  ColumnInfo& info = MutableColumn(column);
  if (info.*stale) {
    const Points value = info.*actual;
    switch (ClassifyWidthExpression(info.*text)) {
      case WidthKind::kPercent: {
        const Points total = ListWidth();
        // A list without width gives 0 percent instead of a division by zero.
        const double percent = total > 0 ? value * 100 / total : 0;
        info.*text = FormatWidthNumber(percent) + string("%", kEncodingASCII);
        break;
      }
      case WidthKind::kPoints:
        info.*text = FormatLong(Saturate<int64_t>(static_cast<double>(value)));
        break;
      case WidthKind::kShare: info.*text = string(shareText, kEncodingASCII); break;
      case WidthKind::kInvalid: break;
    }
    info.*stale = false;
  }
  return info.*text;
}

string CommonListbox::GetWidthExpression(int64_t column) {
  return RebuildExpression(column, &ColumnInfo::widthExpression, &ColumnInfo::widthStale,
                           &ColumnInfo::widthActual, "100%");
}

string CommonListbox::GetMinWidthExpression(int64_t column) {
  return RebuildExpression(column, &ColumnInfo::minWidthExpression, &ColumnInfo::minWidthStale,
                           &ColumnInfo::minWidthActual, "0");
}

string CommonListbox::GetMaxWidthExpression(int64_t column) {
  return RebuildExpression(column, &ColumnInfo::maxWidthExpression, &ColumnInfo::maxWidthStale,
                           &ColumnInfo::maxWidthActual, "100%");
}

bool CommonListbox::SetWidthExpression(int64_t column, const string& text) {
  double value = 0;
  const WidthKind kind = ParseWidthExpression(text, value);
  if (kind == WidthKind::kInvalid) {
    RaiseUnrecognized(text);
    return false;
  }
  double oldWeight = 0;
  // Reading through the getter also clears the stale flag; otherwise a later read would overwrite
  // the new text with one rebuilt from the width. The old weight must leave the total before the
  // new one enters: a total of 4 that swaps "2*" for "3*" becomes 5.
  if (ParseWidthExpression(GetWidthExpression(column), oldWeight) == WidthKind::kShare) {
    mStarTotal -= oldWeight;
  }
  ColumnInfo& info = MutableColumn(column);
  if (kind == WidthKind::kPercent) info.widthActual = Saturate<int32_t>(ListWidth() * value / 100);
  if (kind == WidthKind::kPoints) info.widthActual = value;
  if (kind == WidthKind::kShare) mStarTotal += value;
  info.widthExpression = text;
  // One new expression changes what is left for the shares, so all widths are computed again.
  if (IsInShareMode()) ComputeColumnWidths();
  return true;
}

bool CommonListbox::SetLimitExpression(int64_t column, const string& text, bool isMaximum) {
  double value = 0;
  const WidthKind kind = ParseWidthExpression(text, value);
  if (kind == WidthKind::kInvalid) {
    RaiseUnrecognized(text);
    return false;
  }
  // A limit has to be a width of its own, so a share is refused and the column keeps its old
  // limit.
  if (kind == WidthKind::kShare) {
    RaiseUnsupportedFormat(
        string(isMaximum ? "MaxWidthExpression" : "MinWidthExpression", kEncodingASCII) +
        string(" doesn't support the Asterisk ('*') format.", kEncodingASCII));
    return false;
  }
  ColumnInfo& info = MutableColumn(column);
  Points actual = kind == WidthKind::kPercent ? Points(Saturate<int32_t>(ListWidth() * value / 100))
                                              : Points(value);
  // Any negative maximum, such as -5, is stored as exactly -1, the value that ConstrainColumnWidth
  // compares with.
  if (isMaximum && StringVal(text.Get()) < 0) actual = -1;
  if (isMaximum) {
    info.maxWidthActual = actual;
    info.maxWidthExpression = text;
    info.maxWidthStale = false;
  } else {
    info.minWidthActual = actual;
    info.minWidthExpression = text;
    info.minWidthStale = false;
  }
  return true;
}

bool CommonListbox::SetMinWidthExpression(int64_t column, const string& text) {
  return SetLimitExpression(column, text, false);
}

bool CommonListbox::SetMaxWidthExpression(int64_t column, const string& text) {
  return SetLimitExpression(column, text, true);
}

void CommonListbox::SetColumnMinWidthActual(int64_t column, Points width) {
  MutableColumn(column).minWidthActual = width;
  MutableColumn(column).minWidthStale = true;
}

void CommonListbox::SetColumnMaxWidthActual(int64_t column, Points width) {
  MutableColumn(column).maxWidthActual = width;
  MutableColumn(column).maxWidthStale = true;
}

// Outside share mode the column just takes the width. In share mode its right neighbour pays for
// the change, so the sum stays the same: columns of 100 and 80 become 120 and 60 when the first is
// set to 120. The last column has no neighbour to pay and keeps its width, without a notification.
void CommonListbox::SetColumnWidthActual(int64_t column, Points width, bool notify) {
  if (!IsInShareMode()) {
    MutableColumn(column).widthActual = width;
    MutableColumn(column).widthStale = true;
  } else {
    const int64_t next = column + 1;
    if (next >= mColumnCount || next >= kMaxListColumns) return;
    ColumnInfo& info = MutableColumn(column);
    ColumnInfo& neighbour = MutableColumn(next);
    const Points change = width - info.widthActual;
    info.widthActual += change;
    neighbour.widthActual -= change;
    // The share of the last column is never less than nothing, whatever the rounding lent it.
    if (next == mColumnCount - 1) mLastStarWidth = std::max<double>(mLastStarWidth - change, 0);
    const bool isShare = ClassifyWidthExpression(info.widthExpression) == WidthKind::kShare;
    const bool isNextShare =
        ClassifyWidthExpression(neighbour.widthExpression) == WidthKind::kShare;
    // Share columns are not marked stale, because the rebuilt text would be a fixed percentage;
    // RewriteShareExpressions gives them new weights instead.
    if (!isShare) info.widthStale = true;
    if (!isNextShare) neighbour.widthStale = true;
    if (isShare || isNextShare) RewriteShareExpressions();
  }
  ComputeColumnEdges();
  if (mHasHeading) UpdateHeader();
  if (notify) ColumnResized(column, false);
}

// Each share becomes its width as a multiple of the narrowest share's.
void CommonListbox::RewriteShareExpressions() {
  const int64_t count = std::min<int64_t>(mColumnCount, kMaxListColumns);
  const auto shareWidth = [&](int64_t i) {
    // The last column's actual width includes the rounding remainder, which would creep into its
    // weight: 34 and 33 instead of two equal shares.
    return i == count - 1 ? mLastStarWidth : Column(i).widthActual;
  };
  double unit = std::numeric_limits<double>::infinity();
  for (int64_t i = 0; i < count; ++i) {
    if (ClassifyWidthExpression(Column(i).widthExpression) != WidthKind::kShare) continue;
    // A share without width cannot be the unit, as the others are divided by it. Widths of 50, 100
    // and 75 give the unit 50 and the weights 1, 2 and 1.5.
    if (shareWidth(i) > 0) unit = std::min(unit, static_cast<double>(shareWidth(i)));
  }
  // No share has any width, so dividing by 1 gives each of them the weight 0.
  if (unit == std::numeric_limits<double>::infinity()) unit = 1;
  for (int64_t i = 0; i < count; ++i) {
    if (ClassifyWidthExpression(Column(i).widthExpression) != WidthKind::kShare) continue;
    MutableColumn(i).widthExpression =
        FormatWidthNumber(shareWidth(i) / unit) + string("*", kEncodingASCII);
  }
}

// Corrects a proposed width in place and tells which limit it met. Both bounds start at the
// proposed width, so a bound that no rule moved changes nothing at the end.
WidthLimit CommonListbox::ConstrainColumnWidth(int64_t column, Points& width, Points mouseX) {
  const ColumnInfo& info = Column(column);
  Points low = width;
  Points high = width;
  WidthLimit limit = WidthLimit::kFree;
  if (width <= info.minWidthActual) {
    low = info.minWidthActual;
    limit = WidthLimit::kAtMinimum;
  } else if (info.maxWidthActual != -1 && width >= info.maxWidthActual) {
    high = info.maxWidthActual;
    limit = WidthLimit::kAtMaximum;
  }

  const int64_t next = column + 1;
  if (IsInShareMode() && next < mColumnCount && next < kMaxListColumns) {
    const ColumnInfo& neighbour = Column(next);
    const bool isLast = next == mColumnCount - 1;
    const Points nextWidth = isLast ? mLastStarWidth : neighbour.widthActual;
    // What the neighbour would keep. With widths of 100 and 80 and a neighbour's minimum of 30, a
    // proposed 160 leaves it 20, so the column stops at 100 + 80 - 30 = 150.
    const Points newNext = nextWidth + (info.widthActual - width);
    if (newNext <= 0 || newNext <= neighbour.minWidthActual) {
      // The neighbour gives up to what it has beyond its minimum. The last column has, besides its
      // share, what the rounding of the shares left over.
      const Points highNext = info.widthActual + neighbour.widthActual - neighbour.minWidthActual;
      high = std::min<double>(high, highNext);
      limit = WidthLimit::kAtMaximum;
    } else if (neighbour.maxWidthActual != -1 && newNext >= neighbour.maxWidthActual) {
      // The neighbour cannot grow past its maximum, so this column cannot shrink further: with
      // 100, 80 and a maximum of 120 it stops at 60.
      low = std::max<double>(low, info.widthActual + nextWidth - neighbour.maxWidthActual);
      limit = WidthLimit::kAtMinimum;
    }
    const Rect area = GetListRect();
    // A pointer outside the list has its overshoot taken back: 15 points beyond the left edge add
    // 15 to the width, and 10 beyond the right edge take off 9.
    if (mouseX <= area.left) {
      width += area.left - mouseX;
      limit = WidthLimit::kAtMinimum;
    } else if (mouseX > area.right) {
      width -= (mouseX - area.right) - 1;
      limit = WidthLimit::kAtMaximum;
    }
  }
  // Applied last, so the bounds also hold for a width that the pointer correction changed.
  if (limit == WidthLimit::kAtMinimum) width = std::max<double>(width, low);
  if (limit == WidthLimit::kAtMaximum) width = std::min<double>(width, high);
  return limit;
}

}  // namespace vell
