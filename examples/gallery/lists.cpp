// A list box of folders that fill themselves when opened, with notes that can be edited in place,
// check boxes and prices lined up on their decimal points.

#include <array>

#include "examples/gallery/exhibits.h"
#include "vell/listbox.h"

namespace gallery {
namespace {

// The first three are cell types, the fourth is an alignment and the last is a grid line style, so
// kPlain and kHorizontalLines may both be 1.
constexpr int64_t kPlain = 1;
constexpr int64_t kCheckBox = 2;
constexpr int64_t kEditable = 3;
constexpr int64_t kAlignDecimal = 4;
constexpr int64_t kHorizontalLines = 1;

// Counted from 0, in the order of the headings in InitialValue and of ColumnWidths. A new column
// has to go into all three and into ColumnCount.
enum Column : int64_t { kName, kNote, kInStock, kPrice };

// The price is text, so "3" and "12.5" are shown as written, and only the column's alignment lines
// them up.
struct Item {
  const char* name;
  const char* note;
  bool inStock;
  const char* price;
};

struct Shelf {
  const char* name;
  std::array<Item, 3> items;
};

// Names must differ, because OpenShelf finds a shelf by its name and goes on after a match: two
// shelves of one name would both fill either folder.
constexpr Shelf kShelves[] = {
    {"Fruit",
     {{{"Apples", "Crisp", true, "1.20"},
       {"Pears", "Soft", false, "0.95"},
       {"Plums", "Ripe in a week", true, "12.5"}}}},
    {"Vegetables",
     {{{"Leeks", "For the soup", true, "2.10"},
       {"Beans", "Runner", true, "0.8"},
       {"Kale", "Curly", false, "3"}}}},
    {"Herbs",
     {{{"Basil", "On the sill", true, "1.75"},
       {"Sage", "Dried", true, "0.6"},
       {"Thyme", "Lemon thyme", false, "1.05"}}}},
};

// Adds only the folders. Their items come from OpenShelf.
void FillShelves(RuntimeObject* list) {
  listColumnTypeSetter(list, kNote, kEditable);
  listColumnTypeSetter(list, kInStock, kCheckBox);
  listColumnAlignmentSetter(list, kPrice, kAlignDecimal);
  listColumnAlignmentOffsetSetter(list, kPrice, -40);
  for (const Shelf& shelf : kShelves) {
    RuntimeListAddParent(list, Str(shelf.name));
    // The whole column was made check boxes above, so each folder's own cell is set back to plain.
    listCellTypeSetter(list, ListboxLastAddedRowIndexGetter(list, 0), kInStock, kPlain);
  }
  // Row 0, Fruit, exists only after the loop.
  listSetExpanded(list, 0, true);
}

// Rows added while a folder opens become its children.
void OpenShelf(RuntimeObject* list, int64_t row) {
  // The row number is no index into kShelves, since open folders push later ones down: with Fruit
  // open, Vegetables is row 4, not 1.
  const std::string name = Take(listGetCell(list, row, kName));
  for (const Shelf& shelf : kShelves) {
    if (name != shelf.name) continue;
    for (const Item& item : shelf.items) {
      RuntimeListAddRow(list, Str(item.name));
      // Children go in below their folder, not at the end of the list, so the row has to be asked
      // for after each addition.
      const int64_t added = ListboxLastAddedRowIndexGetter(list, 0);
      listSetCell(list, added, kNote, Str(item.note));
      listCellCheckSetter(list, added, kInStock, item.inStock);
      listSetCell(list, added, kPrice, Str(item.price));
    }
  }
}

// A note was edited in place, or a check box ticked, which holds no text.
void AnnounceEdit(RuntimeObject* list, int64_t row, int64_t column) {
  const std::string name = Take(listGetCell(list, row, kName));
  if (column == kInStock) {
    return Announce(list,
                    name + (listCellCheckGetter(list, row, column) ? ": in stock" : ": sold out"));
  }
  Announce(list, name + ": " + Take(listGetCell(list, row, column)));
}

}  // namespace

ControlDesign Lists(Cell cell) {
  return Group(
      cell, "Lists",
      {{.type = "VozedadArozEzu",
        .name = "Larder",
        .bounds = cell.Row(30, cell.height - 44),
        .properties = {{"ColumnCount", 4},
                       {"ColumnWidths", "35%, 35%, 15%, *"},
                       {"HasHeading", true},
                       {"Hierarchical", true},
                       {"GridLineStyle", kHorizontalLines},
                       {"InitialValue", "Shelf\tNote\tIn stock\tPrice"}},
        .handlers = {
            {"Opening", FillShelves}, {"RowExpanded", OpenShelf}, {"CellAction", AnnounceEdit}}}});
}

}  // namespace gallery
