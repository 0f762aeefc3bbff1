#include <string>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

double Seconds(const char* mode, int rows) {
  test::StartDisplay();
  test::ChildProcess child(test::OurProgram("fill_list", {mode, std::to_string(rows)}));
  return std::stod(child.ReadLine());
}

const Measurement kFirstPaint(
    "list box: 100,000 rows of four texts, first row to first paint", Unit::kSeconds,
    [] { return Seconds("vell", 100000); }, "a GtkTreeView over a GtkListStore",
    [] { return Seconds("bare", 100000); }, 1.0);

// Painting costs what is visible, whatever the number of rows.
const Measurement kRepaint(
    "list box: draw 100 times with 100,000 rows", Unit::kSeconds,
    [] { return Seconds("repaint", 100000); }, "the same with 100 rows",
    [] { return Seconds("repaint", 100); }, 1.5);

}  // namespace
}  // namespace bench
