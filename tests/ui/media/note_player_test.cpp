/*
 * Checks, in both flavours, that a note player control keeps the instrument it is given and
 * accepts a request to play a note.
 */
#include "tests/support/flavours.h"
#include "vell/media.h"

namespace test {
namespace {

class NotePlayerTest : public FlavouredTest {};
TEST_IN_BOTH_FLAVOURS(NotePlayerTest);

TEST_P(NotePlayerTest, KeepsItsInstrumentAndPlaysNothing) {
  const Object window = Show({.controls = {{.type = Pick("DesktopNotePlayer", "NotePlayer"),
                                            .name = "Notes",
                                            .properties = {{"Instrument", 5}}}}});
  RuntimeObject* notes = Member(window, "Notes");
  EXPECT_EQ(NotePlayerInstrumentGetter(notes, 0), 5);
  // Only has to return; the instrument is then changed and read back.
  notePlayerPlayNote(notes, 60, 100);
  notePlayerInstrumentSetter(notes, 0, 12);
  EXPECT_EQ(NotePlayerInstrumentGetter(notes, 0), 12);
}

}  // namespace
}  // namespace test
