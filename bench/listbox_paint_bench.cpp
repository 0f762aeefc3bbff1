/*
 * Compares a list box with a bare GtkTreeView by running the separate program fill_list for each
 * figure. The first argument picks the workload and the side, the second the number of rows, and
 * the first line that the child prints is the figure.
 */
#include <string>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

// What the program prints: seconds, or bytes.
double Figure(const char* mode, int rows) {
  test::StartDisplay();
  test::ChildProcess child(test::OurProgram("fill_list", {mode, std::to_string(rows)}));
  // Text that does not start with a number makes std::stod throw. The runner catches that, so only
  // this repetition is lost.
  return std::stod(child.ReadLine());
}

const Measurement kFirstPaint(
    "list box: 100,000 rows of four texts, first row to first paint", Unit::kSeconds,
    [] { return Figure("vell", 100000); }, "a GtkTreeView over a GtkListStore",
    [] { return Figure("bare", 100000); }, 1.0);

const Measurement kScrolling(
    "list box: scroll 400 pages down 100,000 rows, each drawn", Unit::kSeconds,
    [] { return Figure("scroll", 100000); }, "a GtkTreeView over a GtkListStore",
    [] { return Figure("scroll-bare", 100000); }, 1.5);

// The target is the highest ratio that still passes: 30 MiB against 20 MiB gives 1.5, which is not
// marked as missed.
const Measurement kMemory(
    "list box: heap growth for 100,000 rows of four texts, to the first paint", Unit::kBytes,
    [] { return Figure("memory", 100000); }, "a GtkTreeView over a GtkListStore",
    [] { return Figure("memory-bare", 100000); }, 1.5);

// Painting costs what is visible, whatever the number of rows.
const Measurement kRepaint(
    "list box: draw 100 times with 100,000 rows", Unit::kSeconds,
    [] { return Figure("repaint", 100000); }, "the same with 100 rows",
    [] { return Figure("repaint", 100); }, 1.5);

}  // namespace
}  // namespace bench
