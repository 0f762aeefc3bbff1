// The rows and cells of a run-time list box.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/object/handle.h"
#include "core/string/string.h"
#include "graphics/geometry/units.h"

namespace vell {

// Cell and column types.
inline constexpr uint8_t kCellTypeCheckBox = 2;

// The sides of a cell, in the order in which borders are numbered.
enum class CellSide : uint8_t { kTop = 0, kLeft = 1, kBottom = 2, kRight = 3 };

// What few cells have, kept aside until a cell is given one of them.
struct CellExtras {
  ObjectHandle picture;  // the row's picture when the cell is the row's column-0 cell
  ObjectHandle tag;
  string helpTag;
  ObjectHandle borderColor;  // a Color object, or Nil
  Points alignmentOffset = 0;
  std::array<int32_t, 4> borders{};  // a style per CellSide; 0 takes the grid line style
};

// One cell that has been given content. A row's cells form a chain in the order in which they were
// made, which need not be the order of their columns.
struct CellEntry {
  explicit CellEntry(uint8_t cellColumn) : column(cellColumn) {}

  const CellExtras* Extras() const { return extras.get(); }
  CellExtras& MutableExtras() {
    if (!extras) extras = std::make_unique<CellExtras>();
    return *extras;
  }
  Points AlignmentOffset() const { return extras ? extras->alignmentOffset : Points(0); }

  // The text as a String, Nil when empty.
  string Text() const { return text.empty() ? string() : string(text, kEncodingUTF8); }
  void SetText(const string& value) {
    if (value.IsEmpty()) return text.clear();
    text.assign(value.ToUTF8().View());
  }
  RuntimeObject* Picture() const { return extras ? extras->picture.Get() : nullptr; }
  RuntimeObject* BorderColor() const { return extras ? extras->borderColor.Get() : nullptr; }
  int32_t Border(CellSide side) const {
    return extras ? extras->borders[static_cast<size_t>(side)] : 0;
  }

  std::unique_ptr<CellEntry> next;
  // Its UTF-8 bytes, kept in the cell: most cells' texts are short, and a String of its own would
  // more than double what a row costs.
  std::string text;
  std::unique_ptr<CellExtras> extras;
  int32_t checkState = 0;  // 0 unchecked, 1 checked, 2 indeterminate
  int32_t alignment = 0;   // 0 takes the column's
  uint16_t textSize = 0;   // 0 takes the list's
  uint8_t column;
  uint8_t styleBits = 0;  // kTextBold, kTextItalic, kTextUnderline
  uint8_t cellType = 0;   // 0 takes the column's
};

// A rectangle kept in a row, small since every row has one.
struct CompactRect {
  float top = 0;
  float left = 0;
  float bottom = 0;
  float right = 0;
};

// A number for each row made, by which rows are told apart while a handler runs: a new row may
// take over the address of one that the handler deleted. Rows are made on the main thread only.
inline uint32_t NextRowSerial() {
  static uint32_t sLast = 0;
  return ++sLast;
}

// One row. Every row has at least its column-0 cell.
struct RowEntry {
  RowEntry(std::unique_ptr<CellEntry> first, int16_t rowDepth, int16_t rowFolderState)
      : firstCell(std::move(first)), depth(rowDepth), folderState(rowFolderState) {}

  // The cell of a column, or null.
  CellEntry* FindCell(int64_t column) const {
    for (CellEntry* cell = firstCell.get(); cell; cell = cell->next.get()) {
      if (cell->column == column) return cell;
    }
    return nullptr;
  }

  // Appends a cell for a column that has none yet.
  CellEntry& AppendCell(uint8_t column) {
    std::unique_ptr<CellEntry>* link = &firstCell;
    while (*link) link = &(*link)->next;
    *link = std::make_unique<CellEntry>(column);
    return **link;
  }

  bool IsFolder() const { return folderState != -1; }
  bool IsExpanded() const { return folderState > 0; }

  std::unique_ptr<CellEntry> firstCell;
  ObjectHandle rowTag;
  // Where the disclosure triangle was last painted, relative to the cell's top-left corner less
  // the row's indentation.
  CompactRect disclosureRect;
  int16_t depth;
  int16_t folderState;  // -1 plain, 0 collapsed folder, 1 expanded folder
  uint32_t serial = NextRowSerial();
};

// The rows of a list in order. An insert leaves a gap behind the row that it placed, so that the
// next one there, as when an expanding folder gets its children one by one, moves no other rows.
class RowStore {
 public:
  using Row = std::unique_ptr<RowEntry>;

  size_t size() const { return mRows.size() - mGapLength; }
  bool empty() const { return size() == 0; }
  const Row& operator[](size_t index) const { return mRows[Place(index)]; }

  void Insert(size_t index, Row row) {
    ++mChanges;
    if (mGapLength == 0 && index == mRows.size()) return mRows.push_back(std::move(row));
    MoveGapTo(index);
    if (mGapLength == 0) {
      // Room for as many again as half the rows, which makes each insert cost a constant time.
      std::vector<Row> room(std::max<size_t>(16, mRows.size() / 2));
      mRows.insert(mRows.begin() + static_cast<ptrdiff_t>(index),
                   std::make_move_iterator(room.begin()), std::make_move_iterator(room.end()));
      mGapLength = room.size();
    }
    mRows[mGapStart++] = std::move(row);
    --mGapLength;
  }
  void push_back(Row row) { Insert(size(), std::move(row)); }

  // The rows without a gap, for whatever works on a range of them.
  std::vector<Row>& Flat() {
    ++mChanges;
    if (mGapLength) {
      const auto gap = mRows.begin() + static_cast<ptrdiff_t>(mGapStart);
      mRows.erase(gap, gap + static_cast<ptrdiff_t>(mGapLength));
      mGapLength = 0;
    }
    return mRows;
  }
  std::vector<Row> TakeAll() { return std::exchange(Flat(), {}); }
  void clear() { TakeAll(); }

  // Counts whatever may have moved or replaced rows, so that a place found among them can be
  // known to hold.
  uint64_t Changes() const { return mChanges; }

 private:
  size_t Place(size_t index) const { return index < mGapStart ? index : index + mGapLength; }

  void MoveGapTo(size_t index) {
    const auto begin = mRows.begin();
    if (mGapLength == 0) {
      mGapStart = index;
    } else if (index < mGapStart) {
      std::move_backward(begin + static_cast<ptrdiff_t>(index),
                         begin + static_cast<ptrdiff_t>(mGapStart),
                         begin + static_cast<ptrdiff_t>(mGapStart + mGapLength));
    } else if (index > mGapStart) {
      std::move(begin + static_cast<ptrdiff_t>(mGapStart + mGapLength),
                begin + static_cast<ptrdiff_t>(index + mGapLength),
                begin + static_cast<ptrdiff_t>(mGapStart));
    }
    mGapStart = index;
  }

  std::vector<Row> mRows;  // with mGapLength empty places from mGapStart on
  size_t mGapStart = 0;
  size_t mGapLength = 0;
  uint64_t mChanges = 0;
};

}  // namespace vell
