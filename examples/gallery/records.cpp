// A data control, the strip that walks the records of a query, with a field bound to one of its
// columns. The gallery loads no database engine, so the strip shows no record and its buttons stay
// disabled.

#include "examples/gallery/exhibits.h"

namespace gallery {

ControlDesign Records(Cell cell) {
  return Group(cell, "Records",
               {{.type = "DataControl",
                 .name = "Navigator",
                 .bounds = cell.Row(34, 30),
                 .properties = {{"Caption", "People"}, {"TableName", "people"}, {"Bold", true}}},
                {.type = "DesktopLabel",
                 .name = "NameLabel",
                 .bounds = cell.Row(78, 20),
                 .properties = {{"Caption", "Name:"}}},
                {.type = "TextField",
                 .name = "PersonName",
                 .bounds = cell.Row(100, 26),
                 .properties = {{"DataSource", "Navigator"}, {"DataField", "name"}}}});
}

}  // namespace gallery
