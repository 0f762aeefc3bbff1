/*
 * Drives a data control by its buttons and its commands over a SQLite table, and compares what the
 * bound fields show, which row the control reports and what the table holds. The main fixture
 * creates the table, opens a window with a navigator, a text field and a check box, and sets the
 * database last, which fills the fields. Handlers passed in as the window opens log, refuse, raise
 * or close the window in the middle of a command. The caption tests need no database: they compare
 * the strip's pixels with the same text drawn into a picture.
 */
#include "vell/data_control.h"

#include "standin/pictures.h"
#include "tests/services/database/sqlite_fixture.h"
#include "tests/support/event_log.h"
#include "tests/support/flavours.h"
#include "tests/support/pixels.h"
#include "tests/ui/databound/people_navigator.h"
#include "vell/check_box.h"
#include "vell/control.h"
#include "vell/data_binding.h"
#include "vell/encoding.h"
#include "vell/exception.h"
#include "vell/graphics.h"
#include "vell/label.h"
#include "vell/popup_menu.h"
#include "vell/text_field.h"
#include "vell/theme_colors.h"
#include "vell/window.h"

namespace test {
namespace {

// The ids are given, so the first record that a test adds gets id 4. The texts in active differ in
// kind: '1' and 't' show as checked, 'no' as unchecked.
constexpr char kPeople[] =
    "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, active TEXT);"
    "INSERT INTO people VALUES (1, 'Ann', '1'), (2, 'Bo', 't'), (3, 'Cy', 'no');";

// Plain functions serve as handlers and cannot capture, so what they count and note lives here.
// SetUp resets it, as tests in one process share it.
int64_t gValidations = 0;
std::vector<int64_t> gRepositions;
// Answering true to a move event takes the place of the move, so the record stays.
bool KeepTheRecord(RuntimeObject*) { return true; }
void NoteReposition(RuntimeObject*, int64_t row) { gRepositions.push_back(row); }
// Set to make the next handler below close its window.
bool gStrike = false;
void CloseItsWindow(RuntimeObject* self) {
  // The flag is cleared before the close, so a handler that runs again while the window closes
  // does not close it twice. Own holds the window until the call returns.
  if (std::exchange(gStrike, false)) RuntimeCloseWindow(Own(controlWindowGetter(self, 0)));
}
void CloseItsWindowAt(RuntimeObject* self, int64_t) { CloseItsWindow(self); }
// True from a Validate handler refuses the change. The count shows how often it was asked.
bool RefuseEveryChange(RuntimeObject*, int64_t) {
  ++gValidations;
  return true;
}

// A window with a data control over the people and a text field bound to their names.
class DataControlTest : public ApplicationTest, public SQLiteEngine {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    LoadEngine();
    // Oracle does not depend on mDatabase: it works here before there is a connection, and in one
    // test after that connection was closed.
    Oracle(kPeople);
    gValidations = 0;
    gRepositions.clear();
    gStrike = false;
  }

  // The engine goes without the slots named.
  void ShowPeople(std::vector<Handler> handlers = {}, const char* leaveEmpty = "",
                  std::vector<Handler> nameHandlers = {},
                  std::vector<Handler> activeHandlers = {}) {
    mWindow = OpenWindow(
        {.base = "Window",
         .bounds = {100, 100, 340, 160},
         .controls = {
             PeopleNavigator("SELECT id, name, active FROM people ORDER BY id",
                             std::move(handlers)),
             {.type = "TextField",
              .name = "Name",
              .bounds = {{10, 50, 200, 28}},
              .properties = {{"DataSource", "Nav"}, {"DataField", "name"}},
              .handlers = std::move(nameHandlers)},
             {.type = "CheckBox",
              .name = "Active",
              .bounds = {{220, 50, 100, 28}},
              .properties = {{"Caption", "Active"}, {"DataSource", "Nav"}, {"DataField", "active"}},
              .handlers = std::move(activeHandlers)},
             {.type = "PushButton",
              .name = "Act",
              .bounds = {{10, 90, 100, 30}},
              .properties = {{"Caption", "Act"}}}}});
    WaitUntilActive(mWindow);
    mNav = Member(mWindow, "Nav");
    mName = Member(mWindow, "Name");
    mDatabase = Connect(leaveEmpty);
    // Setting the database runs the query at once, so the first record shows when this returns.
    // The controls are looked up before that, because handlers may use mNav.
    DataControlDBSetter(mNav, 0, mDatabase);
  }

  void TearDown() override {
    // The window is let go before its database is closed. The database is still null when a test
    // ended before it connected, hence the check.
    mWindow = nullptr;
    if (mDatabase) databaseClose(mDatabase);
    mDatabase = nullptr;
    ApplicationTest::TearDown();
  }

  std::string Shown() { return Take(editTextGetter(mName, 0)); }

  // The buttons are as wide as the strip is high: first, previous, then next and last.
  Spot Button(int index) {
    // With buttons 30 wide in a strip of 300 the centres lie at 15 and 45, then at 300 - 45 = 255
    // and 300 - 15 = 285.
    const int x[] = {15, 45, 255, 285};
    return At(mNav, x[index], 15);
  }

  void Retype(std::string_view text) {
    // Goes through real mouse and key events: the click moves the focus, and selecting all makes
    // the typed text replace the old one.
    Click(CenterOf(mName));
    PressKeys("ctrl+a");
    TypeText(text);
  }

  void BindAct(const char* part) {
    // The data control hands out its actions by name. A failed assertion here ends only this
    // helper, and the test that called it runs on.
    const Object action = Own(DataControlGetBoundPart(mNav, Str(part)));
    ASSERT_TRUE(action);
    actionBinderBind(nullptr, Member(mWindow, "Act"), action);
  }

  Object mWindow;
  // Borrowed from the window and not owned here, so both are good only as long as the window keeps
  // its controls. Object members hold references.
  RuntimeObject* mNav = nullptr;
  RuntimeObject* mName = nullptr;
  Object mDatabase;
};

TEST_F(DataControlTest, SavesWhatWasTypedWhenTheUserMovesOn) {
  ShowPeople();
  EXPECT_EQ(Shown(), "Ann");
  EXPECT_EQ(DataControlRow(mNav), 1);
  Click(Button(2));
  // A click is handled by the event loop, so the test has to wait for its effect. Commands called
  // from code have done their work when they return.
  RunUntil([&] { return Shown() == "Bo"; });
  Retype("Bea");
  // Nothing has been written so far. Moving back saves Bea into row 2 first, and only then loads
  // Ann.
  Click(Button(1));
  RunUntil([&] { return Shown() == "Ann"; });
  EXPECT_EQ(DataControlRow(mNav), 1);
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBea\nCy\n");
  Click(Button(3));
  RunUntil([&] { return Shown() == "Cy"; });
  EXPECT_EQ(DataControlRowCount(mNav), 3);
  SaveScreenshot("data_control_on_the_last_record");
}

TEST_F(DataControlTest, CommitsEachSavedRecordWhenAskedTo) {
  ShowPeople();
  DataControlCommitSetter(mNav, 0, true);
  // The save of Ada happens inside this transaction and the commit after it ends it, so the later
  // rollback has nothing to undo. Without that commit the table would go back to Ann.
  DatabaseBeginTransaction(mDatabase);
  Retype("Ada");
  Click(Button(2));
  RunUntil([&] { return Shown() == "Bo"; });
  databaseRollback(mDatabase);
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ada\nBo\nCy\n");
}

// What a save wrote is written once: asking after it whether the record is locked, or filling the
// controls again, leaves nothing to write when the user moves on unchanged.
TEST_F(DataControlTest, WritesASavedRecordOnceWhateverAsksAboutItAfterwards) {
  ShowPeople();
  Retype("Ada");
  DataControlUpdateRecord(mNav);
  EXPECT_EQ(Oracle("SELECT name FROM people WHERE id = 1;"), "Ada\n");
  EXPECT_FALSE(DataControlRecordLockedGetter(mNav, 0));
  DataControlRepopulateData(mNav);
  EXPECT_EQ(Shown(), "Ada");
  // Changes the row behind the control's back while the field still shows Ada. If the record still
  // counted as edited, moving on would write Ada over Zoe.
  databaseSQLExecute(mDatabase, Str("UPDATE people SET name = 'Zoe' WHERE id = 1"));
  DataControlMoveNext(mNav);
  EXPECT_EQ(Shown(), "Bo");
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Zoe\nBo\nCy\n");
}

// What the engine refuses stays on the screen, with its error, until it is put right.
TEST_F(DataControlTest, StaysOnARecordThatTheDatabaseRefusedToSave) {
  // Names shorter than two characters are refused: Z fails with the message 'too short', Zed
  // passes.
  Oracle(
      "CREATE TRIGGER short BEFORE UPDATE ON people WHEN length(NEW.name) < 2 "
      "BEGIN SELECT RAISE(ABORT, 'too short'); END;");
  ShowPeople();
  Retype("Z");
  Click(Button(2));
  // Nothing is expected to change, so there is no condition to wait for; settling gives the click
  // time to be handled before the checks.
  Settle();
  EXPECT_EQ(Shown(), "Z");
  EXPECT_EQ(DataControlRow(mNav), 1);
  EXPECT_EQ(Take(databaseErrorStringGetter(mDatabase)), "too short");
  Retype("Zed");
  Click(Button(2));
  RunUntil([&] { return Shown() == "Bo"; });
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Zed\nBo\nCy\n");
}

// An engine that cannot say where an edited column goes saves nothing, and the record stays.
TEST_F(DataControlTest, StaysOnARecordThatTheEngineCouldNotTakeTheEditsOf) {
  // Without these two slots the typed name has no way into the table. The move gives up, and the
  // error is kDatabaseEditsNotSaved with a text of its own, not one from a trigger.
  ShowPeople({}, "applyEdits updateTarget");
  Retype("Ada");
  DataControlMoveNext(mNav);
  EXPECT_EQ(Shown(), "Ada");
  EXPECT_EQ(DataControlRow(mNav), 1);
  EXPECT_EQ(databaseErrorCodeGetter(mDatabase), kDatabaseEditsNotSaved);
  EXPECT_EQ(Take(databaseErrorStringGetter(mDatabase)),
            "No edit of the row could be handed to the engine");
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\nCy\n");
}

// A record that the database would not remove stays, with the error, and no handler hears that
// it went.
TEST_F(DataControlTest, StaysOnARecordThatTheDatabaseRefusedToDelete) {
  Oracle("CREATE TRIGGER keep BEFORE DELETE ON people BEGIN SELECT RAISE(ABORT, 'kept'); END;");
  EventLog log;
  ShowPeople({log.Of<int64_t>("Reposition"), log.Of("Delete")});
  DataControlMoveNext(mNav);
  EXPECT_EQ(Shown(), "Bo");
  // Drops what the move to Bo told, so that the next check sees the events of the delete alone.
  log.Take();
  DataControlDeleteRecord(mNav);
  EXPECT_THAT(log.Take(), IsEmpty());
  EXPECT_EQ(Take(databaseErrorStringGetter(mDatabase)), "kept");
  EXPECT_EQ(DataControlRow(mNav), 2);
  EXPECT_EQ(Shown(), "Bo");
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\nCy\n");
}

// An engine that cannot remove rows removes none, and no handler hears that one went.
TEST_F(DataControlTest, StaysOnARecordThatTheEngineCannotDelete) {
  EventLog log;
  // Without removeRow the delete cannot reach the table, so the control has to stay on row 2 as it
  // was.
  ShowPeople({log.Of<int64_t>("Reposition"), log.Of("Delete")}, "removeRow");
  DataControlMoveNext(mNav);
  log.Take();
  DataControlDeleteRecord(mNav);
  EXPECT_THAT(log.Take(), IsEmpty());
  EXPECT_EQ(DataControlRow(mNav), 2);
  EXPECT_EQ(Shown(), "Bo");
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\nCy\n");
}

// The application may still hold the record set that the data control walked.
TEST_F(DataControlTest, EndsItsQueryWhenItCloses) {
  ShowPeople();
  // Keeps the record set alive beyond the window. SQLite refuses to drop a table that an open
  // query on the same connection still reads, so an error code of 0 below shows that closing ended
  // the query.
  const Object cursor = Own(DataControlGetCursor(mNav));
  ASSERT_TRUE(cursor);
  RuntimeCloseWindow(mWindow);
  Settle();
  databaseSQLExecute(mDatabase, Str("DROP TABLE people"));
  EXPECT_EQ(databaseErrorCodeGetter(mDatabase), 0) << Take(databaseErrorStringGetter(mDatabase));
}

TEST_F(DataControlTest, AValidateHandlerRefusesTheChange) {
  ShowPeople({{"Validate", RefuseEveryChange}});
  Retype("Zed");
  Click(Button(2));
  // The refusal drops only the edit: Zed is not written, yet the move goes on to Bo. One click
  // asks Validate once.
  RunUntil([&] { return Shown() == "Bo"; });
  EXPECT_EQ(gValidations, 1);
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\nCy\n");
}

// A Validate handler that raises ends the command as a refusal does, and no other handler hears of
// it: the record is neither deleted, saved and left, nor added.
TEST_F(DataControlTest, EndsACommandAtAValidateHandlerThatRaises) {
  EventLog log;
  ShowPeople({{"Validate",
               [&](RuntimeObject* self, int64_t action) {
                 // The number tells what is about to happen. The checks below see 2 for a delete,
                 // 1 for saving an edited record and 0 for adding one.
                 log.Note(self, "Validate", action);
                 RaiseIOException("Invalid");
                 // False would let the command go on; it is the pending exception that ends it.
                 return false;
               }},
              log.Of<int64_t>("Reposition"),
              log.Of("Update"),
              log.Answering(false, "Insert"),
              log.Of("Delete")});
  // Runs a command and takes away the exception it left, so that the next command starts with none
  // pending. The result is its message, or an empty string if nothing was raised.
  const auto raisedBy = [](void (*command)(RuntimeObject*), RuntimeObject* nav) {
    command(nav);
    const Object raised = Own(RuntimeTakeCurrentException());
    return raised ? Take(RuntimeExceptionMessageGetter(raised)) : std::string();
  };
  log.Take();
  EXPECT_EQ(raisedBy(DataControlDeleteRecord, mNav), "Invalid");
  EXPECT_THAT(log.Take(), ElementsAre("Nav.Validate 2"));
  Retype("Zed");
  EXPECT_EQ(raisedBy(DataControlMoveNext, mNav), "Invalid");
  EXPECT_THAT(log.Take(), ElementsAre("Nav.Validate 1"));
  EXPECT_EQ(DataControlRow(mNav), 1);
  EXPECT_EQ(Shown(), "Zed");
  // Starting a new record gives up the unsaved Zed without asking anybody: the next look at the
  // log finds only the Validate of the add.
  DataControlNewRecord(mNav);
  Retype("Dee");
  EXPECT_EQ(raisedBy(DataControlAddNewRecord, mNav), "Invalid");
  EXPECT_THAT(log.Take(), ElementsAre("Nav.Validate 0"));
  EXPECT_EQ(Shown(), "Dee");
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\nCy\n");
}

// An Insert handler that raises takes the place of the clearing, as one that answers True does: the
// fields keep what was added, and theirs hear of nothing more.
TEST_F(DataControlTest, ClearsNoFieldAfterAnInsertHandlerThatRaises) {
  EventLog log;
  ShowPeople({{"Insert",
               [&](RuntimeObject* self) {
                 log.Note(self, "Insert");
                 RaiseIOException("Inserted");
                 return false;
               }}},
             "", {log.Of("TextChange")});
  DataControlNewRecord(mNav);
  Retype("Dee");
  // Drops the events of emptying the field and of typing into it, so that a TextChange from a
  // later clearing would stand out.
  log.Take();
  DataControlAddNewRecord(mNav);
  const Object raised = Own(RuntimeTakeCurrentException());
  ASSERT_TRUE(raised);
  EXPECT_EQ(Take(RuntimeExceptionMessageGetter(raised)), "Inserted");
  EXPECT_THAT(log.Take(), ElementsAre("Nav.Insert"));
  EXPECT_EQ(Shown(), "Dee");
  // Insert is told after the row is written, so Dee is in the table although the handler raised.
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\nCy\nDee\n");
}

TEST_F(DataControlTest, ABoundButtonDeletesTheRecordAndTheNextOneShows) {
  ShowPeople();
  BindAct("getDeleteAction");
  Click(Button(2));
  RunUntil([&] { return Shown() == "Bo"; });
  Click(CenterOf(Member(mWindow, "Act")));
  RunUntil([&] { return Shown() == "Cy"; });
  // The rows behind a deleted one move up: Cy was row 3 and is now row 2, so the row number stays
  // the same while the record changes.
  EXPECT_EQ(DataControlRow(mNav), 2);
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nCy\n");
}

TEST_F(DataControlTest, ABoundButtonAddsWhatTheFieldsHold) {
  ShowPeople();
  DataControlNewRecord(mNav);
  EXPECT_EQ(Shown(), "");
  BindAct("getAddNewAction");
  Retype("Dee");
  Click(CenterOf(Member(mWindow, "Act")));
  // A successful add empties the fields for the next record, which is the only sign of it on the
  // screen.
  RunUntil([&] { return Shown().empty(); });
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\nCy\nDee\n");
  // The control stays ready for another new record after the add. It does not run its query again
  // by itself, so there is no record set to hand out.
  EXPECT_EQ(DataControlGetCursor(mNav), nullptr);
}

// Shows the rows again, with the new one among them, and leaves the controls to be cleared.
bool RunTheQueryAgain(RuntimeObject* self) {
  DataControlRunQuery(self);
  return false;
}

// The controls, emptied on the first record, hold nothing that anybody typed into it.
TEST_F(DataControlTest, WritesNothingOfControlsThatItEmptiedOnARecord) {
  ShowPeople({{"Insert", RunTheQueryAgain}});
  DataControlNewRecord(mNav);
  Retype("Dee");
  DataControlAddNewRecord(mNav);
  // The query that ran inside the Insert handler went to row 1 and loaded Ann; the handler's false
  // then let the control empty the fields. They are now blank over a real record, and moving on
  // must not save those blanks into it.
  EXPECT_EQ(DataControlRow(mNav), 1);
  EXPECT_EQ(Shown(), "");
  Click(Button(2));
  RunUntil([&] { return Shown() == "Bo"; });
  DataControlClearBoundControls(mNav);
  DataControlMovePrev(mNav);
  EXPECT_EQ(Shown(), "Ann");
  // Ann and Bo keep their values although their fields were emptied. Dee was added with the box
  // unchecked, which a TEXT column gets as the word false.
  EXPECT_EQ(Oracle("SELECT name, active FROM people ORDER BY id;"),
            "Ann|1\nBo|t\nCy|no\nDee|false\n");
}

// What was typed for a new record stays, and nobody hears of an insert, when the database could
// not take it.
TEST_F(DataControlTest, KeepsANewRecordBeingTypedWhenItsDatabaseIsClosed) {
  EventLog log;
  ShowPeople({log.Answering(false, "Insert")});
  DataControlNewRecord(mNav);
  BindAct("getAddNewAction");
  Retype("Dee");
  // The action stays bound to the button, so the click below still tries to add Dee, now without a
  // database to write to.
  databaseClose(mDatabase);
  Click(CenterOf(Member(mWindow, "Act")));
  Settle();
  EXPECT_EQ(Shown(), "Dee");
  EXPECT_THAT(log.Take(), IsEmpty());
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\nCy\n");
}

TEST_F(DataControlTest, KeepsANewRecordBeingTypedWhenAskedToMoveToARow) {
  ShowPeople();
  DataControlMoveTo(mNav, 3);
  EXPECT_EQ(Shown(), "Cy");
  DataControlNewRecord(mNav);
  Retype("Dee");
  // While a new record is being typed, a move to a row is ignored. There is still no record set,
  // and the add that follows writes Dee as if nobody had asked.
  DataControlMoveTo(mNav, 2);
  EXPECT_EQ(Shown(), "Dee");
  EXPECT_EQ(DataControlGetCursor(mNav), nullptr);
  DataControlAddNewRecord(mNav);
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\nCy\nDee\n");
}

TEST_F(DataControlTest, AddsARecordAlsoWhenABoundControlNamesNoColumn) {
  ShowPeople();
  CheckBoxDataFieldSetter(Member(mWindow, "Active"), 0, String());
  DataControlNewRecord(mNav);
  Retype("Dee");
  DataControlAddNewRecord(mNav);
  EXPECT_EQ(databaseErrorCodeGetter(mDatabase), 0) << Take(databaseErrorStringGetter(mDatabase));
  // A control without a column is left out of the added row, so active falls back to NULL. With
  // its column named, the unchecked box would have written false, as in the test of the emptied
  // controls.
  EXPECT_EQ(Oracle("SELECT name, quote(active) FROM people WHERE id = 4;"), "Dee|NULL\n");
}

TEST_F(DataControlTest, ReadOnlyMakesTheFieldReadOnlyAndWritesNothing) {
  ShowPeople();
  DataControlReadOnlySetter(mNav, 0, true);
  // The text field becomes read-only, whereas the check box is disabled. Moving between records
  // goes on as before.
  EXPECT_TRUE(editReadOnlyGetter(mName, 0));
  EXPECT_FALSE(controlEnabledGetter(Member(mWindow, "Active"), 0));
  DataControlMoveTo(mNav, 3);
  EXPECT_EQ(Shown(), "Cy");
  // Rows count from 1, so 0 names no row and the control stays on row 3.
  DataControlMoveTo(mNav, 0);
  EXPECT_EQ(DataControlRow(mNav), 3);
  DataControlMoveTo(mNav, 1);
  DataControlMoveTo(mNav, 7);  // beyond the last record, which it stops on
  EXPECT_EQ(DataControlRow(mNav), 3);
  EXPECT_EQ(Shown(), "Cy");
  // Part names match whatever their case, and an unknown name gives null.
  EXPECT_EQ(Own(DataControlGetBoundPart(mNav, Str("GETUPDATEACTION"))) != nullptr, true);
  EXPECT_EQ(DataControlGetBoundPart(mNav, Str("getNothing")), nullptr);
  EXPECT_EQ(DataControlFieldCount(mNav), 3);
  // Fields count from 0, unlike rows: of id, name and active, number 1 is name.
  EXPECT_EQ(Take(DataControlGetField(mNav, 1)), "name");
}

TEST_F(DataControlTest, MovesToTheLastRecordLeftWhenTheApplicationRemovedRowsMeanwhile) {
  ShowPeople();
  EXPECT_EQ(DataControlRowCount(mNav), 3);
  // Goes past the data control, which is not told and still counts three rows.
  databaseSQLExecute(mDatabase, Str("DELETE FROM people WHERE id = 3"));
  // Row 3 is gone, so the move ends on the last row there is. Bo shows, and the row and the count
  // are both corrected from 3 to 2.
  DataControlMoveTo(mNav, 3);
  EXPECT_EQ(Shown(), "Bo");
  EXPECT_EQ(DataControlRow(mNav), 2);
  EXPECT_EQ(DataControlRowCount(mNav), 2);
  DataControlMoveFirst(mNav);
  databaseSQLExecute(mDatabase, Str("DELETE FROM people WHERE id = 2"));
  // Only Ann is left, so there is no next row: the control stays on row 1 and brings its count
  // down to 1.
  DataControlMoveNext(mNav);
  EXPECT_EQ(Shown(), "Ann");
  EXPECT_EQ(DataControlRow(mNav), 1);
  EXPECT_EQ(DataControlRowCount(mNav), 1);
  databaseSQLExecute(mDatabase, Str("INSERT INTO people VALUES (4, 'Di', ''), (5, 'Ed', '')"));
  // New rows are seen once the query runs again. The table now holds Ann, Di and Ed, so after Ed
  // is deleted the last record is Di in row 2.
  DataControlRunQuery(mNav);
  EXPECT_EQ(DataControlRowCount(mNav), 3);
  databaseSQLExecute(mDatabase, Str("DELETE FROM people WHERE id = 5"));
  DataControlMoveLast(mNav);
  EXPECT_EQ(Shown(), "Di");
  EXPECT_EQ(DataControlRow(mNav), 2);
  EXPECT_EQ(DataControlRowCount(mNav), 2);
  databaseSQLExecute(mDatabase, Str("INSERT INTO people VALUES (6, 'Fay', '')"));
  DataControlRunQuery(mNav);
  DataControlMoveLast(mNav);
  Retype("Faye");
  // Removes Ann and Di from in front of the edited Fay. The step back first saves Faye, then finds
  // no record before it and stays, with the row number corrected from 3 to 1.
  databaseSQLExecute(mDatabase, Str("DELETE FROM people WHERE id < 6"));
  DataControlMovePrev(mNav);
  EXPECT_EQ(Shown(), "Faye");
  EXPECT_EQ(DataControlRow(mNav), 1);
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Faye\n");
  // Stepping back from an unchanged record, without reading the rows again.
  databaseSQLExecute(mDatabase, Str("INSERT INTO people VALUES (7, 'Gil', ''), (8, 'Hal', '')"));
  // The rows are now Faye, Gil and Hal, with Hal in row 3. Once the two before it are deleted, the
  // step back finds Hal alone and numbers it 1 of 1.
  DataControlRunQuery(mNav);
  DataControlMoveLast(mNav);
  EXPECT_EQ(Shown(), "Hal");
  databaseSQLExecute(mDatabase, Str("DELETE FROM people WHERE id < 8"));
  DataControlMovePrev(mNav);
  EXPECT_EQ(Shown(), "Hal");
  EXPECT_EQ(DataControlRow(mNav), 1);
  EXPECT_EQ(DataControlRowCount(mNav), 1);
}

TEST_F(DataControlTest, AsksAndTellsItsHandlersInTheOrderOfEachCommand) {
  EventLog log;
  // These handlers answer false, which lets each command go on, so the log shows the full order of
  // events.
  ShowPeople({log.Answering(false, "MoveNext"), log.Answering<int64_t>(false, "Validate"),
              log.Of("Update"), log.Of<int64_t>("Reposition"), log.Answering(false, "Insert"),
              log.Of("Delete")});
  log.Take();
  Retype("Ada");
  Click(Button(2));
  RunUntil([&] { return Shown() == "Bo"; });
  // The two events that can refuse come first. Update follows, and Reposition comes last, when Bo
  // is loaded from row 2.
  EXPECT_THAT(log.Take(),
              ElementsAre("Nav.MoveNext", "Nav.Validate 1", "Nav.Update", "Nav.Reposition 2"));
  DataControlDeleteRecord(mNav);
  // Cy has moved up into row 2 before Reposition is told, and Delete comes only after that.
  EXPECT_THAT(log.Take(), ElementsAre("Nav.Validate 2", "Nav.Reposition 2", "Nav.Delete"));
  DataControlNewRecord(mNav);
  Retype("Dee");
  DataControlAddNewRecord(mNav);
  // Adding leaves the control on no row, so no Reposition is told. Action 0 stands for the add.
  EXPECT_THAT(log.Take(), ElementsAre("Nav.Validate 0", "Nav.Insert"));
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ada\nCy\nDee\n");
}

// Looking at a record writes nothing back, whatever its texts hold that a field cannot show.
TEST_F(DataControlTest, LeavesARecordAsItWasWhenOnlyMovingPastIt) {
  Oracle(
      "UPDATE people SET name = CAST(X'C56E6E' AS TEXT) WHERE id = 1;"
      "UPDATE people SET name = 'B' || char(13, 10) || 'o' || char(9) WHERE id = 2;"
      "UPDATE people SET name = CAST(X'43790079' AS TEXT) WHERE id = 3;");
  ShowPeople();
  DataControlMoveNext(mNav);
  DataControlMoveNext(mNav);
  DataControlMovePrev(mNav);
  DataControlMoveFirst(mNav);
  // Comparing hex shows the stored bytes, so a text that was written back slightly altered would
  // be noticed even if it looks the same on the screen.
  EXPECT_EQ(Oracle("SELECT hex(name) FROM people ORDER BY id;"), "C56E6E\n420D0A6F09\n43790079\n");
  // Only the check box was changed, so the save writes active alone. If it wrote each bound field,
  // the bytes of the name would change here too.
  checkBoxValueSetter(Member(mWindow, "Active"), 0, false);
  DataControlMoveNext(mNav);
  EXPECT_EQ(Oracle("SELECT hex(name), active FROM people WHERE id = 1;"), "C56E6E|0\n");
}

// Texts that the engine gives without an encoding are read and written in the control's.
TEST_F(DataControlTest, ReadsAndWritesTheTextsOfTheDatabaseInItsEncoding) {
  Oracle("UPDATE people SET name = CAST(X'C56E6E' AS TEXT) WHERE id = 1;");
  ShowPeople();
  // The name was already read once when the database was set, so the query has to run again to
  // read it in the new encoding.
  DataControlEncodingSetter(mNav, 0, Own(GetEncodingObjectFromCode(0x0201)));
  DataControlRunQuery(mNav);
  EXPECT_EQ(Shown(), "\u00C5nn");
  // A text set from code counts as an edit just as a typed one does. Its five characters are saved
  // as five bytes, one for each in this encoding.
  editTextSetter(mName, 0, Str("\u00C5sa \u00E9"));
  Click(Button(2));
  RunUntil([&] { return Shown() == "Bo"; });
  EXPECT_EQ(Oracle("SELECT hex(name) FROM people WHERE id = 1;"), "C5736120E9\n");
}

// Every handler that a move, a delete or a new record tells, those of the fields that it fills or
// empties among them, hears of it with nothing pending: what the one before raised is offered
// first, and what the last one raised stays for the caller.
TEST_F(DataControlTest, TellsEachHandlerWithNothingPendingFromTheOneBefore) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  EventLog log;
  std::string raising;
  // Logs the event, with " late" added when an exception is still pending on entry, and then
  // raises if this event is the one under test. A single " late" makes the comparison of the log
  // fail.
  const auto note = [&](RuntimeObject* self, const char* event) {
    log.Note(self, std::string(event) + (RuntimeGetCurrentException() ? " late" : ""));
    if (raising == event) RaiseIOException(event);
  };
  const auto telling = [&](const char* event) {
    // The event is captured by value, because the handler outlives the call that made it, while
    // the log and the raising name are shared by reference.
    return Handler{event, [&, event](RuntimeObject* self) { note(self, event); }};
  };
  ShowPeople({{"Reposition", [&](RuntimeObject* self, int64_t) { note(self, "Reposition"); }},
              telling("Update"),
              telling("Delete")},
             "", {telling("TextChange")}, {telling("Action")});
  // The orders that the log has to match. In each of them the check box is filled or emptied
  // before the name.
  const std::vector<std::string> moved = {"Nav.Update", "Active.Action", "Name.TextChange",
                                          "Nav.Reposition"};
  const std::vector<std::string> deleted = {"Active.Action", "Name.TextChange", "Nav.Reposition",
                                            "Nav.Delete"};
  const std::vector<std::string> cleared = {"Active.Action", "Name.TextChange"};
  struct Case {
    const char* raising;
    void (*command)(RuntimeObject*);
    // Refers to one of the three lists above, which live longer than the cases.
    const std::vector<std::string>& heard;
    std::vector<std::string> offered;
    std::string pending;
  };
  // Reposition shows the rule from both sides. It is the last event of a move, so its exception
  // stays pending for the caller; in a delete the Delete event still follows, so the exception is
  // offered before that.
  for (const Case& test : {Case{"Update", DataControlMoveNext, moved, {"Update"}, ""},
                           Case{"Action", DataControlMoveNext, moved, {"Action"}, ""},
                           Case{"TextChange", DataControlMoveNext, moved, {"TextChange"}, ""},
                           Case{"Reposition", DataControlMoveNext, moved, {}, "Reposition"},
                           Case{"Reposition", DataControlDeleteRecord, deleted, {"Reposition"}, ""},
                           Case{"Action", DataControlNewRecord, cleared, {"Action"}, ""}}) {
    SCOPED_TRACE(test.raising);
    // Each case starts on row 2 with both fields set anew, so a move has something to save, and
    // the next record or the clearing changes both fields and calls both handlers.
    DataControlRunQuery(mNav);
    DataControlMoveTo(mNav, 2);
    Retype(test.raising);
    checkBoxValueSetter(Member(mWindow, "Active"), 0, true);
    log.Take();
    // Set just for the command itself, so that neither the preparation above nor the checks below
    // raise anything.
    raising = test.raising;
    test.command(mNav);
    raising.clear();
    const Object pending = Own(RuntimeTakeCurrentException());
    EXPECT_EQ(pending ? Take(RuntimeExceptionMessageGetter(pending)) : "", test.pending);
    EXPECT_EQ(log.Take(), test.heard);
    // Compares the offered messages and empties the list for the next case in one step.
    EXPECT_EQ(std::exchange(offered, {}), test.offered);
  }
}

// A field's handler that moves on while the record is being loaded into it has the last word: no
// Reposition tells afterwards of the record that it left.
TEST_F(DataControlTest, TellsOfNoRecordThatAFieldsHandlerMovedAwayFromWhileItWasLoaded) {
  EventLog log;
  bool moves = false;
  ShowPeople({log.Of<int64_t>("Reposition")}, "", {{"TextChange", [&](RuntimeObject*) {
                                                      if (std::exchange(moves, false))
                                                        DataControlMoveNext(mNav);
                                                    }}});
  log.Take();
  // The outer move loads Bo, whose TextChange moves on to Cy in row 3. The flag is cleared before
  // that inner move, so Cy's own TextChange does not move again, and the outer move must not tell
  // of row 2 afterwards.
  moves = true;
  DataControlMoveNext(mNav);
  EXPECT_EQ(DataControlRow(mNav), 3);
  EXPECT_EQ(Shown(), "Cy");
  EXPECT_THAT(log.Take(), ElementsAre("Nav.Reposition 3"));
}

TEST_F(DataControlTest, AMoveHandlerCanKeepTheRecordAndRepositionCountsFromOne) {
  ShowPeople({{"MoveNext", KeepTheRecord}, {"Reposition", NoteReposition}});
  // MoveNext answers true, so this click leaves Ann in place. The buttons for last and first have
  // no such handler and do move.
  Click(Button(2));
  Click(Button(3));
  RunUntil([&] { return Shown() == "Cy"; });
  Click(Button(0));
  RunUntil([&] { return Shown() == "Ann"; });
  // The list starts with 3: filling the fields when the database was set told no Reposition, and
  // neither did the move that was kept.
  EXPECT_THAT(gRepositions, ElementsAre(3, 1));
}

// A click on a button whose handler raises goes no further: the record is neither saved nor left,
// and no other handler hears of it.
TEST_F(DataControlTest, EndsAClickOnAButtonWhoseHandlerRaises) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  EventLog log;
  const auto raising = [&](const char* event) {
    return Handler{event, [&, event](RuntimeObject* self) {
                     log.Note(self, event);
                     RaiseIOException(event);
                     return false;
                   }};
  };
  ShowPeople({raising("MoveFirst"), raising("MovePrevious"), raising("MoveNext"),
              raising("MoveLast"), log.Answering<int64_t>(false, "Validate"),
              log.Of<int64_t>("Reposition"), log.Of("Update")});
  // On row 2 of 3 there is a record on either side, so all four buttons are enabled and each click
  // reaches its handler.
  DataControlMoveTo(mNav, 2);
  Retype("Zed");
  log.Take();
  for (int button = 0; button < 4; ++button) {
    Click(Button(button));
    Settle();
  }
  EXPECT_THAT(log.Take(),
              ElementsAre("Nav.MoveFirst", "Nav.MovePrevious", "Nav.MoveNext", "Nav.MoveLast"));
  // One exception for each click: nobody takes them inside the event loop, so they end up with the
  // collector.
  EXPECT_EQ(raised.size(), 4u);
  EXPECT_EQ(DataControlRow(mNav), 2);
  EXPECT_EQ(Shown(), "Zed");
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\nCy\n");
}

TEST_F(DataControlTest, ABoundCheckBoxReadsNumbersAndLettersAndWritesTheirKind) {
  ShowPeople();
  RuntimeObject* active = Member(mWindow, "Active");
  EXPECT_TRUE(checkBoxValueGetter(active, 0));
  Click(CenterOf(active));
  RunUntil([&] { return !checkBoxValueGetter(active, 0); });
  Click(Button(2));
  RunUntil([&] { return Shown() == "Bo"; });
  EXPECT_TRUE(checkBoxValueGetter(active, 0));
  Click(Button(2));
  RunUntil([&] { return Shown() == "Cy"; });
  EXPECT_FALSE(checkBoxValueGetter(active, 0));
  // Ann's digit was replaced by a digit, '1' by '0'. Bo and Cy were only looked at, so their
  // letter and word are unchanged.
  EXPECT_EQ(Oracle("SELECT active FROM people ORDER BY id;"), "0\nt\nno\n");
}

// SQL reads the texts true and false as false, so a column declared BOOLEAN or for integers gets 1
// or 0 from a check box, whether its record is added or saved.
class CheckBoxColumns : public DataControlTest, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Declared, CheckBoxColumns, testing::Values("BOOLEAN", "INTEGER"));

TEST_P(CheckBoxColumns, ABoundCheckBoxWritesTheTruthIntoAColumnForIt) {
  Oracle(std::string("DROP TABLE people; CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, "
                     "active ") +
         GetParam() + "); INSERT INTO people VALUES (1, 'Ann', NULL);");
  ShowPeople();
  RuntimeObject* active = Member(mWindow, "Active");
  // NULL shows as unchecked.
  EXPECT_FALSE(checkBoxValueGetter(active, 0));
  Click(CenterOf(active));
  RunUntil([&] { return checkBoxValueGetter(active, 0); });
  DataControlUpdateRecord(mNav);
  DataControlNewRecord(mNav);
  Retype("Dee");
  Click(CenterOf(active));
  RunUntil([&] { return checkBoxValueGetter(active, 0); });
  DataControlAddNewRecord(mNav);
  EXPECT_EQ(databaseErrorCodeGetter(mDatabase), 0) << Take(databaseErrorStringGetter(mDatabase));
  // The box is empty again for Eve and nobody clicks it, yet the row gets 0 and not NULL: a bound
  // check box takes part in an added record whether it was touched or not.
  DataControlNewRecord(mNav);
  Retype("Eve");
  DataControlAddNewRecord(mNav);
  EXPECT_EQ(Oracle("SELECT name, quote(active) FROM people ORDER BY id;"), "Ann|1\nDee|1\nEve|0\n");
  EXPECT_EQ(Oracle("SELECT name FROM people WHERE active;"), "Ann\nDee\n");
}

// A field that is filled before the check box saves the record from its handler: the check box
// still shows the record before, which is no change that anybody made to this one.
RuntimeObject* gSavedNav = nullptr;
void SaveTheRecord(RuntimeObject*) {
  if (gSavedNav) DataControlUpdateRecord(gSavedNav);
}

TEST_F(DataControlTest, AHandlerThatSavesWhileTheRecordIsLoadedWritesNothingOfTheRecordBefore) {
  ShowPeople({}, "", {{"TextChange", SaveTheRecord}});
  // Bound again, the field is now filled first.
  EditDataFieldSetter(mName, 0, Str("name"));
  EXPECT_TRUE(checkBoxValueGetter(Member(mWindow, "Active"), 0));
  // Set for this one move only. While Cy is loaded, TextChange asks for a save when the box still
  // shows Ann's tick; taking that for an edit would overwrite Cy's 'no'.
  gSavedNav = mNav;
  DataControlMoveLast(mNav);
  gSavedNav = nullptr;
  EXPECT_EQ(Shown(), "Cy");
  EXPECT_FALSE(checkBoxValueGetter(Member(mWindow, "Active"), 0));
  EXPECT_EQ(Oracle("SELECT name, active FROM people ORDER BY id;"), "Ann|1\nBo|t\nCy|no\n");
}

TEST_F(DataControlTest, ABoundLabelShowsEachRecordAndWritesNothing) {
  mWindow =
      OpenWindow({.base = "Window",
                  .bounds = {100, 100, 340, 120},
                  .controls = {PeopleNavigator("SELECT id, name FROM people ORDER BY id"),
                               {.type = "Label",
                                .name = "Who",
                                .bounds = {{10, 50, 200, 28}},
                                .properties = {{"DataSource", "Nav"}, {"DataField", "name"}}}}});
  WaitUntilActive(mWindow);
  // mName stays null in this window, so the helpers that read or type into the name field cannot
  // be used here.
  mNav = Member(mWindow, "Nav");
  RuntimeObject* who = Member(mWindow, "Who");
  mDatabase = Connect();
  DataControlDBSetter(mNav, 0, mDatabase);
  EXPECT_EQ(Take(LabelCaptionGetter(who, 0)), "Ann");
  Click(Button(2));
  RunUntil([&] { return Take(LabelCaptionGetter(who, 0)) == "Bo"; });
  DataControlNewRecord(mNav);
  EXPECT_EQ(Take(LabelCaptionGetter(who, 0)), "");
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\nCy\n");
}

// A pop-up menu of names bound to the name of each record.
TEST_F(DataControlTest, ABoundPopupMenuShowsTheRowOfEachRecordIgnoringCaseAndSavesOnlyAPick) {
  mWindow = OpenWindow({.base = "Window",
                        .bounds = {100, 100, 340, 120},
                        .controls = {PeopleNavigator("SELECT id, name FROM people ORDER BY id"),
                                     {.type = "PopupMenu",
                                      .name = "Pick",
                                      .bounds = {{10, 50, 200, 28}},
                                      .properties = {{"DataField", "name"}}}}});
  WaitUntilActive(mWindow);
  mNav = Member(mWindow, "Nav");
  RuntimeObject* pick = Member(mWindow, "Pick");
  for (const char* name : {"ANN", "BO", "Cy", "Dee"}) RuntimeComboBoxAddRow(pick, Str(name));
  // Set once the rows are in the menu, so that the first record already finds its row.
  PopupDataSourceSetter(pick, 0, Str("Nav"));
  mDatabase = Connect();
  DataControlDBSetter(mNav, 0, mDatabase);

  // Menu rows count from 0 and records from 1: Ann, in record 1, selects row 0, which reads ANN.
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(pick), 0);
  Click(Button(2));
  RunUntil([&] { return DataControlRow(mNav) == 2; });
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(pick), 1);
  // Showing BO for Bo is no edit, so moving on leaves the spelling in the table as it was.
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\nCy\n");
  // Row 3 is Dee. This is a real change of the selection, so the next move saves Dee over Bo.
  RuntimeComboBoxSelectionSetter(pick, 0, 3);
  Click(Button(2));
  RunUntil([&] { return DataControlRow(mNav) == 3; });
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(pick), 2);
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nDee\nCy\n");
}

TEST_F(DataControlTest, OnTheLastRecordMovingOnSavesAndStaysAndDeletingStepsBack) {
  // Without these two slots the engine neither counts its rows nor jumps to the last one, and the
  // control has to give the same results without that help.
  ShowPeople({}, "countRows seekLast");
  EXPECT_EQ(DataControlRowCount(mNav), 3);
  EXPECT_EQ(Shown(), "Ann");
  DataControlMoveLast(mNav);
  EXPECT_EQ(Shown(), "Cy");
  Retype("Cyd");
  DataControlMoveNext(mNav);
  EXPECT_EQ(DataControlRow(mNav), 3);
  EXPECT_EQ(Shown(), "Cyd");
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\nCyd\n");
  // Nothing follows the last row, so after the delete the control steps back to Bo in row 2
  // instead of keeping the number 3.
  DataControlDeleteRecord(mNav);
  EXPECT_EQ(DataControlRow(mNav), 2);
  EXPECT_EQ(Shown(), "Bo");
  EXPECT_EQ(Oracle("SELECT name FROM people ORDER BY id;"), "Ann\nBo\n");
}

// An engine that answers 0 rows before it has read them has its rows counted by walking them.
TEST_F(DataControlTest, WalksTheRowsOfAnEngineThatCountsNone) {
  ShowPeople({}, "noRowCount");
  EXPECT_EQ(DataControlRowCount(mNav), 3);
  Click(Button(2));
  RunUntil([&] { return Shown() == "Bo"; });
  Click(Button(3));
  RunUntil([&] { return Shown() == "Cy"; });
  EXPECT_EQ(DataControlRow(mNav), 3);
}

TEST_F(DataControlTest, RunsNoQueryWithoutATableName) {
  ShowPeople();
  DataControlTableNameSetter(mNav, 0, String());
  // Taking the table name away is enough: with no further command the record set is gone, the row
  // and the count read 0 and the field is blank.
  EXPECT_EQ(DataControlGetCursor(mNav), nullptr);
  EXPECT_EQ(DataControlRow(mNav), 0);
  EXPECT_EQ(DataControlRowCount(mNav), 0);
  EXPECT_EQ(Shown(), "");
}

// A query that the database refused, or that has no database to run on, stands on no row.
TEST_F(DataControlTest, TellsOfNoRepositionWhenItsQueryCannotRun) {
  EventLog log;
  ShowPeople({log.Of<int64_t>("Reposition")});
  DataControlRunQuery(mNav);
  EXPECT_THAT(log.Take(), ElementsAre("Nav.Reposition 1"));
  // The misspelt word makes SQLite refuse the query. Row 0 afterwards means that the control
  // stands on no record.
  DataControlQuerySetter(mNav, 0, Str("SELEC name FROM people"));
  DataControlRunQuery(mNav);
  EXPECT_THAT(log.Take(), IsEmpty());
  EXPECT_EQ(DataControlRow(mNav), 0);
  EXPECT_EQ(Take(databaseErrorStringGetter(mDatabase)), "near \"SELEC\": syntax error");
  // Without a record these clicks have nowhere to go, so no event is expected from them either.
  Click(Button(2));
  Click(Button(3));
  SaveScreenshot("data_control_whose_query_failed");
  EXPECT_THAT(log.Take(), IsEmpty());
  DataControlDBSetter(mNav, 0, nullptr);
  DataControlRunQuery(mNav);
  EXPECT_THAT(log.Take(), IsEmpty());
  EXPECT_EQ(DataControlRow(mNav), 0);
}

TEST_F(DataControlTest, MovesOnlyWhenAnEnabledButtonIsReleasedOverItself) {
  ShowPeople();
  Click(Button(1));  // nothing to go back to on the first record
  // Pressed on the next button but released at 150, between the two pairs of buttons, so it does
  // not count as a click.
  Drag(Button(2), At(mNav, 150, 15));
  Settle();
  EXPECT_EQ(Shown(), "Ann");
  EXPECT_EQ(DataControlRow(mNav), 1);
  Click(Button(2));
  RunUntil([&] { return Shown() == "Bo"; });
  EXPECT_EQ(DataControlRow(mNav), 2);
}

// A click just left of the last button's place goes to the next button only when the buttons have
// the width that the strip's size gives them.
TEST_F(DataControlTest, ItsButtonsAreAsWideAsItIsHighButAFifthOfItsWidthAndAtMost35) {
  ShowPeople();
  // At 100 by 30 a fifth of the width, 20, is the limit: next covers 60 to 80, so 75 hits it,
  // while buttons 30 wide would put last there. At 300 by 50 the limit is 35: next covers 230 to
  // 265, so 255 hits it, while buttons 50 wide would start last at 250.
  for (const auto& [width, height, x] : {std::tuple{100, 30, 75}, std::tuple{300, 50, 255}}) {
    // Back to Ann each time, so that one step forward always means Bo in row 2.
    DataControlMoveFirst(mNav);
    ctlPosSetter(mNav, kVellWidth, width);
    ctlPosSetter(mNav, kVellHeight, height);
    Settle();
    Click(At(mNav, x, height / 2));
    RunUntil([&] { return Shown() == "Bo"; });
    EXPECT_EQ(DataControlRow(mNav), 2) << width << " by " << height;
  }
}

TEST_F(DataControlTest, LightsTheEnabledButtonUnderThePointerUntilThePointerLeaves) {
  ShowPeople();
  const auto looks = [&](int index) {
    Settle();
    const Spot center = Button(index);
    // A square of 26 around the centre of a 30 wide button leaves out 2 on each side, and so the
    // button's edge.
    return ScreenPixels({center.x - 13, center.y - 13, 26, 26});
  };
  const Spot away = At(mWindow, 200, 140);
  // The pointer has to be off the buttons before the reference pictures are taken, or one of them
  // could show a lit button.
  MoveMouse(away);
  const PixelGrid next = looks(2);
  const PixelGrid previous = looks(1);
  const PixelGrid last = looks(3);

  MoveMouse(Button(2));
  EXPECT_FALSE(SamePixels(looks(2), next));
  // On the first record there is nothing to go back to, so that button stays as it was.
  MoveMouse(Button(1));
  EXPECT_TRUE(SamePixels(looks(1), previous));
  EXPECT_TRUE(SamePixels(looks(2), next));

  MoveMouse(Button(2));
  EXPECT_FALSE(SamePixels(looks(2), next));
  MoveMouse(At(mWindow, 150, 15));
  EXPECT_TRUE(SamePixels(looks(2), next));
  MoveMouse(Button(2));
  // The window is 340 wide, so 500 lies outside it: the light must also go out when the pointer
  // jumps from a button straight out of the window.
  MoveMouse(At(mWindow, 500, 15));
  EXPECT_TRUE(SamePixels(looks(2), next));

  // Just inside the last button, as far from its edge as the control is from the window's.
  MoveMouse(At(mNav, 275, 15));
  EXPECT_FALSE(SamePixels(looks(3), last));
  EXPECT_TRUE(SamePixels(looks(2), next));
}

// A command from code, as from a handler of another window, while a handler of the data control,
// or of the field that it fills, closes the data control's window.
struct ClosingCommand {
  const char* name;
  void (*command)(RuntimeObject* dataControl);
};

class ClosingDuringACommand : public DataControlTest,
                              public testing::WithParamInterface<ClosingCommand> {};

INSTANTIATE_TEST_SUITE_P(Commands, ClosingDuringACommand,
                         testing::Values(ClosingCommand{"MoveNext", DataControlMoveNext},
                                         ClosingCommand{"MovePrevious", DataControlMovePrev},
                                         ClosingCommand{"MoveLast", DataControlMoveLast},
                                         ClosingCommand{"DeleteRecord", DataControlDeleteRecord},
                                         ClosingCommand{"AddNewRecord", DataControlAddNewRecord},
                                         ClosingCommand{"UpdateRecord", DataControlUpdateRecord},
                                         ClosingCommand{"RunQuery", DataControlRunQuery},
                                         ClosingCommand{"RepopulateData",
                                                        DataControlRepopulateData}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ClosingDuringACommand, LeavesNothingBehindThatTheCommandStillUses) {
  ShowPeople({{"Reposition", CloseItsWindowAt},
              {"Update", CloseItsWindow},
              {"Insert", CloseItsWindow},
              {"Delete", CloseItsWindow}},
             "", {{"TextChange", CloseItsWindow}});
  // Row 2 has a neighbour on either side, so both steps have somewhere to go, and the changed name
  // gives a save something to write. The flag is still false, so the handlers close nothing yet.
  DataControlMoveTo(mNav, 2);
  editTextSetter(mName, 0, Str("Changed"));
  gStrike = true;
  GetParam().command(mNav);
  // The first handler that runs clears the flag and closes the window. A flag still set would mean
  // that the command called none of them and the case tested nothing.
  EXPECT_FALSE(gStrike);
  Settle();
}

// A strip 300 points wide and 40 high, whose buttons are 35 wide: its caption starts 75 points in
// and ends 75 points before its right edge.
constexpr int kStripWidth = 300;
constexpr int kStripHeight = 40;
// Two buttons of 35 make 70, and 5 more lie between them and the text.
constexpr int kCaptionStart = 75;
constexpr int kCaptionEnd = kStripWidth - 75;

// One description of a font that can be put both on the strip and on a Graphics, so that the shown
// caption and its reference are drawn alike.
struct CaptionFont {
  double size = 20;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  uint8_t unit = 0;

  Settings AsProperties() const {
    return {{"TextSize", size},
            {"Bold", bold},
            {"Italic", italic},
            {"Underline", underline},
            {"TextUnit", unit}};
  }

  void SetOn(RuntimeObject* g) const {
    graphicsTextSizeSetter(g, 0, static_cast<float>(size));
    graphicsBoldSetter(g, 0, bold);
    graphicsItalicSetter(g, 0, italic);
    graphicsUnderlineSetter(g, 0, underline);
    GraphicsTextUnitSetter(g, unit);
  }
};

// What the caption shows, on its white inside, from the strip's left edge.
class DataControlCaptionTest : public ApplicationTest {
 protected:
  RuntimeObject* ShowStrip(Settings properties) {
    // The window is 20 larger than the strip each way, which leaves a margin of 10 all round. The
    // pointer returned is borrowed from it.
    mWindow = OpenWindow({.base = "Window",
                          .bounds = {100, 100, kStripWidth + 20, kStripHeight + 20},
                          .controls = {{.type = "DataControl",
                                        .name = "Nav",
                                        .bounds = {{10, 10, kStripWidth, kStripHeight}},
                                        .properties = std::move(properties)}}});
    WaitUntilActive(mWindow);
    return Member(mWindow, "Nav");
  }

  PixelGrid Caption() {
    Settle();
    // Takes 3 points more on either side of the text, so that overhanging ink is seen too. The
    // picture starts at 72 and is 225 - 72 + 3 = 156 wide.
    const int left = kCaptionStart - 3;
    const Spot corner = At(Member(mWindow, "Nav"), left, 2);
    return ScreenPixels({corner.x, corner.y, kCaptionEnd - left + 3, kStripHeight - 4});
  }

  // Against the caption's background, which its right end shows.
  PixelBox CaptionInk() {
    const PixelGrid caption = Caption();
    // The pixel near the top right corner stands for the background, and whatever differs from it
    // counts as ink.
    PixelBox ink = caption.InkBox(caption.At(caption.width - 2, 1));
    // Turns positions in the picture into positions in the strip by adding back the 72 and 2 where
    // the picture began.
    ink.x += kCaptionStart - 3;
    ink.y += 2;
    return ink;
  }

  void TearDown() override {
    mWindow = nullptr;
    ApplicationTest::TearDown();
  }

  Object mWindow;
};

// The same text drawn on a picture through a Graphics in the same font, its baseline at `baseline`.
struct Reference {
  // Measured from the point where the text was drawn, so y is negative for ink above the baseline.
  PixelBox ink;
  // The height at which the text should stand in the strip, measured from the strip's top.
  double baseline = 0;
};

Reference Draw(const std::string& text, const CaptionFont& font, double width = 0) {
  const Object picture = NewPicture(600, 100);
  const Object g = PictureGraphics(picture);
  Fill(g, kWhite, {0, 0, 600, 100});
  graphicsForeColorSetter(g, kBlack);
  font.SetOn(g);
  const double ascent = RuntimeGraphicsTextAscent(g, 0);
  const double height = RuntimeGraphicsTextHeight(g, 0);
  // A width above 0 limits the text to that width; with the default of 0 it is drawn in full.
  RuntimeGraphicsDrawStringCondensed(g, Str(text), 10, 50, width, width > 0);
  PixelBox ink = PixelsOf(picture).InkBox();
  ink.x -= 10;
  ink.y -= 50;
  return {ink, (kStripHeight - height) / 2 + ascent};
}

// Drawn into a picture, by itself or with its window, the strip lands where it is placed there.
TEST_F(DataControlCaptionTest, DrawsItselfWhereItIsPlacedInAPicture) {
  RuntimeObject* strip = ShowStrip({{"Caption", "HHH"}});
  Settle();
  const auto inkOf = [](auto draw) {
    const Object picture = NewPicture(600, 200);
    const Object g = PictureGraphics(picture);
    Fill(g, kWhite, {0, 0, 600, 200});
    draw(g.Get());
    return PixelsOf(picture).InkBox();
  };
  EXPECT_EQ(inkOf([&](RuntimeObject* g) { RuntimeControlDrawInto(strip, g, 50, 40); }),
            (PixelBox{50, 40, kStripWidth, kStripHeight}));
  // The window is placed at 50, 40 and the strip sits at 10, 10 inside it, so the strip has to
  // land at 60, 50.
  EXPECT_EQ(inkOf([&](RuntimeObject* g) { formDrawInto(mWindow, g, 50, 40, false); }),
            (PixelBox{60, 50, kStripWidth, kStripHeight}));
}

TEST_F(DataControlCaptionTest, DrawsTheCaptionInItsFontOnTheBaselineOfThatFont) {
  const struct {
    const char* name;
    CaptionFont font;
  } looks[] = {
      {"plain", {}},
      {"bold", {.bold = true}},
      {"italic", {.italic = true}},
      {"underlined", {.underline = true}},
      {"in millimetres", {.size = 6, .unit = 4}},
  };
  RuntimeObject* strip = ShowStrip({{"Caption", "HHH"}});
  // Holds the first look, the plain one. A width of 0 means that it has not been measured yet.
  PixelBox plain;
  for (const auto& look : looks) {
    SCOPED_TRACE(look.name);
    // Sets all five font properties each time, so nothing of the look before carries over.
    Set(strip, look.font.AsProperties());
    const PixelBox shown = CaptionInk();
    const Reference expected = Draw("HHH", look.font);
    // One pixel either way is allowed for rounding, since the two texts may not fall on the same
    // fraction of a pixel.
    EXPECT_NEAR(shown.width, expected.ink.width, 1);
    EXPECT_NEAR(shown.height, expected.ink.height, 1);
    EXPECT_NEAR(shown.x, kCaptionStart + expected.ink.x, 1);
    // The letters stand on the baseline; a line under them hangs below it.
    EXPECT_NEAR(shown.y, expected.baseline + expected.ink.y, 1);
    // The reference alone would not notice a style that neither drawing applies, because both
    // would still agree. So each look must also differ from the plain one.
    if (plain.width == 0) {
      plain = shown;
    } else {
      EXPECT_NE(shown, plain);
    }
  }
  EXPECT_EQ(DataControlTextSizeGetter(strip, 0), 6);
  EXPECT_EQ(DataControlTextUnitGetter(strip, 0), 4);
  SaveScreenshot("data_control_caption");
}

TEST_F(DataControlCaptionTest, CutsACaptionThatDoesNotFitAndStartsItAtTheLeftWhateverItsAlignment) {
  const std::string caption = "Every record of the people who came to the harbour";
  const CaptionFont font = {.size = 14};
  RuntimeObject* strip = ShowStrip({{"Caption", caption}});
  Set(strip, font.AsProperties());
  const Reference cut = Draw(caption, font, kCaptionEnd - kCaptionStart);
  // Makes sure that the text really is too long for the 225 - 75 = 150 points; otherwise the loop
  // would say nothing about cutting.
  EXPECT_LT(cut.ink.width, Draw(caption, font).ink.width);
  for (const int64_t alignment : {0, 1, 2}) {
    DataControlAlignSetter(strip, 0, alignment);
    const PixelBox shown = CaptionInk();
    EXPECT_NEAR(shown.x, kCaptionStart + cut.ink.x, 1) << "aligned " << alignment;
    EXPECT_NEAR(shown.width, cut.ink.width, 1) << "aligned " << alignment;
    EXPECT_LE(shown.x + shown.width, kCaptionEnd) << "aligned " << alignment;
  }

  DataControlCaptionSetter(strip, 0, Str("HH"));
  const PixelBox right = CaptionInk();
  // The last alignment of the loop, 2, is still set, and this short text fits, so it now ends at
  // the right. An H has about the same gap on both sides, so the gap measured on its left is taken
  // off the right end.
  EXPECT_NEAR(right.x + right.width, kCaptionEnd - Draw("HH", font).ink.x, 2);
}

TEST_F(DataControlCaptionTest, FillsItsCaptionWhiteInALightTheme) {
  ShowStrip({{"Caption", "HHH"}});
  // White is expected in a light theme only, so the test ends here on a dark desktop.
  ASSERT_FALSE(IsDarkMode());
  const PixelGrid caption = Caption();
  // Looks at two opposite corners, top right and bottom left, which the text does not reach.
  EXPECT_TRUE(SameColor(caption.At(caption.width - 2, 1), 0xFFFFFF));
  EXPECT_TRUE(SameColor(caption.At(2, caption.height - 2), 0xFFFFFF));
}

TEST_F(DataControlCaptionTest, GivesItsTextSizeAsAWholeNumberWithinTheRangeOfIntegers) {
  const Object strip = New("DataControl");
  // A double cannot hold 9223372036854775807 and rounds it to 9223372036854775808. The getter's
  // largest value compares equal to that as a double.
  const double kLargest = 9223372036854775807.0;
  // Fractions are cut towards zero, so 12.75 reads as 12 and -3.5 as -3. Sizes out of range stop
  // at its ends, and one that is not a number reads as 0.
  for (const auto& [size, read] : {std::pair{12.75, 12.0},
                                   {-3.5, -3.0},
                                   {1e30, kLargest},
                                   {-1e30, -kLargest},
                                   {std::nan(""), 0.0}}) {
    DataControlSizeSetter(strip, 0, size);
    EXPECT_EQ(DataControlTextSizeGetter(strip, 0), read) << size;
  }
}

// The strongest difference of one channel between the text and the background.
int Contrast(const PixelGrid& pixels) {
  const uint32_t background = pixels.At(pixels.width - 2, 1);
  int strongest = 0;
  for (const uint32_t color : pixels.colors) {
    for (const int shift : {0, 8, 16}) {
      // Both sides become signed before the subtraction: a text darker than its background would
      // otherwise wrap round to a huge number. A channel of 0xEE on 0x30 gives 238 - 48 = 190.
      const int difference = static_cast<int>((color >> shift) & 0xFF) -
                             static_cast<int>((background >> shift) & 0xFF);
      strongest = std::max(strongest, std::abs(difference));
    }
  }
  return strongest;
}

class DarkDataControlCaptionTest : public DataControlCaptionTest {
 protected:
  void SetUp() override {
    // Has to come before the base SetUp, because GTK looks at this variable when it starts. The
    // last argument replaces a theme that is already set.
    setenv("GTK_THEME", "Adwaita:dark", true);
    DataControlCaptionTest::SetUp();
  }
};

TEST_F(DarkDataControlCaptionTest, ShowsTheCaptionInTheThemesTextColourOnTheThemesFill) {
  ShowStrip({{"Caption", "HHH"}});
  const PixelGrid caption = Caption();
  // The mask keeps the three colour channels and drops the byte above them.
  EXPECT_TRUE(SameColor(caption.At(caption.width - 2, 1), getFillColor() & 0xFFFFFF));
  // A caption in black, or in another colour close to a dark fill, would stay below 160 of the
  // possible 255.
  EXPECT_GT(Contrast(caption), 160);
  SaveScreenshot("data_control_dark");
}

}  // namespace
}  // namespace test
