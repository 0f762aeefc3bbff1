/*
 * Ties a list box to one text column of a SQLite table through a data control, and checks both
 * directions: the record shown selects a row, and a row picked or edited is written to the record.
 * The setup adds the rows and names the data source before it gives the control its database, so
 * the first record finds its row waiting. The tests then move between records with the navigator's
 * buttons and read the table back with a query.
 */
#include "tests/services/database/sqlite_fixture.h"
#include "tests/support/flavours.h"
#include "tests/ui/databound/people_navigator.h"
#include "vell/data_control.h"
#include "vell/listbox.h"

namespace test {
namespace {

// Ann's "blue" differs in case from the list's "Blue", and Cy's team is empty; the expected rows 1
// and -1 rest on this.
constexpr char kPeople[] =
    "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, team TEXT);"
    "INSERT INTO people VALUES (1, 'Ann', 'blue'), (2, 'Bo', 'Green'), (3, 'Cy', '');";

// A list box of teams bound to the team of the record that a data control over the people shows.
class ListboxBindingTest : public ApplicationTest, public SQLiteEngine {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    LoadEngine();
    Oracle(kPeople);
    mWindow =
        OpenWindow({.base = "Window",
                    .bounds = {100, 100, 340, 200},
                    .controls = {PeopleNavigator("SELECT id, name, team FROM people ORDER BY id"),
                                 {.type = "Listbox",
                                  .name = "Teams",
                                  .bounds = {{10, 50, 200, 120}},
                                  .properties = {{"DataField", "team"}}}}});
    WaitUntilActive(mWindow);
    mNav = Member(mWindow, "Nav");
    mTeams = Member(mWindow, "Teams");
    for (const char* team : {"Red", "Blue", "Green"}) RuntimeListAddRow(mTeams, Str(team));
    // Type 3 makes the cells editable, which the editing test needs.
    listColumnTypeSetter(mTeams, 0, 3);
    ListboxDataSourceSetter(mTeams, 0, Str("Nav"));
    mDatabase = Connect();
    DataControlDBSetter(mNav, 0, mDatabase);
  }

  void TearDown() override {
    // The window is let go while the connection that its data control uses is still open.
    mWindow = nullptr;
    if (mDatabase) databaseClose(mDatabase);
    mDatabase = nullptr;
    ApplicationTest::TearDown();
  }

  // The buttons are as wide as the strip is high: first, previous, then next and last.
  Spot Button(int index) {
    // The centres of buttons 30 points wide.
    const int x[] = {15, 45, 255, 285};
    return At(mNav, x[index], 15);
  }

  Spot Row(int64_t row) {
    const int64_t height = ListGetRowHeight(mTeams, 0);
    // The middle of a row below the 1-point border, for a list without a heading or scrolling:
    // with rows 20 high, row 2 lies at 51.
    return At(mTeams, 40, static_cast<int>(1 + row * height + height / 2));
  }

  std::string Teams() { return Oracle("SELECT team FROM people ORDER BY id;"); }

  Object mWindow;
  RuntimeObject* mNav = nullptr;
  RuntimeObject* mTeams = nullptr;
  Object mDatabase;
};

TEST_F(ListboxBindingTest, SelectsTheRowOfEachRecordIgnoringCaseAndNoneForAnEmptyText) {
  EXPECT_EQ(listSelectionGetter(mTeams, 0), 1);
  Click(Button(2));
  RunUntil([&] { return DataControlRow(mNav) == 2; });
  EXPECT_EQ(listSelectionGetter(mTeams, 0), 2);
  Click(Button(2));
  RunUntil([&] { return DataControlRow(mNav) == 3; });
  EXPECT_EQ(listSelectionGetter(mTeams, 0), -1);
  // Browsing writes nothing: "blue" has not become the list's "Blue".
  EXPECT_EQ(Teams(), "blue\nGreen\n\n");
}

TEST_F(ListboxBindingTest, SavesTheRowThatTheUserPicksAndTheTextThatTheyEditIntoIt) {
  Click(Row(0));
  RunUntil([&] { return listSelectionGetter(mTeams, 0) == 0; });
  Click(Button(2));
  RunUntil([&] { return DataControlRow(mNav) == 2; });
  // The pick is in the table once the control has moved on to the next record.
  EXPECT_EQ(Teams(), "Red\nGreen\n\n");

  // Bo's team is the third row: its text is edited in place and goes into his record.
  listEditCell(mTeams, 2, 0);
  WaitUntilOnScreen(Own(listActiveCellGetter(mTeams, 0)));
  // Selects the old text so that the typing replaces it.
  PressKeys("ctrl+a");
  TypeText("Teal");
  PressKeys("Return");
  RunUntil([&] { return Take(listGetCell(mTeams, 2, 0)) == "Teal"; });
  Click(Button(1));
  RunUntil([&] { return DataControlRow(mNav) == 1; });
  EXPECT_EQ(listSelectionGetter(mTeams, 0), 0);
  EXPECT_EQ(Teams(), "Red\nTeal\n\n");
}

// An empty data source unbinds the list: the records no longer choose its row.
TEST_F(ListboxBindingTest, LeavesItsDataControlWhenTheDataSourceIsEmptied) {
  EXPECT_EQ(listSelectionGetter(mTeams, 0), 1);
  ListboxDataSourceSetter(mTeams, 0, Str(""));
  Click(Button(2));
  RunUntil([&] { return DataControlRow(mNav) == 2; });
  EXPECT_EQ(listSelectionGetter(mTeams, 0), 1);
  Click(Row(0));
  RunUntil([&] { return listSelectionGetter(mTeams, 0) == 0; });
  Click(Button(1));
  RunUntil([&] { return DataControlRow(mNav) == 1; });
  EXPECT_EQ(listSelectionGetter(mTeams, 0), 0);
  // The click on "Red" selected its row but never reached Ann's record.
  EXPECT_EQ(Teams(), "blue\nGreen\n\n");
}

}  // namespace
}  // namespace test
